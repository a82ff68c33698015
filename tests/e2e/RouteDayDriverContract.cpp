// The route day's contract changes at the first stop: Contract on the stop
// actions, a product added through the wizard, one contract product quit
// and another one stopped for two days. Each change is on file as soon as
// its Save returns, so a day started again after a kill makes only the
// changes the stop's contract-change file does not hold yet.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/controls/ColorEdit.h"
#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "screens/account/AddContractProd_Pg1View.h"
#include "screens/account/AddContractProd_Pg2View.h"
#include "screens/account/ContractDateField.h"
#include "screens/account/ContractTempDelStopView.h"
#include "screens/account/ContractsProductView.h"
#include "screens/account/QuitContractProductView.h"
#include "screens/route/StopActionsView.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QTreeWidget>

#include <string>

namespace {

// The first stop's customer and the product the wizard adds for it.
const char kCustomerId[] = "40117";
// Choose looks these three up as whole item texts, so each must match its list entry exactly,
// including case.
const char kAddedGroup[] = "BK Berufskleidung";
const char kAddedProduct[] = "KJ-WS";
const char kAddedSize[] = "M";
// The contract products quit and stopped for a while.
const char kQuitProduct[] = "HT-50";
const char kStoppedProduct[] = "GT-50";

// Called after each click in this file and before the next Expect, so the following lookup meets
// the screen the click led to.
void Flush()
{
    driver_steps::FlushDeletes();
}

// The stop's contract changes wherever the file is now: Work, Export or Done.
std::string ContractChanges()
{
    const std::string name = std::string("Transaction_") + RouteDayDriver::kStopId + "_" + kCustomerId + "_" +
                             RouteDayDriver::kRouteId + ".xml";
    // The three checks below search this text, so a change counts whichever folder its file has
    // reached.
    return driver_steps::AllCopies(name);
}

// These three checks look for one marker anywhere in the text and do not compare the product. An
// added product carries PLI -1, a quit TT 2 and a temporary stop TT 4.
bool HasAdded(const std::string& changes)
{
    return changes.find("<PLI>-1</PLI>") != std::string::npos;
}
bool HasQuit(const std::string& changes)
{
    return changes.find("<TT>2</TT>") != std::string::npos;
}
bool HasStop(const std::string& changes)
{
    return changes.find("<TT>4</TT>") != std::string::npos;
}

// Finds a control by its object name, the letter c followed by the id, so id 1290 is looked up as
// "c1290". The result is null when the view is null, the name is absent or the control is of
// another type.
template <class Control>
Control* Child(const QWidget* view, int id)
{
    return view ? view->findChild<Control*>(QStringLiteral("c%1").arg(id)) : nullptr;
}

// Returns false for a missing combo box or a text it does not list, and leaves the selection alone
// in both cases.
bool Choose(QComboBox* combo, const char* text)
{
    const int index = combo ? combo->findText(QString::fromUtf8(text)) : -1;
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
    // hand for slots that listen to it.
    emit combo->activated(index);
    return true;
}

}  // namespace

bool RouteDayDriver::IsContractChanged()
{
    // Read once, so all three checks judge the same contents.
    const std::string changes = ContractChanges();
    return HasAdded(changes) && HasQuit(changes) && HasStop(changes);
}

// Each step starts and ends on the contract products screen, which lets any of them be left out.
// After a kill between the quit and the stop, for example, the first two checks hold and only
// StopContractDeliveries runs.
bool RouteDayDriver::ChangeContract()
{
    if (!ToStopActions())
        return false;
    auto* contract = Child<QAbstractButton>(Frame().GetActiveView(), CStopActionsView::kContract);
    if (!contract || !contract->isVisible() || !contract->isEnabled()) {
        Error("contract: Contract is not offered");
        return false;
    }
    contract->click();
    Flush();
    if (!Expect("CContractsProductView", "contract products"))
        return false;
    // Taken before the first step and not read again: each step writes a marker of its own, so an
    // earlier step does not change whether a later one is due.
    const std::string changes = ContractChanges();
    if (!HasAdded(changes) && !AddContractProduct())
        return false;
    if (!HasQuit(changes) && !QuitContractProduct())
        return false;
    if (!HasStop(changes) && !StopContractDeliveries())
        return false;
    // Also reached when all three changes were already on file; the screen is then just opened and
    // left again.
    Reached();
    Command(cmd::kBack);
    return Expect("CStopActionsView", "back from the contract products");
}

bool RouteDayDriver::AddContractProduct()
{
    Command(cmd::kAddProductContract);
    if (!Expect("CAddContractProd_Pg1View", "contract wizard"))
        return false;
    const QWidget* page1 = Frame().GetActiveView();
    auto* billing = Child<QComboBox>(page1, CAddContractProd_Pg1View::kBillMethodId);
    // The choices run from left to right and stop at the first that fails: group, product, size.
    // The billing list is counted only after them, so it is judged with the product already
    // chosen.
    if (!Choose(Child<QComboBox>(page1, CAddContractProd_Pg1View::kGroupId), kAddedGroup) ||
        !Choose(Child<QComboBox>(page1, CAddContractProd_Pg1View::kProductId), kAddedProduct) ||
        !Choose(Child<QComboBox>(page1, CAddContractProd_Pg1View::kSizeId), kAddedSize) || !billing ||
        billing->count() == 0) {
        Error("contract wizard: the product " + std::string(kAddedProduct) + " cannot be chosen");
        return false;
    }
    // The first billing method: flat-rated rent.
    billing->setCurrentIndex(0);
    // As in Choose, setting the index alone would not raise this signal.
    emit billing->activated(0);
    Reached();
    Child<QAbstractButton>(page1, CAddContractProd_Pg1View::kNextId)->click();
    Flush();
    if (!Expect("CAddContractProd_Pg2View", "contract wizard, next"))
        return false;
    // The active view is fetched anew because page1 belongs to the page just left.
    auto* page2 = dynamic_cast<CAddContractProd_Pg2View*>(Frame().GetActiveView());
    page2->Edit(CAddContractProd_Pg2View::kCircInventoryId)->setText(QStringLiteral("8"));
    page2->Edit(CAddContractProd_Pg2View::kFixedQtyId)->setText(QStringLiteral("8"));
    page2->Edit(CAddContractProd_Pg2View::kPriceId)->setText(QStringLiteral("1.85"));
    page2->StartField()->Box()->click();  // tomorrow
    Reached();
    // Created before the click, since a dialog opened by Save would run inside click(). No answer
    // is queued, as this save is expected to ask nothing.
    DialogScript dialogs(&Doc().m_language);
    Child<QAbstractButton>(page2, CAddContractProd_Pg2View::kSaveId)->click();
    Flush();
    Collect(dialogs, "contract wizard, save");
    return Expect("CContractsProductView", "after the contract wizard");
}

// Selects the row that the quit and the temporary stop then act on. The contract products screen
// must be active.
bool RouteDayDriver::ChooseContractRow(const std::string& productCode)
{
    auto* view = dynamic_cast<CContractsProductView*>(Frame().GetActiveView());
    if (!view)
        return false;
    const QTreeWidget& list = *view->List();
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QTreeWidgetItem& item = *list.topLevelItem(row);
        // A product code alone is not enough: column 10 must also read "0", so rows of the same
        // code with another value there are passed over. The first match wins.
        if (item.text(0).toStdString() == productCode && item.text(10) == QStringLiteral("0")) {
            view->UpdateSelection(row);
            return true;
        }
    }
    Error("contract products: no row of " + productCode);
    return false;
}

bool RouteDayDriver::QuitContractProduct()
{
    // The row has to be selected before the button is clicked, because the click itself names no
    // product.
    if (!ChooseContractRow(kQuitProduct))
        return false;
    Child<QAbstractButton>(Frame().GetActiveView(), CContractsProductView::kQuitId)->click();
    Flush();
    if (!Expect("CQuitContractProductView", "quit contract product"))
        return false;
    Reached();  // the quit takes effect today, as the screen opens
    DialogScript dialogs(&Doc().m_language);
    Child<QAbstractButton>(Frame().GetActiveView(), CQuitContractProductView::kSaveId)->click();
    Flush();
    Collect(dialogs, "quit contract product");
    return Expect("CContractsProductView", "after the quit");
}

// Works like QuitContractProduct, but on the other product and with a period to fill in before
// Save.
bool RouteDayDriver::StopContractDeliveries()
{
    if (!ChooseContractRow(kStoppedProduct))
        return false;
    Child<QAbstractButton>(Frame().GetActiveView(), CContractsProductView::kTempStopId)->click();
    Flush();
    if (!Expect("CContractTempDelStopView", "temporary delivery stop"))
        return false;
    auto* view = dynamic_cast<CContractTempDelStopView*>(Frame().GetActiveView());
    view->StartField()->Box()->click();  // tomorrow
    view->EndField()->Box()->click();    // the day after
    // setChecked leaves the box ticked whatever its state was, where a click would flip it.
    view->StopRent()->setChecked(true);
    Reached();
    DialogScript dialogs(&Doc().m_language);
    Child<QAbstractButton>(view, CContractTempDelStopView::kSaveId)->click();
    Flush();
    Collect(dialogs, "temporary delivery stop");
    return Expect("CContractsProductView", "after the temporary delivery stop");
}
