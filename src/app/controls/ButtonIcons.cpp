#include "app/controls/ButtonIcons.h"

#include "app/controls/BakedButtonPictures.h"
#include "app/controls/ButtonPictures.h"

#include <QColor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

#include <zlib.h>

namespace {

// Below this size a picture is an arrow without a tile of its own.
constexpr int kSmallestTile = 24;
constexpr qreal kGlyphShare = 0.7;
constexpr qreal kTileInset = 2;

QPixmap DrawnIcon(int id, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tile = QColor::fromHsv((id * 37) % 360, 170, 190);
    painter.setPen(tile.darker(150));
    painter.setBrush(tile);
    const QRectF outer = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    painter.drawRoundedRect(outer, 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile.lighter(160));
    const qreal inset = size.width() / 4.0;
    painter.drawEllipse(outer.adjusted(inset, inset, -inset, -inset));
    return pixmap;
}

QIcon ThemeIcon(const char* name)
{
    // The theme is the program's own: its pictures must not depend on the
    // desktop the program happens to run on.
    static const bool themeSet = [] {
        // Without a desktop (offscreen, a bare session) Qt may know no
        // folder of icon themes: the system's folders are added.
        QStringList paths = QIcon::themeSearchPaths();
        const QString data = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
        for (const QString& dir : data.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            const QString icons = dir + QStringLiteral("/icons");
            if (!paths.contains(icons))
                paths << icons;
        }
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QString::fromLatin1(kButtonIconTheme));
        return true;
    }();
    (void)themeSet;
    return QIcon::fromTheme(QString::fromLatin1(name));
}

void DrawTile(QPainter& painter, const QRectF& box, IconLook look)
{
    QColor face(0xF4, 0xF4, 0xF4);
    QColor edge(0x9A, 0x9A, 0x9A);
    if (look == IconLook::Selected) {
        face = QColor(0xCD, 0xE6, 0xFF);
        edge = QColor(0x3D, 0x8E, 0xE0);
    } else if (look == IconLook::Disabled) {
        edge = QColor(0xD0, 0xD0, 0xD0);
    }
    painter.setPen(edge);
    painter.setBrush(face);
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// A red mark in the top right corner: the stop still owes this work.
void DrawAlertMark(QPainter& painter, const QRectF& box)
{
    const qreal radius = box.width() / 7.0;
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(QColor(0xDA, 0x44, 0x53));
    painter.drawEllipse(QPointF(box.right() - radius - 1, box.top() + radius + 1), radius, radius);
}

QPixmap ThemePicture(const ButtonPicture& picture, QSize size, qreal ratio)
{
    const QIcon icon = ThemeIcon(picture.themeIcon);
    if (icon.isNull())
        return {};
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool tiled = std::min(size.width(), size.height()) >= kSmallestTile;
    // The row's buttons are two pixels narrower than their 38-pixel icons:
    // the tile keeps inside them.
    const QRectF box(QPointF(0, 0), tiled ? QSizeF(size) - QSizeF(kTileInset, kTileInset) : QSizeF(size));
    int side = static_cast<int>(std::min(box.width(), box.height()));
    if (tiled) {
        DrawTile(painter, box, picture.look);
        side = static_cast<int>(side * kGlyphShare);
    }
    const QRect glyph(QPoint(static_cast<int>(box.width() - side) / 2, static_cast<int>(box.height() - side) / 2),
                      QSize(side, side));
    icon.paint(&painter, glyph, Qt::AlignCenter, picture.look == IconLook::Disabled ? QIcon::Disabled : QIcon::Normal);
    if (picture.look == IconLook::Alert)
        DrawAlertMark(painter, box);
    return pixmap;
}

qreal ScreenRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// The picture as the build drew it, or as drawn now.
QPixmap ThemePictureAt(int id, QSize size)
{
    const qreal ratio = ScreenRatio();
    const double percent = ratio * 100;
    if (percent == static_cast<int>(percent)) {
        const BakedPicture baked = FindBakedPicture(id, size.width(), size.height(), static_cast<int>(percent));
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        auto bytes = static_cast<uLongf>(image.sizeInBytes());
        if (baked.pixels != nullptr && image.bytesPerLine() == image.width() * 4 &&
            uncompress(image.bits(), &bytes, baked.pixels, static_cast<uLong>(baked.size)) == Z_OK &&
            bytes == static_cast<uLongf>(image.sizeInBytes())) {
            image.setDevicePixelRatio(ratio);
            return QPixmap::fromImage(std::move(image));
        }
    }
    return DrawThemePicture(id, size, ratio);
}

}  // namespace

QPixmap DrawThemePicture(int id, QSize size, qreal ratio)
{
    const auto picture = FindButtonPicture(id);
    return picture ? ThemePicture(*picture, size, ratio) : QPixmap();
}

QPixmap LoadButtonIcon(int id, QSize size)
{
    if (const QPixmap themed = ThemePictureAt(id, size); !themed.isNull())
        return themed;
    const QPixmap shipped(QStringLiteral(":/icons/%1.png").arg(id));
    if (!shipped.isNull())
        return shipped.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return DrawnIcon(id, size);
}

QPixmap LoadButtonBitmap(int id)
{
    // The page arrows are 14 x 20, as the screens lay them out.
    if (const QPixmap themed = ThemePictureAt(id, QSize(14, 20)); !themed.isNull())
        return themed;
    return QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(id));
}
