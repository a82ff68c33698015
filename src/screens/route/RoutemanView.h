#pragma once
// The route manager (screen 1), the first screen of the route day: the
// device ID, how many routes are on the device and how many of them are
// settled, and the date of the last replication. From here the driver goes
// on to the route selection (Start, 32804), runs the data exchange (32835)
// or goes back to the start screen.
#include "app/frame/ScreenView.h"

#include <string>

class CFontStatic;
class CImageButton;
class CLanguageMgr;
class CTMateDoc;
class QLabel;
class QTimer;

class CRoutemanView : public CScreenView {
public:
    static constexpr int kExchangeButtonId = 1029;
    static constexpr int kStartButtonId = 1027;
    static constexpr int kBackButtonId = 1359;
    static constexpr int kExportTimerMs = 1000;

    CRoutemanView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);

    // The soft-key Start makes the frame offer the safety check.
    bool OnScreenCommand(int command) override;
    // The Next key opens the route selection also while Start is off (no
    // route on the device); the button and the soft-key item stay off.
    bool OffersKeyCommand(int key, int command) override;

    // Before the safety check screen opens (32802); nothing to do.
    void BeforeSwitch() {}
    // Moves the files of the data folder to Done; no command offers it.
    void ExportData();

    // One tick of the export timer.
    void OnExportTimer();
    bool IsExportTimerActive() const;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    QLabel* AddText(int id, int x, int y, int width);
    void ShowCounts();

    CTMateDoc* m_pDoc;

    QLabel* m_deviceLabel = nullptr;
    QLabel* m_deviceId = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_loadedCount = nullptr;
    QLabel* m_loadedLabel = nullptr;
    QLabel* m_settledCount = nullptr;
    QLabel* m_settledLabel = nullptr;
    QLabel* m_replicationLabel = nullptr;
    QLabel* m_replication = nullptr;
    CImageButton* m_btnExchange = nullptr;
    CImageButton* m_btnStart = nullptr;
    CImageButton* m_btnBack = nullptr;
    QTimer* m_exportTimer = nullptr;
};
