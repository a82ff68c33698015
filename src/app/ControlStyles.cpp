#include "app/ControlStyles.h"

#include "app/FontListCtrl.h"
#include "app/FontStatic.h"

#include <QFont>

namespace {

// Debian ships no Arial. Liberation Sans has its metrics, so the texts fit
// where the screens were laid out for Arial; without it the fallback is the
// wider DejaVu Sans, which clips them.
QFont ArialOf(int height, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(height);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

template <class Control>
void StyleColorsAndFont(Control& control, int height, ColorValue background, ColorValue text, bool bold)
{
    control.SetBkColor(background);
    control.SetTextColor(text);
    control.SetFontFrom(ArialOf(height, bold), true);
}

}  // namespace

void StyleTitle(CFontStatic& control)
{
    StyleLabelColors(control, 18, 0x848484, 0xFFFFFF, true);
}

void StyleLabel(CFontStatic& control, int height, bool bold)
{
    StyleLabelColors(control, height, 0xFFFFFF, 0x000000, bold);
}

void StyleLabelColors(CFontStatic& control, int height, ColorValue background, ColorValue text, bool bold)
{
    StyleColorsAndFont(control, height, background, text, bold);
}

void StyleLabelColors(CFontListCtrl& control, int height, ColorValue background, ColorValue text, bool bold)
{
    StyleColorsAndFont(control, height, background, text, bold);
}
