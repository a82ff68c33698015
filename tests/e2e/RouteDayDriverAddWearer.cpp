// The route day's new wearer at the first stop: from the wearer list, Add
// Wearer, both pages, one product and the work order that stores them in
// the stop's inventory changes.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"


namespace {

using driver_steps::ChooseEntry;
using driver_steps::Press;
using driver_steps::TypeInto;

const int kAddWearerButton = 1278;

QWidget* Control(QWidget* view, int id)
{
    return driver_steps::ControlOf(view, id);
}

}  // namespace

bool RouteDayDriver::IsWearerAdded()
{
    return driver_steps::AnyCopyHolds(
        std::string("InventoryTransaction_") + kStopId + "_" + kCustomerId + "_" + kRouteId + ".xml",
        {std::string("<FName>") + kNewWearerName + "</FName>"});
}

// Garments opens the wearer list; its Add Wearer's two pages take
// the new wearer, the add-product screen one jacket, and the work order's
// Save writes them.
bool RouteDayDriver::AddWearer()
{
    if (!ToWearerList("wearer list before adding"))
        return false;
    Press(Control(Frame().GetActiveView(), kAddWearerButton));
    if (!Expect("CAddWearerView", "add wearer"))
        return false;
    QWidget* view = Frame().GetActiveView();
    TypeInto(Control(view, 1285), kNewWearerNumber);
    TypeInto(Control(view, 1117), "Sommer");
    TypeInto(Control(view, 1118), "Jana");
    ChooseEntry(Control(view, 1216), "Backstube");
    Reached();
    Press(Control(view, 1288));
    if (!Expect("CAddNextWearerView", "add wearer, second page"))
        return false;
    view = Frame().GetActiveView();
    TypeInto(Control(view, 1291), "P-114");
    ChooseEntry(Control(view, 1216), "Bäcker");
    TypeInto(Control(view, 1275), "Linkshänder");
    Reached();
    Press(Control(view, 1290));
    if (!Expect("CAddProductView", "add product"))
        return false;
    view = Frame().GetActiveView();
    if (!ChooseEntry(Control(view, 1216), "KJ-WS") || !ChooseEntry(Control(view, 1293), "M")) {
        Error("add product: the jacket is not offered");
        return false;
    }
    TypeInto(Control(view, 1082), "4");
    TypeInto(Control(view, 1118), "2.35");
    Reached();
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("lblTitleQuesMsg", "msgAddProd", DialogAnswer::No);
    Press(Control(view, 1296));
    Collect(dialogs, "add product");
    if (!Expect("CWorkOrderView", "work order"))
        return false;
    view = Frame().GetActiveView();
    ChooseEntry(Control(view, 1298), kWorkOrderReason);
    TypeInto(Control(view, 1118), "WO-3101");
    Reached();
    Press(Control(view, 1300));
    if (!Expect("CWearerView", "after the work order"))
        return false;
    Command(cmd::kBack);
    return Expect("CStopActionsView", "back from the wearers");
}
