// The view switch of the main frame: the repeat guard, Back and Next and
// the command read from the frame's tables, and the replacement of the
// shown view.
#include "app/document/ActionBarTables.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/KeyRouter.h"
#include "app/frame/MainFrame.h"
#include "app/frame/ScreenOperations.h"

#include <QTimer>
#include <QWidget>

void CMainFrame::SwitchView(int command)
{
    m_bNextScreenPreset = false;
    afterSwitch_ = AfterSwitch::None;
    settlementResult_ = 0;
    if (LeavePlaceholder(command))
        return;
    if (command == m_nLastCommand && !CommandTable::MayRepeat(command))
        return;
    m_bArrowNavigation = true;
    m_pNextScreenClass.reset();
    const int asked = command;
    if (IsCommandRefused(command))
        return;
    if (command == cmd::kBack) {
        command = MapBackCommand(command);
        if (command == 0)
            return;
    } else if (command == cmd::kNext) {
        command = MapNextCommand(command);
        if (command == 0)
            return;
    }
    if (command != asked && !ActiveScreen().OffersKeyCommand(asked, command))
        return;
    recordCommand_ = command;
    if (!m_bNextScreenPreset)
        HandleCommand(command);
    m_bFlowStepBack = false;
    if (!m_pNextScreenClass)
        return;
    // A nested switch of the automatic departure starts afresh.
    const int settlementResult = settlementResult_;
    const AfterSwitch after = afterSwitch_;
    if (!ShowNextView())
        return;
    RunAfterSwitch(settlementResult, after);
}

void CMainFrame::OnBack()
{
    SwitchView(cmd::kBack);
}

void CMainFrame::Open(ScreenClass cls)
{
    m_pNextScreenClass = cls;
    m_nNextScreen = ScreenIndexOf(cls);
}

bool CMainFrame::ShowNextView()
{
    std::unique_ptr<QWidget> created = views_.Create(*m_pNextScreenClass, *m_pDoc, *this);
    if (!created)
        return false;
    placeholders_.NoteShown({*m_pNextScreenClass, m_nNextScreen}, views_, *m_pDoc);
    BuildActionsMenu(m_nNextScreen);
    QPointer<QWidget> old = activeView_;
    QWidget* view = created.release();
    view->setParent(pane_);
    view->move(0, 0);
    view->show();
    // Active before its set-up, so that the layout helpers it calls work on it.
    activeView_ = view;
    keyRouter_->NoteScreenSwitch();
    if (old) {
        // The old view lives on until control is back in the event loop. A
        // dialog that the new view's set-up opens runs the event loop
        // before that: the old view's timers must not tick meanwhile on
        // the stops and records that the new view may load anew.
        old->hide();
        for (QTimer* timer : old->findChildren<QTimer*>())
            timer->stop();
    }
    if (auto* screenOps = dynamic_cast<ScreenOperations*>(view))
        screenOps->InitialUpdate();
    m_nLastCommand = recordCommand_;
    // The old view may be the one whose handler asked for this switch.
    if (old)
        old->deleteLater();
    return true;
}

bool CMainFrame::LeavePlaceholder(int command)
{
    const std::optional<PlaceholderWayBack::Screen> target =
        placeholders_.WayBack(command, m_nCurrentScreen, *m_pDoc);
    if (!target)
        return false;
    m_pNextScreenClass = target->cls;
    m_nNextScreen = target->index;
    // Recorded as no command, so the driver can give the one that led to the
    // placeholder again.
    recordCommand_ = 0;
    ShowNextView();
    return true;
}

void CMainFrame::RunAfterSwitch(int settlementResult, AfterSwitch after)
{
    const bool depart = settlementResult == 1 || after == AfterSwitch::Depart;
    if (m_pDoc->m_bAutoDeparture && depart && m_nCurrentScreen == screen::kStopActions)
        SwitchView(DepartCurrentStop() ? cmd::kStartRoute : cmd::kStopActions);
    if (after == AfterSwitch::CaptureSignature)
        ActiveScreen().CaptureSignature();
}

bool CMainFrame::IsFirstActionEnabled() const
{
    if (m_nCurrentScreen < 0 || m_nCurrentScreen >= screen::kCount)
        return false;
    const auto& items = m_pDoc->m_pActionItems[static_cast<std::size_t>(m_nCurrentScreen)];
    return !items.empty() && items.front().enabled;
}

int CMainFrame::MapBackCommand(int command)
{
    return ResolveKey(cmd::kBack, command);
}

int CMainFrame::MapNextCommand(int command)
{
    return ResolveKey(cmd::kNext, command);
}

int CMainFrame::ResolveKey(int key, int command)
{
    const int resolved = engine_.Resolve(*this, m_nCurrentScreen, key);
    return resolved == BackNextRow::kUnresolved ? command : resolved;
}

void CMainFrame::PresetNextScreen(ScreenClass cls)
{
    m_bNextScreenPreset = true;
    Open(cls);
}

bool CMainFrame::IsCommandRefused(int command)
{
    return !ActiveScreen().OffersCommand(command);
}

void CMainFrame::HandleCommand(int command)
{
    CommandRun run{*this, ActiveScreen()};
    const std::optional<CommandBranch> branch = engine_.Run(run, command);
    settlementResult_ = run.settlementResult;
    if (!branch)
        return;
    Open(branch->opens);
    if (branch->records != 0)
        recordCommand_ = branch->records;
    afterSwitch_ = branch->after;
}
