#pragma once
// A static text with its own colours and optional blinking.
#include "app/ColorControl.h"

#include <QLabel>

class CColorStatic : public CColorControl<QLabel> {
public:
    explicit CColorStatic(QWidget* parent = nullptr) : CColorControl<QLabel>(ControlKind::Static, parent) {}
};
