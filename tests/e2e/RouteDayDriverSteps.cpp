/*
 * Carries out the driver's small actions on widgets and reads the day's transaction files back.
 * TypeInto, ChooseEntry and Press act on the widget itself and leave the clock alone. Tap,
 * TypeKeys and PressKey go through the widget's window with QTest, and first move the program's
 * Clock forward so that the input is not taken for a bounce. The file functions read the folders
 * afresh at every call, and a file that cannot be read counts as empty.
 */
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
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace driver_steps {

void FlushDeletes()
{
    // Objects given to deleteLater normally wait for the event loop, which does not run between
    // two driver steps; a null receiver delivers the deletions due for all objects of this thread.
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

namespace {

// A driver's pause before a tap or the first key: longer than the key
// interval in which the program takes a repeat for a bounce.
constexpr std::int64_t kPauseMs = 1000;
constexpr std::int64_t kKeyPaceMs = 60;

QWindow* WindowOf(QWidget& widget)
{
    QApplication::setActiveWindow(widget.window());
    return widget.window()->windowHandle();
}

}  // namespace

void Tap(QWidget& widget, QPoint at)
{
    Clock::Advance(kPauseMs);
    // The click goes to the window, so the point is converted: (3, 10) in a field placed at (20,
    // 100) becomes (23, 110).
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, widget.mapTo(widget.window(), at));
}

void TapThenType(QWidget& field, const std::string& text)
{
    Tap(field, QPoint(3, field.height() / 2));
    TypeKeys(field, text);
}

void TypeKeys(QWidget& inWindow, const std::string& text)
{
    Clock::Advance(kPauseMs);
    // With the pause, three characters advance the clock by 1000 + 3 * 60 = 1180 ms. Characters
    // outside Latin-1 become 0 in toLatin1, so `text` has to stay within it.
    for (const QChar c : QString::fromStdString(text)) {
        QTest::keyClick(WindowOf(inWindow), c.toLatin1());
        Clock::Advance(kKeyPaceMs);
    }
}

void PressKey(QWidget& inWindow, Qt::Key key)
{
    Clock::Advance(kPauseMs);
    QTest::keyClick(WindowOf(inWindow), key);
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
    // Each copy is tested by itself, so parts spread over two folders do not count, as they would
    // in the joined text of AllCopies.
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
