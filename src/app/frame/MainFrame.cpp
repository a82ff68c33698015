/*
 * Builds the program's window, a pane over a soft-key bar, and carries the driver's input to the
 * code that answers it. Menu commands arrive in OnCommand and go to the shown screen, then the
 * document, then the frame. Keys arrive through the key router and end in SwitchView as Back or
 * Next. The Actions menu is filled from the document's tables, or with a screen's own items, and
 * the items of a menu are enabled in the same order of asking. Exit and closing the window share
 * one set of steps that runs once.
 */
#include "app/frame/MainFrame.h"
#include "app/frame/ProgramProvider.h"
#include "app/frame/RouteChoiceProvider.h"

#include "app/controls/InputPanel.h"
#include "app/controls/SoftKeyBar.h"
#include "app/document/ActionBarTables.h"
#include "app/document/CommandUpdate.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/BackgroundExport.h"
#include "app/frame/KeyRouter.h"
#include "app/frame/ScreenOperations.h"
#include "foundation/Log.h"
#include "platform/Clock.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>

namespace {

CMainFrame* g_mainFrame = nullptr;

// Answers for a shown view that has no screen operations.
ScreenOperations& RefusingScreen()
{
    // One shared object stands in for the missing screen, so callers of ActiveScreen get a
    // reference and need no null check.
    static ScreenOperations refusing;
    return refusing;
}

// Both Enter keys give kVkReturn; 0 means that the key is none of the frame's.
int VirtualKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return CMainFrame::kVkReturn;
    case Qt::Key_Escape:
        return CMainFrame::kVkEscape;
    case Qt::Key_Left:
        return CMainFrame::kVkLeft;
    case Qt::Key_Right:
        return CMainFrame::kVkRight;
    default:
        return 0;
    }
}

// The soft-key menus as the program's resources make them, before the
// captions are translated; the Actions menu holds a placeholder item.
void FillDefaultMenus(CSoftKeyBar& bar)
{
    QMenu* app = bar.GetMenu(CSoftKeyBar::kApp);
    InsertMenuCommand(app, -1, cmd::kBack, QStringLiteral("Back"));
    AppendMenuSeparator(app);
    InsertMenuCommand(app, -1, cmd::kExit, QStringLiteral("Exit"));
    InsertMenuCommand(bar.GetMenu(CSoftKeyBar::kActions), -1, cmd::kPlaceholderOk, QStringLiteral("ToBeDel"));
    InsertMenuCommand(bar.GetMenu(CSoftKeyBar::kHelp), -1, cmd::kAbout, QStringLiteral("About Trek Mate..."));
}

QString ToQ(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// Null before a frame is constructed and after the registered one is destroyed.
CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

CMainFrame::CMainFrame(CTMateDoc& doc, QWidget* parent)
    : QWidget(parent), m_pDoc(&doc), m_pLanguage(&doc.m_language)
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(QStringLiteral("TMate"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pane_ = new QWidget(this);
    pane_->setObjectName(QStringLiteral("pane"));
    pane_->setFixedSize(kScreenWidth, kPaneHeight);
    layout->addWidget(pane_);
    m_hMenuBar = new CSoftKeyBar(this);
    m_hMenuBar->setFixedWidth(kScreenWidth);
    layout->addWidget(m_hMenuBar);
    FillDefaultMenus(*m_hMenuBar);
    m_hMenuBar->onCommand = [this](int command) { OnCommand(command); };
    m_hMenuBar->onMenuAboutToShow = [this](QMenu* menu) { UpdateMenuItems(menu); };
    m_bRouteChosen = false;
    // The panel's change is applied to the view active at that moment. The frame is the
    // connection's context object, so Qt ends the connection when the frame is destroyed.
    connect(&InputPanel::Instance(), &InputPanel::Changed, this, [this] { FitViewToInputPanel(activeView_); });
    g_mainFrame = this;
    SetDocumentFrame(this);
    keyRouter_ = std::make_unique<KeyRouter>(
        KeyRouter::Targets{this, [this] { return activeView_.data(); },
                           [this](QKeyEvent& key) {
                               // Any other key gives 0 and is reported as not used, so it goes on
                               // to the widget it was sent to.
                               const int virtualKey = VirtualKey(key.key());
                               return virtualKey != 0 && PreTranslateKey(virtualKey);
                           },
                           [this](QKeyEvent& key) {
                               // Called only for its side effect: the held key's time is stored,
                               // and the next Enter or Escape is measured from it.
                               const int virtualKey = VirtualKey(key.key());
                               if (virtualKey == kVkReturn || virtualKey == kVkEscape)
                                   CheckKeyInterval();
                           }},
        kKeyIntervalMs);
}

CMainFrame::~CMainFrame()
{
    // The router's callbacks use the frame and its active view, so its event filter is removed
    // before the screens are destroyed and send their last events.
    keyRouter_.reset();
    // The screens go first, while the frame they were made for is whole: a
    // field that gives up the focus on the way out reaches its screen,
    // which uses the frame.
    delete pane_;
    pane_ = nullptr;
    // Cleared only while it still names this frame, so that a frame constructed later keeps its
    // registration.
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    if (GetDocumentFrame() == this)
        SetDocumentFrame(nullptr);
}

bool CMainFrame::AskSafetyCheck()
{
    return providers_.Get<RouteChoiceProvider>().AskSafetyCheck();
}

bool CMainFrame::IsSelectedRouteNew()
{
    return providers_.Get<RouteChoiceProvider>().IsSelectedRouteNew();
}

void CMainFrame::EditSafetyRemarks()
{
    providers_.Get<RouteChoiceProvider>().EditSafetyRemarks();
}

ScreenOperations& CMainFrame::ActiveScreen()
{
    // The cast gives null both when no view is active and when the view does not implement
    // ScreenOperations.
    auto* screenOps = dynamic_cast<ScreenOperations*>(activeView_.data());
    return screenOps ? *screenOps : RefusingScreen();
}

bool CMainFrame::OpenFirstScreen()
{
    return OpenScreen(ScreenClass::TMateView);
}

bool CMainFrame::OpenScreen(ScreenClass cls)
{
    Open(cls);
    recordCommand_ = 0;
    // Shown without a command: there is no screen the driver came from.
    placeholders_.ForgetShown();
    return ShowNextView();
}

// ---- Layout -------------------------------------------------------------

void CMainFrame::LayoutButtonRow(const std::string& dataRoot, std::initializer_list<int> ids,
                                 CColorStatic* titleControl)
{
    layout_.LayoutButtonRow(activeView_, dataRoot, ids, titleControl);
}

void CMainFrame::LayoutIconButtons(const std::string& dataRoot, std::initializer_list<int> ids)
{
    layout_.LayoutIconButtons(activeView_, dataRoot, ids);
}

void CMainFrame::MoveButtonToSlot(int id, int slot)
{
    layout_.MoveButtonToSlot(activeView_, id, slot);
}

void CMainFrame::ExtendControlUp(int id, int n)
{
    layout_.ExtendControlUp(activeView_, id, n);
}

void CMainFrame::FitViewToInputPanel(QWidget* window)
{
    layout_.FitViewToInputPanel(window);
}

bool CMainFrame::IsInputPanelShown()
{
    return ScreenLayout::IsInputPanelShown();
}

void CMainFrame::ShowLastError(const std::string& text)
{
    ScreenLayout::ShowLastError(text);
}

// ---- Soft keys --------------------------------------------------------

QMenu* CMainFrame::GetActionsMenu() const
{
    return m_hMenuBar->GetMenu(CSoftKeyBar::kActions);
}

void CMainFrame::BuildActionsMenu(int screenIndex)
{
    m_pLanguage = &m_pDoc->m_language;
    QMenu* menu = GetActionsMenu();
    const auto& counts = m_pDoc->m_nActionCount;
    const auto& items = m_pDoc->m_pActionItems;
    // Everything goes, also items that the screen being left put in of its
    // own: the menu holds the shown screen's actions only.
    while (CountMenuItems(menu) > 0)
        DeleteMenuPosition(menu, 0);
    // These three screens get an empty menu and a hidden Actions key, whatever the tables hold for
    // them.
    if (screenIndex == screen::kContactPerson || screenIndex == screen::kStopInstruction ||
        screenIndex == screen::kOpenHours) {
        m_nCurrentScreen = screenIndex;
        UpdateActionsKey(true);
        return;
    }
    // An index outside the tables leaves the menu empty, which hides the key below, but it is
    // still stored as the current screen.
    if (screenIndex >= 0 && screenIndex < screen::kCount) {
        const auto& list = items[static_cast<std::size_t>(screenIndex)];
        // Each item is inserted at position 0, so the list is walked from its end: three items go
        // in as 2, 1, 0 and stand in the menu as 0, 1, 2.
        for (int i = counts[static_cast<std::size_t>(screenIndex)] - 1; i >= 0; --i) {
            const ActionBarItem& item = list[static_cast<std::size_t>(i)];
            InsertMenuCommand(menu, 0, item.command, ToQ(ActionCaption(screenIndex, i)));
            if (!item.enabled)
                GrayMenuCommand(menu, item.command);
        }
    }
    UpdateActionsKey(CountMenuItems(menu) == 0);
    m_nCurrentScreen = screenIndex;
}

// Replaces the table's items with the given ones, whose captions are shown as passed, without
// translation. The current screen index stays as it is, and the next BuildActionsMenu removes
// these items again.
void CMainFrame::SetActionsItems(const std::vector<std::pair<int, std::string>>& items)
{
    QMenu* menu = GetActionsMenu();
    while (CountMenuItems(menu) > 0)
        DeleteMenuPosition(menu, 0);
    for (const auto& [command, caption] : items)
        InsertMenuCommand(menu, CountMenuItems(menu), command, ToQ(caption));
    UpdateMenuItems(menu);
    UpdateActionsKey(items.empty());
}

// Two cases override the table: item 1 of the kRouteman screen, and every item of kAddNextWearer
// while m_bMakeALike is set. The indexes are not checked here, so the caller must pass a screen
// and item that exist in the tables.
std::string CMainFrame::ActionCaption(int screenIndex, int item) const
{
    if (screenIndex == screen::kRouteman && item == 1)
        return Translate("msgSyncronize");
    if (screenIndex == screen::kAddNextWearer && m_bMakeALike)
        return Translate("msgSelectSize");
    const int captionId = m_pDoc->m_pActionItems[static_cast<std::size_t>(screenIndex)]
                                                 [static_cast<std::size_t>(item)]
                                                     .captionId;
    return m_pLanguage->TranslateDefault(ActionCaptionText(captionId));
}

void CMainFrame::UpdateActionsKey(bool hide)
{
    m_hMenuBar->SetKeyHidden(CSoftKeyBar::kActions, hide);
}

void CMainFrame::BuildMainMenus()
{
    QMenu* app = m_hMenuBar->GetMenu(CSoftKeyBar::kApp);
    m_hMenuBar->SetKeyText(CSoftKeyBar::kApp, ToQ(Translate("miApp")));
    // The positions rely on the order Back, separator, Exit at 0, 1, 2. Each delete is followed by
    // an insert at the same place, so Exit is back at 2 before it is replaced, and the method can
    // run again after a language change.
    DeleteMenuPosition(app, 0);
    InsertMenuCommand(app, 0, cmd::kBack, ToQ(Translate("miBack")));
    DeleteMenuPosition(app, 2);
    InsertMenuCommand(app, 2, cmd::kExit, ToQ(Translate("miExit")));

    QMenu* help = m_hMenuBar->GetMenu(CSoftKeyBar::kHelp);
    m_hMenuBar->SetKeyText(CSoftKeyBar::kHelp, ToQ(Translate("lblHelp")));
    DeleteMenuPosition(help, 0);
    InsertMenuCommand(help, 0, cmd::kAbout, ToQ(Translate("miTrekMate")));

    m_hMenuBar->SetKeyText(CSoftKeyBar::kActions, ToQ(Translate("miActions")));
}

std::string CMainFrame::Translate(const std::string& key) const
{
    return m_pLanguage->Translate(key);
}

void CMainFrame::OnCommand(int command)
{
    // The first to return true ends the command, so a screen can take over even Back or Exit.
    if (ActiveScreen().OnScreenCommand(command))
        return;
    if (m_pDoc->OnCmdMsg(command, 0, nullptr, false))
        return;
    switch (command) {
    case cmd::kBack:
        OnBack();
        break;
    case cmd::kExit:
        OnExit();
        break;
    case cmd::kAbout:
        providers_.Get<ProgramProvider>().ShowAbout();
        break;
    default:
        break;
    }
}

bool CMainFrame::IsCommandEnabled(int command)
{
    CommandUpdate update(command);
    // A screen counts only if it both answers and decides; otherwise the document is asked with
    // the same update object.
    if (ActiveScreen().UpdateCommand(update) && update.IsDecided())
        return update.IsEnabled();
    m_pDoc->OnCmdMsg(command, -1, &update, false);
    if (update.IsDecided())
        return update.IsEnabled();
    // Nobody decided: only the commands that OnCommand's own switch handles stay enabled. A case
    // added there needs its command here too, or its menu item stays gray.
    return command == cmd::kBack || command == cmd::kExit || command == cmd::kAbout;
}

void CMainFrame::UpdateMenuItems(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            action->setEnabled(IsCommandEnabled(action->data().toInt()));
    }
}

// ---- Keys -------------------------------------------------------------

bool CMainFrame::PreTranslateKey(int virtualKey)
{
    switch (virtualKey) {
    case kVkReturn:
        // The result is kept because HandleNavigationKey tests it again before it gives Next. A
        // refused Enter returns false and so is not used up by the frame.
        m_bEnterAccepted = CheckKeyInterval();
        if (!m_bEnterAccepted)
            return false;
        break;
    case kVkEscape:
        if (!CheckKeyInterval())
            return false;
        break;
    case kVkLeft:
    case kVkRight:
        // Arrows neither test nor restart the key interval.
        if (!m_bArrowNavigation)
            return false;
        break;
    default:
        return false;
    }
    HandleNavigationKey(virtualKey);
    return true;
}

// Enter and Escape share one stored time, and a refused key restarts the interval as well. With T
// as the interval, a first key at 0 passes, one at exactly T is refused, and one at T+1 is refused
// too, because it is measured from T. The first key has no predecessor and passes.
bool CMainFrame::CheckKeyInterval()
{
    const std::int64_t now = Clock::TickMs();
    const bool passed = !m_dwLastKeyTime || now - *m_dwLastKeyTime > kKeyIntervalMs;
    m_dwLastKeyTime = now;
    return passed;
}

void CMainFrame::HandleNavigationKey(int virtualKey)
{
    switch (virtualKey) {
    case kVkReturn:
        if (m_bEnterAccepted)
            SwitchView(cmd::kNext);
        break;
    case kVkEscape:
        SwitchView(cmd::kBack);
        break;
    case kVkLeft:
        if (m_bArrowNavigation)
            SwitchView(cmd::kBack);
        break;
    case kVkRight:
        if (m_bArrowNavigation)
            SwitchView(cmd::kNext);
        break;
    default:
        break;
    }
}

// ---- Exit -------------------------------------------------------------

void CMainFrame::OnExit()
{
    // close() leads to closeEvent, which calls the steps again; exitStepsDone_ makes that second
    // call return at once.
    RunExitSteps();
    exited_ = true;
    close();
}

void CMainFrame::RunExitSteps()
{
    if (exitStepsDone_)
        return;
    // Set before the work begins, so that a call arriving while the steps run does not start them
    // again.
    exitStepsDone_ = true;
    const bool debug = m_pDoc->GetEnableDebugMode() != 0;
    const std::string root = m_pDoc->GetStorageLocation();
    if (debug)
        WriteDebugLog("\t\t\t\tEXIT APPLICATION! ", true);
    // A route kept in memory because it could not be saved is written to the
    // device now if there is room: the next start saves it.
    m_pDoc->m_keptDownloads.WriteToDevice(root);
    if (m_pDoc->m_nNavigatorStarted != 0)
        providers_.Get<ProgramProvider>().RequestEndNavigator(root + "\\KELXmlV2\\Navigation\\stop.in",
                                         "\\My Documents\\tb-navi.remote\\stop.in");
    if (debug)
        WriteLog(root, "EXIT", true);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Closing the window from outside is an Exit too.
    RunExitSteps();
    exited_ = true;
    event->accept();
}
