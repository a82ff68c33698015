#pragma once
// A static text with its own colours and optional blinking. A single line
// that does not fit is shortened at its end with an ellipsis, so a title
// keeps its start (the route and stop it names) whatever its alignment; a
// tap on it shows the whole text. A button's caption may instead shrink its
// font until it fits.
#include "app/controls/ColorControl.h"

#include <QLabel>

class CColorStatic : public CColorControl<QLabel> {
public:
    explicit CColorStatic(QWidget* parent = nullptr) : CColorControl<QLabel>(ControlKind::Static, parent) {}

    // A single line that does not fit is painted in a smaller font, down to
    // 7 pixels, before it is shortened.
    void SetShrinkToFit(bool on) { m_shrinkToFit = on; }
    // The text as painted: the whole text, or its start and an ellipsis;
    // and the font it is painted in.
    QString ShownText() const;
    QFont ShownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool IsSinglePlainLine() const;
    void ShowWholeText(const QPoint& at);
    QRect TextArea() const;

    bool m_shrinkToFit = false;
};
