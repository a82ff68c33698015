#pragma once
// The fixed soft-key actions of every screen index, and the English texts of
// their captions as the program's string table holds them.
#include "app/document/ActionBarItem.h"
#include "app/document/ScreenIds.h"

#include <array>
#include <string>
#include <vector>

using ActionCounts = std::array<int, screen::kCount>;
using ActionItems = std::array<std::vector<ActionBarItem>, screen::kCount>;

// Fills the count and the items of every screen, each item enabled. The
// count of screen 2 is one less than its items: its last item (End Route)
// only keeps the enabled flag of the screen's End Route button.
void BuildActionBarTables(ActionCounts& counts, ActionItems& items);

// The English text of a caption id; "" for an id that is not in the table.
std::string ActionCaptionText(int captionId);
