#pragma once
// The soil scan (screen 42, from the stop actions screen): the driver scans
// or types the ID code of each soiled garment picked up at the stop. Each
// code counts once, with its scan time; a repeated code is not recorded. A
// code with characters other than 0-9 and A-F is refused with a message
// while typed, yet Enter records it; Accept then stays grayed until a valid
// code is scanned. Accept puts the scans into the stop's file; Cancel offers to
// delete the stop's scans and keeps them when the driver declines; Back
// records nothing.
#include "app/frame/ScreenView.h"
#include "transactions/SoilScanSession.h"


#include <string>

class CFontEdit;
class CFontStatic;
class CImageButton;
class CTMateDoc;

class CSoilScanView : public CScreenView {
public:
    static constexpr int kIdEditId = 1274;
    static constexpr int kCountId = 1271;

    CSoilScanView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CSoilScanView() override;

    // The frame's commands 32926 and 32927: false when a file was not
    // written (the driver was told why) and the screen stays.
    bool AcceptScans() override;
    bool CancelScans() override;

    // The Enter of the scanner on the ID edit.
    void ScanEntered();
    int GetScanCount() const { return m_session.GetScanCount(); }
    CFontEdit* IdEdit() const { return m_idEdit; }

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    bool HandleKey(QWidget* target, int key);
    void OnIdCodeChange();
    void ShowCount();
    void SetEditColor(std::uint32_t color);
    bool Report(const FileResult& result);

    CTMateDoc* m_pDoc;
    CFontStatic* m_idLabel = nullptr;
    CFontEdit* m_idEdit = nullptr;
    CFontStatic* m_countLabel = nullptr;
    CFontStatic* m_count = nullptr;
    CImageButton* m_btnAccept = nullptr;
    CImageButton* m_btnCancel = nullptr;
    CSoilScanSession m_session;
    int m_maxIdLength = 0;
    bool m_idValid = false;
    bool m_correcting = false;
};
