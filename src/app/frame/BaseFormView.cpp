/*
 * Builds the widgets of an empty form at fixed places, converting each position and size from
 * dialog units to pixels.
 */
#include "app/frame/BaseFormView.h"

#include <QLabel>
#include <QPushButton>
#include <QRect>

namespace {

// Dialog units of the hand-held's system font (8 point, 5 x 13 pixel base
// units) in pixels, rounded.
QRect FromDialogUnits(int x, int y, int width, int height)
{
    // The added 2 is half the divisor and rounds to the nearest pixel for units that are not
    // negative: 135 units give 677 / 4 = 169. Vertically, 157 units give 2045 / 8 = 255.
    auto horizontal = [](int units) { return (units * 5 + 2) / 4; };
    auto vertical = [](int units) { return (units * 13 + 4) / 8; };
    return {horizontal(x), vertical(y), horizontal(width), vertical(height)};
}

}  // namespace

CBaseFormView::CBaseFormView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CBaseFormView"));
    resize(FromDialogUnits(0, 0, 135, 157).size());

    auto* todo = new QLabel(QStringLiteral("TODO: Place form controls on this dialog."), this);
    todo->setWordWrap(true);
    todo->setGeometry(FromDialogUnits(12, 42, 90, 18));

    auto* strip = new QPushButton(this);
    strip->setObjectName(QStringLiteral("c1248"));
    strip->setEnabled(false);
    strip->setGeometry(FromDialogUnits(112, 135, 11, 14));

    auto* title = new QLabel(QStringLiteral("<FormTitle>"), this);
    title->setObjectName(QStringLiteral("c1007"));
    // Keeps the angle brackets of the title from being read as markup.
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setGeometry(FromDialogUnits(3, 0, 93, 21));
}
