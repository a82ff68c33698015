#pragma once
// The program itself: it makes the document and the main frame, registers
// the screens that are built, shows the frame with the start screen (whose
// first showing runs the start-up) and answers the About command.
#include <memory>

class CMainFrame;
class CTMateDoc;
class ViewRegistry;

class CTMateApp {
public:
    // The application's name, the caption of the system's own messages.
    static constexpr const char* kAppName = "TrekMate";

    CTMateApp();
    ~CTMateApp();
    CTMateApp(const CTMateApp&) = delete;
    CTMateApp& operator=(const CTMateApp&) = delete;

    // False when the program cannot go on: the start screen could not be
    // made, or the start-up ended the program (no translation file).
    bool InitInstance();
    // The About box (Help menu).
    void OnAppAbout();

    CTMateDoc* GetDoc() const { return m_doc.get(); }
    CMainFrame* GetMainWnd() const { return m_frame.get(); }

    // The views of the screens that are built.
    static void RegisterViews(ViewRegistry& views);
    // The frame operations that each area serves beside its code; the
    // program's own password, About and navigation stop come with the
    // application object (InitInstance).
    static void InstallProviders(CTMateDoc& doc, CMainFrame& frame);

private:
    std::unique_ptr<CTMateDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};
