/*
 * Builds the program in a fixed order: message boxes, font and recorder maker, then the document,
 * the frame that refers to it, the views and the providers, and only then the first screen. The
 * frame gets its screens through the view registry and its operations through the installed
 * providers, so both are filled before anything is opened.
 */
#include "app/TMateApp.h"

#include "app/AppProgramProvider.h"
#include "app/RecorderLoader.h"
#include "app/controls/ControlStyles.h"
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/SettingView.h"
#include "app/frame/TMateView.h"
#include "app/frame/ViewRegistry.h"
#include "app/providers/AppDeliveryProvider.h"
#include "app/providers/AppExchangeProvider.h"
#include "app/providers/AppInvoiceProvider.h"
#include "app/providers/AppWearerProvider.h"
#include "platform/VoiceRecorder.h"
#include "screens/account/AccountScreens.h"
#include "screens/delivery/DeliveryScreens.h"
#include "screens/route/RouteScreens.h"
#include "screens/wearer/WearerScreens.h"

#include <QCoreApplication>

// Defined here because the header only declares the document and frame classes, and the owning
// pointers need the full types.
CTMateApp::CTMateApp() = default;

// The frame goes first: its screens use the document.
CTMateApp::~CTMateApp()
{
    m_frame.reset();
    m_doc.reset();
}

void CTMateApp::RegisterViews(ViewRegistry& views)
{
    // A class that is registered neither here nor by the area functions below keeps its
    // placeholder.
    views.Register(ScreenClass::TMateView, ViewRegistry::Of<CTMateView>());
    views.Register(ScreenClass::SettingView, ViewRegistry::Of<CSettingView>());
    RegisterRouteScreens(views);
    RegisterDeliveryScreens(views);
    RegisterWearerScreens(views);
    RegisterAccountScreens(views);
}

void CTMateApp::InstallProviders(CTMateDoc& doc, CMainFrame& frame)
{
    // Providers are looked up by interface type, which is why each is installed under its base
    // class. Only the exchange provider and the route area are also given the document.
    FrameProviders& providers = frame.Providers();
    providers.Install<ExchangeProvider>(std::make_shared<CAppExchangeProvider>(doc, frame));
    providers.Install<DeliveryProvider>(std::make_shared<CAppDeliveryProvider>(frame));
    providers.Install<InvoiceProvider>(std::make_shared<CAppInvoiceProvider>(frame));
    providers.Install<WearerProvider>(std::make_shared<CAppWearerProvider>(frame));
    InstallRouteProviders(doc, frame);
}

bool CTMateApp::InitInstance()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    DialogSeam::InstallCoreMessageBoxes();
    UseSystemFont();
    // A recorder installed before the start (a test's) stays.
    if (!VoiceRecorder::IsInstalled())
        VoiceRecorder::InstallMaker(&LoadMultimediaRecorder);
    // The frame keeps to this document, so it must exist first and outlive the frame.
    m_doc = std::make_unique<CTMateDoc>();
    m_frame = std::make_unique<CMainFrame>(*m_doc);
    RegisterViews(m_frame->GetViewRegistry());
    InstallProviders(*m_doc, *m_frame);
    m_frame->Providers().Install<ProgramProvider>(std::make_shared<CAppProgramProvider>(*this));
    // Shown first, so that the start-up's messages have their window.
    m_frame->show();
    // Opening can succeed and the start-up still end the program, so both are checked. After false
    // the document and frame remain until the destructor.
    if (!m_frame->OpenFirstScreen() || m_frame->HasExited())
        return false;
    m_frame->BuildActionsMenu(screen::kStart);
    return true;
}

void CTMateApp::OnAppAbout()
{
    // There is no frame to own the box or translate its texts before InitInstance has made one.
    if (!m_frame)
        return;
    CAboutDlg about(m_frame.get());
    about.SetTexts(m_frame->Translate("lblKELTM"), m_frame->Translate("lblVersion"));
    about.DoModal();
}
