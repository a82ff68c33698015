#pragma once
// Taps and keys as the touch screen and the keyboard give them: through the
// window system (the QWindow overloads of QTest), so that Qt's own handling
// runs before any widget sees them: the focus that a tap gives, the mouse
// grab, the double click made of two quick taps, the key sent to the focused
// widget of the window. Each input comes after a pause on the test clock
// (PassTime), so that the program's guards against quick repeats see the
// driver's pace.
#include "app/RealKeys.h"

#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <string>

// A tap on `widget` at `at` (in its own coordinates).
inline void TapAt(QWidget& widget, QPoint at, std::int64_t sinceMs = 1000)
{
    TapInWindow(widget, sinceMs, at);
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

// Two taps at `at` of `widget`, quick enough to make a double tap.
inline void DoubleTapAt(QWidget& widget, QPoint at, std::int64_t sinceMs = 1000)
{
    DoubleTapInWindow(widget, sinceMs, at);
}
