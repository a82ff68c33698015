// The route day's quantity change at the first stop: Heike Albers gets two
// pairs of trousers instead of three, a reduction the wearer list saves at
// once.
#include "e2e/RouteDayDriver.h"

#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/WearerView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <string>

namespace {

const char kCustomerId[] = "40117";
const char kWearerRow[] = "1              Albers";
const char kProductRow[] = " KH-PE 48";
const int kNextButton = 1317;

int RowOf(const CWearerView& view, const std::string& text)
{
    for (int row = 0; row < view.RowCount(); ++row) {
        if (view.RowText(row) == text)
            return row;
    }
    return -1;
}

void TypeInto(QWidget* field, const std::string& text)
{
    auto* edit = qobject_cast<QLineEdit*>(field);
    if (!edit)
        return;
    edit->clear();
    for (const QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

}  // namespace

// The stop's inventory changes, wherever they lie now, hold the reduction
// of the trousers (product 102, size 48) to two.
bool RouteDayDriver::IsQuantityChanged()
{
    const std::string name =
        std::string("InventoryTransaction_") + kStopId + "_" + kCustomerId + "_" + kRouteId + ".xml";
    for (const char* folder : {"Work", "Export", "Done"}) {
        const std::string bytes =
            DeviceFile::ReadBytes(std::string("\\KELXmlV2\\") + folder + "\\" + name).value_or("");
        if (bytes.find("<Code>6</Code>") != std::string::npos &&
            bytes.find("<PID>102</PID><SID>48</SID><FID>2</FID><Qty>2</Qty>") != std::string::npos)
            return true;
    }
    return false;
}

bool RouteDayDriver::ChangeQuantity()
{
    if (!ToStopActions())
        return false;
    auto* garments = Frame().GetActiveView()->findChild<QAbstractButton*>(
        QStringLiteral("c%1").arg(CStopActionsView::kGarments));
    if (!garments || !garments->isEnabled()) {
        Error("change quantity: Garments is not offered");
        return false;
    }
    garments->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!Expect("CWearerView", "wearer list before the quantity change"))
        return false;
    auto* list = dynamic_cast<CWearerView*>(Frame().GetActiveView());
    const int wearer = RowOf(*list, kWearerRow);
    if (wearer < 0) {
        Error("change quantity: the wearer is not listed");
        return false;
    }
    list->OnListClick(wearer);
    const int product = RowOf(*list, kProductRow);
    if (product < 0) {
        Error("change quantity: the trousers are not shown");
        return false;
    }
    list->OnListClick(product);
    Command(cmd::kChangeQty);
    if (!Expect("CChangeQtyView", "change quantity"))
        return false;
    QWidget* view = Frame().GetActiveView();
    TypeInto(view->findChild<QWidget*>(QStringLiteral("c1082")), "2");
    TypeInto(view->findChild<QWidget*>(QStringLiteral("c1318")), "1.80");
    Reached();
    auto* next = view->findChild<QAbstractButton*>(QStringLiteral("c%1").arg(kNextButton));
    if (!next || !next->isEnabled()) {
        Error("change quantity: Next is not offered");
        return false;
    }
    next->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!Expect("CWearerView", "after the quantity change"))
        return false;
    Command(cmd::kBack);
    return Expect("CStopActionsView", "back from the wearers after the quantity change");
}
