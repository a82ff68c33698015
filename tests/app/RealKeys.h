#pragma once
// Keys and taps as a driver gives them: real events (QTest) to the widget
// that has the focus in the program's window, or to the button under the
// finger, each after a time on the test clock since the previous one.
#include "app/dialogs/DialogScript.h"
#include "app/frame/MainFrame.h"
#include "platform/Clock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The widget with the focus in the frame's window (the window itself when
// none has it), where the keyboard sends its keys.
inline QWidget& FocusedWidget(CMainFrame& frame)
{
    QWidget* focus = frame.focusWidget();
    return focus ? *focus : static_cast<QWidget&>(frame);
}

// Gives the focus to control `id` of the shown screen; 0 leaves it where it is.
inline void FocusControl(CMainFrame& frame, int id)
{
    if (id == 0)
        return;
    // The window is active, as on the hand-held, so that the focus moves
    // with its events.
    QApplication::setActiveWindow(&frame);
    auto* control = frame.GetActiveView()->findChild<QWidget*>(QStringLiteral("c%1").arg(id));
    if (control)
        control->setFocus();
}

// The time between two keys or taps: the clock is fixed from here on, `ms`
// later than it is now.
inline void PassTime(std::int64_t ms)
{
    Clock::SetFixed(Clock::Now().addMSecs(ms), Clock::TickMs() + ms);
}

inline void PressKey(CMainFrame& frame, Qt::Key key, std::int64_t sinceMs = 1000)
{
    PassTime(sinceMs);
    QTest::keyClick(&FocusedWidget(frame), key);
}

inline void TapButton(QWidget& button, std::int64_t sinceMs = 1000)
{
    PassTime(sinceMs);
    QTest::mouseClick(&button, Qt::LeftButton);
}

// A double tap on `button`: the first tap after a pause, the second
// `sinceMs` later at the same place of the window, on whatever the first
// tap left there. The widget the second tap fell on, if any.
inline QWidget* DoubleTap(CMainFrame& frame, QWidget& button, std::int64_t sinceMs)
{
    const QPoint at = button.mapTo(&frame, button.rect().center());
    TapButton(button);
    QWidget* under = frame.childAt(at);
    if (under) {
        PassTime(sinceMs);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&frame, at));
    }
    return under;
}

// A second key or tap `sinceMs` after the screen, dialog or editor that the
// first one opened came: within the key interval it does not act on it,
// after the interval it does.
struct SecondInput {
    std::int64_t sinceMs;
    bool acts;
};
inline constexpr SecondInput kSecondInputs[] = {{80, false}, {300, false}, {500, false}, {501, true}};

// ---- Through the window system ------------------------------------------
// Keys and taps as the window system hands them to the program (the QWindow
// overloads of QTest): a key to the focus widget of the window, a tap to the
// widget under the point, with Qt's modal blocking, mouse grab, focus and
// double-click handling. `inWindow` is any widget of the window meant: the
// frame, or a dialog open over it.

inline QWindow* WindowOf(QWidget& inWindow)
{
    // Shown and the active window, as the driver's window is, so that a
    // tap moves the focus.
    QWidget* window = inWindow.window();
    if (!window->isVisible())
        window->show();
    QApplication::setActiveWindow(window);
    return window->windowHandle();
}

// `at` in `widget`'s coordinates as a point of its window.
inline QPoint PointInWindow(const QWidget& widget, QPoint at)
{
    return widget.mapTo(widget.window(), at);
}

inline void KeyIntoWindow(QWidget& inWindow, Qt::Key key, std::int64_t sinceMs = 1000)
{
    PassTime(sinceMs);
    QTest::keyClick(WindowOf(inWindow), key);
}

// Text typed key by key into the focus widget of the window: the first
// key `sinceMs` after the previous input, the others `paceMs` apart.
inline void TypeIntoWindow(QWidget& inWindow, const std::string& text, std::int64_t sinceMs = 1000,
                           std::int64_t paceMs = 60)
{
    PassTime(sinceMs);
    for (const QChar c : QString::fromStdString(text)) {
        QTest::keyClick(WindowOf(inWindow), c.toLatin1());
        PassTime(paceMs);
    }
}

// A key held down: its press, then `repeats` presses of the keyboard's
// auto-repeat `everyMs` apart, then its release.
inline void HoldKeyInWindow(QWidget& inWindow, Qt::Key key, int repeats, std::int64_t everyMs,
                            std::int64_t sinceMs = 1000)
{
    PassTime(sinceMs);
    QTest::keyPress(WindowOf(inWindow), key);
    for (int i = 0; i < repeats; ++i) {
        PassTime(everyMs);
        qt_handleKeyEvent(WindowOf(inWindow), QEvent::KeyPress, key, Qt::NoModifier, {}, true);
    }
    QTest::keyRelease(WindowOf(inWindow), key);
}

// One tap on the middle of `widget` (or at `at` in it).
inline void TapInWindow(QWidget& widget, std::int64_t sinceMs = 1000, std::optional<QPoint> at = std::nullopt)
{
    PassTime(sinceMs);
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier,
                      PointInWindow(widget, at.value_or(widget.rect().center())));
}

// Two taps at one place quicker than the double-click interval: the second
// comes as Qt's double click.
inline void DoubleTapInWindow(QWidget& widget, std::int64_t sinceMs = 1000, std::optional<QPoint> at = std::nullopt)
{
    PassTime(sinceMs);
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier,
                       PointInWindow(widget, at.value_or(widget.rect().center())));
}

inline std::string ShownScreen(const CMainFrame& frame)
{
    return frame.GetActiveView() ? frame.GetActiveView()->objectName().toStdString() : std::string();
}

// One row of a screen's key table: the key, the control that has the focus
// (0: where it is), the time since the previous key, and the screen shown
// afterwards.
struct KeyRow {
    const char* what;
    Qt::Key key;
    int focus;
    std::int64_t sinceMs;
    const char* shownAfter;
};

inline void PressRow(CMainFrame& frame, const KeyRow& row)
{
    FocusControl(frame, row.focus);
    PressKey(frame, row.key, row.sinceMs);
}

// Types `typed` into the emptied `field` key by key. The refusal message
// `message` ("" for none) is expected, and `during` is typed while it shows:
// into the message, as the keyboard sends it to the open message. The
// script's failures.
inline std::vector<std::string> TypeThroughRefusal(QLineEdit& field, const CLanguageMgr& language,
                                                   const std::string& typed, const std::string& message,
                                                   const std::string& during)
{
    field.clear();
    field.setFocus();
    DialogScript dialogs(&language);
    if (!message.empty())
        dialogs.Expect(message, DialogAnswer::Ok,
                       [during](QDialog& open) { QTest::keyClicks(&open, QString::fromStdString(during)); });
    QTest::keyClicks(&field, QString::fromStdString(typed));
    std::vector<std::string> failures = dialogs.Failures();
    for (const std::string& unused : dialogs.Unused())
        failures.push_back("not shown: " + unused);
    return failures;
}

// Whether the field shows its whole text selected.
inline bool WholeTextSelected(const QLineEdit& field)
{
    return field.hasSelectedText() && field.selectedText() == field.text();
}
