#include "e2e/RouteDayDriverSteps.h"

#include "platform/Clock.h"
#include "platform/DeviceFile.h"
#include "screens/wearer/WearerView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace driver_steps {

void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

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
    FlushDeletes();
}

void LookAtIt()
{
    Clock::Advance(1000);
}

std::string AllCopies(const std::string& name)
{
    std::string all;
    for (const char* folder : {"Work", "Export", "Done"})
        all += DeviceFile::ReadBytes(std::string("\\KELXmlV2\\") + folder + "\\" + name).value_or("");
    return all;
}

bool AnyCopyHolds(const std::string& name, std::initializer_list<std::string> parts)
{
    for (const char* folder : {"Work", "Export", "Done"}) {
        const std::string bytes =
            DeviceFile::ReadBytes(std::string("\\KELXmlV2\\") + folder + "\\" + name).value_or("");
        if (std::all_of(parts.begin(), parts.end(),
                        [&bytes](const std::string& part) { return bytes.find(part) != std::string::npos; }))
            return true;
    }
    return false;
}

int WearerRowOf(const CWearerView& view, const std::string& text)
{
    for (int row = 0; row < view.RowCount(); ++row) {
        if (view.RowText(row) == text)
            return row;
    }
    return -1;
}

}  // namespace driver_steps
