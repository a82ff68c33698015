/*
 * Runs a one-page form that builds a new wearer in the document's pending change. OnFirstUpdate
 * fills the form in layers: stored lists first, then a proposed number, then the values of a
 * pending change, which overwrite the proposal. Typing keeps the Next button in step through
 * UpdateNextState, while the stricter checks wait for ValidateAndSave. That method touches the
 * pending change after its last check has passed, so a refusal leaves the document's change as it
 * was. The stop's locker flag decides whether bank and locker are typed, picked from lists or not
 * asked for, and loading, showing, checking and storing must agree on it.
 */
#include "screens/wearer/AddWearerView.h"
#include "screens/wearer/FormFonts.h"

#include "app/controls/ImageButton.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "data/Department.h"
#include "data/Locker.h"
#include "data/Wearer.h"
#include "foundation/InputCheck.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Utf8.h"
#include "route/Stop.h"
#include "transactions/Inventory.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <utility>

namespace {

constexpr int kNextItem = 0;
// The change code that marks a new wearer. ValidateAndSave writes it to the pending change and
// also looks for it in recorded changes, where another code with the same number does not block
// that number.
constexpr int kNewWearerCode = 1;
// Counted over first name, one space and last name together. The two fields alone would admit 24 +
// 1 + 40 = 65 characters, so their own limits cannot replace this check.
constexpr int kMaxFullNameLength = 40;
constexpr double kHighestQuvNumber = 4999;
// The largest value six digits can form, matching the six characters the locker field accepts.
constexpr int kHighestLockerNumber = 999999;
const char kQuv[] = "QUV";

bool StartsWithIgnoringCase(const QString& entry, const QString& text)
{
    return entry.startsWith(text, Qt::CaseInsensitive);
}

// Tests whether the text could still grow into one of the entries, ignoring case: "a1" passes
// while "A12" is listed. An empty text is a prefix of every entry, so callers deal with it before
// they ask.
bool AnyEntryStartsWith(const QComboBox& list, const QString& text)
{
    for (int i = 0; i < list.count(); ++i) {
        if (StartsWithIgnoringCase(list.itemText(i), text))
            return true;
    }
    return false;
}

}  // namespace

CAddWearerView::CAddWearerView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CAddWearerView", parent)
{
    ResizeToTemplate(*this, 136, 152);
    CreateControls();
    UseFormFonts(*this);
}

CAddWearerView::~CAddWearerView() = default;

// Builds the controls, limits and connections. Typed fields and lists for bank and locker lie on
// nearly the same spot, and ShowBankAndLocker later shows one pair at most.
void CAddWearerView::CreateControls()
{
    AddTitle(139, 11);
    m_numberLabel = AddTemplateControl<QLabel>(this, 1384, 0, 15, 44, 8);
    m_number = AddTemplateControl<QLineEdit>(this, 1285, 47, 15, 59, 14);
    m_lastNameLabel = AddTemplateControl<QLabel>(this, 1385, 0, 31, 43, 8);
    m_lastName = AddTemplateControl<QLineEdit>(this, 1117, 47, 30, 82, 14);
    m_firstNameLabel = AddTemplateControl<QLabel>(this, 1386, 1, 47, 41, 8);
    m_firstName = AddTemplateControl<QLineEdit>(this, 1118, 47, 45, 82, 14);
    m_emblemLabel = AddTemplateControl<QLabel>(this, 1387, 0, 62, 45, 8);
    m_emblem = AddTemplateControl<QLineEdit>(this, 1119, 47, 60, 82, 14);
    m_departmentLabel = AddTemplateControl<QLabel>(this, 1328, 0, 77, 45, 8);
    m_department = AddTemplateControl<QComboBox>(this, 1216, 47, 75, 82, 14);
    m_bankLockerLabel = AddTemplateControl<QLabel>(this, 1329, 1, 90, 45, 13);
    m_bank = AddTemplateControl<QLineEdit>(this, 1120, 47, 88, 40, 12);
    m_locker = AddTemplateControl<QLineEdit>(this, 1121, 89, 88, 40, 12);
    m_bankList = AddTemplateControl<QComboBox>(this, 1309, 47, 87, 40, 14);
    m_lockerList = AddTemplateControl<QComboBox>(this, 1310, 88, 87, 41, 14);
    m_bankList->setEditable(true);
    m_lockerList->setEditable(true);
    // Without this an editable list would add typed text as a new entry when Enter is pressed, and
    // that text would then pass the prefix checks as if it were a stored bank or locker.
    for (QComboBox* list : {m_bankList, m_lockerList})
        list->setInsertPolicy(QComboBox::NoInsert);
    AddButtonRow(127, 136, {{&m_btnBack, 1287, 0, {416, 417, 418}}, {&m_btnNext, 1288, 0, {413, 411, 412}}});
    EnterAndEscapePress(*m_btnNext, *m_btnBack);
    // The wearer list's buttons carry these ids too: the names are the
    // page's own.
    for (auto [button, name] : {std::pair{m_btnBack, "Back"}, std::pair{m_btnNext, "Next"}}) {
        button->setToolTip(QString::fromLatin1(name));
        button->setAccessibleName(QString::fromLatin1(name));
    }

    // Twelve digits stay far below the point where a double loses whole numbers, so the number
    // survives the conversion in ValidateAndSave exactly and can be compared for equality.
    m_number->setMaxLength(12);
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_number));
    m_lastName->setMaxLength(40);
    m_firstName->setMaxLength(24);
    // At least as long as the first name's 24 characters, so the copy made in OnFirstNameChanged
    // is not cut off.
    m_emblem->setMaxLength(40);
    m_bank->setMaxLength(6);
    m_locker->setMaxLength(6);
    for (QLineEdit* field : {m_number, m_lastName, m_firstName, m_emblem, m_bank, m_locker}) {
        TakeArrowKeysWhileFocused(field);
        TypeOver::Attach(*field);
    }

    // textEdited reports typing by the driver and stays silent on setText. Values filled in by the
    // code therefore start none of these handlers, and code that fills a field the Next button
    // depends on must call UpdateNextState itself.
    for (QLineEdit* field : {m_number, m_lastName, m_bank})
        connect(field, &QLineEdit::textEdited, this, [this] { UpdateNextState(); });
    // The filter has to come first: it may empty the locker field, and the Next state must be
    // judged on what is left there.
    connect(m_locker, &QLineEdit::textEdited, this, [this] {
        FilterTypedLocker();
        UpdateNextState();
    });
    connect(m_firstName, &QLineEdit::textEdited, this, [this] { OnFirstNameChanged(); });
    connect(m_emblem, &QLineEdit::textEdited, this, [this] { OnEmblemEdited(); });
    connect(m_bankList->lineEdit(), &QLineEdit::textEdited, this, [this] { CheckBankText(); });
    connect(m_lockerList->lineEdit(), &QLineEdit::textEdited, this, [this] { CheckLockerText(); });
    // The locker list offers the lockers of the bank shown when it opens.
    m_lockerList->view()->installEventFilter(this);
    m_lockerList->installEventFilter(this);
    connect(m_btnBack, &QPushButton::clicked, this, [this] {
        m_btnBack->SetNormalState();
        WriteDebugLog("\tPressed Back button from Add Wearer View", true);
        SendCommand(cmd::kBack);
    });
    connect(m_btnNext, &QPushButton::clicked, this, [this] {
        m_btnNext->SetNormalState();
        WriteDebugLog("\t\tPressed next button in Add Wearer View! ", true);
        SendCommand(cmd::kWearerPage2);
    });
}

// Refills the locker list just before it drops down. The mouse press is the usual way in; the Show
// event covers a list opened by other means while it still has no entries. Events are passed on to
// the base class in both cases, so the list still opens.
bool CAddWearerView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lockerList && event->type() == QEvent::MouseButtonPress)
        FillLockerList();
    if (watched == m_lockerList->view() && event->type() == QEvent::Show && m_lockerList->count() == 0)
        FillLockerList();
    return CScreenView::eventFilter(watched, event);
}

// The order matters. LoadLists must precede the proposal, which reads the recorded changes, and
// the department entries must exist before ShowPendingWearer can select one. The emblem flag is
// set last, from what the field finally holds.
void CAddWearerView::OnFirstUpdate()
{
    LayoutButtons();
    LoadLists();
    CMainFrame& frame = Frame();
    SetTitle(Translate(frame.m_bMakeALike ? "lblMakeALike" : "lblAddWearer") + "   " + Translate("lblPage1"));
    ShowBankAndLocker();
    CTMateDoc& doc = Doc();
    {
        const QSignalBlocker quiet(m_department);
        for (const auto& department : doc.m_departments)
            m_department->addItem(Q(department->GetDescription()));
        // The first department is preselected. With no departments the index is -1, the current
        // text stays empty and UpdateNextState keeps Next disabled.
        m_department->setCurrentIndex(m_department->count() > 0 ? 0 : -1);
    }
    ProposeNumber();
    // Runs after ShowBankAndLocker, which would otherwise show the bank and locker controls again.
    // The hidden department list keeps its preselected entry, which UpdateNextState still requires
    // and StoreValues still records.
    if (doc.m_config.GetLaundryCode() == kQuv) {
        for (QWidget* hidden : std::initializer_list<QWidget*>{m_departmentLabel, m_department, m_bankLockerLabel,
                                                               m_bank, m_locker, m_bankList, m_lockerList})
            hidden->hide();
    }
    if (doc.m_pPendingInventory)
        ShowPendingWearer(*doc.m_pPendingInventory);
    (doc.m_config.GetDefaultWearernr() != 0 ? m_lastName : m_number)->setFocus();
    m_numberLabel->setText(Q(Translate("lblWearer#")));
    m_lastNameLabel->setText(Q(Translate("lblLastName")));
    m_firstNameLabel->setText(Q(Translate("lblFirstName")));
    m_emblemLabel->setText(Q(Translate("lblEmblem")));
    m_departmentLabel->setText(Q(Translate("lblDept")));
    m_bankLockerLabel->setText(Q(Translate("lblBankLocker")));
    UpdateNextState();
    // An emblem restored from the pending change counts as entered, so correcting the first name
    // afterwards does not overwrite it.
    m_bEmblemEntered = !m_emblem->text().isEmpty();
    if (doc.m_config.GetLaundryCode() == kQuv)
        RenameNextAction();
}

// The laundry whose page has no department or locker names its Next after
// what follows; the command stays the same.
void CAddWearerView::RenameNextAction()
{
    QMenu* actions = Frame().GetActionsMenu();
    if (!actions)
        return;
    // Finds the item by the command stored in its data, not by its text, so the search works
    // whatever the language or the present wording.
    for (QAction* action : actions->actions()) {
        if (action->data().toInt() == cmd::kWearerPage2)
            action->setText(Q(Translate("lblAddProduct")));
    }
}

// Reads the customer's lists for the current stop; without a stop nothing is loaded and the lists
// keep what they held. Each folder is set before its Load. Lockers are read just for stops that
// use the locker lists.
void CAddWearerView::LoadLists()
{
    CTMateDoc& doc = Doc();
    const CStop* stop = doc.GetCurrentStop();
    if (!stop)
        return;
    const std::string route = doc.m_currentRoute.GetRouteIDText();
    doc.m_departments.SetFolder(doc.GetStorageLocation());
    doc.m_departments.Load(stop->GetCustomerID(), route);
    doc.m_inventoryChanges.SetFolder(doc.GetStorageLocation());
    doc.m_inventoryChanges.Load(stop->GetCustomerID(), route, stop->GetStopID());
    // The wearer list reads the stored wearers before it offers this page;
    // the number check must not depend on it.
    doc.m_wearers.SetFolder(doc.GetStorageLocation());
    doc.m_wearers.Load(stop->GetCustomerID(), route);
    // Must follow the loads above, because it compares the selections with the records now held.
    ForgetSelectionsOfReadLists();
    if (UsesLockerLists()) {
        doc.m_lockers.SetFolder(doc.GetStorageLocation());
        doc.m_lockers.Load(stop->GetCustomerID(), route);
        const QSignalBlocker quiet(m_bankList);
        for (const auto& locker : doc.m_lockers) {
            const QString bank = Q(locker->GetBank());
            // Several lockers can share a bank, so a bank is added once, ignoring case: lockers in
            // "A", "a" and "B" give the two entries "A" and "B".
            bool listed = false;
            for (int i = 0; i < m_bankList->count() && !listed; ++i)
                listed = m_bankList->itemText(i).compare(bank, Qt::CaseInsensitive) == 0;
            if (!listed)
                m_bankList->addItem(bank);
        }
        // A combo box selects the first entry added to it. Clearing index and text keeps the form
        // from opening with a bank the driver never chose.
        m_bankList->setCurrentIndex(-1);
        m_bankList->setEditText(QString());
    }
}

// A list read again for another stop or customer has new records: a
// selection made in the old one must not be followed.
void CAddWearerView::ForgetSelectionsOfReadLists()
{
    CTMateDoc& doc = Doc();
    // Compares addresses and never follows the selected pointer, since the record it points to may
    // have gone with the old list.
    const auto holds = [](const auto& list, const void* record) {
        return std::any_of(list.begin(), list.end(), [&](const auto& held) { return held.get() == record; });
    };
    if (doc.m_pCurrentWearer && !holds(doc.m_wearers, doc.m_pCurrentWearer))
        doc.m_pCurrentWearer = nullptr;
    if (doc.m_pSelTrans && !holds(doc.m_inventoryChanges, doc.m_pSelTrans))
        doc.m_pSelTrans = nullptr;
}

// Gives the current stop's flag, or a null character without a stop. That value matches neither
// 'Y' nor 'N', so bank and locker are then neither shown nor typed.
char CAddWearerView::LockerFlag() const
{
    const CStop* stop = const_cast<CTMateDoc&>(Doc()).GetCurrentStop();
    return stop ? stop->GetLMFlag() : '\0';
}

bool CAddWearerView::UsesLockerLists() const
{
    return LockerFlag() == 'Y';
}

void CAddWearerView::ShowBankAndLocker()
{
    const char flag = LockerFlag();
    m_bank->setVisible(flag == 'N');
    m_locker->setVisible(flag == 'N');
    m_bankList->setVisible(flag == 'Y');
    m_lockerList->setVisible(flag == 'Y');
}

// Nothing reserves the proposed number: Next checks it like a typed one.
void CAddWearerView::ProposeNumber()
{
    CTMateDoc& doc = Doc();
    // Wearers recorded but not yet stored count too, and the document's highest number is raised,
    // never lowered. With 120 in the document and 125 among the changes it becomes 125, and
    // setting 2 proposes 126.
    const double pendingHighest = doc.m_inventoryChanges.GetMaxNr();
    if (pendingHighest > doc.m_dHighestWearerNr)
        doc.m_dHighestWearerNr = pendingHighest;
    switch (doc.m_config.GetDefaultWearernr()) {
    case 1:
        m_number->setText(Q(FormatDecimal(doc.m_dNextWearerNr, 0)));
        break;
    case 2:
        m_number->setText(Q(FormatDecimal(doc.m_dHighestWearerNr + 1, 0)));
        break;
    // With another setting the number stays empty for the driver to type, and OnFirstUpdate puts
    // the cursor in that field if the setting is 0.
    default:
        break;
    }
}

// Puts a pending change back into the form. A department or locker ID that is no longer in the
// loaded lists is passed over, leaving the preselected department and empty locker fields.
void CAddWearerView::ShowPendingWearer(const CInventory& wearer)
{
    CTMateDoc& doc = Doc();
    m_number->setText(Q(FormatDecimal(wearer.GetNr(), 0)));
    m_lastName->setText(Q(wearer.GetLastName()));
    m_firstName->setText(Q(wearer.GetFirstName()));
    m_emblem->setText(Q(wearer.GetEmblemName()));
    if (const CDepartment* department = doc.m_departments.FindById(wearer.GetDpt())) {
        const QSignalBlocker quiet(m_department);
        const int at = m_department->findText(Q(department->GetDescription()), Qt::MatchExactly);
        if (at >= 0)
            m_department->setCurrentIndex(at);
    }
    if (LockerFlag() == 'N') {
        m_bank->setText(Q(wearer.GetBank()));
        m_locker->setText(Q(wearer.GetLock()));
    } else if (const CLocker* locker = doc.m_lockers.FindById(wearer.GetLockID())) {
        m_bankList->setEditText(Q(locker->GetBank()));
        m_lockerList->setEditText(Q(locker->GetLocker()));
    }
}

void CAddWearerView::UpdateNextState()
{
    // True when exactly one of the two typed fields is filled, whichever it is; both empty or both
    // filled is acceptable. With the lists in use both typed fields stay empty, so this never
    // blocks Next and ValidateAndSave checks the lists instead.
    const bool bankOnly = m_bank->text().isEmpty() != m_locker->text().isEmpty();
    const bool enabled = !m_department->currentText().isEmpty() && !m_number->text().isEmpty() &&
                         !m_lastName->text().isEmpty() && !m_firstName->text().isEmpty() &&
                         !m_emblem->text().isEmpty() && !bankOnly;
    Doc().EnableAction(enabled, m_btnNext, screen::kAddWearer, kNextItem);
}

// The emblem follows the first name, letter by letter, until the driver
// types in the emblem field.
void CAddWearerView::OnFirstNameChanged()
{
    if (!m_bEmblemEntered)
        m_emblem->setText(m_firstName->text());
    UpdateNextState();
}

void CAddWearerView::OnEmblemEdited()
{
    UpdateNextState();
    // Emptying the field clears the flag, so the emblem follows the first name again from its next
    // edit.
    m_bEmblemEntered = !m_emblem->text().isEmpty();
}

void CAddWearerView::FilterTypedLocker()
{
    if (Doc().m_config.GetLockerNumberNumeric() != 1)
        return;
    const int check = CheckUnsignedEntry(m_locker->text().toStdString(), kHighestLockerNumber, 0);
    // One unacceptable character empties the whole field rather than being removed on its own.
    if (check == kEntryBadCharacter || check == kEntryIntegerOutOfRange)
        m_locker->clear();
}

// Rebuilds the entries from the lockers of the bank now shown. Clearing an editable list also
// wipes its text, so the typed text is saved first and put back last, after the automatic
// selection of the first entry has been undone.
void CAddWearerView::FillLockerList()
{
    const QString bank = m_bankList->currentText();
    const QString typed = m_lockerList->currentText();
    const QSignalBlocker quiet(m_lockerList);
    m_lockerList->clear();
    for (const auto& locker : Doc().m_lockers) {
        if (Q(locker->GetBank()) == bank)
            m_lockerList->addItem(Q(locker->GetLocker()));
    }
    m_lockerList->setCurrentIndex(-1);
    m_lockerList->setEditText(typed);
}

void CAddWearerView::CheckBankText()
{
    const QString bank = m_bankList->currentText();
    if (bank.isEmpty()) {
        // A locker has no meaning without its bank, so it goes when the bank is emptied or
        // refused.
        m_lockerList->setEditText(QString());
        return;
    }
    if (AnyEntryStartsWith(*m_bankList, bank))
        return;
    DialogSeam::MessageBox(this, Translate("msgInvBank"), Translate("msgInvData"), MessageIcon::Exclamation,
                           "msgInvBank");
    m_bankList->setEditText(QString());
    m_lockerList->setEditText(QString());
}

void CAddWearerView::CheckLockerText()
{
    const QString locker = m_lockerList->currentText();
    if (locker.isEmpty() || AnyEntryStartsWith(*m_lockerList, locker))
        return;
    DialogSeam::MessageBox(this, Translate("msgInvLocker"), Translate("msgInvData"), MessageIcon::Exclamation,
                           "msgInvLocker");
    m_lockerList->setEditText(QString());
}

// Returns false in every case, so that a check can report the problem, move the cursor to the
// field to correct and leave ValidateAndSave in one statement.
bool CAddWearerView::Refuse(const std::string& key, QWidget* focus)
{
    DialogSeam::MessageBox(this, Translate(key), Translate("msgInvData"), MessageIcon::Exclamation, key);
    focus->setFocus();
    return false;
}

// Checks run in order and the first failure ends them, so the driver sees one message at a time.
// Number clashes come first, then the number range, the name length and the bank and locker pair.
bool CAddWearerView::ValidateAndSave()
{
    CTMateDoc& doc = Doc();
    const double number = StringToDouble(m_number->text().toStdString());
    // A number is taken by a stored wearer and by a new wearer already
    // recorded at this stop alike: two wearers must never share it.
    const CInventory* recorded = doc.m_inventoryChanges.FindByNr(number);
    if (doc.m_wearers.FindByNr(number) || (recorded && recorded->GetCode() == kNewWearerCode))
        return Refuse("msgWearerUsed", m_number);
    if (doc.m_config.GetLaundryCode() == kQuv && (number < 1 || number > kHighestQuvNumber))
        return Refuse("msgWearerNrInvalid", m_number);
    const std::string fullName = m_firstName->text().toStdString() + " " + m_lastName->text().toStdString();
    // Counts characters, not bytes: an accented letter takes two bytes in UTF-8 but one place in
    // the name. A first name of 24 allows a last name of 15, as 24 + 1 + 15 = 40; one of 16 is
    // refused.
    if (static_cast<int>(utf8::Length(fullName)) > kMaxFullNameLength)
        return Refuse("msgWearerNameInvalid", m_firstName);
    if (LockerFlag() == 'N') {
        if (!m_bank->text().isEmpty() && m_locker->text().isEmpty())
            return Refuse("msgFillLocker", m_locker);
        if (m_bank->text().isEmpty() && !m_locker->text().isEmpty())
            return Refuse("msgFillBank", m_bank);
    } else if (!m_bankList->currentText().isEmpty() && m_lockerList->currentText().isEmpty()) {
        return Refuse("msgFillLocker", m_lockerList);
    }
    // A change already pending is reused and overwritten field by field, which is what happens
    // when the driver comes back to this page and presses Next again.
    if (!doc.m_pPendingInventory)
        doc.m_pPendingInventory = std::make_unique<CInventory>();
    StoreValues(*doc.m_pPendingInventory);
    WriteDebugLog("\t\tCreate wearer " + FormatDecimal(number, 0) + " " + m_firstName->text().toStdString(), true);
    doc.m_pPendingInventory->SetCode(kNewWearerCode);
    return true;
}

void CAddWearerView::StoreValues(CInventory& wearer) const
{
    const CTMateDoc& doc = Doc();
    const std::string first = m_firstName->text().toStdString();
    const std::string last = m_lastName->text().toStdString();
    wearer.SetNr(StringToDouble(m_number->text().toStdString()));
    wearer.SetFName(first + " " + last);
    wearer.SetFirstName(first);
    wearer.SetEmblemName(m_emblem->text().toStdString());
    wearer.SetLastName(last);
    const CDepartment* department = doc.m_departments.FindByDescription(m_department->currentText().toStdString());
    // The list holds descriptions, so the ID is looked up again from the text; 0 stands for no
    // match.
    wearer.SetDpt(department ? department->GetId() : 0);
    // Typed bank and locker are stored as text, and the return leaves the locker ID untouched.
    // Otherwise the pair is looked up and stored as an ID alone.
    if (LockerFlag() == 'N') {
        wearer.SetBank(m_bank->text().toStdString());
        wearer.SetLock(m_locker->text().toStdString());
        return;
    }
    // A locker chosen and then no longer matching any locker must not leave
    // the earlier locker's ID on the wearer.
    const CLocker* locker = doc.m_lockers.FindByBankAndLocker(m_bankList->currentText().toStdString(),
                                                              m_lockerList->currentText().toStdString());
    wearer.SetLockID(locker ? locker->GetId() : 0);
}
