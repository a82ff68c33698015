#pragma once
// Taps and keys as the touch screen and the keyboard give them: through the
// window system (the QWindow overloads of QTest), so that Qt's own handling
// runs before any widget sees them: the focus that a tap gives, the mouse
// grab, the double click made of two quick taps, the key sent to the focused
// widget of the window. Each input comes after a pause on the test clock
// (PassTime), so that the program's guards against quick repeats see the
// driver's pace.
#include "app/RealKeys.h"

#include <QApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <string>

// The window-system window that holds `widget`, shown and made the active
// one as the driver's window is, so that a tap moves the focus.
inline QWindow* WindowOf(QWidget& widget)
{
    QWidget* top = widget.window();
    if (!top->isVisible())
        top->show();
    QApplication::setActiveWindow(top);
    return top->windowHandle();
}

// A tap on `widget` at `at` (in its own coordinates).
inline void TapAt(QWidget& widget, QPoint at, std::int64_t sinceMs = 1000)
{
    PassTime(sinceMs);
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, widget.mapTo(widget.window(), at));
}

// A tap in the middle of `widget`.
inline void Tap(QWidget& widget, std::int64_t sinceMs = 1000)
{
    TapAt(widget, widget.rect().center(), sinceMs);
}

// Where a tap puts the caret before a field's text: its left edge.
inline QPoint LeftEdge(const QWidget& field)
{
    return QPoint(3, field.height() / 2);
}

// A tap on a field at its left edge.
inline void TapField(QWidget& field, std::int64_t sinceMs = 1000)
{
    TapAt(field, LeftEdge(field), sinceMs);
}

// Two taps at the left edge of `widget`, quick enough to make a double tap.
inline void DoubleTapAt(QWidget& widget, QPoint at, std::int64_t sinceMs = 1000)
{
    PassTime(sinceMs);
    QTest::mouseDClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, widget.mapTo(widget.window(), at));
}

// The keys of `text`, one after the other, to the focused widget of the
// window that holds `inWindow`: the first `sinceMs` after the previous
// input, the others at typing pace.
inline void TypeKeys(QWidget& inWindow, const std::string& text, std::int64_t sinceMs = 1000)
{
    PassTime(sinceMs);
    for (const QChar c : QString::fromStdString(text)) {
        QTest::keyClick(WindowOf(inWindow), c.toLatin1());
        PassTime(60);
    }
}

// One key to the focused widget of the window that holds `inWindow`.
inline void PressWindowKey(QWidget& inWindow, Qt::Key key, std::int64_t sinceMs = 1000)
{
    PassTime(sinceMs);
    QTest::keyClick(WindowOf(inWindow), key);
}
