/*
 * Paints a label whose single plain line is too wide, first in a smaller font where shrinking is
 * on, then cut with an ellipsis. The font is settled first and the text is cut to fit in that
 * font; painting compares both with the label's own to decide whether QLabel can do the work. Taps
 * and tool tip requests use the same shown text to tell whether something was cut.
 */
#include "app/controls/ColorStatic.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

namespace {
constexpr int kSmallestPixels = 7;
}

bool CColorStatic::IsSinglePlainLine() const
{
    const QString shown = text();
    if (wordWrap() || shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r')))
        return false;
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
}

QRect CColorStatic::TextArea() const
{
    // QLabel's indent is negative while unset, so only a positive one counts.
    const int inset = margin() + (indent() > 0 ? indent() : 0);
    return contentsRect().adjusted(inset, margin(), -inset, -margin());
}

QFont CColorStatic::ShownFont() const
{
    QFont shown = font();
    if (!m_shrinkToFit || !IsSinglePlainLine())
        return shown;
    const int width = TextArea().width();
    // Each size is measured before the next smaller one is set: from 10 pixels, the sizes 10, 9
    // and 8 are tried, and 7 is taken unmeasured, so the text may still need the ellipsis.
    for (int pixels = QFontInfo(shown).pixelSize(); pixels > kSmallestPixels; --pixels) {
        if (QFontMetrics(shown).horizontalAdvance(text()) <= width)
            break;
        shown.setPixelSize(pixels - 1);
    }
    return shown;
}

QString CColorStatic::ShownText() const
{
    if (!IsSinglePlainLine())
        return text();
    return QFontMetrics(ShownFont()).elidedText(text(), Qt::ElideRight, TextArea().width());
}

void CColorStatic::paintEvent(QPaintEvent* event)
{
    const QString shown = ShownText();
    const QFont shownFont = ShownFont();
    if (shown == text() && shownFont == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shownFont);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(TextArea(), static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}

// A shortened text is shown whole where the driver taps it, or where the
// pointer rests on it.
void CColorStatic::ShowWholeText(const QPoint& at)
{
    if (ShownText() != text())
        QToolTip::showText(mapToGlobal(at), text(), this);
}

void CColorStatic::mousePressEvent(QMouseEvent* event)
{
    ShowWholeText(event->position().toPoint());
    QLabel::mousePressEvent(event);
}

bool CColorStatic::event(QEvent* event)
{
    // A tool tip set on the label itself takes precedence over the whole text.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        ShowWholeText(static_cast<QHelpEvent*>(event)->pos());
        return true;
    }
    return QLabel::event(event);
}
