#pragma once
// Where the small dialogs stand. Their templates are drawn in dialog units
// of the system font at 8 points; on the 240 x 320 screen one unit is 1.5
// pixels wide and 1.625 pixels high. "Screen" positions are in the 240 x 320
// layout, whose origin is the main window's top-left corner.
#include <QRect>
#include <QString>

class QWidget;

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;

// A template rectangle (x, y, w, h in dialog units) in pixels.
QRect DialogUnitsToPixels(int x, int y, int width, int height);
// Moves and sizes a top-level dialog to a rectangle of the screen layout.
void PlaceOnScreen(QWidget& dialog, const QRect& screenRect);
// A template-sized dialog centred on the screen layout.
void CentreOnScreen(QWidget& dialog, QSize size);
// The top-left corner of the screen layout in global coordinates: the
// main window's, or 0, 0 without one.
QPoint ScreenOrigin(const QWidget& dialog);

// A control of a dialog template: created with its template id as object
// name ("c1292") at its template rectangle (dialog units).
template <class Control>
Control* AddTemplateControl(QWidget* dialog, int id, int x, int y, int width, int height)
{
    auto* control = new Control(dialog);
    control->setObjectName(QStringLiteral("c%1").arg(id));
    control->setGeometry(DialogUnitsToPixels(x, y, width, height));
    return control;
}
