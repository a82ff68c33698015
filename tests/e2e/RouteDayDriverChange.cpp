// The route day's quantity change at the first stop: Heike Albers gets two
// pairs of trousers instead of three, a reduction the wearer list saves at
// once.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "screens/wearer/WearerView.h"

#include <QAbstractButton>

#include <string>

namespace {

const char kWearerRow[] = "1              Albers";
const char kProductRow[] = " KH-PE 48";
const int kNextButton = 1317;

}  // namespace

// The stop's inventory changes, wherever they lie now, hold the reduction
// of the trousers (product 102, size 48) to two.
bool RouteDayDriver::IsQuantityChanged()
{
    return driver_steps::AnyCopyHolds(
        std::string("InventoryTransaction_") + kStopId + "_" + kCustomerId + "_" + kRouteId + ".xml",
        {"<Code>6</Code>", "<PID>102</PID><SID>48</SID><FID>2</FID><Qty>2</Qty>"});
}

bool RouteDayDriver::ChangeQuantity()
{
    CWearerView* list = ToWearerList("change quantity");
    if (!list || !ChooseWearerProduct(*list, kWearerRow, kProductRow, "change quantity"))
        return false;
    Command(cmd::kChangeQty);
    if (!Expect("CChangeQtyView", "change quantity"))
        return false;
    QWidget* view = Frame().GetActiveView();
    driver_steps::TypeInto(driver_steps::ControlOf(view, 1082), "2");
    driver_steps::TypeInto(driver_steps::ControlOf(view, 1318), "1.80");
    Reached();
    auto* next = driver_steps::ControlOf<QAbstractButton>(view, kNextButton);
    if (!next || !next->isEnabled()) {
        Error("change quantity: Next is not offered");
        return false;
    }
    driver_steps::Press(next);
    if (!Expect("CWearerView", "after the quantity change"))
        return false;
    Command(cmd::kBack);
    return Expect("CStopActionsView", "back from the wearers after the quantity change");
}
