#pragma once
// A static text with its own colours and optional blinking. A single line
// that does not fit is shortened at its end with an ellipsis, so a title
// keeps its start (the route and stop it names) whatever its alignment.
#include "app/ColorControl.h"

#include <QLabel>

class CColorStatic : public CColorControl<QLabel> {
public:
    explicit CColorStatic(QWidget* parent = nullptr) : CColorControl<QLabel>(ControlKind::Static, parent) {}

    // The text as painted: the whole text, or its start and an ellipsis.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsSinglePlainLine() const;
    QRect TextArea() const;
};
