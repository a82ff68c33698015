#pragma once
// The program's own pictures for its image buttons, by resource id. A
// picture shipped as the Qt resource ":/icons/<id>.png" (":/bitmaps/<id>.png"
// for backgrounds) is used when present; otherwise the icon is drawn here, a
// plain tile whose colour follows from the id, so that every id shows
// something distinct.
#include <QPixmap>
#include <QSize>

QPixmap LoadButtonIcon(int id, QSize size);
// A background picture; null when there is none.
QPixmap LoadButtonBitmap(int id);
