#pragma once
// Keys and taps the way the window system delivers them: through QTest's
// QWindow overloads, so Qt routes a key to the focused widget of the window
// and a tap to the widget under the finger, with its mouse grab, focus on
// press and double-click handling. Each input comes a given time after the
// previous one on the program's clock.
#include "app/RealKeys.h"

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdint>

// The window that shows `widget`, made the active one as the driver's
// window is, so that a tap moves the focus.
inline QWindow* ShownWindowOf(QWidget& widget)
{
    QWidget* top = widget.window();
    if (!top->isVisible())
        top->show();
    QApplication::setActiveWindow(top);
    return top->windowHandle();
}

// A key to whatever has the focus in the window of `anyInWindow`.
inline void WindowKey(QWidget& anyInWindow, Qt::Key key, std::int64_t sinceMs = 1000)
{
    QWindow* window = ShownWindowOf(anyInWindow);
    PassTime(sinceMs);
    QTest::keyClick(window, key);
}

// Typed text, one key a character, each a moment after the one before.
inline void WindowType(QWidget& anyInWindow, const QString& text)
{
    QWindow* window = ShownWindowOf(anyInWindow);
    for (const QChar c : text) {
        PassTime(150);
        QTest::keyClick(window, c.toLatin1());
    }
}

// A tap at `at` of `target` (its middle when not given).
inline void WindowTap(QWidget& target, std::int64_t sinceMs = 1000, QPoint at = QPoint(-1, -1))
{
    QWindow* window = ShownWindowOf(target);
    if (at == QPoint(-1, -1))
        at = target.rect().center();
    PassTime(sinceMs);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, target.mapTo(target.window(), at));
}
