#pragma once
// The looks the screens give their titles and labels.
#include "app/controls/ColorValue.h"

#include <QFont>
#include <QString>
#include <QStringList>

class CFontListCtrl;
class CFontStatic;

// The hand-held's system font, 8 points (an em of 11 pixels), in the Arial
// stand-in: the font of every control that has none of its own. Needs the
// application object.
void UseSystemFont();
// Arial whose line (its cell, accents to descenders) is the given pixel
// height, bold or normal, as the looks below give their heights: the one
// font of labels, fields and lists that the screens size themselves.
QFont ArialPixels(int height, bool bold = false);

// Sizes `font` so that its line (its cell, from the top of the accents to
// the bottom of the descenders) is as high as `cellPixels` allows: the
// height the looks and the font controls are given.
void SetCellHeight(QFont& font, int cellPixels);

// White bold Arial 18 on grey: every screen and dialog title.
void StyleTitle(CFontStatic& control);
// Black on white, Arial of the given cell height, bold or normal.
void StyleLabel(CFontStatic& control, int height, bool bold);
// Given colours, Arial of the given cell height, bold or normal.
void StyleLabelColors(CFontStatic& control, int height, ColorValue background, ColorValue text, bool bold);
// The same on the editable list, whose cell editor takes the list's look.
void StyleLabelColors(CFontListCtrl& control, int height, ColorValue background, ColorValue text, bool bold);

// The installed family that stands for Arial, decided once per process:
// Arial, else Liberation Sans, which has its metrics, else the default sans
// serif. Asking for a family that exists spares the font matching a fallback
// search on every start. Needs the application object.
const QString& ArialFamily();
// Of the installed families, as QFontDatabase::families() lists them, the one
// that stands for Arial; empty when neither Arial nor Liberation Sans is there.
QString ArialStandInAmong(const QStringList& installedFamilies);
