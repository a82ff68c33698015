/*
 * Shows the contact calls of the current stop and lets the driver add a call or follow up on one
 * that is not from the device. The screen is in one of two states: showing a stored call
 * (ShowCall, LayoutCallView) or entering a new one (BeginNewCall, LayoutNewCall), told apart by
 * m_bNewCall. m_bModified marks unsaved changes, and UpdateActions turns both flags into enabled
 * buttons. StoreCall writes the entry first and updates the document's calls afterwards;
 * DiscardChanges goes back to the stored state. A new entry also owns the files of its voice memo
 * through m_memo until it is saved or dropped.
 */
#include "screens/account/ContactView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ListViewHelpers.h"
#include "app/controls/SoftKeyBar.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/DocRouteDay.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "data/Call.h"
#include "data/RecordFields.h"
#include "foundation/DateText.h"
#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "platform/VoiceRecorder.h"
#include "route/Stop.h"
#include "route/StopDataXml.h"
#include "screens/account/SpeedWordsContactDlg.h"
#include "screens/account/VoiceRecorderCtl.h"
#include "transactions/ContactCallSave.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr int kScreen = screen::kContact;
// Item numbers that EnableAction takes together with kScreen, so that each call names the action
// as well as its button.
constexpr int kSaveItem = 0;
constexpr int kCancelItem = 1;
constexpr int kAddItem = 2;
// Record and Play share this item: a new entry records and a shown call plays, as
// OpenVoiceRecorder decides.
constexpr int kVoiceItem = 3;
constexpr int kWordsItem = 4;
constexpr int kStatusLabelId = 1149;
constexpr int kCategoryLabelId = 1150;
constexpr int kPersonLabelId = 1151;
constexpr int kComboHeight = 20;
// The position gives the status stored in the call, counted from 1: "lblStatusNew" is 1 and
// "lblStatusClosed" is 4. Reordering the keys would change the meaning of what StoreCall writes.
constexpr std::array<const char*, 4> kStatusKeys = {"lblStatusNew", "lblStatusNeeds", "lblStatusProgress",
                                                    "lblStatusClosed"};

// The text without the placeholder that a text typed after it would begin
// with.
std::string WithoutPlaceholder(const std::string& text, const std::string& placeholder)
{
    // Only a leading placeholder is removed: "<Enter text>Call back" becomes "Call back", while
    // the same words later in the text stay. An empty placeholder would match everything, so it
    // returns the text at once.
    if (placeholder.empty() || text.compare(0, placeholder.size(), placeholder) != 0)
        return text;
    return text.substr(placeholder.size());
}

void StyleEdit(QPlainTextEdit& edit, bool writable)
{
    edit.setReadOnly(!writable);
    edit.setStyleSheet(writable ? QStringLiteral("background: white; color: black;")
                                : QStringLiteral("background: rgb(211, 211, 211); color: black;"));
}

}  // namespace

CContactView::CContactView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CContactView", parent), m_pDoc(&doc)
{
    CreateControls();
}

// An entry left without a save takes its unsaved memo with it; a saved
// memo's names are gone by then. The recorder is stopped first, or it
// would write the recording after the files were removed.
CContactView::~CContactView()
{
    CloseRecorder();
    if (m_bNewCall && m_memo.IsSet())
        m_memo.Discard();
}

void CContactView::CreateControls()
{
    ResizeToTemplate(*this, 160, 165);
    AddTitle(160);
    m_listCalls = AddTemplateControl<QTreeWidget>(this, kListId, 0, 13, 160, 60);
    m_listCalls->setRootIsDecorated(false);
    m_listCalls->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listCalls->header()->setSectionsClickable(false);
    m_lblStatus = AddTemplateControl<CFontStatic>(this, kStatusLabelId, 1, 75, 36, 12);
    m_comboStatus = AddTemplateControl<QComboBox>(this, kStatusId, 38, 75, 121, 12);
    m_lblCategory = AddTemplateControl<CFontStatic>(this, kCategoryLabelId, 1, 89, 36, 12);
    m_comboCategory = AddTemplateControl<QComboBox>(this, kCategoryId, 38, 89, 121, 12);
    m_lblPerson = AddTemplateControl<CFontStatic>(this, kPersonLabelId, 1, 103, 36, 12);
    m_comboPerson = AddTemplateControl<QComboBox>(this, kPersonId, 38, 103, 121, 12);
    m_comboPerson->setEditable(true);
    // The driver may type a name that is not in the list. NoInsert keeps it out of the combo's
    // items, and StoreCall then finds no number for it and stores -1.
    m_comboPerson->setInsertPolicy(QComboBox::NoInsert);
    for (CFontStatic* label : {m_lblStatus, m_lblCategory, m_lblPerson})
        StyleLabel(*label, 14, false);
    m_editFollowUp = AddTemplateControl<QPlainTextEdit>(this, kFollowUpId, 1, 117, 158, 20);
    m_editNotes = AddTemplateControl<QPlainTextEdit>(this, kNotesId, 1, 139, 158, 20);
    StyleEdit(*m_editFollowUp, true);
    // The notes start read-only; LayoutNewCall alone makes them writable, as an existing call
    // accepts only follow-up text.
    StyleEdit(*m_editNotes, false);
    AddButtonRow(160, 160, {{&m_btnSave, kSaveId, 0, {425, 427, 426}},
                            {&m_btnCancel, kCancelId, 0, {422, 424, 423}},
                            {&m_btnNewCall, kNewCallId, 0, {490, 492, 491}},
                            {&m_btnRecord, kRecordId, 0, {493, 495, 494}},
                            {&m_btnPlay, kPlayId, 0, {493, 495, 494}},
                            {&m_btnSpeedWords, kSpeedWordsId, 0, {554, 553, 554}},
                            {&m_btnBack, kBackId, 0, {416, 417, 418}}});
    // The button is reset before its handler runs, because the handler may open a dialog or leave
    // the screen.
    const auto on = [this](CImageButton* button, auto handler) {
        connect(button, &QPushButton::clicked, this, [button, handler] {
            button->SetNormalState();
            handler();
        });
    };
    on(m_btnSave, [this] { OnSave(); });
    on(m_btnCancel, [this] { DiscardChanges(); });
    on(m_btnNewCall, [this] { BeginNewCall(); });
    on(m_btnRecord, [this] { OnRecord(); });
    on(m_btnPlay, [this] { OnPlay(); });
    on(m_btnSpeedWords, [this] { SendCommand(cmd::kCommonPhrases); });
    on(m_btnBack, [this] { SendCommand(cmd::kBack); });
    connect(m_editFollowUp, &QPlainTextEdit::textChanged, this, [this] { OnFollowUpChanged(); });
    connect(m_editNotes, &QPlainTextEdit::textChanged, this, [this] { OnNotesChanged(); });
    for (QComboBox* combo : {m_comboStatus, m_comboCategory, m_comboPerson})
        connect(combo, &QComboBox::activated, this, [this] { OnComboChosen(); });
    for (QWidget* field : {static_cast<QWidget*>(m_editFollowUp), static_cast<QWidget*>(m_editNotes)})
        TakeArrowKeysWhileFocused(field);
    // Mouse presses arrive at the list's viewport, not at the list itself, so the filter has to
    // sit there.
    m_listCalls->viewport()->installEventFilter(this);
}

// ---- First activation ------------------------------------------------------

void CContactView::OnFirstUpdate()
{
    m_bModified = false;
    m_bNewCall = false;
    // Must be read before SetupButtons, which arranges the buttons by it.
    m_bVoiceRecording = m_pDoc->m_config.GetVoiceRecording() == 'Y';
    SetupButtons();
    const CStop* stop = Stop();
    if (stop) {
        char number[64];
        // The customer number is a floating-point value; "%.0f" prints it without decimals, so
        // 1001.0 becomes "1001".
        std::snprintf(number, sizeof number, "%.0f", stop->GetCustomerNumber());
        SetTitle(std::string(number) + " " + stop->GetCustomerName());
    }
    SetUpListColumns(*m_listCalls, {{"lblCall", 0.31}, {"lblDate", 0.28}, {"lblContactPerson", 0.40}});
    m_nSelected = 0;
    m_dLastCallNumber = 0;
    FillCallList();
    m_strEnterText = Translate("lblEnterText");
    // "<Enter text>" is shown as a hint in an empty text, never as its text:
    // a tap into the field before typing cannot leave it in the call.
    for (QPlainTextEdit* edit : {m_editFollowUp, m_editNotes})
        edit->setPlaceholderText(Q(m_strEnterText));
    m_strVoiceMsg = Translate("lblVoiceMsg");
    // The combos and the speed words must be loaded before a call is shown: ShowCall and
    // BeginNewCall look up their entries by text, and the layouts ask whether there are any words.
    FillCombos();
    LoadSpeedWords();
    StyleEdit(*m_editNotes, false);
    m_listCalls->setFocus();
    // A stop without calls opens straight in a new entry, as there is nothing to show.
    if (m_pDoc->m_calls.GetCount() == 0)
        BeginNewCall();
    else
        ShowCall(m_nSelected);
    // BeginNewCall has already set the actions and switched Save off by hand. Running
    // UpdateActions again would switch it on, since a new entry counts as modified.
    if (!m_bNewCall)
        UpdateActions();
    const bool calls = m_pDoc->m_calls.GetCount() != 0;
    m_btnPlay->setVisible(m_bVoiceRecording && calls);
    m_btnRecord->setVisible(m_bVoiceRecording && !calls);
    m_lblStatus->setText(Q(Translate("lblStatus")));
    m_lblPerson->setText(Q(Translate("lblPerson")));
    m_lblCategory->setText(Q(Translate("lblCategory")));
}

// Record is left out of the row, because it appears only in a new entry, where BeginNewCall gives
// it a slot. Without voice recording Play goes too, the speed words move into slot 4 and the
// recorder command leaves the menu.
void CContactView::SetupButtons()
{
    LayoutButtons({kSaveId, kCancelId, kNewCallId, kPlayId, kSpeedWordsId, kBackId});
    m_btnRecord->hide();
    if (m_bVoiceRecording)
        return;
    m_btnPlay->hide();
    Frame().MoveButtonToSlot(kSpeedWordsId, 4);
    DeleteMenuCommand(Frame().GetActionsMenu(), cmd::kVoiceRecorder);
}

// Rebuilds the rows from the document's calls, which also replaces the provisional row of a new
// entry by the stored call. With no calls it returns before clearing anything.
void CContactView::FillCallList()
{
    if (m_pDoc->m_calls.GetCount() == 0)
        return;
    const CStop* stop = Stop();
    m_listCalls->clear();
    for (const auto& call : m_pDoc->m_calls) {
        auto* row = new QTreeWidgetItem(m_listCalls);
        row->setText(0, Q(FormatWhole(call->GetCallNumber())));
        row->setText(1, Q(FormatDateByFlags(call->GetCallDate(), DATE_SHORTDATE)));
        row->setText(2, Q(stop ? stop->GetContactPersonName(call->GetPerson()) : std::string()));
        // After the loop this holds the number of the last call listed, from which BeginNewCall
        // counts on.
        m_dLastCallNumber = call->GetCallNumber();
    }
    m_nSelected = std::max(m_nSelected, 0);
    SelectListItem(*m_listCalls, m_nSelected);
}

void CContactView::FillCombos()
{
    m_comboStatus->clear();
    for (const char* key : kStatusKeys)
        m_comboStatus->addItem(Q(Translate(key)));
    m_comboCategory->clear();
    for (const auto& category : m_pDoc->m_contactCategories)
        m_comboCategory->addItem(Q(category->GetDescription()));
    // Sorting separates the combo's positions from those in the document, so entries are found by
    // their text and never by index. The same holds for the persons below.
    m_comboCategory->model()->sort(0);
    m_comboPerson->clear();
    if (const CStop* stop = Stop()) {
        for (const auto& person : stop->GetContactPersons())
            m_comboPerson->addItem(Q(person->name));
    }
    m_comboPerson->model()->sort(0);
    // A combo selects its first item by itself when it is filled; -1 clears that, so no category
    // is chosen by accident.
    m_comboCategory->setCurrentIndex(-1);
    m_comboPerson->setCurrentIndex(-1);
}

// The words belong to the route, hence the load by route id. If there are none, the button, the
// action and the menu command all go; the layout methods check again, as they would otherwise
// bring the button back.
void CContactView::LoadSpeedWords()
{
    CWordList& words = m_pDoc->m_words;
    words.SetFolder(m_pDoc->GetStorageLocation());
    words.Load(RouteId());
    const bool any = !words.IsEmpty();
    m_pDoc->EnableAction(any, m_btnSpeedWords, kScreen, kWordsItem);
    m_btnSpeedWords->setVisible(any);
    if (!any)
        DeleteMenuCommand(Frame().GetActionsMenu(), cmd::kCommonPhrases);
}

// ---- Showing a call ------------------------------------------------------

CCall* CContactView::CallAtRow(int row) const
{
    const QTreeWidgetItem* item = row >= 0 ? m_listCalls->topLevelItem(row) : nullptr;
    // The number shown in the first column is the key into the document's calls, so a row's
    // position need not match theirs. That column must stay readable as a number. A row that does
    // not exist gives null.
    return item ? m_pDoc->m_calls.FindByNumber(StringToDouble(item->text(0).toStdString())) : nullptr;
}

// Callers set m_nSelected to the same row first, because UpdatePlayAction looks up the call by
// m_nSelected and not by this argument. The texts are filled before LayoutCallView, which selects
// the whole follow-up text.
void CContactView::ShowCall(int row)
{
    const CCall* call = CallAtRow(row);
    if (!call)
        return;
    SelectCallCombos(*call);
    m_strFollowUp = call->GetFollowUpText();
    ShowText(*m_editFollowUp, m_strFollowUp);
    m_strNotes = call->GetText();
    ShowText(*m_editNotes, m_strNotes);
    UpdatePlayAction();
    const CStop* stop = Stop();
    LayoutCallView(stop && stop->IsCallFromPDA(call->GetCallNumber()));
}

void CContactView::SelectCallCombos(const CCall& call)
{
    const QSignalBlocker quietStatus(m_comboStatus);
    const QSignalBlocker quietCategory(m_comboCategory);
    const QSignalBlocker quietPerson(m_comboPerson);
    const std::string status = CCall::GetStatusText(call.GetStatus());
    // The status text is a translation key, and the combo holds translated texts, so it is
    // translated before the search. An empty key selects nothing.
    m_comboStatus->setCurrentIndex(status.empty() ? -1 : m_comboStatus->findText(Q(Translate(status))));
    const CContactCategory* category = m_pDoc->m_contactCategories.FindByCode(call.GetCategory());
    m_comboCategory->setCurrentIndex(category ? m_comboCategory->findText(Q(category->GetDescription())) : -1);
    const CStop* stop = Stop();
    const std::string person = stop ? stop->GetContactPersonName(call.GetPerson()) : std::string();
    if (person.empty()) {
        m_comboPerson->setCurrentIndex(-1);
        // The person combo is editable, so its text is cleared as well; a name typed earlier must
        // not seem to belong to this call.
        m_comboPerson->setEditText({});
    } else {
        m_comboPerson->setCurrentIndex(m_comboPerson->findText(Q(person)));
    }
}

// Texts the screen puts in are no change of the driver's.
void CContactView::ShowText(QPlainTextEdit& edit, const std::string& text)
{
    const QSignalBlocker quiet(&edit);
    edit.setPlainText(Q(text));
    edit.moveCursor(QTextCursor::End);
    edit.ensureCursorVisible();
}

// The list on top, the three combos below it, then the texts: a call made
// on the device shows only its notes; a call from the laundry its follow-up
// notes over them.
void CContactView::LayoutCallView(bool readOnly)
{
    InputPanel::Instance().Hide();
    const int w = width();
    const int h = height();
    m_listCalls->show();
    m_listCalls->move(1, 22);
    // The rows start one pixel under the list, whatever height the list has.
    int y = 22 + m_listCalls->height() + 1;
    const std::pair<CFontStatic*, QComboBox*> rows[] = {
        {m_lblStatus, m_comboStatus}, {m_lblCategory, m_comboCategory}, {m_lblPerson, m_comboPerson}};
    for (const auto& [label, combo] : rows) {
        label->move(1, y);
        combo->setGeometry(combo->x(), y, combo->width(), kComboHeight);
        y += kComboHeight + 2;
    }
    // Half of the height left after keeping 93 pixels free at the bottom. With h = 320 and a list
    // 100 high, y is 189 and p is 19: the follow-up text gets 18 pixels from 189 and the notes 16
    // from 209. A call made on the device gives its notes 34 pixels from 189.
    const int p = (h - y - 93) / 2;
    StyleEdit(*m_editNotes, false);
    if (readOnly) {
        m_listCalls->setFocus();
        m_editNotes->setGeometry(1, y, w - 2, 2 * p - 4);
        m_editFollowUp->hide();
        m_btnSpeedWords->hide();
        m_pDoc->EnableAction(false, m_btnSpeedWords, kScreen, kWordsItem);
    } else {
        m_editFollowUp->setGeometry(1, y, w - 2, p - 1);
        m_editFollowUp->show();
        m_editNotes->setGeometry(1, y + p + 1, w - 2, p - 3);
        m_editFollowUp->setFocus();
        m_editFollowUp->selectAll();
        const bool words = !m_pDoc->m_words.IsEmpty();
        // The speed words come after Play when there is one, otherwise they take its slot.
        Frame().MoveButtonToSlot(kSpeedWordsId, m_bVoiceRecording ? 5 : 4);
        m_btnSpeedWords->setVisible(words);
        m_pDoc->EnableAction(words, m_btnSpeedWords, kScreen, kWordsItem);
    }
    m_editNotes->show();
    m_btnNewCall->show();
    m_btnBack->show();
    m_btnRecord->hide();
    // This settles only whether Play is visible; whether it can be pressed depends on the memo and
    // was decided in UpdatePlayAction.
    m_btnPlay->setVisible(m_bVoiceRecording);
}

// Save needs a change, while Cancel is also open for a new entry without one, so that the driver
// can leave it. During a new entry the New call action is not touched, as BeginNewCall has
// switched it off.
void CContactView::UpdateActions()
{
    if (!m_bNewCall)
        m_pDoc->EnableAction(!m_bModified, m_btnNewCall, kScreen, kAddItem);
    m_pDoc->EnableAction(m_bNewCall || m_bModified, m_btnCancel, kScreen, kCancelItem);
    m_pDoc->EnableAction(m_bModified, m_btnSave, kScreen, kSaveItem);
}

void CContactView::UpdatePlayAction()
{
    // Switched off first, so that each early return below leaves Play disabled.
    m_pDoc->EnableAction(false, m_btnPlay, kScreen, kVoiceItem);
    if (m_pDoc->m_calls.GetCount() == 0)
        return;
    const CCall* call = CallAtRow(m_nSelected);
    if (!call || !CallMemoFiles(m_pDoc->GetStorageLocation(), call->GetCallId(), RouteId()).HasMemo())
        return;
    m_pDoc->EnableAction(true, m_btnPlay, kScreen, kVoiceItem);
    if (m_bVoiceRecording)
        m_btnPlay->show();
}

// ---- A new call ------------------------------------------------------------

void CContactView::BeginNewCall()
{
    const CStop* stop = Stop();
    if (!stop)
        return;
    const int n = m_listCalls->topLevelItemCount();
    // Never the number of a call the stop names, shown or not: its files
    // would be written over.
    m_dLastCallNumber = std::max(m_dLastCallNumber + 1, m_pDoc->m_calls.GetNextCallNumber(stop->GetCallReferences()));
    const auto& persons = stop->GetContactPersons();
    const std::string firstPerson = persons.empty() ? std::string() : persons.front()->name;
    auto* row = new QTreeWidgetItem();
    row->setText(0, Q(FormatWhole(m_dLastCallNumber)));
    row->setText(1, Q(FormatDateByFlags(m_pDoc->m_currentRoute.GetDate(), DATE_SHORTDATE)));
    row->setText(2, Q(firstPerson));
    m_listCalls->insertTopLevelItem(n, row);
    m_nSelected = n;
    SelectListItem(*m_listCalls, n);
    {
        const QSignalBlocker quietStatus(m_comboStatus);
        const QSignalBlocker quietCategory(m_comboCategory);
        const QSignalBlocker quietPerson(m_comboPerson);
        m_comboStatus->setCurrentIndex(m_comboStatus->findText(Q(Translate("lblStatusNew"))));
        const auto& categories = m_pDoc->m_contactCategories;
        // The preset is the first category in the document's order, which need not be the first in
        // the sorted combo, so it is found by its description.
        if (categories.GetCount() != 0)
            m_comboCategory->setCurrentIndex(m_comboCategory->findText(Q(categories.GetAt(0)->GetDescription())));
        if (!firstPerson.empty())
            m_comboPerson->setCurrentIndex(m_comboPerson->findText(Q(firstPerson)));
    }
    LayoutNewCall();
    m_strNotes.clear();
    ShowText(*m_editNotes, m_strNotes);
    if (m_pDoc->m_bKeyActive)
        InputPanel::Instance().Show();
    m_editNotes->setFocus();
    m_bNewCall = true;
    // A new entry counts as unsaved from the start, which keeps StartNewCall from opening another
    // one over it.
    m_bModified = true;
    UpdateActions();
    m_pDoc->EnableAction(false, m_btnNewCall, kScreen, kAddItem);
    m_btnNewCall->hide();
    m_btnBack->hide();
    // UpdateActions has just enabled Save because of m_bModified. It is switched off here until
    // typed notes or a confirmed recording run UpdateActions again.
    m_pDoc->EnableAction(false, m_btnSave, kScreen, kSaveItem);
    // A number an entry dropped before starts without its memo.
    m_memo = CallMemoFiles(m_pDoc->GetStorageLocation(),
                           CCall::MakeCallId(m_pDoc->m_currentRoute.GetDate(), m_pDoc->m_currentRoute.GetRouteNumber(),
                                             stop->GetStopNumber(), stop->GetCustomerNumber(), m_dLastCallNumber),
                           RouteId());
    m_memo.Discard();
    m_pDoc->EnableAction(m_bVoiceRecording, m_btnRecord, kScreen, kVoiceItem);
    if (m_bVoiceRecording) {
        m_btnRecord->show();
        Frame().MoveButtonToSlot(kRecordId, 3);
    }
    const bool words = !m_pDoc->m_words.IsEmpty();
    m_btnSpeedWords->setVisible(words);
    m_pDoc->EnableAction(words, m_btnSpeedWords, kScreen, kWordsItem);
    // New call and Back are hidden during an entry, so the buttons move up: Record takes slot 3
    // and the speed words 4, or 3 when there is no recording.
    Frame().MoveButtonToSlot(kSpeedWordsId, m_bVoiceRecording ? 4 : 3);
}

// The combos under the title and a large writable notes edit.
void CContactView::LayoutNewCall()
{
    const int w = width();
    const int h = height();
    m_listCalls->hide();
    m_editFollowUp->hide();
    const std::pair<CFontStatic*, QComboBox*> rows[] = {
        {m_lblStatus, m_comboStatus}, {m_lblCategory, m_comboCategory}, {m_lblPerson, m_comboPerson}};
    int y = 26;
    for (const auto& [label, combo] : rows) {
        label->move(1, y);
        combo->setGeometry(56, y, 182, kComboHeight);
        y += 22;
    }
    m_editNotes->setGeometry(1, 93, w - 2, h - 188);
    m_btnPlay->hide();
    StyleEdit(*m_editNotes, true);
    m_editNotes->show();
}

// ---- Saving and discarding -------------------------------------------------

std::string CContactView::CallText(QPlainTextEdit& edit) const
{
    return edit.toPlainText().toStdString();
}

// Checks the entry and writes it; false (the driver told why) when nothing
// may or could be written.
bool CContactView::StoreCall()
{
    const std::string categoryText = m_comboCategory->currentText().toStdString();
    if (categoryText.empty()) {
        DialogSeam::MessageBox(this, Translate("msgInvCategory"), Translate("msgInvData"), MessageIcon::Exclamation,
                               "msgInvCategory");
        m_comboCategory->setFocus();
        return false;
    }
    // Without a selected row there is nothing to write, and this counts as success.
    if (m_nSelected < 0)
        return true;
    CStop* stop = Stop();
    if (!stop)
        return false;
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    std::unique_ptr<CCall> created;
    CCall edited;
    ContactCallSave how;
    if (m_bNewCall) {
        how.isNew = true;
        how.prefix = CCall::MakeCallPrefix(route.GetDate(), route.GetRouteNumber(), stop->GetStopNumber(),
                                           stop->GetCustomerNumber());
        how.memo = &m_memo;
        edited.SetCallId(CCall::MakeCallId(route.GetDate(), route.GetRouteNumber(), stop->GetStopNumber(),
                                           stop->GetCustomerNumber(), m_dLastCallNumber));
        edited.SetCallNumber(m_dLastCallNumber);
        edited.SetCallDate(route.GetDate());
    } else if (const CCall* shown = CallAtRow(m_nSelected)) {
        // Starting from the stored call keeps its id, number, date and notes; the fields set
        // further down replace the rest.
        edited = *shown;
    } else {
        return false;
    }
    m_strFollowUp = WithoutPlaceholder(CallText(*m_editFollowUp), m_strEnterText);
    m_strNotes = WithoutPlaceholder(CallText(*m_editNotes), m_strEnterText);
    // A new call without typed text, for instance one that is only a recording, is saved with the
    // voice message text as its notes.
    if (m_strNotes.empty()) {
        m_strNotes = m_strVoiceMsg;
        ShowText(*m_editNotes, m_strNotes);
    }
    if (m_strFollowUp != CallText(*m_editFollowUp))
        ShowText(*m_editFollowUp, m_strFollowUp);
    // Stays -1 when the text in the combo matches no contact person. With two persons of the same
    // name the first one is taken.
    int person = -1;
    const std::string personText = m_comboPerson->currentText().toStdString();
    for (const auto& candidate : stop->GetContactPersons()) {
        if (candidate->name == personText) {
            person = candidate->nr;
            break;
        }
    }
    // Status 1 is also the fallback when the combo's text matches no key. Otherwise the position
    // plus one is taken: "lblStatusProgress" at index 2 gives 3.
    int status = 1;
    const std::string statusText = m_comboStatus->currentText().toStdString();
    for (std::size_t i = 0; i < kStatusKeys.size(); ++i) {
        if (Translate(kStatusKeys[i]) == statusText)
            status = static_cast<int>(i) + 1;
    }
    edited.SetCategory(m_pDoc->m_contactCategories.GetCodeByDescription(categoryText));
    edited.SetPerson(person);
    // A new call carries notes and an existing one a follow-up; the other text is not written.
    if (m_bNewCall)
        edited.SetText(CrLfLines(m_strNotes));
    else
        edited.SetFollowUpText(CrLfLines(m_strFollowUp));
    edited.SetStatus(status);
    edited.SetFolder(m_pDoc->GetStorageLocation());
    RouteDay day = DocRouteDay(*m_pDoc);
    // A recording still running is not the memo: it must not land beside
    // the saved call later.
    if (m_bNewCall)
        CloseRecorder();
    const StepWriteWatch watch;
    const StepResult saved = SaveContactCall(day, *stop, edited, how);
    // There are three outcomes. A full success goes on silently, a failure that still took is told
    // and then treated as saved, and one that did not take returns before the document's calls are
    // touched.
    if (!saved) {
        watch.Tell(this, Language(), saved.Took());
        if (!saved.Took())
            return false;
    }
    if (m_bNewCall)
        m_pDoc->m_calls.AddSorted(std::make_unique<CCall>(edited));
    else if (CCall* shown = CallAtRow(m_nSelected))
        *shown = edited;
    return true;
}

// False means the entry is still open with its flags unchanged, and MoveToCall relies on this to
// stay on the call.
bool CContactView::OnSave()
{
    if (!StoreCall())
        return false;
    // The calls now include the new one, so the list is rebuilt before anything looks up the
    // selected row.
    FillCallList();
    m_strFollowUp = CallText(*m_editFollowUp);
    if (m_bNewCall) {
        LayoutCallView(true);
        // The memo is the saved call's now.
        m_memo = CallMemoFiles();
    }
    m_listCalls->setFocus();
    // Both flags are cleared before UpdateActions, which otherwise would leave New call disabled
    // and Save enabled.
    m_bModified = false;
    m_bNewCall = false;
    UpdateActions();
    UpdatePlayAction();
    return true;
}

// Drops a new entry with its memo and row, or sets a changed call back by showing the stored one
// again. The recorder is closed first, so that it writes nothing after the memo's files are gone.
void CContactView::DiscardChanges()
{
    CloseRecorder();
    if (m_bNewCall) {
        m_memo.Discard();
        m_memo = CallMemoFiles();
        // With no stored call there is nothing to fall back on, so the screen is left. The flags
        // are cleared before the command is sent, as the entry is already finished.
        if (m_pDoc->m_calls.GetCount() == 0) {
            m_bModified = false;
            m_bNewCall = false;
            SendCommand(cmd::kStopActions);
            return;
        }
        delete m_listCalls->takeTopLevelItem(m_nSelected);
        m_bNewCall = false;
        LayoutCallView(false);
        // The provisional row was the last one, so the row above becomes the selected one: an
        // entry in row 3 falls back to row 2. The call number returns to that of the last stored
        // call; the collection cannot be empty here, as that case has returned above.
        m_nSelected -= 1;
        m_dLastCallNumber = m_pDoc->m_calls.GetAt(m_pDoc->m_calls.GetCount() - 1)->GetCallNumber();
        SelectListItem(*m_listCalls, std::max(m_nSelected, 0));
    }
    if (m_nSelected >= 0)
        ShowCall(m_nSelected);
    if (m_listCalls->topLevelItemCount() == 0) {
        ShowText(*m_editNotes, {});
        ShowText(*m_editFollowUp, {});
    }
    m_bModified = false;
    m_bNewCall = false;
    UpdateActions();
    m_listCalls->setFocus();
}

// Another call is shown only after the driver has said what becomes of
// the changes; changes that were to be saved and could not keep the entry.
void CContactView::MoveToCall(int row)
{
    if (row < 0)
        return;
    if (m_bModified) {
        InputPanel::Instance().Hide();
        CMessageDlg question(this, 2);
        question.SetTexts(Translate("msgSaveChanges"), Translate("msgConfirmSave"), Translate("lblYes"),
                          Translate("lblNo"));
        if (question.DoModal() == IDOK) {
            if (!OnSave())
                return;
        } else {
            DiscardChanges();
        }
    }
    m_nSelected = row;
    FillCallList();
    ShowCall(row);
    m_listCalls->setFocus();
}

// ---- The frame's commands --------------------------------------------------

bool CContactView::SaveCall()
{
    return OnSave();
}

void CContactView::CancelNewCall()
{
    DiscardChanges();
}

// Ignored while an entry or a change is open, as it would be replaced without a question.
void CContactView::StartNewCall()
{
    if (!m_bNewCall && !m_bModified)
        BeginNewCall();
}

void CContactView::OpenVoiceRecorder()
{
    if (m_bNewCall)
        OnRecord();
    else
        OnPlay();
}

void CContactView::InsertSpeedWord()
{
    // The word goes into the text that can be written at the moment: the notes of a new entry or
    // the follow-up of a stored call. For a call made on the device the follow-up is hidden, so
    // nothing happens.
    QPlainTextEdit* target = m_bNewCall ? m_editNotes : m_editFollowUp;
    if (m_pDoc->m_words.IsEmpty() || target->isHidden() || target->isReadOnly())
        return;
    // The pointers lead into the document's word list, which must not change while the dialog is
    // open.
    std::vector<const std::string*> words;
    for (const std::string& word : m_pDoc->m_words.GetWords())
        words.push_back(&word);
    CSpeedWordsContactDlg dialog(this, Translate("lblSpeedWords"), Translate("btnSelect"), Translate("btnCancel"),
                                 std::move(words));
    if (dialog.DoModal() == IDOK)
        InsertTextAtCaret(m_bNewCall, dialog.GetChosenWord());
}

// The word replaces the edit's selection, or goes in at the caret.
void CContactView::InsertTextAtCaret(bool newCall, const std::string& text)
{
    QPlainTextEdit& edit = newCall ? *m_editNotes : *m_editFollowUp;
    const QTextCursor cursor = edit.textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QString content = edit.toPlainText();
    const QString word = Q(text);
    content.replace(start, end - start, word);
    {
        // With the signals blocked, the change handlers do not run, so the stored text and
        // m_bModified are brought up to date by hand below.
        const QSignalBlocker quiet(&edit);
        edit.setPlainText(content.left(kMaxText));
    }
    (newCall ? m_strNotes : m_strFollowUp) = CallText(edit);
    edit.setFocus();
    QTextCursor caret = edit.textCursor();
    // setPlainText puts the caret back to the start, so it is placed behind the word again. The
    // minimum keeps it inside a text that was cut at kMaxText.
    caret.setPosition(std::min<int>(start + static_cast<int>(word.size()), static_cast<int>(edit.toPlainText().size())));
    edit.setTextCursor(caret);
    edit.ensureCursorVisible();
    if (!text.empty()) {
        m_bModified = true;
        UpdateActions();
    }
}

// ---- Changes of the driver -------------------------------------------------

namespace {

// A longer text is cut at the limit.
void LimitText(QPlainTextEdit& edit, int limit)
{
    const QString text = edit.toPlainText();
    if (text.size() <= limit)
        return;
    const QSignalBlocker quiet(&edit);
    edit.setPlainText(text.left(limit));
    edit.moveCursor(QTextCursor::End);
}

}  // namespace

void CContactView::OnFollowUpChanged()
{
    LimitText(*m_editFollowUp, kMaxText);
    m_bModified = true;
    UpdateActions();
}

// Emptied notes count as no change: typing one letter enables Save, and deleting it disables Save
// again. Cancel stays available, since it depends on m_bNewCall too.
void CContactView::OnNotesChanged()
{
    LimitText(*m_editNotes, kMaxText);
    m_strNotes = CallText(*m_editNotes);
    m_bModified = !m_strNotes.empty();
    UpdateActions();
}

void CContactView::OnComboChosen()
{
    // In a new entry a chosen status, category or person is not enough to enable Save; that takes
    // notes or a recording.
    if (m_bNewCall)
        return;
    m_bModified = true;
    UpdateActions();
}

// Returns true for a key that is used up here, so it does not reach the focused control.
bool CContactView::HandleKey(QObject* watched, int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter saves; it breaks no line in the texts.
        OnSave();
        return true;
    }
    if (key == Qt::Key_Escape) {
        // The first Escape drops what can be cancelled; when there is nothing to cancel, it leaves
        // the screen.
        if (m_btnCancel->isEnabled())
            DiscardChanges();
        else
            SendCommand(cmd::kBack);
        return true;
    }
    if (watched == m_listCalls && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // The key is used up, so the list does not move by itself. MoveToCall sets the selection
        // once the question about unsaved changes is settled.
        const int row = GetSelectionAfterKey(*m_listCalls, key);
        if (row != m_nSelected)
            MoveToCall(row);
        return true;
    }
    return false;
}

bool CContactView::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    return HandleKey(&focus, key.key());
}

bool CContactView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listCalls->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        MoveToCall(HitTestListAt(*m_listCalls, press->globalPosition().toPoint()));
        // The press is used up for the same reason as the arrow keys: the list must not select
        // another row while the driver may still decide to stay.
        return true;
    }
    return CScreenView::eventFilter(watched, event);
}

// ---- Voice memos -----------------------------------------------------------

void CContactView::OnRecord()
{
    // Recording belongs to a new entry; m_memo is set by BeginNewCall and cleared again on saving
    // or discarding.
    if (!m_bVoiceRecording || !m_bNewCall || !m_memo.IsSet())
        return;
    if (!VoiceRecorder::Instance().HasDevice()) {
        // Nothing is saved yet and no file went wrong: a warning of what the
        // call's Save will do.
        DialogSeam::MessageBox(this,
                               TranslateOr(Language(), "msgNoAudioDevice",
                                           "This device has no audio input, so no voice memo can be recorded. The "
                                           "call will be saved without a voice memo."),
                               Translate("msgWarning"), MessageIcon::Exclamation, "msgNoAudioDevice");
        return;
    }
    // The recording goes to the temporary path and becomes the memo only when the driver confirms
    // it, in OnRecorderOk.
    OpenRecorderControl(static_cast<int>(CVoiceRecorderCtl::Mode::Record), m_memo.TempPath());
}

// The names are built from the stored call's id and not taken from m_memo, which belongs to the
// entry alone.
void CContactView::OnPlay()
{
    const CCall* call = CallAtRow(m_nSelected);
    if (!call)
        return;
    const CallMemoFiles memo(m_pDoc->GetStorageLocation(), call->GetCallId(), RouteId());
    if (!memo.HasMemo()) {
        DialogSeam::MessageBox(this, Translate("msgWavFile"), Translate("lblTitleErrFMsg"), MessageIcon::None,
                               "msgWavFile");
        return;
    }
    OpenRecorderControl(static_cast<int>(CVoiceRecorderCtl::Mode::Play), memo.FinalPath());
}

void CContactView::OpenRecorderControl(int mode, const std::string& path)
{
    InputPanel::Instance().Hide();
    // One recorder at a time: the old one is closed before the new one opens. deleteLater waits
    // for the event loop, so a recorder whose own handler is still running is not destroyed under
    // it.
    if (m_recorder) {
        m_recorder->Close();
        m_recorder->deleteLater();
    }
    CVoiceRecorderCtl::Handlers handlers;
    handlers.ok = [this] { OnRecorderOk(); };
    handlers.cancel = [this] { OnRecorderCancel(); };
    // The path is captured by value, as the handler runs after this method has returned.
    handlers.failed = [this, path](const std::string& failure) { ShowRecorderFailure(path, failure); };
    m_recorder = new CVoiceRecorderCtl(this, static_cast<CVoiceRecorderCtl::Mode>(mode), path, std::move(handlers),
                                       Language());
    m_recorder->setGeometry(0, 170, width(), 25);
    m_recorder->Open();
}

// A confirmed recording is the memo at once, in the data folder and in Work.
void CContactView::OnRecorderOk()
{
    InputPanel::Instance().Hide();
    // Confirming playback of a stored call changes nothing, as m_bNewCall is false then. For an
    // entry the recorded file must exist before it can become the memo, and m_bModified then
    // enables Save even without notes.
    if (m_bNewCall && m_memo.IsSet() && DeviceFile::Exists(m_memo.TempPath())) {
        const StepWriteWatch watch;
        if (!m_memo.Confirm())
            watch.Tell(this, Language(), false);
        m_bModified = true;
        UpdateActions();
    }
    if (InputPanel::Instance().IsShown())
        m_editNotes->setFocus();
    else
        m_lblStatus->setFocus();
}

void CContactView::OnRecorderCancel()
{
    InputPanel::Instance().Hide();
    // Cancelling playback touches no files; only the focus returns to the list.
    if (!m_bNewCall) {
        m_listCalls->setFocus();
        return;
    }
    m_memo.Restore();
    if (m_pDoc->m_bKeyActive)
        InputPanel::Instance().Show();
    if (InputPanel::Instance().IsShown())
        m_editNotes->setFocus();
    else
        m_lblStatus->setFocus();
}

// Called before a memo is saved or discarded and when the screen is destroyed. The pointer is
// kept, so OpenRecorderControl can remove the closed control later.
void CContactView::CloseRecorder()
{
    if (m_recorder)
        m_recorder->Close();
}

void CContactView::ShowRecorderFailure(const std::string& path, const std::string& failure)
{
    // A recording that could not be written is told as every failed write
    // is: the recorder's own text names the host's path.
    if (const FileResult written = DeviceFile::LastFailure(); !written.ok && written.file == path) {
        ShowWriteFailure(this, Language(), written);
        return;
    }
    DialogSeam::MessageBox(this,
                           TranslateOr(Language(), "msgVoiceFailed", "The voice memo could not be recorded or played:") +
                               "\n" + failure,
                           Translate("lblTitleErrFMsg"), MessageIcon::Exclamation, "msgVoiceFailed");
}

// ---- Lookups ---------------------------------------------------------------

CStop* CContactView::Stop() const
{
    return m_pDoc->GetCurrentStop();
}

// The same text finds the speed words and the memo files, so a memo is looked up under the route
// it was recorded for.
std::string CContactView::RouteId() const
{
    return m_pDoc->m_currentRoute.GetRouteIDText();
}
