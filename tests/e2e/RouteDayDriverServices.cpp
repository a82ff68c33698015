// From the invoice's rows: the driver's order of one extra door mat for the
// next delivery, one more flat-goods service for the customer, and for a
// laundry with the code QUV the clean count and
// the future inventory of the dish towels; each back to the stop actions.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "screens/account/AddNewServiceView.h"
#include "screens/account/NewServicesView.h"
#include "screens/account/OrderEnterDlg.h"
#include "screens/delivery/CountCleanView.h"
#include "screens/delivery/InvDetailsView.h"
#include "screens/delivery/InvQUVDetailView.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/InventoryChangeView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

namespace {

// Two steps press this button: OrderForInvoiceLine answers the dialog it opens, while
// ChangeFutureInventory expects the screen CInvQUVDetailView after it.
constexpr int kOrderButton = 1133;
constexpr int kCleanCountButton = 1361;

}  // namespace

// Judged from what is recorded, not from the screen, so it also holds after a restart. The quotes
// are part of the texts passed on: OQ="1" does not occur in OQ="12", whereas a bare 1 would.
bool RouteDayDriver::IsInvoiceLineOrdered()
{
    return InvoiceLineHas(kOrderedLineId, {std::string("ORC=\"") + kOrderReason + "\"",
                                           std::string("OQ=\"") + kOrderedQuantity + "\""});
}

bool RouteDayDriver::OrderForInvoiceLine()
{
    if (!ToInvoiceRows("order entry"))
        return false;
    // The row is chosen before Order is looked up and pressed, so that the order is for
    // kOrderedRow. A dynamic_cast to a reference throws std::bad_cast on any other screen;
    // ToInvoiceRows returned true only after expecting this one.
    dynamic_cast<CInvDetailsView&>(*Frame().GetActiveView()).SelectRow(kOrderedRow);
    auto* order = Find<QAbstractButton>(kOrderButton);
    if (!order || !order->isVisible() || !order->isEnabled()) {
        Error("order entry: Order is not offered");
        return false;
    }
    Reached();
    DialogScript dialogs(&Doc().m_language);
    // The answer has to be registered before the click below, because the dialog is filled in from
    // this callback and not by the lines after click(). The callback returns nothing, so a reason
    // that is not offered is reported through Error and the quantity is then left unentered.
    dialogs.Expect(COrderEnterDlg::kSeamKey, DialogAnswer::Ok, Watched(COrderEnterDlg::kSeamKey, [this](QDialog& dialog) {
        auto* reasons = dialog.findChild<QComboBox*>(QStringLiteral("c%1").arg(COrderEnterDlg::kReasonId));
        const int reason = reasons ? reasons->findText(QString::fromUtf8(kOrderReasonText)) : -1;
        if (reason < 0) {
            Error("order entry: the reason is not offered");
            return;
        }
        reasons->setCurrentIndex(reason);
        dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(COrderEnterDlg::kQuantityId))
            ->setText(QString::fromLatin1(kOrderedQuantity));
    }));
    order->click();
    driver_steps::FlushDeletes();
    Collect(dialogs, "order entry");
    if (!Expect("CInvDetailsView", "after the order entry"))
        return false;
    Command(cmd::kBack);
    return Expect("CStopActionsView", "after the order entry");
}

// The customer's services stay on the device: they are read from the data
// folder.
bool RouteDayDriver::IsServiceAdded()
{
    // A file that cannot be read counts as empty text, in which the record is not found, so the
    // service is taken as not yet added.
    const std::string services = DeviceFile::ReadBytes(std::string("\\KELXmlV2\\") + kServiceFile).value_or("");
    return services.find(kServiceRecord) != std::string::npos;
}

// Goes two screens deep from the invoice's rows, to the list of new services and then to the entry
// of one. Saving returns to the list by itself, so two Back commands remain, each checked before
// the next is given.
bool RouteDayDriver::AddNewService()
{
    if (!ToInvoiceRows("new service"))
        return false;
    Command(cmd::kNewServicesList);
    if (!Expect("CNewServicesView", "new service"))
        return false;
    Reached();
    Find<QAbstractButton>(CNewServicesView::kAddId)->click();
    driver_steps::FlushDeletes();
    if (!Expect("CAddNewServiceView", "new service"))
        return false;
    const std::pair<int, const char*> choices[] = {{CAddNewServiceView::kGroupId, kServiceGroupText},
                                                   {CAddNewServiceView::kProductId, kServiceProductText},
                                                   {CAddNewServiceView::kFrequencyId, kServiceFrequencyText}};
    // Each entry is looked up only when its turn comes, after the earlier choices have been set. A
    // list that the choice before it refills is therefore searched in its new state; keep the
    // order group, product, frequency.
    for (const auto& [id, text] : choices) {
        auto* box = Find<QComboBox>(id);
        const int index = box->findText(QString::fromUtf8(text));
        if (index < 0) {
            Error(std::string("new service: ") + text + " is not offered");
            return false;
        }
        box->setCurrentIndex(index);
    }
    Find<QLineEdit>(CAddNewServiceView::kQuantityId)->setText(QString::fromLatin1(kServiceQuantity));
    // Save is tested only now, with the three choices and the quantity entered, so a disabled
    // button means that the screen did not accept the entries.
    auto* save = Find<QAbstractButton>(CAddNewServiceView::kSaveId);
    if (!save->isEnabled()) {
        Error("new service: Save is not offered");
        return false;
    }
    Reached();
    // No dialog is announced to this script: saving is expected to go through without a question
    // or message.
    DialogScript dialogs(&Doc().m_language);
    save->click();
    driver_steps::FlushDeletes();
    Collect(dialogs, "new service");
    if (!Expect("CNewServicesView", "after the new service"))
        return false;
    Reached();
    Command(cmd::kBack);
    if (!Expect("CInvDetailsView", "after the new service"))
        return false;
    Command(cmd::kBack);
    return Expect("CStopActionsView", "after the new service");
}

// The invoice's rows, from the stop actions' Adjust.
bool RouteDayDriver::ToInvoiceRows(const std::string& where)
{
    // The common way in for the order, the new service, the clean count and the future inventory.
    // Going to the stop actions first means that none of them has to know which screen is shown;
    // `where` opens the error text so that the failing step can be told.
    if (!ToStopActions())
        return false;
    auto* adjust = Find<QAbstractButton>(CStopActionsView::kAdjust);
    if (!adjust || !adjust->isVisible() || !adjust->isEnabled()) {
        Error(where + ": the invoice's rows are not offered");
        return false;
    }
    adjust->click();
    driver_steps::FlushDeletes();
    return Expect("CInvDetailsView", where);
}

// The clean count stays on the device: it is read from the data folder.
bool RouteDayDriver::IsCleanCounted()
{
    // Looks through the whole file, not at one line's record, so kCountedQuantity must be a
    // quantity that no record has before the count. The closing tag belongs to the search: a count
    // of 5 is not found in <DelQty>50</DelQty>.
    const std::string counts =
        DeviceFile::ReadBytes(std::string("\\KELXmlV2\\") + kCleanCountFile).value_or("");
    return counts.find(std::string("<DelQty>") + kCountedQuantity + "</DelQty>") != std::string::npos;
}

bool RouteDayDriver::CountClean()
{
    if (!ToInvoiceRows("clean count"))
        return false;
    auto* count = Find<QAbstractButton>(kCleanCountButton);
    if (!count || !count->isVisible() || !count->isEnabled()) {
        Error("clean count: Clean Count is not offered");
        return false;
    }
    count->click();
    driver_steps::FlushDeletes();
    if (!Expect("CCountCleanView", "clean count"))
        return false;
    auto* quantity = Find<QLineEdit>(CCountCleanView::kQuantityId);
    // An edit that is disabled is taken to mean that the screen has no line to count.
    if (!quantity->isEnabled()) {
        Error("clean count: no line to count");
        return false;
    }
    quantity->setText(QString::fromLatin1(kCountedQuantity));
    // setText alone emits neither returnPressed nor editingFinished, so Enter is sent as well, as
    // a driver would finish the entry, before the screen is left.
    PressEnter(CCountCleanView::kQuantityId);
    Reached();
    Find<QAbstractButton>(CCountCleanView::kSaveBackId)->click();
    driver_steps::FlushDeletes();
    if (!Expect("CInvDetailsView", "after the clean count"))
        return false;
    Command(cmd::kBack);
    return Expect("CStopActionsView", "after the clean count");
}

bool RouteDayDriver::IsFutureInventoryChanged()
{
    // ChangeFutureInventory types kFutureChange, but the record is checked for kFutureInventory,
    // the inventory that results. Whoever alters one of the two constants has to alter the other
    // to match.
    return InvoiceLineHas(kFutureLineId, {std::string("FutureInv=\"") + kFutureInventory + "\""});
}

bool RouteDayDriver::ChangeFutureInventory()
{
    if (!ToInvoiceRows("future inventory"))
        return false;
    // Unlike the order entry, no row is selected first, so the change applies to whichever line is
    // current when the rows appear.
    auto* order = Find<QAbstractButton>(kOrderButton);
    if (!order || !order->isVisible() || !order->isEnabled()) {
        Error("future inventory: Order is not offered");
        return false;
    }
    order->click();
    driver_steps::FlushDeletes();
    if (!Expect("CInvQUVDetailView", "future inventory"))
        return false;
    Reached();
    Find<QAbstractButton>(CInvQUVDetailView::kChangeId)->click();
    driver_steps::FlushDeletes();
    if (!Expect("CInventoryChangeView", "future inventory"))
        return false;
    Find<QLineEdit>(CInventoryChangeView::kChangeId)->setText(QString::fromLatin1(kFutureChange));
    Reached();
    DialogScript dialogs(&Doc().m_language);
    Find<QAbstractButton>(CInventoryChangeView::kOkId)->click();
    driver_steps::FlushDeletes();
    Collect(dialogs, "future inventory");
    if (!Expect("CInvQUVDetailView", "after the inventory change"))
        return false;
    Reached();
    // Ok has already closed the change screen, which leaves two levels to go back: the detail
    // view, then the rows.
    Command(cmd::kBack);
    if (!Expect("CInvDetailsView", "after the future inventory"))
        return false;
    Command(cmd::kBack);
    return Expect("CStopActionsView", "after the future inventory");
}
