/*
 * Lets the driver reorder the stops of the document's current route, applying each change to the
 * route in memory at once and to the stop file only on a save. MoveStop and SetNewStopNumber
 * change the route, set m_bOrderChanged and, in the mode that records, add pending entries to the
 * document's m_stopTrans; both end in ShowStop, which brings list, info text and buttons in line
 * with the selection. AskSaveOrder writes the stops and then the records, while DropUnsavedOrder
 * reads both back from file. List rows and route stop indexes are the same numbers throughout, so
 * the list has to be kept in the order of the route's stops.
 */
#include "screens/route/StopChangeOrderView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/DlgYesNoCancel.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/DataFolder.h"
#include "foundation/DateText.h"
#include "foundation/FileSets.h"
#include "foundation/InputCheck.h"
#include "foundation/TextConvert.h"
#include "platform/DeviceFile.h"
#include "route/RouteFormat.h"
#include "route/Stop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <pugixml.hpp>

#include <array>
#include <vector>

namespace {

constexpr int kUpItem = 1;
constexpr int kDownItem = 2;
constexpr int kOpenHoursItem = 3;
constexpr int kRecordsTransactions = 2;
// Exchanges and new numbers are both recorded under this kind; only a Yes in AskSaveOrder turns it
// into kKeptKind.
constexpr const char* kPendingKind = "11";
constexpr const char* kKeptKind = "6";
// Stands in for a stop ID when the stop-number records are loaded; AskSaveOrder saves them under
// the same key, written as "-1".
constexpr double kRouteRecords = -1.0;

}  // namespace

CStopChangeOrderView::CStopChangeOrderView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CStopChangeOrderView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 136, 153);
    CreateControls();
    // The controls have to exist by now: CreateControls makes the label and the entry that are
    // used here.
    StyleLabel(*m_entryLabel, 15, true);
    m_entry->installEventFilter(this);
}

// The last chance to drop an order that was neither saved nor kept for the opening hours. A view
// that never had its first update has loaded and changed nothing, so it leaves the route alone.
// After a save the memory matches the file, and nothing is read back.
CStopChangeOrderView::~CStopChangeOrderView()
{
    if (IsFirstUpdateDone() && !m_bKeepOrder && HasUnsavedOrder())
        DropUnsavedOrder();
}

// Only takes note of the command: the result is false for every command, the opening hours
// included.
bool CStopChangeOrderView::OnScreenCommand(int command)
{
    if (command == cmd::kOpenHours)
        m_bKeepOrder = true;
    return false;
}

void CStopChangeOrderView::CreateControls()
{
    AddTitle(136);
    m_list = AddTemplateControl<QTreeWidget>(this, 1057, 0, 13, 136, 60);
    m_list->setRootIsDecorated(false);
    m_entryLabel = AddTemplateControl<CFontStatic>(this, 1583, 8, 74, 70, 10);
    m_entryLabel->setTextFormat(Qt::PlainText);
    m_entry = AddTemplateControl<QLineEdit>(this, 1116, 78, 74, 32, 10);
    m_entry->setMaxLength(6);
    m_btnSet = AddTemplateControl<QPushButton>(this, 1423, 110, 74, 26, 10);
    m_btnSet->setText(QStringLiteral("Set"));
    m_info = AddTemplateControl<QPlainTextEdit>(this, 1117, 0, 86, 136, 40);
    m_info->setReadOnly(true);
    // The opening hours button gets command 0 here because its press is connected separately
    // below: it must set m_bKeepOrder before the command goes out.
    AddButtonRow(128, 136, {{&m_btnSave, 1584, cmd::kStopOrderSave, {425, 427, 426}},
                            {&m_btnUp, 1585, cmd::kStopUp, {561, 559, 560}},
                            {&m_btnDown, 1587, cmd::kStopDown, {562, 563, 564}},
                            {&m_btnOpenHours, 1588, 0, {565, 567, 566}},
                            {&m_btnBack, 1589, cmd::kBack, {416, 417, 418}}});
    const std::array<int, 4> arrowIds{1592, 1593, 1594, 1595};
    // The position given here is only a start; LayoutInfoArea places the arrows and shows two of
    // the four at a time.
    for (std::size_t i = 0; i < arrowIds.size(); ++i) {
        m_arrows[i] = AddTemplateControl<CImageButton>(this, arrowIds[i], 0, 74, 8, 10);
        connect(m_arrows[i], &QPushButton::clicked, this, [this] { ToggleLayout(); });
    }
    m_entryLabel->installEventFilter(this);
    connect(m_btnOpenHours, &QPushButton::clicked, this, [this] {
        m_bKeepOrder = true;
        // The frame is fetched before the command is sent, so that the call after it needs no
        // member of this view, even if the command has already replaced the screen.
        CMainFrame& frame = Frame();
        PressButton(m_btnOpenHours, cmd::kOpenHours);
        frame.SetOpenHoursReturnCommand(cmd::kChangeStopOrder);
    });
    connect(m_btnSet, &QPushButton::clicked, this, [this] { SetNewStopNumber(); });
    // textEdited reports only what the driver types, so the clear() calls in this class do not run
    // the number check.
    connect(m_entry, &QLineEdit::textEdited, this, [this] { OnNumberChanged(); });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowStop(m_list->indexOfTopLevelItem(item)); });
}

// A key that stands for a button: the button's own press.
void CStopChangeOrderView::PressButton(CImageButton* button, int command)
{
    button->SetNormalState();
    SendCommand(command);
}

int CStopChangeOrderView::StopOrderMode() const
{
    return m_pDoc->m_config.GetStopOrderChange();
}

void CStopChangeOrderView::OnFirstUpdate()
{
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    CStopTransactionMgr& list = m_pDoc->m_stopTrans;
    list.SetRoot(m_pDoc->GetStorageLocation());
    // Loaded before the driver can change anything, since MoveStop and SetNewStopNumber add their
    // records to this list.
    list.Load(route.GetRouteIDText(), kRouteRecords);
    SetTitle(Translate("lblRoute") + " " + RouteNumberText(route.GetRouteNumber()) + ", " +
             GetDayName(route.GetDate()) + ", " + route.GetRouteDescription());
    m_entryLabel->setText(Q(Translate("lblNewStop")));
    SetupStopList();
    LayoutScreen();
    // Also right for a route without stops: ShowStop then finds no stop at 0 and switches the
    // actions off.
    ShowStop(0);
    SortListView(*m_list);
}

void CStopChangeOrderView::SetupStopList()
{
    SetUpListColumns(*m_list, {{"lblStop", 0.18}, {"lblName", 0.426}, {"lblAddress", 0.42}});
    if (m_pDoc->m_currentRoute.GetStopCount() == 0)
        return;
    FillStopList("");
    if (m_list->topLevelItemCount() > 0)
        SelectListItem(*m_list, 0);
    m_list->setFocus();
}

// Rebuilds the list in the route's order and returns the row of the stop with the given number, or
// -1 when the text is empty or no stop has it. With stops 10, 20 and 30, "20" gives row 1.
int CStopChangeOrderView::FillStopList(const std::string& numberText)
{
    m_list->clear();
    const int wanted = static_cast<int>(StringToDouble(numberText));
    int found = -1;
    int row = 0;
    for (const auto& stop : m_pDoc->m_currentRoute.GetStops()) {
        auto* item = new QTreeWidgetItem(
            {QString::number(stop->GetStopNumber()), Q(stop->GetCustomerName()), Q(stop->GetAddress1())});
        m_list->addTopLevelItem(item);
        if (!numberText.empty() && stop->GetStopNumber() == wanted)
            found = row;
        ++row;
    }
    return found;
}

// Makes the row the selected one, here and as the document's current stop. Every change of
// selection should go through this method, as it also refreshes the info text and decides which
// buttons work. Focus ends on the list, so a focused number entry loses it.
void CStopChangeOrderView::ShowStop(int row)
{
    CStop* stop = m_pDoc->m_currentRoute.GetStopAt(row);
    if (!stop) {
        // A route without stops: nothing to show and nothing to change.
        m_info->clear();
        for (CImageButton* button : {m_btnUp, m_btnDown, m_btnOpenHours})
            button->EnableButton(false);
        m_pDoc->EnableAction(false, m_btnUp, screen::kStopChangeOrder, kUpItem);
        m_pDoc->EnableAction(false, m_btnDown, screen::kStopChangeOrder, kDownItem);
        m_pDoc->EnableAction(false, m_btnOpenHours, screen::kStopChangeOrder, kOpenHoursItem);
        m_btnSet->setEnabled(false);
        return;
    }
    m_nSelected = row;
    const bool settlement = m_pDoc->m_config.GetSettlementActive() == 'Y';
    // With settlement the place reads like "Springfield IL 62701", otherwise like "62701
    // Springfield" without the state.
    const std::string place = settlement ? stop->GetCity() + " " + stop->GetState() + " " + stop->GetZip()
                                         : stop->GetZip() + " " + stop->GetCity();
    const std::string text =
        stop->GetCustomerName() + "\r\n" + stop->GetAddress1() + "\r\n" + place + "\r\n" +
        stop->GetOpeningHoursText(Translate("lblOpen"), Translate("lblBreak"), m_pDoc->m_currentRoute.GetDate());
    m_btnSet->setEnabled(!m_entry->text().isEmpty());
    m_info->setPlainText(Q(text));
    SelectListItem(*m_list, row);
    UpdateActions(row, *stop);
    m_pDoc->m_nCurrentStop = row;
    m_list->setFocus();
}

// Up is off in the first row and Down in the last, so in a list of one row both are off. Opening
// hours need a file in the data folder whose name starts with the prefix: for stop 12 of route 7
// that is "BussHrs_12_7".
void CStopChangeOrderView::UpdateActions(int row, const CStop& stop)
{
    const int rows = m_list->topLevelItemCount();
    const std::string prefix = "BussHrs_" + stop.GetStopID() + "_" + m_pDoc->m_currentRoute.GetRouteIDText();
    m_pDoc->EnableAction(row > 0, m_btnUp, screen::kStopChangeOrder, kUpItem);
    m_pDoc->EnableAction(row < rows - 1, m_btnDown, screen::kStopChangeOrder, kDownItem);
    m_pDoc->EnableAction(FilesExist(DataFolderPath(m_pDoc->GetStorageLocation()), prefix), m_btnOpenHours,
                         screen::kStopChangeOrder, kOpenHoursItem);
}

// The numbers stay with the rows and the customers change places. With A as 10 in row 0 and B as
// 20 in row 1, MoveStop(0, 1) leaves B as 10 and A as 20, and the records give A the number 20 and
// B the number 10.
void CStopChangeOrderView::MoveStop(int from, int to)
{
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    const int rows = m_list->topLevelItemCount();
    if (from >= 0 && from < rows && to >= 0 && to < rows && from != to) {
        QTreeWidgetItem* a = m_list->topLevelItem(from);
        QTreeWidgetItem* b = m_list->topLevelItem(to);
        // Column 0 holds the stop number and is left out, since the number belongs to the place in
        // the order.
        for (int column : {1, 2}) {
            const QString text = a->text(column);
            a->setText(column, b->text(column));
            b->setText(column, text);
        }
        const CStop* moved = route.GetStopAt(from);
        const CStop* other = route.GetStopAt(to);
        // Recorded before SwapStops, because each stop's new number is read from the other one
        // while both still have their old numbers.
        if (StopOrderMode() == kRecordsTransactions && moved && other) {
            const std::string key = route.GetRouteIDText();
            m_pDoc->m_stopTrans.AddStopNrTransaction(kPendingKind, key, moved->GetStopID(),
                                                     std::to_string(other->GetStopNumber()));
            m_pDoc->m_stopTrans.AddStopNrTransaction(kPendingKind, key, other->GetStopID(),
                                                     std::to_string(moved->GetStopNumber()));
        }
        m_bOrderChanged = true;
        route.SwapStops(from, to);
        // The selection follows the moved stop, so pressing Up or Down again moves the same stop
        // further.
        ShowStop(to);
    }
    // Done for an ignored move too, so that neither button stays drawn as pressed.
    m_btnUp->SetNormalState();
    m_btnDown->SetNormalState();
}

// Gives the selected stop the number in the entry and lets it slide to its new place. Unlike
// MoveStop this leaves the other stops' numbers out of the records: one entry is added, for this
// stop.
void CStopChangeOrderView::SetNewStopNumber()
{
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    CStop* stop = route.GetStopAt(m_nSelected);
    const std::string text = TrimLeadingZeros(m_entry->text().toStdString());
    if (!stop || text.empty())
        return;
    const int number = static_cast<int>(StringToDouble(text));
    // The stop's own number is no change. It has to be caught before the duplicate check, which
    // would find the stop itself.
    if (number == stop->GetStopNumber()) {
        m_entry->clear();
        return;
    }
    if (route.HasStopNumber(number)) {
        DialogSeam::MessageBox(this,
                               Translate("msgWarningDuplicateStop1") + "\r\n" + Translate("msgWarningDuplicateStop2"),
                               Translate("msgWarning"), MessageIcon::Exclamation, "msgWarningDuplicateStop1");
        // The refused number stays in the entry, selected, so that typing replaces it.
        m_entry->setFocus();
        m_entry->selectAll();
        if (m_pDoc->m_bKeyActive)
            InputPanel::Instance().Show();
        return;
    }
    m_bOrderChanged = true;
    // Copied before the move, since afterwards another stop may stand at m_nSelected and the
    // record needs the one that was moved.
    const std::string stopId = stop->GetStopID();
    // The route's stops are in number order, so the stop ends where its
    // number puts it, also as the last stop of the route.
    route.MoveStop(m_nSelected, number);
    const int row = FillStopList(text);
    if (StopOrderMode() == kRecordsTransactions)
        m_pDoc->m_stopTrans.AddStopNrTransaction(kPendingKind, route.GetRouteIDText(), stopId, text);
    // Selects the row after the moved stop, or the last row when the stop ended there: of five
    // rows, a stop now in row 2 selects row 3, and one in row 4 selects row 4.
    ShowStop(row + 1 < m_list->topLevelItemCount() ? row + 1 : m_list->topLevelItemCount() - 1);
    m_entry->clear();
    SortListView(*m_list);
}

// Compares ID and number of each stop, place by place, with the route's stop file. A file that is
// missing or cannot be parsed counts as having no stops, so it differs from every route that has
// some.
bool CStopChangeOrderView::StopsDifferFromFile() const
{
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    std::vector<std::pair<std::string, int>> saved;
    const auto bytes =
        DeviceFile::ReadBytes(DataFolderPath(route.GetFolder()) + "Stop_" + route.GetRouteIDText() + ".xml");
    pugi::xml_document document;
    if (bytes && document.load_buffer(bytes->data(), bytes->size())) {
        for (const pugi::xml_node node : document.document_element().children("Stop"))
            saved.emplace_back(node.attribute("ID").value(), node.attribute("StopNu").as_int());
    }
    // Besides finding added or lost stops, this keeps the index into saved within range in the
    // loop below.
    if (static_cast<int>(saved.size()) != route.GetStopCount())
        return true;
    for (int i = 0; i < route.GetStopCount(); ++i) {
        const CStop* stop = route.GetStopAt(i);
        if (saved[static_cast<std::size_t>(i)] != std::make_pair(stop->GetStopID(), stop->GetStopNumber()))
            return true;
    }
    return false;
}

// Also an order changed on an earlier visit of this screen (before the
// opening hours were shown) and still not saved.
bool CStopChangeOrderView::HasUnsavedOrder() const
{
    // The flag is tested first, so the stop file is read only when this view has made no change
    // itself.
    return m_bOrderChanged || StopsDifferFromFile();
}

// The question comes only in the mode that records and only for an unsaved order; otherwise answer
// stays 0. Yes and No both write the stops to file and differ just in the kind of the records,
// while Cancel returns before anything is written.
int CStopChangeOrderView::AskSaveOrder()
{
    int answer = 0;
    const bool records = StopOrderMode() == kRecordsTransactions;
    if (records && HasUnsavedOrder()) {
        InputPanel::Instance().Hide();
        CDlgYesNoCancel question(this);
        question.SetTexts(Translate("msgStopOrderChange"), Translate("lblTitleQuesMsg"), Translate("lblYes"),
                          Translate("lblNo"), Translate("btnCancel"));
        question.DoModal();
        answer = question.GetResult();
    }
    if (answer < 0)
        return answer;
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    // Set up before the first write, so that Failed() can be asked both after the stops and after
    // the records.
    const StepWriteWatch watch;
    // Records of numbers that the stop file does not hold would tell the
    // laundry of an order the hand-held never had; an order not on file is
    // never left behind without a word.
    if (!route.SaveStops() || watch.Failed()) {
        watch.Tell(this, Language(), false);
        return -1;
    }
    // On No, or when nothing was asked, the records are saved with their pending kind unchanged.
    if (records && answer == 1)
        m_pDoc->m_stopTrans.ConvertPendingKind(route.GetRouteIDText(), kPendingKind, kKeptKind);
    else if (records)
        m_pDoc->m_stopTrans.Save(route.GetRouteIDText(), "-1");
    // The driver stays: saving again writes the records, leaving drops
    // what is not on file.
    if (watch.Failed()) {
        watch.Tell(this, Language(), true);
        return -1;
    }
    // On file now: this screen, when it goes, has nothing left to drop.
    m_bOrderChanged = false;
    return answer;
}

// Asks only in the mode that records; in the others an unsaved order is dropped without a
// question. Every answer except Yes keeps the driver here with the order untouched.
bool CStopChangeOrderView::ConfirmBack()
{
    if (StopOrderMode() == kRecordsTransactions && HasUnsavedOrder()) {
        InputPanel::Instance().Hide();
        CMessageDlg question(this, 2);
        question.SetTexts(Translate("msgBackSaveWhenClose1") + "\r\n" + Translate("msgBackSaveWhenClose2"),
                          Translate("lblTitleQuesMsg"), Translate("lblYes"), Translate("lblNo"));
        if (question.DoModal() != 1)
            return false;
    }
    DropUnsavedOrder();
    return true;
}

// The stops and the stop-number records come back from their files at
// once, so that nothing unsaved stays in memory for a later save to write.
// The route keeps its id: this runs also when the screen goes, after the
// next screen has taken the route, and a route without its id could not
// save the order the driver changes next.
void CStopChangeOrderView::DropUnsavedOrder()
{
    m_bOrderChanged = false;
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    route.LoadStops();
    CStopTransactionMgr& list = m_pDoc->m_stopTrans;
    // Reset before the load, so that the records are read from the file although this route's list
    // is already in memory.
    list.ResetLoadedKey();
    list.Load(route.GetRouteIDText(), kRouteRecords);
    list.ResetLoadedKey();
}

// Runs on each edit by the driver. Text that fails the integer check is removed whole, not just
// its last character, and Set is then disabled because the entry is empty.
void CStopChangeOrderView::OnNumberChanged()
{
    const std::string text = m_entry->text().toStdString();
    if (CheckIntegerEntry(text, 1000000, 0) != 0) {
        DialogSeam::MessageBox(this, Translate("msgEnterNr"), Translate("msgInvData"), MessageIcon::Exclamation,
                               "msgEnterNr");
        m_entry->clear();
    }
    m_btnSet->setEnabled(!m_entry->text().isEmpty());
}

void CStopChangeOrderView::LayoutScreen()
{
    // Arrows 0 and 2 go with the short list, 1 and 3 with the long one; each pair shares one
    // picture, so the images are loaded once and toggling only shows or hides them.
    for (int i : {0, 2})
        m_arrows[i]->LoadImagesSized(568, 568, 568, 14, 20);
    for (int i : {1, 3})
        m_arrows[i]->LoadImagesSized(534, 534, 534, 14, 20);
    LayoutButtons();
    m_nLayout = 0;
    LayoutInfoArea();
}

void CStopChangeOrderView::ToggleLayout()
{
    m_nLayout = m_nLayout == 0 ? 1 : 0;
    LayoutInfoArea();
}

// Places the list, the entry row and the info text for m_nLayout. The row lies just under the
// list: at 20 + 111 + 2 = 133 for the short one and at 206 for the long one, which takes the room
// of the hidden info text.
void CStopChangeOrderView::LayoutInfoArea()
{
    const int w = Frame().GetScreenLayout().GetScreenWidth();
    const bool shortList = m_nLayout == 0;
    const int listHeight = shortList ? 111 : 184;
    const int rowY = 20 + listHeight + 2;
    m_list->setGeometry(1, 21, w - 2, listHeight);
    m_info->setVisible(shortList);
    if (shortList)
        m_info->setGeometry(-1, 154, w + 2, 80);
    // Arrows 1592/1594 belong to the short list, 1593/1595 to the long one.
    m_arrows[0]->setVisible(shortList);
    m_arrows[2]->setVisible(shortList);
    m_arrows[1]->setVisible(!shortList);
    m_arrows[3]->setVisible(!shortList);
    const int left = shortList ? 0 : 1;
    const int right = shortList ? 2 : 3;
    m_arrows[left]->setGeometry(0, rowY, 14, 20);
    m_arrows[right]->setGeometry(w - 14, rowY, 14, 20);
    // The row fills the width between the arrows. With w = 240 the label covers 14 to 106, the
    // entry 107 to 172 and Set 173 to 226, where the right arrow starts.
    m_entryLabel->setGeometry(14, rowY, w - 148, 20);
    m_entry->setGeometry(w - 133, rowY, 65, 20);
    m_btnSet->setGeometry(w - 67, rowY, 53, 20);
    update();
}

// A press on the label toggles the layout and goes no further. Focus changes of the entry are only
// noted for HandleKey and still reach the base class.
bool CStopChangeOrderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_entryLabel && event->type() == QEvent::MouseButtonPress) {
        ToggleLayout();
        return true;
    }
    if (event->type() == QEvent::FocusIn && watched == m_entry) {
        m_bEntryHasFocus = true;
        if (m_pDoc->m_bKeyActive)
            InputPanel::Instance().Show();
    } else if (event->type() == QEvent::FocusOut && watched == m_entry) {
        m_bEntryHasFocus = false;
    }
    return CScreenView::eventFilter(watched, event);
}

bool CStopChangeOrderView::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    return HandleKey(key.key());
}

// Returns true for a key that is used up here. Other keys, such as the digits, give false and are
// not acted on.
bool CStopChangeOrderView::HandleKey(int key)
{
    CMainFrame* frame = &Frame();
    const bool hasText = !m_entry->text().isEmpty();
    switch (key) {
    case Qt::Key_Left:
        // While the focused entry holds text, Left does not leave the screen.
        if (!(m_bEntryHasFocus && hasText))
            PressButton(m_btnBack, cmd::kBack);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // When the frame's interval check fails, the key merely shows the selected stop again.
        // Otherwise Enter works in two steps: with 25 typed the first sets the number and empties
        // the entry, the next one saves.
        if (frame && !frame->CheckKeyInterval())
            ShowStop(m_nSelected);
        else if (hasText)
            SetNewStopNumber();
        else
            PressButton(m_btnSave, cmd::kStopOrderSave);
        return true;
    case Qt::Key_Escape:
        if (frame && !frame->CheckKeyInterval())
            ShowStop(m_nSelected);
        else if (hasText)
            m_entry->clear();
        else
            PressButton(m_btnBack, cmd::kBack);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // A negative row means there is nothing to move to; the key is used up all the same.
        const int row = GetSelectionAfterKey(*m_list, key);
        if (row >= 0)
            ShowStop(row);
        return true;
    }
    default:
        return false;
    }
}
