#pragma once
// The contact calls of the current stop's customer (screen 7, from the stop
// actions screen): the list of calls, the shown call's status, category,
// contact person and texts. A call from the laundry gets follow-up notes
// here; a call made on the device is read-only once saved. Add enters a new
// call, with a voice memo where the laundry records them and the route's
// speed words. Saving writes the call's file, the stop's record of the call
// and the stop's data; a call that cannot be saved keeps the screen and the
// entry, and the driver is told why.
#include "app/frame/ScreenView.h"
#include "transactions/CallMemoFiles.h"

#include <memory>
#include <string>

class CCall;
class CStop;
class CVoiceRecorderCtl;
class QComboBox;
class QPlainTextEdit;
class QTreeWidget;

class CContactView : public CScreenView {
public:
    static constexpr int kListId = 1140;
    static constexpr int kStatusId = 1141;
    static constexpr int kPersonId = 1142;
    static constexpr int kCategoryId = 1143;
    static constexpr int kFollowUpId = 1115;
    static constexpr int kNotesId = 1144;
    static constexpr int kSaveId = 1145;
    static constexpr int kCancelId = 1146;
    static constexpr int kNewCallId = 1147;
    static constexpr int kBackId = 1148;
    static constexpr int kRecordId = 1210;
    static constexpr int kPlayId = 1152;
    static constexpr int kSpeedWordsId = 1154;
    static constexpr int kMaxText = 500;

    CContactView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent = nullptr);
    ~CContactView() override;

    // The frame's commands on this screen.
    bool HasUnsavedChanges() override { return m_bModified; }
    bool SaveCall() override;
    void CancelNewCall() override;
    void StartNewCall() override;
    void OpenVoiceRecorder() override;
    void InsertSpeedWord() override;

    QTreeWidget* CallList() const { return m_listCalls; }
    QPlainTextEdit* NotesEdit() const { return m_editNotes; }
    QPlainTextEdit* FollowUpEdit() const { return m_editFollowUp; }
    QComboBox* StatusCombo() const { return m_comboStatus; }
    QComboBox* CategoryCombo() const { return m_comboCategory; }
    QComboBox* PersonCombo() const { return m_comboPerson; }
    CVoiceRecorderCtl* Recorder() const { return m_recorder; }
    bool IsNewCall() const { return m_bNewCall; }
    const CallMemoFiles& NewCallMemo() const { return m_memo; }

    bool PreTranslateKey(QKeyEvent& key, QWidget& focus) override;

protected:
    void OnFirstUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetupButtons();
    void FillCallList();
    void FillCombos();
    void LoadSpeedWords();
    void ShowCall(int row);
    void SelectCallCombos(const CCall& call);
    void LayoutCallView(bool readOnly);
    void LayoutNewCall();
    void UpdateActions();
    void UpdatePlayAction();
    void BeginNewCall();
    bool StoreCall();
    bool OnSave();
    void DiscardChanges();
    void MoveToCall(int row);
    bool HandleKey(QObject* watched, int key);
    void OnFollowUpChanged();
    void OnNotesChanged();
    void OnComboChosen();
    void InsertTextAtCaret(bool newCall, const std::string& text);
    void ShowText(QPlainTextEdit& edit, const std::string& text);

    // Voice memos.
    void OnRecord();
    void OnPlay();
    void OpenRecorderControl(int mode, const std::string& path);
    void OnRecorderOk();
    void OnRecorderCancel();
    // Ends what the recorder strip runs, writing nothing.
    void CloseRecorder();
    void ShowRecorderFailure(const std::string& path, const std::string& failure);

    CCall* CallAtRow(int row) const;
    CStop* Stop() const;
    std::string RouteId() const;
    std::string CallText(QPlainTextEdit& edit) const;

    QComboBox* m_comboStatus = nullptr;
    QComboBox* m_comboPerson = nullptr;
    QComboBox* m_comboCategory = nullptr;
    QTreeWidget* m_listCalls = nullptr;
    std::string m_strNotes;
    std::string m_strFollowUp;
    bool m_bModified = false;
    CFontStatic* m_lblPerson = nullptr;
    CFontStatic* m_lblCategory = nullptr;
    CFontStatic* m_lblStatus = nullptr;
    QPlainTextEdit* m_editFollowUp = nullptr;
    QPlainTextEdit* m_editNotes = nullptr;
    // The new call's memo files; cleared once the call is saved, so that
    // nothing done later on the screen can touch a saved memo.
    CallMemoFiles m_memo;
    bool m_bNewCall = false;
    double m_dLastCallNumber = 0;
    bool m_bVoiceRecording = false;
    int m_nSelected = -1;
    std::string m_strEnterText;
    std::string m_strVoiceMsg;
    CImageButton* m_btnBack = nullptr;
    CImageButton* m_btnSave = nullptr;
    CImageButton* m_btnCancel = nullptr;
    CImageButton* m_btnRecord = nullptr;
    CImageButton* m_btnPlay = nullptr;
    CImageButton* m_btnNewCall = nullptr;
    CImageButton* m_btnSpeedWords = nullptr;
    CTMateDoc* m_pDoc;
    CVoiceRecorderCtl* m_recorder = nullptr;
};
