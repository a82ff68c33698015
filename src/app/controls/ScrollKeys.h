#pragma once
// The keys that scroll a screen's rows shown beside a scroll bar: Up and
// Down one row, Page Up and Page Down three, Home to the first, End to the
// last position.
#include <optional>

// The position after `key` from `position`, not yet kept within 0..`last`
// (the screen clamps it as it scrolls); none for a key that does not scroll.
std::optional<int> PositionAfterScrollKey(int key, int position, int last);
