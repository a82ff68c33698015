#pragma once
// Colour values as the screens store them: 32 bits read by the top byte.
// 0xFF: not set (the control's default colour applies); 0x80: a system colour
// whose index is in the low 24 bits; anything else: the low 24 bits in
// blue-green-red order (0x0000FF is red).
#include <QColor>

#include <cstdint>
#include <optional>

using ColorValue = std::uint32_t;

inline constexpr ColorValue kColorNotSet = 0xFF000000u;

// The system colour indexes the screens use.
enum SystemColorIndex : int {
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNTEXT = 18,
};

constexpr ColorValue SystemColor(int index)
{
    return 0x80000000u | (static_cast<ColorValue>(index) & 0xFFFFFFu);
}

// The blue-green-red value of a colour given as red, green, blue.
constexpr ColorValue ColorRgb(int red, int green, int blue)
{
    return (static_cast<ColorValue>(red) & 0xFFu) | ((static_cast<ColorValue>(green) & 0xFFu) << 8) |
           ((static_cast<ColorValue>(blue) & 0xFFu) << 16);
}

// Which kind of control asks for its colours: edits and list boxes default
// to the window colour, everything else to the button face.
enum class ControlKind { Static, Edit, ListBox, Button, Dialog };

// The platform's colour of a system colour index (from the application palette).
QColor SystemColorOf(int index);
// The colour a value stands for; nothing when it is not set.
std::optional<QColor> ResolveColor(ColorValue value);

// A control's answer to a colour request: no brush leaves the platform's
// default colouring; otherwise the text and background colours to paint with.
struct ColorAnswer {
    bool brush = false;
    QColor text;
    QColor background;
};
ColorAnswer AnswerColorRequest(ColorValue text, ColorValue background, ControlKind kind);
