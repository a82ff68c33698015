#pragma once
// The program's own pictures for its image buttons, by resource id: the
// icon theme's picture that the id's row of ButtonPictures names, drawn on a
// tile in the id's look. Without that, a picture shipped as the Qt resource
// ":/icons/<id>.png" (":/bitmaps/<id>.png" for bitmaps); otherwise the icon
// is drawn here, a plain tile whose colour follows from the id, so that
// every id shows something distinct.
//
// Drawing a themed picture costs the theme's index, the vector drawing
// plugin and the drawing itself: the normal looks at the sizes the screens
// use are drawn once when the program is built (BakedButtonPictures) and
// only inflated at run time.
#include <QPixmap>
#include <QSize>

QPixmap LoadButtonIcon(int id, QSize size);
// A bitmap (the page arrows, 14 x 20) or background picture; null when
// there is none.
QPixmap LoadButtonBitmap(int id);

// The theme's picture of the id drawn now, at the size and pixel ratio;
// null when the table or the theme has none.
QPixmap DrawThemePicture(int id, QSize size, qreal ratio);
