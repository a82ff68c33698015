// The wearer list at the visited stop: Garments opens it, the driver opens
// a wearer's products and quits one of them.
#include "e2e/RouteDayDriver.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/WearerView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

#include <string>

namespace {

// The stop's customer, the wearer and the garment that quits.
const char kCustomerId[] = "40117";
const char kWearerRow[] = "3              Petersen";
const char kProductRow[] = " KJ-WS XL";

void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int RowOf(const CWearerView& view, const std::string& text)
{
    for (int row = 0; row < view.RowCount(); ++row) {
        if (view.RowText(row) == text)
            return row;
    }
    return -1;
}

}  // namespace

// The stop's inventory changes, wherever they lie now, hold the quit of the
// garment (product 101, size 4).
bool RouteDayDriver::IsWearerProductQuit()
{
    const std::string name =
        std::string("InventoryTransaction_") + kStopId + "_" + kCustomerId + "_" + kRouteId + ".xml";
    for (const char* folder : {"Work", "Export", "Done"}) {
        const std::string path = std::string("\\KELXmlV2\\") + folder + "\\" + name;
        const std::string bytes = DeviceFile::ReadBytes(path).value_or("");
        if (bytes.find("<Code>4</Code>") != std::string::npos &&
            bytes.find("<PID>101</PID><SID>4</SID>") != std::string::npos)
            return true;
    }
    return false;
}

bool RouteDayDriver::QuitWearerProduct()
{
    if (!ToStopActions())
        return false;
    auto* garments = Frame().GetActiveView()->findChild<QAbstractButton*>(
        QStringLiteral("c%1").arg(CStopActionsView::kGarments));
    if (!garments || !garments->isVisible() || !garments->isEnabled()) {
        Error("wearer list: Garments is not offered");
        return false;
    }
    garments->click();
    FlushDeletes();
    if (!Expect("CWearerView", "wearer list"))
        return false;
    auto* view = dynamic_cast<CWearerView*>(Frame().GetActiveView());
    const int wearer = RowOf(*view, kWearerRow);
    if (wearer < 0) {
        Error("wearer list: the wearer is not listed");
        return false;
    }
    Reached();
    view->OnListClick(wearer);
    const int product = RowOf(*view, kProductRow);
    if (product < 0) {
        Error("wearer list: the wearer's garment is not shown");
        return false;
    }
    view->OnListClick(product);
    {
        DialogScript dialogs(&Doc().m_language);
        dialogs.Expect("msgQuit", DialogAnswer::Yes);
        Command(cmd::kQuitProduct);
        Collect(dialogs, "quit product");
    }
    if (!IsWearerProductQuit()) {
        Error("wearer list: the quit product was not stored");
        return false;
    }
    if (watcher_.screen)
        watcher_.screen("CWearerView-products");
    Command(cmd::kBack);
    return Expect("CStopActionsView", "after the wearer list");
}
