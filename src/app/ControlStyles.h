#pragma once
// The looks the screens give their titles and labels.
#include "app/ColorValue.h"

class CFontListCtrl;
class CFontStatic;

// White bold Arial 18 on grey: every screen and dialog title.
void StyleTitle(CFontStatic& control);
// Black on white, Arial of the given pixel height, bold or normal.
void StyleLabel(CFontStatic& control, int height, bool bold);
// Given colours, Arial of the given pixel height, bold or normal.
void StyleLabelColors(CFontStatic& control, int height, ColorValue background, ColorValue text, bool bold);
// The same on the editable list, whose cell editor takes the list's look.
void StyleLabelColors(CFontListCtrl& control, int height, ColorValue background, ColorValue text, bool bold);
