#pragma once
// The Store GPS button of the stop actions screen: asks the driver, gets the
// current position from the navigation program, shows it, stores it as the
// stop's GW/GL with the stop's files, and records the GPS transaction ("12")
// through the main frame.
//
// One object per screen (a child of the screen, ForScreen): the navigation
// link it makes lives as long as the screen and is reused by later
// captures. The screen puts its button back into its normal state before
// StoreGps and refreshes its actions after it; when StoreGps returns true it
// lifts the position obligation.
#include "app/frame/AppNavigationOwner.h"

#include <QObject>

#include <memory>
#include <string>

class CLanguageMgr;
class CMainFrame;
class CNavigationRemote;
class CStop;
class CTMateDoc;
class QWidget;
struct CNavGpsResult;

class CStopPositionCapture : public QObject {
    Q_OBJECT

public:
    // The frame records the GPS transaction; the screen owns the capture.
    CStopPositionCapture(CTMateDoc& doc, CMainFrame& frame, QWidget* screen);
    ~CStopPositionCapture() override;
    // The screen's capture, made on first use.
    static CStopPositionCapture& ForScreen(CTMateDoc& doc, CMainFrame& frame, QWidget* screen);
    CStopPositionCapture(const CStopPositionCapture&) = delete;
    CStopPositionCapture& operator=(const CStopPositionCapture&) = delete;

    // The question, and on OK one capture. True when the position obligation
    // is lifted: a position was stored, or the navigation program kept
    // answering with an error.
    bool StoreGps(CStop& stop);
    // One capture with the local and the exchange request path.
    bool CapturePosition(CStop& stop, const std::string& localPath, const std::string& remotePath);

    bool HasLink() const { return m_pLink != nullptr; }

private:
    void ShowGpsNotice(const std::string& title, const std::string& message);
    // False when the position could not be stored (the driver is told why).
    bool ShowAndStorePosition(CStop& stop, const CNavGpsResult& answer);
    void RecordTransaction(const CStop& stop, const CNavGpsResult& answer);
    void ShowError(const std::string& text, const std::string& key);
    std::string Translate(const std::string& key) const;

    CTMateDoc* m_pDoc;
    CMainFrame* m_pFrame;
    CLanguageMgr* m_pLanguage;
    QWidget* m_pScreen;
    CAppNavigationOwner m_owner;
    std::unique_ptr<CNavigationRemote> m_pLink;
};
