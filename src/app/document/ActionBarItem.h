#pragma once
// One item of a screen's soft-key Actions menu: the command it sends, the
// string-table id of its English caption, and whether it is enabled.

struct ActionBarItem {
    int command = 0;
    int captionId = 0;
    bool enabled = true;
};
