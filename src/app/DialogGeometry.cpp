/*
 * Converts template units to pixels and places dialogs relative to the program window. Centring
 * works out a rectangle in the screen layout, and placing then shifts it by the window's origin.
 */
#include "app/DialogGeometry.h"

#include "app/DialogFit.h"

#include <QWidget>

#include <cmath>

namespace {

int Scale(int units, double factor)
{
    return static_cast<int>(std::lround(units * factor));
}

}  // namespace

QRect DialogUnitsToPixels(int x, int y, int width, int height)
{
    // Each value is rounded by itself, halves away from zero: 7 units across are 10.5, so 11
    // pixels, and 50 units down are 81.25, so 81.
    return QRect(Scale(x, 1.5), Scale(y, 1.625), Scale(width, 1.5), Scale(height, 1.625));
}

// The program window's corner, also for a dialog opened from a dialog or
// made without owner.
QPoint ScreenOrigin(const QWidget& dialog)
{
    const QWidget* window = ProgramWindow(dialog.parentWidget());
    if (!window)
        return QPoint(0, 0);
    return window->geometry().topLeft();
}

void PlaceOnScreen(QWidget& dialog, const QRect& screenRect)
{
    dialog.setGeometry(screenRect.translated(ScreenOrigin(dialog)));
}

void CentreOnScreen(QWidget& dialog, QSize size)
{
    const QPoint topLeft((kScreenWidth - size.width()) / 2, (kScreenHeight - size.height()) / 2);
    PlaceOnScreen(dialog, QRect(topLeft, size));
}
