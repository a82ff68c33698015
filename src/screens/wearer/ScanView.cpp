#include "screens/wearer/ScanView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/SoftKeyBar.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/CommandUpdate.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/IdCodeCheck.h"
#include "foundation/InputCheck.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "platform/Utf8.h"
#include "route/Stop.h"
#include "transactions/GarmentFlag.h"
#include "transactions/GarmentReplace.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kOkItem = 0;
constexpr int kCancelItem = 1;
constexpr int kWearerRuleLength = 7;

// The list written again, for a garment whose first write failed after its
// file was replaced: the list holds it already.
template <class List>
FileResult SaveAgain(const List& list, const CStop& stop, const std::string& route)
{
    DeviceFile::ClearLastFailure();
    if (list.Save(stop.GetCustomerID(), route, stop.GetStopID()))
        return FileResult::Success();
    return DeviceFile::LastFailureOr("the garment list");
}

}  // namespace

CScanView::CScanView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CScanView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    CreateControls();
    // A child of the view, so that the frame stops it when it leaves it.
    m_timer.setParent(this);
    m_timer.setInterval(kGreenMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
}

CScanView::~CScanView() = default;

void CScanView::CreateControls()
{
    AddTitle(137);
    m_heading = AddTemplateControl<CFontStatic>(this, kHeadingId, 4, 14, 128, 12);
    StyleLabel(*m_heading, 15, true);
    m_listLabel = AddTemplateControl<CFontStatic>(this, kListLabelId, 4, 27, 128, 9);
    m_list = AddTemplateControl<QComboBox>(this, kListId, 4, 36, 128, 13);
    m_textLabel = AddTemplateControl<CFontStatic>(this, kTextLabelId, 4, 51, 128, 9);
    m_remark = AddTemplateControl<QLineEdit>(this, kRemarkId, 4, 60, 128, 13);
    m_remark->setMaxLength(kRemarkLimit);
    // The reference takes the remark's place in replace mode.
    m_reference = AddTemplateControl<QLineEdit>(this, kReferenceId, 4, 60, 128, 13);
    m_reference->setMaxLength(kReferenceLimit);
    m_idLabel = AddTemplateControl<CFontStatic>(this, kIdLabelId, 4, 76, 128, 9);
    m_idEdit = AddTemplateControl<CFontEdit>(this, kIdEditId, 4, 85, 128, 16);
    m_idEdit->SetFontFrom(ArialPixels(20), true);
    m_wearerLabel = AddTemplateControl<CFontStatic>(this, kWearerLabelId, 4, 106, 40, 12);
    m_wearerEdit = AddTemplateControl<CFontEdit>(this, kWearerEditId, 46, 104, 86, 16);
    m_wearerEdit->SetFontFrom(ArialPixels(20), true);
    AddButtonRow(127, 137, {{&m_btnOk, kOkId, cmd::kScanOk, {425, 427, 426}},
                            {&m_btnCancel, kCancelId, cmd::kScanCancel, {422, 424, 423}},
                            {&m_btnBack, kBackId, cmd::kBack, {416, 417, 418}}});
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{m_idEdit, m_remark, m_reference, m_wearerEdit})
        TakeArrowKeysWhileFocused(field);
    connect(m_idEdit, &QLineEdit::textChanged, this, [this] { OnIdChanged(); });
    connect(m_wearerEdit, &QLineEdit::textChanged, this, [this] { OnWearerChanged(); });
    connect(m_remark, &QLineEdit::textChanged, this, [this] { OnRemarkChanged(); });
    connect(m_reference, &QLineEdit::textChanged, this, [this] {
        if (m_quiet)
            return;
        RefreshButtons(false);
        // Back is gone while the reference is typed: Cancel is the way out.
        m_btnCancel->EnableButton(true);
    });
    connect(m_list, &QComboBox::currentIndexChanged, this, [this] { OnListChanged(); });
}

void CScanView::OnFirstUpdate()
{
    LayoutButtons();
    m_lengths = m_pDoc->m_config.GetIdCodeLengths();
    m_maxIdLength = m_pDoc->m_config.GetMaxIdCodeLength();
    m_laundryCode = m_pDoc->m_config.GetLaundryCode();
    SetTitle(CurrentStopCaption(*m_pDoc));
    LoadGarmentLists();
    m_reasons.clear();
    FilterAdjReasons(m_pDoc->m_adjReasons.GetRecords(), m_reasons);
    m_bEntry = false;
    EnableOk(false);
    m_bFlagMode = m_pDoc->m_bScanMode;
    // The mode is the one the stop actions chose: the soft keys offer only
    // Ok and Cancel.
    if (QMenu* actions = Frame().GetActionsMenu()) {
        DeleteMenuCommand(actions, cmd::kFlagMode);
        DeleteMenuCommand(actions, cmd::kReplaceMode);
    }
    m_wearerLabel->hide();
    m_wearerEdit->hide();
    SetupMode();
    m_idLabel->setText(Q(Translate("lblIDCode")));
    m_wearerLabel->setText(Q(Translate("lblWearer")));
    m_pDoc->EnableAction(false, m_btnCancel, screen::kScan, kCancelItem);
    m_idEdit->selectAll();
    m_idEdit->setFocus();
    m_timer.start();
}

// The stop's lists are read from their files each time the screen opens:
// a list kept from an earlier visit may hold garments that an upload has
// taken since, and would send them again with the next garment.
void CScanView::LoadGarmentLists()
{
    const CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return;
    const std::string route = m_pDoc->m_currentRoute.GetRouteIDText();
    m_pDoc->m_garmentFlags.SetFolder(m_pDoc->GetStorageLocation());
    m_pDoc->m_garmentFlags.ResetLoadedKey();
    m_pDoc->m_garmentFlags.Load(stop->GetCustomerID(), route, stop->GetStopID());
    m_pDoc->m_garmentReplaces.SetFolder(m_pDoc->GetStorageLocation());
    m_pDoc->m_garmentReplaces.ResetLoadedKey();
    m_pDoc->m_garmentReplaces.Load(stop->GetCustomerID(), route, stop->GetStopID());
}

void CScanView::SetupMode()
{
    m_replaceModeEnabled = m_bFlagMode;
    m_flagModeEnabled = !m_bFlagMode;
    const bool quv = m_laundryCode == "QUV";
    m_reference->setVisible(!m_bFlagMode);
    m_remark->setVisible(m_bFlagMode && !quv);
    m_textLabel->setVisible(!quv);
    m_listLabel->setText(Q(Translate(m_bFlagMode ? "lblFlag" : "lblReason")));
    m_heading->setText(Q(Translate(m_bFlagMode ? "lblFlag" : "lblReplace")));
    m_textLabel->setText(Q(Translate(m_bFlagMode ? "lblRemark" : "lblReference")));
    FillList();
    SetQuietly(m_idEdit, QString());
    m_idEdit->setFocus();
    UpdateWearerField();
}

// The flags or the reasons in list order; the one chosen last is chosen
// again (its last entry when two share a description), else the first.
void CScanView::FillList()
{
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    const std::string& last = m_bFlagMode ? m_pDoc->m_strLastScanFlag : m_pDoc->m_strLastScanReason;
    int chosen = 0;
    const auto add = [&](const std::string& description) {
        if (description == last)
            chosen = m_list->count();
        m_list->addItem(Q(description));
    };
    if (m_bFlagMode) {
        for (const auto& flag : m_pDoc->m_flags)
            add(flag->GetDescription());
    } else {
        for (const CAdjReason* reason : m_reasons)
            add(reason->GetReasonDescription());
    }
    m_list->setCurrentIndex(m_list->count() > 0 ? chosen : -1);
}

void CScanView::OnIdChanged()
{
    if (m_quiet)
        return;
    m_bEntry = true;
    // Typed letters become capitals, as on the hand-held's upper-case edit.
    const QString typed = m_idEdit->text();
    if (typed != typed.toUpper()) {
        const int caret = m_idEdit->cursorPosition();
        SetQuietly(m_idEdit, typed.toUpper());
        m_idEdit->setCursorPosition(caret);
    }
    std::string id = m_idEdit->text().toStdString();
    RefreshButtons(false);
    // A pasted code too long by several characters is cut once, with one
    // message.
    if (CheckIdCode(id, m_maxIdLength) == IdCodeCheck::TooLong) {
        Message("msgInvalidIDLength", Translate("msgMaxLength") + " " + std::to_string(m_maxIdLength) + "!",
                "msgMaxLength");
        id = utf8::Substr(id, 0, static_cast<std::size_t>(std::max(m_maxIdLength, 0)));
        SetQuietly(m_idEdit, Q(id));
        m_idEdit->selectAll();
        m_bEntry = false;
    }
    if (CheckIdCode(id, m_maxIdLength) == IdCodeCheck::BadChars) {
        Message("msgInvalidID", Translate("msgValidChar"), "msgValidChar");
        m_bEntry = false;
    }
    UpdateWearerField();
    EnableOk(m_bEntry && IsWearerNumberOk());
    m_btnCancel->EnableButton(true);
}

void CScanView::OnWearerChanged()
{
    if (m_quiet)
        return;
    const std::string typed = m_wearerEdit->text().toStdString();
    m_bEntry = true;
    if (CleanIntegerEntry(typed, false) != typed) {
        m_wearerEdit->end(false);
        Message("msgInvData", Translate("msgCharAllow"), "msgCharAllow");
        m_wearerEdit->end(false);
        m_bEntry = false;
    } else if (utf8::Length(typed) > kWearerDigits) {
        Message("msgInvData", Translate("msgMaxLength") + " 12!", "msgMaxLength");
        m_wearerEdit->setCursorPosition(kWearerDigits);
        m_bEntry = false;
    }
    EnableOk(m_bEntry && IsWearerNumberOk());
    m_btnCancel->EnableButton(true);
}

void CScanView::OnListChanged()
{
    if (m_quiet)
        return;
    m_bEntry = true;
    EnableOk(IsWearerNumberOk());
    m_btnCancel->EnableButton(true);
    const std::string text = m_list->currentText().toStdString();
    (m_bFlagMode ? m_pDoc->m_strLastScanFlag : m_pDoc->m_strLastScanReason) = text;
    RefreshButtons(false);
}

void CScanView::OnRemarkChanged()
{
    if (m_quiet)
        return;
    m_bEntry = true;
    // A shown wearer number stays required, whatever else was typed.
    EnableOk(IsWearerNumberOk());
    m_btnCancel->EnableButton(true);
    RefreshButtons(false);
}

// A laundry with the wearer-number rule asks for the wearer of a
// 7-character ID. The field is emptied whenever it is shown or hidden, so
// that no garment takes a number typed for an earlier one.
void CScanView::UpdateWearerField()
{
    const bool show = m_laundryCode == "ZUK" && utf8::Length(m_idEdit->text().toStdString()) == kWearerRuleLength;
    m_wearerLabel->setVisible(show);
    m_wearerEdit->setVisible(show);
    SetQuietly(m_wearerEdit, QString());
}

bool CScanView::IsWearerNumberOk() const
{
    return m_wearerEdit->isHidden() || !m_wearerEdit->text().isEmpty();
}

void CScanView::RefreshButtons(bool enable)
{
    m_flagModeEnabled = enable && !m_bFlagMode;
    m_replaceModeEnabled = enable && m_bFlagMode;
    m_btnBack->EnableButton(enable);
}

void CScanView::EnableOk(bool enable)
{
    m_pDoc->EnableAction(enable, m_btnOk, screen::kScan, kOkItem);
}

bool CScanView::RecordGarment()
{
    const std::string id = m_idEdit->text().toStdString();
    if (id.empty())
        return Refuse("msgInvData", Translate("msgFillID"), "msgFillID");
    if (!IsValidIdLength(id, m_lengths, m_laundryCode)) {
        const std::string lengths = m_lengths.empty() ? "" : m_lengths.substr(0, m_lengths.size() - 1);
        return Refuse("msgInvalidLengthID", Translate("msgIDLength") + lengths + " " + Translate("msgValid"),
                      "msgIDLength");
    }
    // The typing checks refuse such a code, but another change (the list,
    // the remark) enables Ok again: it must not be recorded all the same.
    if (CheckIdCode(id, m_maxIdLength) != IdCodeCheck::Valid)
        return Refuse("msgInvalidID", Translate("msgValidChar"), "msgValidChar");
    const std::string wearer = m_wearerEdit->text().toStdString();
    if (!m_wearerEdit->isHidden() &&
        (wearer.empty() || CleanIntegerEntry(wearer, false) != wearer || utf8::Length(wearer) > kWearerDigits))
        return Refuse("msgInvData", Translate("msgCharAllow"), "msgCharAllow");
    return m_bFlagMode ? RecordFlag(id) : RecordReplacement(id);
}

bool CScanView::RecordFlag(const std::string& id)
{
    const CFlag* flag = m_pDoc->m_flags.GetAt(m_list->currentIndex());
    CStop* stop = m_pDoc->GetCurrentStop();
    // Nothing to take the flag from: refused as a missing reason is.
    if (!flag)
        return Refuse("msgInvData", Translate("msgSelFlag"), "msgSelFlag");
    if (!stop)
        return false;
    auto record = std::make_unique<CGarmentFlag>(id, flag->GetId(), m_laundryCode == "QUV" ? "" : m_remark->text().toStdString());
    record->SetWearerNumber(WearerNumber());
    const std::string route = m_pDoc->m_currentRoute.GetRouteIDText();
    CGarmentFlagMgr& flags = m_pDoc->m_garmentFlags;
    const bool held = !flags.CanAdd(*record);
    if (held && id != m_failedWriteId)
        return Duplicate();
    if (!ReportWrite(held ? SaveAgain(flags, *stop, route)
                          : flags.AddAndSave(std::move(record), stop->GetCustomerID(), route, stop->GetStopID()), id))
        return false;
    WriteDebugLog("\tGarment " + id + " flagged " + FormatDecimal(flag->GetId(), 0) + " at stop " + stop->GetStopID(),
                  true);
    Recorded();
    return true;
}

bool CScanView::RecordReplacement(const std::string& id)
{
    const int chosen = m_list->currentIndex();
    CStop* stop = m_pDoc->GetCurrentStop();
    if (chosen < 0 || chosen >= static_cast<int>(m_reasons.size()))
        return Refuse("msgInvData", Translate("msgSelRC"), "msgSelRC");
    if (!stop)
        return false;
    auto record = std::make_unique<CGarmentReplace>();
    record->SetID(id);
    record->SetReason(m_reasons[static_cast<std::size_t>(chosen)]->GetReasonCode());
    record->SetRef(m_reference->text().toStdString());
    record->SetWearerNumber(WearerNumber());
    const std::string reason = record->GetReason();
    const std::string route = m_pDoc->m_currentRoute.GetRouteIDText();
    CGarmentReplaceMgr& replaces = m_pDoc->m_garmentReplaces;
    const bool held = !replaces.CanAdd(*record);
    if (held && id != m_failedWriteId)
        return Duplicate();
    if (!ReportWrite(held ? SaveAgain(replaces, *stop, route)
                          : replaces.AddAndSave(std::move(record), stop->GetCustomerID(), route, stop->GetStopID()), id))
        return false;
    WriteDebugLog("\tGarment " + id + " to replace, reason " + reason + ", at stop " + stop->GetStopID(), true);
    Recorded();
    return true;
}

// The wearer number of a shown field; none for a hidden one.
long long CScanView::WearerNumber() const
{
    if (m_wearerEdit->isHidden())
        return 0;
    return static_cast<long long>(StringToDouble(m_wearerEdit->text().toStdString()));
}

// A recorded garment: the entry is idle again, the ID field empty and green
// until the timer's next tick. Remark, reference and list stay for the next
// garment.
void CScanView::Recorded()
{
    m_bEntry = false;
    EnableOk(false);
    m_btnCancel->EnableButton(true);
    RefreshButtons(true);
    SetQuietly(m_idEdit, QString());
    m_idEdit->setFocus();
    UpdateWearerField();
    m_idEdit->SetBkColor(m_pDoc->m_clrLime);
}

bool CScanView::Refuse(const std::string& captionKey, const std::string& text, const std::string& seamKey)
{
    Message(captionKey, text, seamKey);
    ResetEntry(false, false);
    return false;
}

// A list that was not written keeps the entry as it was, so the driver can
// press Ok again. The list holds what its file holds (see AddAndSave): when
// the failed write had put the garment into the file, Ok writes the list
// again instead of refusing the garment as a duplicate.
bool CScanView::ReportWrite(const FileResult& result, const std::string& id)
{
    m_failedWriteId = result ? "" : id;
    if (!result)
        ShowWriteFailure(this, m_pDoc->m_language, result);
    return result.ok;
}

// The same garment with the same flag or reason: refused, the entry emptied.
bool CScanView::Duplicate()
{
    Message("msgInvData", Translate("msgFlagNotAllowed"), "msgFlagNotAllowed");
    ResetEntry(true, true);
    return false;
}

void CScanView::ResetEntry(bool clearId, bool clearTexts)
{
    if (clearId)
        SetQuietly(m_idEdit, QString());
    m_idEdit->setFocus();
    if (clearTexts) {
        SetQuietly(m_remark, QString());
        SetQuietly(m_reference, QString());
    }
    UpdateWearerField();
}

void CScanView::ClearEntry()
{
    m_bEntry = false;
    EnableOk(false);
    m_btnCancel->EnableButton(false);
    SetQuietly(m_idEdit, QString());
    m_idEdit->setFocus();
    UpdateWearerField();
    RefreshButtons(true);
}

void CScanView::ToggleFlagMode()
{
    m_bFlagMode = !m_bFlagMode;
    SetupMode();
}

bool CScanView::UpdateCommand(CommandUpdate& update)
{
    switch (update.GetCommand()) {
    case cmd::kFlagMode:
        update.Enable(m_flagModeEnabled);
        return true;
    case cmd::kReplaceMode:
        update.Enable(m_replaceModeEnabled);
        return true;
    case cmd::kBack:
        update.Enable(m_btnBack->isEnabled());
        return true;
    case cmd::kScanCancel:
        // With its button: the entry being typed can be cancelled from the
        // menu as well.
        update.Enable(m_btnCancel->isEnabled());
        return true;
    default:
        return false;
    }
}

bool CScanView::OffersCommand(int command)
{
    // The modes are no longer in the menu, yet their hidden buttons say
    // when one applies.
    switch (command) {
    case cmd::kFlagMode:
        return m_flagModeEnabled;
    case cmd::kReplaceMode:
        return m_replaceModeEnabled;
    default:
        return CScreenView::OffersCommand(command);
    }
}

void CScanView::OnTimer()
{
    m_idEdit->SetBkColor(m_pDoc->m_clrWhite);
}

// Enter is Ok while Ok is enabled and nothing otherwise; Escape is Cancel.
// Neither goes on to the frame.
// The scanner's Enter is Ok while Ok is enabled, Escape is Cancel; a paste
// goes into the ID field only.
bool CScanView::PreTranslateKey(QKeyEvent& event, QWidget& focus)
{
    const int key = event.key();
    if (IsEnter(key)) {
        if (m_btnOk->isEnabled()) {
            m_btnOk->SetNormalState();
            SendCommand(cmd::kScanOk);
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        m_btnCancel->SetNormalState();
        SendCommand(cmd::kScanCancel);
        return true;
    }
    if (event.matches(QKeySequence::Paste)) {
        if (&focus == m_idEdit)
            m_idEdit->paste();
        return true;
    }
    return false;
}

// A text set by the screen itself runs none of the change handlers.
void CScanView::SetQuietly(QLineEdit* edit, const QString& text)
{
    const bool wasQuiet = m_quiet;
    m_quiet = true;
    edit->setText(text);
    m_quiet = wasQuiet;
}

void CScanView::Message(const std::string& captionKey, const std::string& text, const std::string& seamKey)
{
    DialogSeam::MessageBox(this, text, Translate(captionKey), MessageIcon::Exclamation, seamKey);
}
