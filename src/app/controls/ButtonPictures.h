#pragma once
// Which picture each image button shows, in one table beside the action-bar
// tables: every icon id that the screens load names an icon of the
// freedesktop theme the program draws from, and the look it takes there.
// A button without a caption of its own gets its words as tool tip and
// accessible name from the second table, by control id.
#include <optional>
#include <string>
#include <vector>

// The icon theme, as Debian installs it under /usr/share/icons.
inline constexpr const char* kButtonIconTheme = "breeze";

enum class IconLook {
    Normal,
    Selected,  // highlighted: the button the screen has chosen
    Disabled,  // greyed
    Alert,     // with a red mark: work the stop still owes
};

struct ButtonPicture {
    const char* themeIcon;
    IconLook look;
};

// The picture of an icon or bitmap id; none for an id the table lacks.
std::optional<ButtonPicture> FindButtonPicture(int iconId);
// The ids of the table's normal looks, in table order.
std::vector<int> NormalPictureIds();

// The words of a button that shows none, by its control id; "" when the
// table has none.
std::string ButtonCaption(int controlId);
