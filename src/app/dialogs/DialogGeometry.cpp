/*
 * Converts dialog units to pixels of the screen layout and places dialogs relative to the program
 * window's corner. ResizeToTemplate must run before controls are placed on a form: it records the
 * template width as a property, which FormUnitsToPixels finds through the parents to choose the
 * horizontal factor.
 */
#include "app/dialogs/DialogGeometry.h"

#include "app/dialogs/DialogFit.h"

#include <QWidget>

#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kVerticalUnit = 1.625;
constexpr const char* kTemplateWidth = "templateWidth";

// Position and size are rounded separately, so neighbours can overlap by a pixel: at 240/136, x 10
// and width 10 both give 18, ending at 36, while x 20 gives 35.
int Scale(int units, double factor)
{
    return static_cast<int>(std::lround(units * factor));
}

double HorizontalUnit(int templateWidth)
{
    // Narrow forms and an unrecorded width of 0 keep 240/136; a form 160 units wide gets 1.5,
    // which makes it exactly 240 pixels.
    return static_cast<double>(kScreenWidth) / std::max(kScreenTemplateWidth, templateWidth);
}

QRect UnitsToPixels(double horizontal, int x, int y, int width, int height)
{
    return QRect(Scale(x, horizontal), Scale(y, kVerticalUnit), Scale(width, horizontal),
                 Scale(height, kVerticalUnit));
}

// The template width of the form that `widget` is or lies in; 0 when none
// was recorded.
int TemplateWidthOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        const QVariant width = widget->property(kTemplateWidth);
        if (width.isValid())
            return width.toInt();
        // The search ends at the form's own window, so that a dialog does not take over its
        // owner's template width.
        if (widget->isWindow())
            break;
    }
    return 0;
}

}  // namespace

QRect DialogUnitsToPixels(int x, int y, int width, int height)
{
    return UnitsToPixels(HorizontalUnit(kScreenTemplateWidth), x, y, width, height);
}

QRect FormUnitsToPixels(const QWidget* form, int x, int y, int width, int height)
{
    return UnitsToPixels(HorizontalUnit(TemplateWidthOf(form)), x, y, width, height);
}

void ResizeToTemplate(QWidget& form, int width, int height)
{
    // Recorded first, because the conversion in the next step already reads it.
    form.setProperty(kTemplateWidth, width);
    form.resize(FormUnitsToPixels(&form, 0, 0, width, height).size());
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
    QRect rect = screenRect;
    // A centred width of 300 arrives with x -30 and becomes x 0, width 240. The height is not
    // limited here.
    if (rect.width() > kScreenWidth)
        rect = QRect(0, rect.top(), kScreenWidth, rect.height());
    dialog.setGeometry(rect.translated(ScreenOrigin(dialog)));
}

void CentreOnScreen(QWidget& dialog, QSize size)
{
    const QPoint topLeft((kScreenWidth - size.width()) / 2, (kScreenHeight - size.height()) / 2);
    PlaceOnScreen(dialog, QRect(topLeft, size));
}
