#pragma once
// The stop list (screen 3): the stops of the current route in route order
// with number, customer and visit status, and the address and contact of
// the chosen stop. From here the driver opens the arrival at the chosen
// stop, marks it undeliverable, asks for the way to it, or goes back to the
// route selection. While an export is due or a SyncTimer is set, a
// once-a-second timer runs the frame's check for a due background export.
//
// A row's index is the index of its stop in the route: the route keeps its
// stops in stop-number order, the order the rows are shown in.
#include "app/frame/ScreenView.h"

#include <map>
#include <memory>
#include <string>

class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CStop;
class CStopNavigation;
class CTMateDoc;
class QLabel;
class QTimer;
class QTreeWidget;

class CStopSelectView : public CScreenView {
public:
    static constexpr int kExportCheckMs = 1000;

    CStopSelectView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CStopSelectView() override;

    bool UpdateCommand(CommandUpdate& update) override;
    // Command 32810: the stop's driving directions, then, with the
    // UseNavigation setting on, the stop handed to the navigation program
    // (CStopNavigation).
    void StartNavigation() override;

    // The status text a stop shows in the list (empty: still to visit).
    static std::string ShownStatus(const CStop& stop, const CTMateDoc& doc);
    // The row chosen when the list opens: the first stop still to visit at
    // or after the previous stop, else the first one from the top, else 0.
    static int RowToSelect(const CTMateDoc& doc, int rows);

    // Shows the stop of the row and makes it the document's current stop.
    void ShowStop(int row);
    // May the driver open the arrival at the current stop? Sets the
    // document's re-opened-stop flag for a finished stop opened again.
    bool CanSelectStop();
    // May the current stop be marked undeliverable?
    bool CanUndeliver();
    // The export check of the timer.
    void OnExportCheck();
    bool IsExportCheckRunning() const;

    QTreeWidget* GetStopList() const { return m_stopList; }

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void CreateLabels();
    void CreateButtons();
    void ShowRouteTitle();
    void FillStopList();
    void LoadRouteLists();
    void StartExportCheckIfWanted();
    void ExportIfDue();
    void PickRow(int row);
    void OnUndeliver();
    bool RouteIsActive() const;
    void SetText(int id, const std::string& text);

    CTMateDoc* m_pDoc;
    bool m_bStopNotOpen = false;
    QTreeWidget* m_stopList = nullptr;
    std::map<int, QLabel*> m_labels;
    CImageButton* m_btnSelect = nullptr;
    CImageButton* m_btnUndeliver = nullptr;
    CImageButton* m_btnInstructions = nullptr;
    CImageButton* m_btnBack = nullptr;
    QTimer* m_exportTimer = nullptr;
    // The hand-off to the navigation program (command 32810).
    std::unique_ptr<CStopNavigation> m_navigation;
};
