#pragma once
// The garment scan (screen 13, from the stop actions' Flag and Replace):
// the driver scans or types the ID codes of single garments of the stop's
// customer. In flag mode each becomes a garment flag with the chosen flag
// and a remark, in replace mode a garment to replace with the chosen reason
// and a reference; after each garment the stop's whole list is written to
// its work file. The screen stays open for any number of garments; Back
// returns to the stop actions.
#include "app/frame/ScreenView.h"
#include "data/ReasonFilters.h"

#include <QTimer>

#include <string>

class CFontEdit;
class CFontStatic;
class CImageButton;
class CTMateDoc;
class QComboBox;
class QLineEdit;
struct FileResult;

class CScanView : public CScreenView {
public:
    static constexpr int kHeadingId = 1271;
    static constexpr int kListLabelId = 1267;
    static constexpr int kListId = 1216;
    static constexpr int kTextLabelId = 1268;
    static constexpr int kRemarkId = 1275;
    static constexpr int kReferenceId = 1118;
    static constexpr int kIdLabelId = 1408;
    static constexpr int kIdEditId = 1274;
    static constexpr int kWearerLabelId = 1384;
    static constexpr int kWearerEditId = 1116;
    static constexpr int kOkId = 1269;
    static constexpr int kCancelId = 1270;
    static constexpr int kBackId = 1276;
    static constexpr int kRemarkLimit = 40;
    static constexpr int kReferenceLimit = 15;
    static constexpr int kWearerDigits = 12;
    static constexpr int kGreenMs = 3000;

    CScanView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CScanView() override;

    // The frame's commands 32840 (true when a garment was recorded and its
    // list written), 32841 and 32842/32843.
    bool RecordGarment() override;
    void ClearEntry() override;
    void ToggleFlagMode() override;
    bool UpdateCommand(CommandUpdate& update) override;
    bool OffersCommand(int command) override;

    bool IsFlagMode() const { return m_bFlagMode; }
    // A tick of the timer that turns a green ID field white again.
    void OnTimer();
    const QTimer& Timer() const { return m_timer; }

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;

private:
    void CreateControls();
    void LoadGarmentLists();
    void SetupMode();
    void FillList();
    void OnIdChanged();
    void OnWearerChanged();
    void OnListChanged();
    void OnRemarkChanged();
    void UpdateWearerField();
    bool IsWearerNumberOk() const;
    void RefreshButtons(bool enable);
    void EnableOk(bool enable);
    void ResetEntry(bool clearId, bool clearTexts);
    void Recorded();
    bool RecordFlag(const std::string& id);
    bool RecordReplacement(const std::string& id);
    bool Refuse(const std::string& captionKey, const std::string& text, const std::string& seamKey);
    bool ReportWrite(const FileResult& result, const std::string& id);
    bool Duplicate();
    void SetQuietly(QLineEdit* edit, const QString& text);
    void Message(const std::string& captionKey, const std::string& text, const std::string& seamKey);
    long long WearerNumber() const;

    CTMateDoc* m_pDoc;
    CFontStatic* m_heading = nullptr;
    CFontStatic* m_listLabel = nullptr;
    QComboBox* m_list = nullptr;
    CFontStatic* m_textLabel = nullptr;
    QLineEdit* m_remark = nullptr;
    QLineEdit* m_reference = nullptr;
    CFontStatic* m_idLabel = nullptr;
    CFontEdit* m_idEdit = nullptr;
    CFontStatic* m_wearerLabel = nullptr;
    CFontEdit* m_wearerEdit = nullptr;
    CImageButton* m_btnOk = nullptr;
    CImageButton* m_btnCancel = nullptr;
    CImageButton* m_btnBack = nullptr;
    QTimer m_timer;

    bool m_bFlagMode = true;
    bool m_bEntry = false;
    // The soft-key items Flag Mode and Replace Mode.
    bool m_flagModeEnabled = false;
    bool m_replaceModeEnabled = false;
    bool m_quiet = false;
    std::string m_lengths;
    int m_maxIdLength = 0;
    std::string m_laundryCode;
    AdjReasonRefs m_reasons;
    // The ID whose list was not written at the last Ok.
    std::string m_failedWriteId;
};
