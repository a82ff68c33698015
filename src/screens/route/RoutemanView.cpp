/*
 * Shows the device ID, the route counts and the last replication date, and leads on to the route
 * selection or the data exchange. The counts are read from the document's route list, and the same
 * read decides whether Start is enabled. If a sync is due when the screen opens, a one-second
 * timer starts; its tick runs the export through the frame's ExchangeProvider, refreshes the
 * counts and stops the timer. ExportData is a separate path that works directly on the data
 * folder.
 */
#include "screens/route/RoutemanView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/ExchangeProvider.h"
#include "app/frame/MainFrame.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Settings.h"
#include "platform/DeviceFile.h"

#include <QLabel>
#include <QTimer>

namespace {

// Positions of the soft-key items, passed to EnableAction together with the matching button. They
// do not follow the button row, where Exchange stands before Start.
constexpr int kStartItem = 0;
constexpr int kExchangeItem = 1;

}  // namespace

CRoutemanView::CRoutemanView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CRoutemanView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 136, 151);
    CreateControls();
    m_exportTimer = new QTimer(this);
    m_exportTimer->setInterval(kExportTimerMs);
    connect(m_exportTimer, &QTimer::timeout, this, [this] { OnExportTimer(); });
}

QLabel* CRoutemanView::AddText(int id, int x, int y, int width)
{
    auto* label = AddTemplateControl<QLabel>(this, id, x, y, width, 10);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void CRoutemanView::CreateControls()
{
    AddTitle(136);
    m_deviceLabel = AddText(1013, 4, 18, 60);
    m_deviceId = AddText(1015, 66, 18, 66);
    m_statusLabel = AddText(1218, 4, 36, 128);
    // A QLabel takes no focus by default; this policy lets ExportData put the focus here after its
    // messages.
    m_statusLabel->setFocusPolicy(Qt::StrongFocus);
    m_loadedCount = AddText(1021, 4, 50, 24);
    m_loadedCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_loadedLabel = AddText(1022, 32, 50, 100);
    m_settledCount = AddText(1024, 4, 63, 24);
    m_settledCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_settledLabel = AddText(1023, 32, 63, 100);
    m_replicationLabel = AddText(1462, 4, 82, 128);
    m_replication = AddText(1463, 4, 94, 128);

    AddButtonRow(124, 136, {{&m_btnExchange, kExchangeButtonId, cmd::kDataExchange, {410, 414, 415}},
                            {&m_btnStart, kStartButtonId, cmd::kRoutemanStart, {413, 411, 412}},
                            {&m_btnBack, kBackButtonId, cmd::kBack, {416, 417, 418}}});
}

void CRoutemanView::OnFirstUpdate()
{
    LayoutButtons();
    ShowCounts();
    m_deviceId->setText(Q(m_pDoc->m_strPDACode));
    SetTitle(Translate("lblRouteInfo"));
    m_pDoc->EnableAction(true, m_btnExchange, screen::kRouteman, kExchangeItem);
    m_loadedLabel->setText(Q(Translate("lblRoutesLoaded")));
    m_settledLabel->setText(Q(Translate("lblRouteSettled")));
    m_statusLabel->setText(Q(Translate("lblStatus")));
    m_deviceLabel->setText(Q(Translate("lblDeviceID")));
    m_replicationLabel->setText(Q(Translate("lblLastDateReplication") + ":"));
    // Read afresh: a data exchange may just have written it.
    m_replication->setText(Q(GetPropertyValue("", "LastDateReplication=")));
    // The export waits for the first tick, so the screen is filled in before the exchange begins.
    if (m_pDoc->m_bSyncDue)
        m_exportTimer->start();
}

void CRoutemanView::ShowCounts()
{
    const int routes = m_pDoc->m_routes.GetCount();
    m_settledCount->setText(QString::number(m_pDoc->m_routes.CountSettledRoutes()));
    m_loadedCount->setText(QString::number(routes));
    // Start depends on the routes loaded, not on those still unsettled: with 3 routes loaded and 3
    // settled it stays on, and with 0 loaded it goes off.
    m_pDoc->EnableAction(routes > 0, m_btnStart, screen::kRouteman, kStartItem);
}

void CRoutemanView::OnExportTimer()
{
    if (!m_pDoc->m_bSyncDue)
        return;
    Frame().Providers().Get<ExchangeProvider>().ExportIfDue();
    // The export may change the route list, so the counts and the state of Start are worked out
    // again before the timer is stopped.
    ShowCounts();
    m_exportTimer->stop();
}

bool CRoutemanView::IsExportTimerActive() const
{
    return m_exportTimer->isActive();
}

bool CRoutemanView::OnScreenCommand(int command)
{
    // Only the flag is set here. The result is false for Start as well, so this view does not
    // claim the command as handled.
    if (command == cmd::kRoutemanStart)
        Frame().m_bRouteChosen = true;
    return false;
}

bool CRoutemanView::OffersKeyCommand(int key, int command)
{
    return (key == cmd::kNext && command == cmd::kRoutemanStart) || CScreenView::OffersKeyCommand(key, command);
}

void CRoutemanView::ExportData()
{
    const std::string dataFolder = DataFolderPath(PrefixBackslash(m_pDoc->GetStorageLocation()));
    // Without a file matching "Route_" nothing is moved and no Done folder is created; the driver
    // only gets the message.
    if (!FilesExist(dataFolder, "Route_")) {
        DialogSeam::MessageBox(this, Translate("msgNoDataExport"), Translate("msgErrDataFile"),
                               MessageIcon::Exclamation, "msgNoDataExport");
        m_statusLabel->setFocus();
        return;
    }
    const std::string done = dataFolder + "Done\\";
    // The target folder is created before the files are moved into it. It is named without the
    // trailing backslash here, while ClearFolder gets the path with it.
    DeviceFile::CreateFolder(dataFolder + "Done");
    ClearFolder(dataFolder, done, true);
    DialogSeam::MessageBox(this, Translate("msgExportReady"), Translate("msgTExport"), MessageIcon::None,
                           "msgExportReady");
    m_statusLabel->setFocus();
    m_pDoc->EnableAction(true, m_btnExchange, screen::kRouteman, kExchangeItem);
}
