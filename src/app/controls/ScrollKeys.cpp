/*
 * Turns a key into a target position by plain arithmetic, without looking at the ends: Page Up at
 * position 1 gives -2.
 */
#include "app/controls/ScrollKeys.h"

#include <Qt>

std::optional<int> PositionAfterScrollKey(int key, int position, int last)
{
    switch (key) {
    case Qt::Key_PageUp:
        return position - 3;
    case Qt::Key_PageDown:
        return position + 3;
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return last;
    case Qt::Key_Up:
        return position - 1;
    case Qt::Key_Down:
        return position + 1;
    default:
        return std::nullopt;
    }
}
