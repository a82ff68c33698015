/*
 * Shows the route's stops with the details of the chosen one, and decides which actions are open
 * for it. Choosing a row by click, key or on opening goes through ShowStop, which makes it the
 * document's current stop, fills the labels and sets the buttons by the rules further down. The
 * same rules answer the menu in UpdateCommand and the Enter key. Navigation is left to a
 * CStopNavigation that shares the export timer with this screen: it stops the timer during a
 * hand-off and restarts it afterwards.
 */
#include "screens/route/StopSelectView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/CommandUpdate.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/DateText.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/RouteFormat.h"
#include "screens/route/StopNavigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Positions of the three actions under screen::kStopSelect, as ShowStop passes them to
// EnableAction.
constexpr int kSelectItem = 0;
constexpr int kUndeliverItem = 1;
constexpr int kInstructionsItem = 2;
// Rows kept visible below the chosen one when the list opens.
constexpr int kRowsBelowSelection = 4;

// The stop's detail lines below the list (dialog units).
constexpr std::array<TemplatePlace, 10> kLabels{{
    {1055, 1, 74, 158, 9},
    {1054, 1, 83, 158, 9},
    {1053, 1, 92, 158, 9},
    {1050, 1, 101, 158, 9},
    {1041, 1, 110, 40, 9},
    {1049, 42, 110, 117, 9},
    {1046, 1, 119, 40, 9},
    {1042, 42, 119, 117, 9},
    {1048, 1, 128, 40, 9},
    {1045, 42, 128, 117, 9},
}};

// Customer and stop numbers are shown without decimals.
std::string Number(double value)
{
    return FormatDecimal(value, 0);
}

}  // namespace

CStopSelectView::CStopSelectView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CStopSelectView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 160, 165);
    CreateControls();
    // Must exist before the CStopNavigation below, which keeps the plain pointer and stops and
    // starts the timer itself.
    m_exportTimer = new QTimer(this);
    m_exportTimer->setInterval(kExportCheckMs);
    connect(m_exportTimer, &QTimer::timeout, this, [this] { OnExportCheck(); });
    // The object has this screen as its Qt parent as well as the unique_ptr. The unique_ptr
    // deletes it first, and a deleted QObject takes itself off its parent's list, so it is not
    // deleted twice.
    m_navigation = std::make_unique<CStopNavigation>(doc, this, m_exportTimer);
}

CStopSelectView::~CStopSelectView()
{
    m_exportTimer->stop();
}

void CStopSelectView::CreateControls()
{
    AddTitle(160);
    m_stopList = AddTemplateControl<QTreeWidget>(this, 1057, 0, 13, 160, 60);
    m_stopList->setRootIsDecorated(false);
    m_stopList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_stopList->setSortingEnabled(false);
    // Reacts to clicks only; selecting a row from code does not emit this signal, which is why
    // FillStopList calls ShowStop itself.
    connect(m_stopList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { PickRow(m_stopList->indexOfTopLevelItem(item)); });
    CreateLabels();
    CreateButtons();
}

void CStopSelectView::CreateLabels()
{
    const auto white = CTMateDoc::Rgb(255, 255, 255);
    const auto black = CTMateDoc::Rgb(0, 0, 0);
    for (const TemplatePlace& place : kLabels) {
        auto* label = AddTemplateControl<CFontStatic>(this, place);
        // Plain text shows an "&" of a customer's name as it is.
        label->setTextFormat(Qt::PlainText);
        // Entered by control id, which is how SetText finds the label later.
        m_labels[place.id] = label;
    }
    // The ids styled here and below must be in kLabels: the index operator would add a null entry
    // for a missing one, and the null pointer would then be used.
    for (int id : {1055, 1054})
        StyleLabelColors(*static_cast<CFontStatic*>(m_labels[id]), 15, white, black, true);
    StyleLabelColors(*static_cast<CFontStatic*>(m_labels[1050]), 15, white, black, false);
    for (int id : {1042, 1045})
        StyleLabelColors(*static_cast<CFontStatic*>(m_labels[id]), 13, white, black, false);
}

void CStopSelectView::CreateButtons()
{
    AddButtonRow(140, 160, {{&m_btnSelect, 1124, cmd::kSelectStop, {425, 427, 426}},
                            {&m_btnUndeliver, 1043, 0, {422, 424, 423}},
                            {&m_btnInstructions, 1056, cmd::kInstructions, {437, 438, 439}},
                            {&m_btnBack, 1058, cmd::kBack, {416, 417, 418}}});
    // This button has command 0 in the row above and its own slot instead, because OnUndeliver
    // writes a log line before it sends the command.
    connect(m_btnUndeliver, &QPushButton::clicked, this, [this] { OnUndeliver(); });
}

// ---- First activation -------------------------------------------------------

void CStopSelectView::OnFirstUpdate()
{
    LayoutButtons();
    m_stopList->setGeometry(0, CMainFrame::kTitleHeight + 1, width() - 1, m_stopList->height());
    WaitCursor::End();
    ShowRouteTitle();
    FillStopList();
    SetText(1041, Translate("lblContact"));
    SetText(1046, Translate("lblPhone"));
    SetText(1048, Translate("lblMob"));
    m_stopList->setFocus();
    LoadRouteLists();
    WaitCursor::End();
    StartExportCheckIfWanted();
}

void CStopSelectView::ShowRouteTitle()
{
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    SetTitle(Translate("lblRoute") + " " + RouteNumberText(route.GetRouteNumber()) + ", " + GetDayName(route.GetDate()) +
             ", " + route.GetRouteDescription());
}

// The reference lists that the stop's later screens take from the route.
void CStopSelectView::LoadRouteLists()
{
    const std::string root = m_pDoc->GetStorageLocation();
    const std::string key = m_pDoc->m_currentRoute.GetRouteIDText();
    // Each list is given its folder before Load, and all three are loaded under the current
    // route's id.
    m_pDoc->m_contactCategories.SetFolder(root);
    m_pDoc->m_contactCategories.Load(key);
    m_pDoc->m_adjReasons.SetFolder(root);
    m_pDoc->m_adjReasons.Load(key);
    m_pDoc->m_flags.SetFolder(root);
    m_pDoc->m_flags.Load(key);
}

void CStopSelectView::StartExportCheckIfWanted()
{
    // Stopped first, so the timer ends up running only if the condition holds now. With no sync
    // due and a sync timer of 0 it stays off.
    m_exportTimer->stop();
    if (m_pDoc->m_bSyncDue || m_pDoc->m_config.GetSyncTimer() >= 1)
        m_exportTimer->start();
}

// ---- The list -----------------------------------------------------------------

std::string CStopSelectView::ShownStatus(const CStop& stop, const CTMateDoc& doc)
{
    // An empty status means an open stop and is passed on as it is, without asking for a
    // translation.
    const std::string status = stop.GetStatusText(doc.m_config.GetSettlementActive() == 'Y');
    return status.empty() ? status : doc.m_language.TranslateDefault(status);
}

// Picks the first open stop from the previous one onwards, then from the top, and otherwise row 0.
// With the previous stop 3, stop 3 finished and 4 open, the result is 4; if 3 and all later ones
// are finished but 1 is open, it is 1. Open means an empty status text.
int CStopSelectView::RowToSelect(const CTMateDoc& doc, int rows)
{
    const CCurrentRoute& route = doc.m_currentRoute;
    const bool settled = doc.m_config.GetSettlementActive() == 'Y';
    auto firstOpenFrom = [&](int first) {
        // A negative start counts as 0, and a row without a stop is passed over.
        for (int row = std::max(first, 0); row < rows; ++row) {
            const CStop* stop = route.GetStopAt(row);
            if (stop && stop->GetStatusText(settled).empty())
                return row;
        }
        return -1;
    };
    int row = firstOpenFrom(doc.m_nPrevStop);
    // Takes in both -1, nothing found, and 0, where searching again from the top gives the same
    // row.
    if (row <= 0)
        row = firstOpenFrom(0);
    return std::max(row, 0);
}

void CStopSelectView::FillStopList()
{
    CCurrentRoute& route = m_pDoc->m_currentRoute;
    // Loaded before the count is taken, since the rows and the stop lookups below rely on it.
    route.LoadStops();
    SetUpListColumns(*m_stopList, {{"lblStop", 0.18}, {"lblName", 0.56}, {"lblStatus", 0.25}});
    // The steps below need at least one row: with none, the last wanted row would be -1.
    const int rows = route.GetStopCount();
    if (rows == 0)
        return;
    m_stopList->clear();
    for (const auto& stop : route.GetStops()) {
        auto* item = new QTreeWidgetItem(m_stopList);
        item->setText(0, QString::number(stop->GetStopNumber()));
        item->setText(1, Q(stop->GetCustomerName()));
        item->setText(2, Q(ShownStatus(*stop, *m_pDoc)));
    }
    const int row = RowToSelect(*m_pDoc, rows);
    SelectListItem(*m_stopList, row);
    ShowStop(row);
    // Scrolling to a row further down keeps the next stops in sight. With 20 rows, row 5 scrolls
    // to row 9, and row 17 stops at 19, the last one.
    const int lastWanted = std::min(row + kRowsBelowSelection, rows - 1);
    m_stopList->scrollToItem(m_stopList->topLevelItem(lastWanted), QAbstractItemView::EnsureVisible);
    SortListView(*m_stopList);
}

void CStopSelectView::PickRow(int row)
{
    // A click on an item that is not found gives -1; the current stop then stays as it was.
    if (row < 0)
        return;
    ShowStop(row);
}

void CStopSelectView::ShowStop(int row)
{
    // Set before anything else, because CanUndeliver and CanSelectStop below work on the
    // document's current stop.
    m_pDoc->m_nCurrentStop = row;
    const CStop* stop = m_pDoc->m_currentRoute.GetStopAt(row);
    if (!stop)
        return;
    SetText(1055, Number(stop->GetCustomerNumber()) + " " + stop->GetCustomerName());
    SetText(1054, stop->GetAddress1());
    SetText(1053, stop->GetAddress2());
    SetText(1049, stop->GetContactName());
    SetText(1042, stop->GetContactPhone());
    SetText(1045, stop->GetContactMobile());
    // With settlement on, the line reads city, state, zip; otherwise zip and city, without the
    // state.
    if (m_pDoc->m_config.GetSettlementActive() == 'Y')
        SetText(1050, stop->GetCity() + " " + stop->GetState() + " " + stop->GetZip());
    else
        SetText(1050, stop->GetZip() + " " + stop->GetCity());
    m_pDoc->EnableAction(CanUndeliver(), m_btnUndeliver, screen::kStopSelect, kUndeliverItem);
    m_pDoc->EnableAction(CanSelectStop(), m_btnSelect, screen::kStopSelect, kSelectItem);
    // Open without instructions too when navigation is on, since the same button starts the
    // hand-off.
    m_pDoc->EnableAction(!stop->GetDriverInstructions().empty() || m_pDoc->m_bUseNavigation, m_btnInstructions,
                         screen::kStopSelect, kInstructionsItem);
}

// ---- Rules ----------------------------------------------------------------------

bool CStopSelectView::RouteIsActive() const
{
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    return route.GetStartMileage() > 0 && route.GetEndMileage() == 0;
}

// Besides answering, this sets m_bStopReopened for the current stop, so calling it is not free of
// effects. On an active route the flag is cleared first and set again only for a finished stop
// that may be reopened.
bool CStopSelectView::CanSelectStop()
{
    if (!RouteIsActive())
        return false;
    m_pDoc->m_bStopReopened = false;
    const CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return false;
    const CConfig& config = m_pDoc->m_config;
    const bool settlement = config.GetSettlementActive() == 'Y';
    const std::string status = stop->GetStatusText(settlement);
    // Compares the untranslated status text, so the translated one from ShownStatus must not be
    // used here. With settlement on, a stop that is only "Visited" is not finished yet.
    const bool finished = (settlement && status == "Settled") ||
                          (config.GetSettlementActive() == 'N' && status == "Visited");
    if (!finished)
        return true;
    // A finished stop is opened again only while stops are not exported at
    // once: its files are still on the device.
    if (config.GetAutoSyncStop() == 'N' && config.GetSyncTimer() < 1) {
        m_pDoc->m_bStopReopened = true;
        return true;
    }
    return false;
}

// Only a stop with status 0 on an active route can be marked. The answer about the stop alone is
// also kept in m_bStopNotOpen, and a missing stop counts as not open.
bool CStopSelectView::CanUndeliver()
{
    const CStop* stop = m_pDoc->GetCurrentStop();
    m_bStopNotOpen = !stop || stop->GetStatus() != 0;
    return RouteIsActive() && !m_bStopNotOpen;
}

// Sets the menu entry and its button together so that they agree. False tells the caller that the
// command is not one of those handled here.
bool CStopSelectView::UpdateCommand(CommandUpdate& update)
{
    switch (update.GetCommand()) {
    case cmd::kStopActions: {
        const bool active = RouteIsActive();
        update.Enable(active);
        m_btnSelect->EnableButton(active);
        return true;
    }
    case cmd::kUndeliverable: {
        const bool enable = CanUndeliver();
        update.Enable(enable);
        m_btnUndeliver->EnableButton(enable);
        return true;
    }
    case cmd::kInstructions: {
        // As the stop shows it: with navigation on, the way to a stop
        // without instructions stays open when the menu opens.
        const CStop* stop = m_pDoc->GetCurrentStop();
        const bool enable = stop && (!stop->GetDriverInstructions().empty() || m_pDoc->m_bUseNavigation);
        update.Enable(enable);
        m_btnInstructions->EnableButton(enable);
        return true;
    }
    default:
        return false;
    }
}

// ---- Timer and commands ---------------------------------------------------------

void CStopSelectView::OnExportCheck()
{
    // Either flag is enough to ask for an export. Only the ticker flag is cleared here; a sync
    // that stays due is tried again on the next tick.
    if (!m_pDoc->m_bTickerDue && !m_pDoc->m_bSyncDue)
        return;
    ExportIfDue();
    m_pDoc->m_bTickerDue = false;
}

// The frame starts the background export when the document says one is due.
void CStopSelectView::ExportIfDue()
{
    Frame().ExportIfDue(*m_pDoc);
}

bool CStopSelectView::IsExportCheckRunning() const
{
    return m_exportTimer->isActive();
}

void CStopSelectView::StartNavigation()
{
    const CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return;
    // The instructions come first in a modal box, so the hand-off begins after the driver has
    // closed it. StartForStop does nothing when navigation is off, which leaves just the text.
    if (!stop->GetDriverInstructions().empty())
        DialogSeam::MessageBox(this, stop->GetDriverInstructions(), Translate("lblDrivingDir"), MessageIcon::None,
                               "lblDrivingDir");
    m_navigation->StartForStop(*stop);
    m_stopList->setFocus();
}

void CStopSelectView::OnUndeliver()
{
    // Without a current stop only the log line is left out; the command is sent either way.
    if (const CStop* stop = m_pDoc->GetCurrentStop())
        WriteDebugLog("UNDELIVER STOP  " + Number(stop->GetStopNumber()) + ", CUSTOMER " +
                          Number(stop->GetCustomerNumber()),
                      true);
    SendCommand(cmd::kUndeliverable);
}

// Enter and the right arrow are taken even when the stop cannot be selected, so they never reach
// the list. Other keys are passed on with false.
bool CStopSelectView::PreTranslateKey(QKeyEvent& event, QWidget& focus)
{
    const int key = event.key();
    if (IsEnter(key) || key == Qt::Key_Right) {
        if (CanSelectStop())
            SendCommand(cmd::kSelectStop);
        return true;
    }
    // The list has not handled the key yet, so the row is worked out in advance to bring the
    // details in step with the coming selection.
    if (&focus == m_stopList)
        PickRow(GetSelectionAfterKey(*m_stopList, key));
    return false;
}

// ---- Helpers --------------------------------------------------------------------

void CStopSelectView::SetText(int id, const std::string& text)
{
    // An id without a label is ignored, and find adds no entry to the map.
    const auto it = m_labels.find(id);
    if (it != m_labels.end())
        it->second->setText(Q(text));
}
