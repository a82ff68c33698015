/*
 * Looks up button pictures in the Qt resources by id and scales icons to the size asked for,
 * painting a substitute when an icon is absent.
 */
#include "app/ButtonIcons.h"

#include <QColor>
#include <QPainter>
#include <QString>

namespace {

QPixmap DrawnIcon(int id, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue steps by 37 degrees per id and wraps at 360: id 10 gives 370, so hue 10. As 37 and
    // 360 share no factor, 360 consecutive ids get different hues.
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

}  // namespace

QPixmap LoadButtonIcon(int id, QSize size)
{
    const QPixmap shipped(QStringLiteral(":/icons/%1.png").arg(id));
    if (!shipped.isNull())
        return shipped.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return DrawnIcon(id, size);
}

QPixmap LoadButtonBitmap(int id)
{
    return QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(id));
}
