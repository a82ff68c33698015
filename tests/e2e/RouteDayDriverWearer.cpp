// The wearer list at the visited stop: Garments opens it, the driver opens
// a wearer's products and quits one of them.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/WearerView.h"

#include <QAbstractButton>

#include <string>

namespace {

// The wearer and the garment that quits.
const char kWearerRow[] = "3              Petersen";
// WearerRowOf compares the whole row with ==, so the leading space is part of the text.
const char kProductRow[] = " KJ-WS XL";

}  // namespace

// The stop's inventory changes, wherever they lie now, hold the quit of the
// garment (product 101, size 4).
bool RouteDayDriver::IsWearerProductQuit()
{
    // Both parts must stand in the same copy of the file. The product and size form one part, with
    // nothing between the tags, so a 101 and a 4 from different records cannot match together.
    return driver_steps::AnyCopyHolds(
        std::string("InventoryTransaction_") + kStopId + "_" + kCustomerId + "_" + kRouteId + ".xml",
        {"<Code>4</Code>", "<PID>101</PID><SID>4</SID>"});
}

bool RouteDayDriver::QuitWearerProduct()
{
    CWearerView* view = ToWearerList("wearer list");
    if (!view)
        return false;
    Reached();
    if (!ChooseWearerProduct(*view, kWearerRow, kProductRow, "wearer list"))
        return false;
    {
        // The script is confined to this block, so it is gone before the stored file is checked
        // and the screen is left.
        DialogScript dialogs(&Doc().m_language);
        dialogs.Expect("lblTitleQuesMsg", "msgQuit", DialogAnswer::Yes);
        Command(cmd::kQuitProduct);
        Collect(dialogs, "quit product");
    }
    // Checked before Back, which shows that the answer Yes stored the quit, not the leaving of the
    // screen.
    if (!IsWearerProductQuit()) {
        Error("wearer list: the quit product was not stored");
        return false;
    }
    if (watcher_.screen)
        watcher_.screen("CWearerView-products");
    Command(cmd::kBack);
    return Expect("CStopActionsView", "after the wearer list");
}

CWearerView* RouteDayDriver::ToWearerList(const std::string& where)
{
    if (!ToStopActions())
        return nullptr;
    auto* garments = driver_steps::ControlOf<QAbstractButton>(Frame().GetActiveView(), CStopActionsView::kGarments);
    if (!garments || !garments->isVisible() || !garments->isEnabled()) {
        Error(where + ": Garments is not offered");
        return nullptr;
    }
    driver_steps::Press(garments);
    if (!Expect("CWearerView", where))
        return nullptr;
    // The view still belongs to the frame: use the pointer only while this screen is shown, since
    // a view switched away is deleted.
    return dynamic_cast<CWearerView*>(Frame().GetActiveView());
}

bool RouteDayDriver::ChooseWearerProduct(CWearerView& view, const std::string& wearerRow,
                                         const std::string& productRow, const std::string& where)
{
    const int wearer = driver_steps::WearerRowOf(view, wearerRow);
    if (wearer < 0) {
        Error(where + ": the wearer is not listed");
        return false;
    }
    // The click makes the same view list the wearer's products in place of the wearers. The
    // product's row can therefore be looked up only afterwards, and `wearer` no longer names a
    // valid row.
    view.OnListClick(wearer);
    const int product = driver_steps::WearerRowOf(view, productRow);
    if (product < 0) {
        Error(where + ": the wearer's garment is not shown");
        return false;
    }
    view.OnListClick(product);
    return true;
}
