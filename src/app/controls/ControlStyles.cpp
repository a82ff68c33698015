#include "app/controls/ControlStyles.h"

#include "app/controls/FontListCtrl.h"
#include "app/controls/FontStatic.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Arial's ascent and descent (its cell) in the units of its em.
constexpr double kArialEmUnits = 2048;
constexpr double kArialCellUnits = 1854 + 434;

// QFontDatabase::families() adds " [Foundry]" to a family that several
// foundries make.
QStringView WithoutFoundry(const QString& listed)
{
    const qsizetype bracket = listed.indexOf(QLatin1String(" ["));
    return bracket < 0 ? QStringView(listed) : QStringView(listed).left(bracket);
}

// The family the sans serif default resolves to, named as installed.
QString DefaultSansFamily()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    return QFontInfo(font).family();
}

QFont ArialOfEm(int emPixels, bool bold)
{
    QFont font(ArialFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(emPixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

}  // namespace

// The looks give a font by its cell, the height of its line from the top
// of the accents to the bottom of the descenders (Arial's cell is about
// 1.12 of its em): the largest em of the family whose line fits the cell.
void SetCellHeight(QFont& font, int cellPixels)
{
    static std::map<std::pair<QString, int>, int> known;
    const auto key = std::make_pair(font.family(), cellPixels);
    auto found = known.find(key);
    if (found == known.end()) {
        QFont probe = font;
        int em = static_cast<int>(std::ceil(cellPixels * kArialEmUnits / kArialCellUnits)) + 1;
        // The rounded line of a family may stay the same over two ems.
        for (probe.setPixelSize(em); em > 1 && QFontMetrics(probe).height() > cellPixels; probe.setPixelSize(em))
            --em;
        found = known.emplace(key, em).first;
    }
    font.setPixelSize(found->second);
}

namespace {

// Arial, which the screens were laid out for, in the installed family that
// stands for it, with the given cell height.
QFont ArialOf(int cellPixels, bool bold)
{
    QFont font = ArialOfEm(cellPixels, bold);
    SetCellHeight(font, cellPixels);
    return font;
}

template <class Control>
void StyleColorsAndFont(Control& control, int height, ColorValue background, ColorValue text, bool bold)
{
    control.SetBkColor(background);
    control.SetTextColor(text);
    control.SetFontFrom(ArialOf(height, bold), true);
}

// 8 points of the hand-held's 96-dpi screen: an em of 11 pixels.
constexpr int kSystemFontEm = 11;

}  // namespace

void UseSystemFont()
{
    QApplication::setFont(ArialOfEm(kSystemFontEm, false));
}

QFont ArialPixels(int height, bool bold)
{
    return ArialOf(height, bold);
}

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

QString ArialStandInAmong(const QStringList& installedFamilies)
{
    // Debian ships no Arial. Liberation Sans has its metrics, so the texts fit
    // where the screens were laid out for Arial; the wider default sans serif
    // clips them.
    const std::array<QString, 2> preferred{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
    for (const QString& wanted : preferred) {
        for (const QString& listed : installedFamilies) {
            if (WithoutFoundry(listed).compare(wanted, Qt::CaseInsensitive) == 0)
                return wanted;
        }
    }
    return {};
}

const QString& ArialFamily()
{
    // The list of installed families, read in a few thousand instructions.
    // Not QFontDatabase::hasFamily(): it first passes the name through
    // fontconfig's substitution, which costs near a million and can rename
    // Arial to its stand-in; nor QFontInfo, which reports the face fontconfig
    // matched, Liberation Sans, for Arial. The database is filled for the
    // first screen anyway.
    static const QString family = [] {
        const QString standIn = ArialStandInAmong(QFontDatabase::families());
        return standIn.isEmpty() ? DefaultSansFamily() : standIn;
    }();
    return family;
}
