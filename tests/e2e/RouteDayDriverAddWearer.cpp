// The route day's new wearer at the first stop: from the wearer list, Add
// Wearer, both pages, one product and the work order that stores them in
// the stop's inventory changes.
#include "e2e/RouteDayDriver.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "platform/DeviceFile.h"
#include "screens/route/StopActionsView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const char* const kFolders[] = {"Work", "Export", "Done"};
const int kAddWearerButton = 1278;

QWidget* Control(QWidget* view, int id)
{
    return view ? view->findChild<QWidget*>(QStringLiteral("c%1").arg(id)) : nullptr;
}

// Typed key by key, as the driver does: each keystroke is checked.
void TypeInto(QWidget* field, const std::string& text)
{
    if (!field)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->clear();
    for (const QChar c : QString::fromStdString(text)) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

bool ChooseEntry(QWidget* list, const std::string& text)
{
    auto* combo = qobject_cast<QComboBox*>(list);
    const int at = combo ? combo->findText(QString::fromStdString(text)) : -1;
    if (at >= 0)
        combo->setCurrentIndex(at);
    return at >= 0;
}

void Press(QWidget* button)
{
    if (auto* clickable = qobject_cast<QAbstractButton*>(button))
        clickable->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

bool RouteDayDriver::IsWearerAdded()
{
    const std::string name = std::string("InventoryTransaction_") + kStopId + "_" + kCustomerId + "_" + kRouteId + ".xml";
    for (const char* folder : kFolders) {
        const std::string text =
            DeviceFile::ReadBytes(std::string("\\KELXmlV2\\") + folder + "\\" + name).value_or("");
        if (text.find(std::string("<FName>") + kNewWearerName + "</FName>") != std::string::npos)
            return true;
    }
    return false;
}

// Garments opens the wearer list; its Add Wearer's two pages take
// the new wearer, the add-product screen one jacket, and the work order's
// Save writes them.
bool RouteDayDriver::AddWearer()
{
    if (!ToStopActions())
        return false;
    Press(Control(Frame().GetActiveView(), CStopActionsView::kGarments));
    if (!Expect("CWearerView", "wearer list before adding"))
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
    dialogs.Expect("msgAddProd", DialogAnswer::No);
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
