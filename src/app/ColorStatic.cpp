/*
 * Paints a label, shortening its text only if it is one plain line too wide for the text area.
 * Painting and ShownText share one decision, so what is reported is what is drawn; text() itself
 * stays whole.
 */
#include "app/ColorStatic.h"

#include <QPainter>
#include <QTextDocument>

bool CColorStatic::IsSinglePlainLine() const
{
    const QString shown = text();
    if (wordWrap() || shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('\r')))
        return false;
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
}

QRect CColorStatic::TextArea() const
{
    // A negative indent is QLabel's automatic setting and counts as 0 here. Margin 2 and indent 4
    // take 6 pixels off each side, but 2 off top and bottom.
    const int inset = margin() + (indent() > 0 ? indent() : 0);
    return contentsRect().adjusted(inset, margin(), -inset, -margin());
}

QString CColorStatic::ShownText() const
{
    if (!IsSinglePlainLine())
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width());
}

void CColorStatic::paintEvent(QPaintEvent* event)
{
    const QString shown = ShownText();
    // Unshortened text, rich and multi-line included, is left to QLabel's own painting.
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(TextArea(), static_cast<int>(alignment()) | Qt::TextSingleLine, shown);
}
