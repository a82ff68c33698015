// The driver's adjustment of one line of the stop's invoice before it is
// settled: from the stop actions' Adjust to the invoice's rows, the line,
// a reason and a quantity, OK, and back to the stop actions.
#include "e2e/RouteDayDriver.h"
#include "e2e/RouteDayDriverSteps.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "screens/delivery/InvDetailsView.h"
#include "screens/route/StopActionsView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cctype>

namespace {

constexpr int kAdjustmentButton = 1132;
constexpr int kReasonCombo = 1071;
constexpr int kQuantityEdit = 1082;
constexpr int kOkButton = 1136;

using driver_steps::FlushDeletes;

// Keys as the driver types them, over the edit's selected text, and the
// driver leaving the edit.
void TypeKeys(QLineEdit& edit, const std::string& text)
{
    edit.selectAll();
    for (const char c : text) {
        QKeyEvent key(QEvent::KeyPress, std::toupper(static_cast<unsigned char>(c)), Qt::NoModifier,
                      QString(QChar(c)));
        QApplication::sendEvent(&edit, &key);
    }
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &leave);
}

}  // namespace

bool RouteDayDriver::IsInvoiceLineAdjusted()
{
    return InvoiceLineHas(kAdjustedLineId, {std::string("ARC=\"") + kAdjustmentReason + "\"",
                                            std::string("AQ=\"") + kAdjustedQuantity + "\""});
}

bool RouteDayDriver::AdjustInvoiceLine()
{
    if (!ToStopActions())
        return false;
    auto* adjust = Find<QAbstractButton>(CStopActionsView::kAdjust);
    if (!adjust || !adjust->isVisible() || !adjust->isEnabled()) {
        Error("line adjustment: Adjust is not offered");
        return false;
    }
    adjust->click();
    FlushDeletes();
    if (!Expect("CInvDetailsView", "line adjustment"))
        return false;
    dynamic_cast<CInvDetailsView&>(*Frame().GetActiveView()).SelectRow(kAdjustedRow);
    Reached();
    Find<QAbstractButton>(kAdjustmentButton)->click();
    FlushDeletes();
    if (!Expect("CInvAdjInvLineView", "line adjustment"))
        return false;
    if (!EnterLineAdjustment())
        return false;
    Reached();
    DialogScript dialogs(&Doc().m_language);
    Find<QAbstractButton>(kOkButton)->click();
    FlushDeletes();
    Collect(dialogs, "line adjustment");
    if (!Expect("CInvDetailsView", "after the line adjustment"))
        return false;
    Reached();
    Command(cmd::kBack);
    return Expect("CStopActionsView", "after the line adjustment");
}

// The reason by its description, then the quantity.
bool RouteDayDriver::EnterLineAdjustment()
{
    auto* reasons = Find<QComboBox>(kReasonCombo);
    const int reason = reasons ? reasons->findText(QString::fromUtf8(kAdjustmentReasonText)) : -1;
    if (reason < 0) {
        Error("line adjustment: the reason is not offered");
        return false;
    }
    reasons->setCurrentIndex(reason);
    auto* quantity = Find<QLineEdit>(kQuantityEdit);
    if (!quantity->isEnabled()) {
        Error("line adjustment: the quantity cannot be entered");
        return false;
    }
    DialogScript dialogs(&Doc().m_language);
    TypeKeys(*quantity, kAdjustedQuantity);
    Collect(dialogs, "line adjustment entry");
    return dialogs.Failures().empty();
}
