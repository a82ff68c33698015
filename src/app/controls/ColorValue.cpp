/*
 * Turns stored 32-bit colour values into the colours a control paints with. A request resolves its
 * text and background values separately, system colours going through a table of palette roles,
 * and fills in a default by control kind where just one of the two is set. With neither set the
 * answer has no brush, and its colours stay invalid. The application palette is read afresh on
 * each system colour lookup, so nothing is cached here.
 */
#include "app/controls/ColorValue.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct RoleOf {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The hand-held's system colours mapped onto the roles of Qt's palette.
constexpr RoleOf kSystemRoles[] = {
    {0, QPalette::Active, QPalette::Button},              // scroll bar
    {1, QPalette::Active, QPalette::Window},              // desktop
    {2, QPalette::Active, QPalette::Highlight},           // active caption
    {3, QPalette::Inactive, QPalette::Highlight},         // inactive caption
    {4, QPalette::Active, QPalette::Window},              // menu
    {COLOR_WINDOW, QPalette::Active, QPalette::Base},
    {6, QPalette::Active, QPalette::Shadow},              // window frame
    {7, QPalette::Active, QPalette::WindowText},          // menu text
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    {9, QPalette::Active, QPalette::HighlightedText},     // caption text
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    {16, QPalette::Active, QPalette::Dark},               // button shadow
    {17, QPalette::Disabled, QPalette::Text},             // grey text
    {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
    {20, QPalette::Active, QPalette::Light},              // button highlight
    {21, QPalette::Active, QPalette::Shadow},             // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight},           // 3D light
    {23, QPalette::Active, QPalette::ToolTipText},        // info text
    {24, QPalette::Active, QPalette::ToolTipBase},        // info background
};

}  // namespace

QColor SystemColorOf(int index)
{
    const QPalette palette = QGuiApplication::palette();
    for (const RoleOf& entry : kSystemRoles) {
        if (entry.index == index)
            return palette.color(entry.group, entry.role);
    }
    // An index without a row, such as 12, gets the active window colour, so a lookup always ends
    // in a palette colour.
    return palette.color(QPalette::Active, QPalette::Window);
}

std::optional<QColor> ResolveColor(ColorValue value)
{
    const ColorValue top = value >> 24;
    if (top == 0xFF)
        return std::nullopt;
    // 0x80000005 carries index 5, COLOR_WINDOW, which the table maps to the active Base role.
    if (top == 0x80)
        return SystemColorOf(static_cast<int>(value & 0xFFFFFFu));
    // Red sits in the lowest byte: 0x0080FF gives red 255, green 128, blue 0. A top byte other
    // than 0xFF and 0x80 is ignored.
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

ColorAnswer AnswerColorRequest(ColorValue text, ColorValue background, ControlKind kind)
{
    const std::optional<QColor> textColor = ResolveColor(text);
    const std::optional<QColor> backColor = ResolveColor(background);
    ColorAnswer answer;
    if (!textColor && !backColor)
        return answer;
    answer.brush = true;
    const bool windowLike = kind == ControlKind::Edit || kind == ControlKind::ListBox;
    // A button with just its text colour set gets the button face behind it, an edit the window
    // colour.
    answer.background = backColor ? *backColor : SystemColorOf(windowLike ? COLOR_WINDOW : COLOR_BTNFACE);
    answer.text = textColor ? *textColor
                            : SystemColorOf(kind == ControlKind::Button ? COLOR_BTNTEXT : COLOR_WINDOWTEXT);
    return answer;
}
