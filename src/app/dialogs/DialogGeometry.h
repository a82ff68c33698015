#pragma once
// Where the small dialogs and the forms stand. Their templates are drawn in
// dialog units of the system font at 8 points; the forms of 136 units fill
// the 240-pixel screen, so one unit is 240/136 pixels wide and 1.625 pixels
// high. A form drawn wider than 136 units is squeezed to the screen's width,
// so that none of it lies beyond the screen's edge. "Screen" positions are
// in the 240 x 320 layout, whose origin is the main window's top-left corner.
#include <QRect>
#include <QString>

class QWidget;

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;

inline constexpr int kScreenTemplateWidth = 136;

// A template rectangle (x, y, w, h in dialog units) in pixels.
QRect DialogUnitsToPixels(int x, int y, int width, int height);
// The same on `form` (or the form it lies in): in the units of that form's
// template width, as ResizeToTemplate recorded it.
QRect FormUnitsToPixels(const QWidget* form, int x, int y, int width, int height);
// Sizes a form to its template (dialog units) and records its width for the
// controls placed on it afterwards.
void ResizeToTemplate(QWidget& form, int width, int height);
// Moves and sizes a top-level dialog to a rectangle of the screen layout,
// no wider than the screen.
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
    control->setGeometry(FormUnitsToPixels(dialog, x, y, width, height));
    return control;
}

// Where a control of a template stands: its id and its rectangle (dialog
// units), for the screens that place their controls from a table.
struct TemplatePlace {
    int id;
    int x;
    int y;
    int width;
    int height;
};

template <class Control>
Control* AddTemplateControl(QWidget* dialog, const TemplatePlace& place)
{
    return AddTemplateControl<Control>(dialog, place.id, place.x, place.y, place.width, place.height);
}

// The same with the template's fixed caption.
template <class Control>
Control* AddTemplateControl(QWidget* dialog, int id, int x, int y, int width, int height, const char* text)
{
    auto* control = AddTemplateControl<Control>(dialog, id, x, y, width, height);
    control->setText(QString::fromLatin1(text));
    return control;
}
