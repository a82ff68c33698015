#include "app/TMateApp.h"

#include "app/AboutDlg.h"
#include "app/AppFrameOperations.h"
#include "app/DialogSeam.h"
#include "app/MainFrame.h"
#include "app/ScreenIds.h"
#include "app/SettingView.h"
#include "app/TMateDoc.h"
#include "app/TMateView.h"
#include "app/ViewRegistry.h"
#include "screens/route/RouteScreens.h"

#include <QCoreApplication>

CTMateApp::CTMateApp() = default;

// The frame goes first: its screens use the document.
CTMateApp::~CTMateApp()
{
    m_frame.reset();
    m_doc.reset();
}

void CTMateApp::RegisterViews(ViewRegistry& views)
{
    views.Register(ScreenClass::TMateView, [](CTMateDoc& doc) { return std::make_unique<CTMateView>(doc); });
    views.Register(ScreenClass::SettingView, [](CTMateDoc& doc) { return std::make_unique<CSettingView>(doc); });
    RegisterRouteScreens(views);
}

bool CTMateApp::InitInstance()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    DialogSeam::InstallCoreMessageBoxes();
    m_doc = std::make_unique<CTMateDoc>();
    m_frame = std::make_unique<CMainFrame>(*m_doc);
    RegisterViews(m_frame->GetViewRegistry());
    m_frame->SetOperations(std::make_unique<CAppFrameOperations>(*this));
    // Shown first, so that the start-up's messages have their window.
    m_frame->show();
    if (!m_frame->OpenFirstScreen() || m_frame->HasExited())
        return false;
    m_frame->BuildActionsMenu(screen::kStart);
    return true;
}

void CTMateApp::OnAppAbout()
{
    if (!m_frame)
        return;
    CAboutDlg about(m_frame.get());
    about.SetTexts(m_frame->Translate("lblKELTM"), m_frame->Translate("lblVersion"));
    about.DoModal();
}
