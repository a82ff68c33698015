/*
 * Lists the routes on the device, shows settlement totals or plain information for the picked one,
 * and offers to start, reorder, prepare or end it. A pick runs through SelectRouteAt, which stores
 * the index, loads the route into the document, fills the labels, loads the safety checks and sets
 * the buttons. The voucher is edited in place and saved when its field loses the focus. Route
 * index and current route belong to the document, so loading a route here changes them for the
 * other users of the document as well.
 */
#include "screens/route/RouteSelectView.h"

#include "app/controls/AmountField.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ListViewHelpers.h"
#include "app/controls/SoftKeyBar.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/CommandUpdate.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/DateText.h"
#include "foundation/InputCheck.h"
#include "foundation/TextConvert.h"
#include "screens/route/RouteChoice.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <array>
#include <vector>

namespace {

// Positions in the document's action list for this screen. EnableAction and the menu rebuild both
// index with them, so they must keep the order of that list.
constexpr int kStartItem = 0;
constexpr int kStopOrderItem = 1;
constexpr int kPreparationItem = 2;
constexpr int kEndItem = 3;
constexpr double kMaxVoucher = 9999.99;

// The settlement totals (dialog units): column heads, rows of Charge and
// COD, the collections sum, the voucher and the deposit.
constexpr std::array<TemplatePlace, 26> kTotals{{
    {1016, 66, 53, 40, 9},   {1018, 110, 53, 40, 9},  {1025, 3, 62, 62, 9},   {1028, 66, 62, 40, 9},
    {1029, 110, 62, 40, 9},  {1032, 3, 71, 62, 9},    {1030, 66, 71, 40, 9},  {1031, 110, 71, 40, 9},
    {1035, 3, 80, 62, 9},    {1033, 66, 80, 40, 9},   {1034, 110, 80, 40, 9}, {1466, 66, 89, 84, 1},
    {1038, 3, 90, 62, 9},    {1036, 66, 90, 40, 9},   {1037, 110, 90, 40, 9}, {1044, 3, 99, 62, 9},
    {1043, 110, 99, 40, 9},  {1464, 3, 108, 62, 9},   {1039, 66, 108, 40, 9}, {1040, 110, 108, 40, 9},
    {1467, 110, 117, 40, 1}, {1047, 110, 118, 40, 9}, {1019, 3, 128, 40, 9},  {1465, 78, 128, 31, 9},
    {1045, 110, 128, 40, 9}, {1468, 110, 137, 40, 1},
}};
// The route information: a caption and its value per row.
constexpr std::array<TemplatePlace, 18> kInformation{{
    {1469, 2, 53, 64, 9},  {1474, 67, 53, 90, 9},  {1470, 2, 62, 64, 9},  {1475, 67, 62, 90, 9},
    {1471, 2, 71, 64, 9},  {1476, 67, 71, 90, 9},  {1472, 2, 80, 64, 9},  {1477, 67, 80, 90, 9},
    {1473, 2, 89, 64, 9},  {1483, 67, 89, 90, 9},  {1478, 2, 98, 64, 9},  {1482, 67, 98, 90, 9},
    {1479, 2, 107, 64, 9}, {1484, 67, 107, 90, 9}, {1480, 2, 116, 64, 9}, {1485, 67, 116, 90, 9},
    {1487, 2, 125, 64, 9}, {1486, 67, 125, 90, 9},
}};
// The values on the right of the totals: right-aligned.
constexpr std::array<int, 13> kAmounts{1028, 1029, 1030, 1031, 1033, 1034, 1036, 1037, 1039, 1040, 1043, 1045, 1047};

std::string Amount(double value)
{
    return FormatDecimal(value, 2);
}

std::string Count(double value)
{
    return FormatDecimal(value, 0);
}

}  // namespace

CRouteSelectView::CRouteSelectView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CRouteSelectView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 160, 165);
    CreateControls();
}

CRouteSelectView::~CRouteSelectView() = default;

void CRouteSelectView::CreateControls()
{
    AddTitle(160);
    m_routeList = AddTemplateControl<QTreeWidget>(this, 1057, 1, 13, 158, 39);
    m_routeList->setRootIsDecorated(false);
    m_routeList->setSelectionMode(QAbstractItemView::SingleSelection);
    // A row number is used directly as the index into the document's route list, so the rows must
    // stay in list order.
    m_routeList->setSortingEnabled(false);
    m_routeList->installEventFilter(this);
    // Mouse picks come in here and key moves through eventFilter; both end in PickFromList.
    connect(m_routeList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { PickFromList(m_routeList->indexOfTopLevelItem(item)); });
    m_voucherEdit = AddTemplateControl<QLineEdit>(this, 1027, 44, 127, 33, 11);
    m_voucherEdit->setAlignment(Qt::AlignRight);
    SetUpAmountField(*m_voucherEdit);
    m_voucherEdit->installEventFilter(this);
    // textEdited reports typing only, not text set by code.
    connect(m_voucherEdit, &QLineEdit::textEdited, this, [this] { OnVoucherChanged(); });
    CreateLabels();
    CreateButtons();
}

void CRouteSelectView::CreateLabels()
{
    // One loop serves both tables; comparing the pointer with the first table tells which size
    // applies.
    for (const auto* table : {static_cast<const TemplatePlace*>(kTotals.data()), kInformation.data()}) {
        const std::size_t count = table == kTotals.data() ? kTotals.size() : kInformation.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TemplatePlace& place = table[i];
            auto* label = AddTemplateControl<CFontStatic>(this, place);
            label->setTextFormat(Qt::PlainText);
            // Entries one unit high are separating lines: labels in black on black, without text.
            if (place.height == 1) {
                StyleLabelColors(*label, 1, CTMateDoc::Rgb(0, 0, 0), CTMateDoc::Rgb(0, 0, 0), false);
            } else {
                StyleLabel(*label, place.id == 1045 ? 14 : 13, place.id == 1045);
            }
            m_labels[place.id] = label;
        }
    }
    // Each id listed in kAmounts must also occur in kTotals, since a missing one would yield a
    // null label here.
    for (int id : kAmounts)
        m_labels[id]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void CRouteSelectView::CreateButtons()
{
    // Start carries command 0 because its click runs OnStartRoute, which sets state before it
    // sends the command itself. The other buttons send theirs directly.
    AddButtonRow(140, 160, {{&m_btnStart, 1026, 0, {413, 411, 412}},
                            {&m_btnStopOrder, 1041, cmd::kChangeStopOrder, {558, 556, 557}},
                            {&m_btnPreparation, 1042, cmd::kPreparation, {419, 420, 421}},
                            {&m_btnEnd, 1048, cmd::kEndRoute, {431, 432, 433}},
                            {&m_btnBack, 1049, cmd::kBack, {416, 417, 418}}});
    connect(m_btnStart, &QPushButton::clicked, this, [this] { OnStartRoute(); });
}

// ---- Refresh ------------------------------------------------------------

void CRouteSelectView::OnFirstUpdate()
{
    SetupButtons();
    SetTitle(Translate("lblRouteSelection"));
    SetUpListColumns(*m_routeList, {{"lblDate", 0.243}, {"lblDay", 0.248}, {"lblRoute", 0.205}, {"lblStatus", 0.3}});
    const bool totals = m_pDoc->m_config.GetSettlementActive() == 'Y';
    ShowGroups(totals);
    FillRouteList();
    SetCaptions();
    // Has to follow FillRouteList: selecting a route there loads the voucher amount when the
    // settlement is active.
    WriteVoucher();
    m_routeList->setFocus();
    // Once per run; a later refresh starts nothing.
    Frame().StartExportDueThread(*m_pDoc);
    WaitCursor::End();
}

void CRouteSelectView::SetupButtons()
{
    // When stop reordering is switched off, the button is hidden, the other four are laid out
    // without a gap for it, and the menu loses the item too.
    if (m_pDoc->m_config.GetStopOrderChange() >= 1) {
        LayoutButtons();
    } else {
        m_btnStopOrder->hide();
        LayoutButtons({1026, 1042, 1048, 1049});
        RebuildActionsWithoutStopOrder();
    }
    // The list gets its final place in pixels, under the title bar and one pixel in from either
    // side, replacing the place given at creation.
    m_routeList->setGeometry(1, CMainFrame::kTitleHeight + 1, width() - 2, 64);
}

// Start Route, Preparation and End Route; the frame built the full menu
// before this screen was shown.
void CRouteSelectView::RebuildActionsWithoutStopOrder()
{
    QMenu* menu = Frame().GetActionsMenu();
    if (!menu)
        return;
    // Emptying the menu from the front lets the items be inserted again at positions counted from
    // 0, with no gap where the stop order was.
    while (CountMenuItems(menu) > 0)
        DeleteMenuPosition(menu, 0);
    const auto& items = m_pDoc->m_pActionItems[screen::kRouteSelect];
    int position = 0;
    for (int item : {kStartItem, kPreparationItem, kEndItem}) {
        // The checked access throws if the action list is shorter than these positions need.
        const ActionBarItem& action = items.at(static_cast<std::size_t>(item));
        InsertMenuCommand(menu, position++, action.command,
                          Q(Language().TranslateDefault(ActionCaptionText(action.captionId))));
    }
}

// Both groups lie on the same area of the screen, so one is shown exactly when the other is
// hidden. The voucher field goes with the totals.
void CRouteSelectView::ShowGroups(bool totals)
{
    for (const TemplatePlace& place : kTotals)
        m_labels[place.id]->setVisible(totals);
    m_voucherEdit->setVisible(totals);
    for (const TemplatePlace& place : kInformation)
        m_labels[place.id]->setVisible(!totals);
}

void CRouteSelectView::SetCaptions()
{
    const std::vector<std::pair<int, const char*>> captions{
        {1016, "lblCharge"},  {1018, "lblCOD"},        {1019, "lblVoucher"}, {1025, "lblPrebilled"},
        {1032, "lblAdjusts"}, {1035, "lblUndel"},      {1038, "lblTotals"},  {1044, "lblCODDelay"},
        {1465, "lblDeposit"}, {1464, "lblColl"},       {1469, "lblDate"},    {1470, "lblRoute"},
        {1472, "lblTruck"},   {1471, "lblDriver"},     {1473, "lblStatus"},  {1478, "lblStops"},
        {1479, "lblVisited"}, {1480, "miUndeliverable"}, {1487, "lblToVisit"},
    };
    // Captions are set for both groups, hidden or not; the values come from ShowTotals and
    // ShowInformation.
    for (const auto& [id, key] : captions)
        SetText(id, Translate(key));
}

void CRouteSelectView::FillRouteList()
{
    m_routeList->clear();
    m_pDoc->m_currentRoute.SetFolder(m_pDoc->GetStorageLocation());
    const int count = m_pDoc->m_routes.GetCount();
    EnableRouteButtons(count > 0);
    if (count == 0) {
        m_pDoc->m_nCurrentRoute = -1;
        return;
    }
    for (int i = 0; i < count; ++i) {
        const CRouteHeader& entry = *m_pDoc->m_routes.GetAt(i);
        // The status text is read from the current route, so the routes are loaded one after
        // another. The last one stays loaded until SelectRouteAt, at the end, loads the chosen
        // one.
        route_choice::MakeCurrentRoute(*m_pDoc, entry);
        const std::string status = m_pDoc->m_currentRoute.GetStatusText();
        auto* row = new QTreeWidgetItem(m_routeList);
        row->setText(0, Q(FormatDateByFlags(entry.GetDate(), DATE_SHORTDATE)));
        row->setText(1, Q(GetDayName(entry.GetDate())));
        row->setText(2, QString::number(static_cast<int>(entry.GetRouteNumber())));
        // Only the text in the list is changed; other code here still tests the status for
        // "Settled".
        row->setText(3, Q(status == "Settled" ? std::string("Completed") : status));
    }
    // An index of -1, left from an empty list, and one past the end both fall back to the first
    // row: with 3 routes, a stored index of 5 selects row 0.
    int index = m_pDoc->m_nCurrentRoute >= 1 ? m_pDoc->m_nCurrentRoute : 0;
    if (index >= count)
        index = 0;
    SelectListItem(*m_routeList, index);
    // Selecting a row by code does not raise itemClicked, so the route is loaded by an explicit
    // call.
    SelectRouteAt(index);
}

// Without a route there is nothing to start, prepare, reorder or end.
void CRouteSelectView::EnableRouteButtons(bool haveRoute)
{
    // With a route present nothing is enabled here, because SelectRouteAt decides on the actions
    // for the picked route.
    if (haveRoute)
        return;
    m_pDoc->EnableAction(false, m_btnStart, screen::kRouteSelect, kStartItem);
    m_pDoc->EnableAction(false, m_btnStopOrder, screen::kRouteSelect, kStopOrderItem);
    m_pDoc->EnableAction(false, m_btnPreparation, screen::kRouteSelect, kPreparationItem);
    m_pDoc->EnableAction(false, m_btnEnd, screen::kRouteSelect, kEndItem);
    m_voucherEdit->setEnabled(false);
}

// ---- Picking a route ------------------------------------------------------

void CRouteSelectView::SelectRouteAt(int index)
{
    const CRouteHeader* entry = m_pDoc->m_routes.GetAt(index);
    if (!entry)
        return;
    // Stored first, because TestRouteState finds the entry through this index.
    m_pDoc->m_nCurrentRoute = index;
    // Loaded before the state tests below, which read the stops of the current route.
    route_choice::MakeCurrentRoute(*m_pDoc, *entry);
    ShowRouteDetails(*entry, m_pDoc->m_config.GetSettlementActive() == 'Y');
    route_choice::LoadSafetyChecks(*m_pDoc, *entry);
    m_pDoc->EnableAction(!m_pDoc->m_safetyChecks.IsEmpty(), m_btnPreparation, screen::kRouteSelect,
                         kPreparationItem);
    m_btnBack->EnableButton(true);
    // A started route keeps Start and the stop order available until it has an end mileage. With
    // start time "07:30", end mileage 0 and a status text on each stop, Start, stop order and End
    // are all enabled; once the end mileage is 48290, all three are disabled.
    if (TestRouteState(true)) {
        const bool notEnded = entry->GetEndMileage() <= 0;
        m_pDoc->EnableAction(notEnded, m_btnStart, screen::kRouteSelect, kStartItem);
        m_pDoc->EnableAction(notEnded, m_btnStopOrder, screen::kRouteSelect, kStopOrderItem);
        // Preparation was set above from the safety checks alone; an ended route takes it back.
        if (!notEnded)
            m_pDoc->EnableAction(false, m_btnPreparation, screen::kRouteSelect, kPreparationItem);
        m_pDoc->EnableAction(!TestRouteState(false), m_btnEnd, screen::kRouteSelect, kEndItem);
    } else {
        m_pDoc->EnableAction(true, m_btnStart, screen::kRouteSelect, kStartItem);
        // A route picked after an ended one may have its stops reordered again.
        m_pDoc->EnableAction(true, m_btnStopOrder, screen::kRouteSelect, kStopOrderItem);
        m_pDoc->EnableAction(false, m_btnEnd, screen::kRouteSelect, kEndItem);
    }
}

void CRouteSelectView::PickFromList(int row)
{
    // indexOfTopLevelItem gives -1 for an item that is not in the list.
    if (row < 0)
        return;
    SelectRouteAt(row);
    // SelectRouteAt may change the voucher amount but does not touch the edit field.
    WriteVoucher();
}

void CRouteSelectView::ShowRouteDetails(const CRouteHeader& entry, bool totals)
{
    if (totals)
        ShowTotals(entry);
    else
        ShowInformation(entry);
}

void CRouteSelectView::ShowInformation(const CRouteHeader& entry)
{
    // The counts and the status below come from the current route, so it has to be the entry being
    // shown.
    route_choice::MakeCurrentRoute(*m_pDoc, entry);
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    const int visited = route.CountVisitedStops();
    const int undelivered = route.CountUndeliveredStops();
    SetText(1474, FormatDateByFlags(entry.GetDate(), DATE_SHORTDATE));
    SetText(1475, entry.GetDescription());
    SetText(1476, entry.GetRouteManName());
    SetText(1477, entry.GetTruckCode() + " " + entry.GetTruckDesc());
    SetText(1482, Count(entry.GetTotalStops()));
    // Two states are told apart here: "Settled" counts as completed and every other status as in
    // progress.
    SetText(1483, Translate(route.GetStatusText() == "Settled" ? "lblCompleted" : "lblInProgress"));
    SetText(1484, Count(visited));
    SetText(1485, Count(undelivered));
    // Of 12 stops with 7 visited and 2 undelivered, 3 remain to be visited.
    SetText(1486, Count(static_cast<double>(entry.GetTotalStops()) - visited - undelivered));
}

void CRouteSelectView::ShowTotals(const CRouteHeader& entry)
{
    m_dVoucherAmount = entry.GetVoucherAmount();
    SetText(1028, Amount(entry.GetPrebilledAmountCharge()));
    SetText(1029, Amount(entry.GetPrebilledAmountCOD()));
    SetText(1030, Amount(entry.GetPlusAdjustmentsCharge() - entry.GetMinusAdjustmentsCharge()));
    SetText(1031, Amount(entry.GetPlusAdjustmentsCOD() - entry.GetMinusAdjustmentsCOD()));
    SetText(1033, Amount(entry.GetTotalUndeliveredCharge()));
    SetText(1034, Amount(entry.GetTotalUndeliveredCOD()));
    SetText(1036, Amount(entry.GetPayThisAmountCharge()));
    SetText(1037, Amount(entry.GetPayThisAmountCOD()));
    SetText(1039, Amount(entry.GetTotalCollectionsCharge()));
    SetText(1040, Amount(entry.GetTotalCollectionsCOD()));
    // COD to pay less COD collected: 250.00 against 180.00 shows 70.00.
    SetText(1043, Amount(entry.GetPayThisAmountCOD() - entry.GetTotalCollectionsCOD()));
    // Kept in a member so that OnVoucherExit can work out the deposit again without reading the
    // route.
    m_dCollections = entry.GetTotalCollectionsCharge() + entry.GetTotalCollectionsCOD();
    SetText(1047, Amount(m_dCollections));
    // Collections of 120.00 Charge and 180.00 COD make 300.00; a voucher of 50.00 leaves a deposit
    // of 250.00.
    SetText(1045, Amount(m_dCollections - m_dVoucherAmount));
}

// ---- Route state and the safety question ----------------------------------

bool CRouteSelectView::TestRouteState(const CTMateDoc& doc, bool started)
{
    const CRouteHeader* entry = doc.m_routes.GetAt(doc.m_nCurrentRoute);
    // Without a route the answers are "not started" and "cannot be ended", so End stays off in
    // both tests.
    if (!entry)
        return !started;
    if (started) {
        const std::string start = entry->GetStartTime();
        return !start.empty() && start != "00:00";
    }
    // A route with an end mileage has been ended already and cannot be ended again.
    if (entry->GetEndMileage() > 0)
        return true;
    const CCurrentRoute& route = doc.m_currentRoute;
    // A settled route and one without stops can be ended without a look at single stops.
    if (route.GetStatusText() == "Settled" || route.GetStopCount() == 0)
        return false;
    for (const auto& stop : route.GetStops()) {
        // One stop without a status text is enough to hold the route open.
        if (stop->GetStatusText(true).empty())
            return true;
    }
    return false;
}

// The question is about the route the driver chose, so the checks of that
// route are loaded, not those of the first route on the device.
bool CRouteSelectView::AskSafetyCheck(CTMateDoc& doc, QWidget* parent)
{
    // Without a route nothing is loaded, and the checks already in the document are judged.
    if (const CRouteHeader* entry = route_choice::ChosenRouteEntry(doc)) {
        doc.m_safetyChecks.SetRoot(doc.GetStorageLocation());
        doc.m_safetyChecks.Load(route_choice::RouteIdText(*entry));
    }
    doc.m_bSafetyDone = doc.m_safetyChecks.AllChecked() && !doc.m_safetyChecks.HasUnsavedAnswers();
    // False means that there is nothing to ask as well as that the driver said no; true comes only
    // from a Yes.
    if (doc.m_safetyChecks.IsEmpty() || doc.m_bSafetyDone)
        return false;
    const CLanguageMgr& language = doc.m_language;
    CMessageDlg dialog(parent, 0);
    dialog.SetTexts(language.Translate("msgSafetyPerform"), language.Translate("msgConfirmCheck"),
                    language.Translate("lblYes"), language.Translate("lblNo"));
    return dialog.DoModal() == IDOK;
}

// ---- Commands ---------------------------------------------------------------

bool CRouteSelectView::UpdateCommand(CommandUpdate& update)
{
    switch (update.GetCommand()) {
    case cmd::kEndRoute: {
        // The same condition as in SelectRouteAt, worked out anew at each update so that command
        // and button follow the route's present state.
        const bool enable = TestRouteState(true) && !TestRouteState(false);
        update.Enable(enable);
        m_btnEnd->EnableButton(enable);
        return true;
    }
    case cmd::kBack:
        update.Enable(true);
        m_btnBack->EnableButton(true);
        return true;
    default:
        return false;
    }
}

bool CRouteSelectView::OffersKeyCommand(int key, int command)
{
    // The Next key offers Start Route once a route stands at the current index; other pairs are
    // left to the base class.
    if (key == cmd::kNext && command == cmd::kStartRoute && EntryAtCurrentIndex())
        return true;
    return CScreenView::OffersKeyCommand(key, command);
}

void CRouteSelectView::OnStartRoute()
{
    // Start Route asks for the safety check even for a route under way.
    Frame().m_bRouteChosen = true;
    // Set, like the flag above, before the command is sent, so that its handler finds both in
    // place.
    m_pDoc->m_nPrevStop = -1;
    SendCommand(cmd::kStartRoute);
}

// ---- Voucher ------------------------------------------------------------------

void CRouteSelectView::OnVoucherChanged()
{
    if (m_bWritingVoucher)
        return;
    const std::string text = m_voucherEdit->text().toStdString();
    // Only an amount out of range is dealt with during typing; a half-typed or otherwise invalid
    // text waits for OnVoucherExit.
    if (CheckDecimalEntry(text, kMaxVoucher, 0.0) != kEntryDecimalOutOfRange)
        return;
    // The stored amount replaces the rejected one before the message opens: with 120.00 stored,
    // typing 12000 brings 120.00 back.
    WriteVoucher();
    m_voucherEdit->setFocus();
    DialogSeam::MessageBox(this, Translate("msgMaxAmountVoucher"), Translate("msgInvData"), MessageIcon::Exclamation,
                           "msgMaxAmountVoucher");
}

void CRouteSelectView::OnVoucherExit()
{
    InputPanel::Instance().Hide();
    const std::string text = m_voucherEdit->text().toStdString();
    CRouteHeader* entry = EntryAtCurrentIndex();
    // A text that is no amount keeps the stored one.
    const bool valid = CheckDecimalEntry(text, kMaxVoucher, 0.0) == kEntryValid;
    const double value = StringToDouble(text);
    // Leaving the field with the amount unchanged writes no file.
    if (entry && valid && value != m_dVoucherAmount) {
        // SaveRoute works on the current route, so the entry is made current before the amount is
        // set.
        route_choice::MakeCurrentRoute(*m_pDoc, *entry);
        CCurrentRoute& route = m_pDoc->m_currentRoute;
        const double stored = route.GetVoucherAmount();
        route.SetVoucherAmount(value);
        const StepWriteWatch watch;
        if (!route.SaveRoute() && watch.Failed()) {
            // The amount on file stays the one shown and counted.
            route.SetVoucherAmount(stored);
            WriteVoucher();
            watch.Tell(this, Language(), false);
            return;
        }
        m_dVoucherAmount = value;
        // Shown amount, list entry and deposit follow only after the write check, so they keep
        // matching the route file when a write fails.
        entry->SetVoucherAmount(value);
        SetText(1045, Amount(m_dCollections - m_dVoucherAmount));
    }
    // Puts the accepted amount back in two-decimal form, 5 as 5.00, and replaces an invalid text
    // with the stored amount.
    WriteVoucher();
}

void CRouteSelectView::WriteVoucher()
{
    // While the flag is set, OnVoucherChanged ignores changes of the field.
    m_bWritingVoucher = true;
    m_voucherEdit->setText(Q(Amount(m_dVoucherAmount)));
    m_bWritingVoucher = false;
}

CRouteHeader* CRouteSelectView::EntryAtCurrentIndex() const
{
    // Unlike ChosenRouteEntry, this leaves the index as it is and does not fall back to the first
    // route, so callers must test for null.
    return m_pDoc->m_routes.GetAt(m_pDoc->m_nCurrentRoute);
}

bool CRouteSelectView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_voucherEdit) {
        // The input panel opens with the field only while m_bKeyActive is set; OnVoucherExit hides
        // it in any case.
        if (event->type() == QEvent::FocusIn && m_pDoc->m_bKeyActive)
            InputPanel::Instance().Show();
        else if (event->type() == QEvent::FocusOut)
            OnVoucherExit();
    } else if (watched == m_routeList && event->type() == QEvent::KeyPress) {
        // The filter sees the key before the list has moved its selection, so the row it will lead
        // to is worked out in advance. A negative row picks nothing.
        const int row = GetSelectionAfterKey(*m_routeList, static_cast<QKeyEvent*>(event)->key());
        if (row >= 0)
            PickFromList(row);
    }
    // The event is not consumed here but handed to the base class.
    return CScreenView::eventFilter(watched, event);
}

// ---- Helpers ------------------------------------------------------------------

void CRouteSelectView::SetText(int id, const std::string& text)
{
    // An id without a label is passed over; find, unlike the index operator, adds no empty entry
    // for it.
    const auto it = m_labels.find(id);
    if (it != m_labels.end())
        it->second->setText(Q(text));
}
