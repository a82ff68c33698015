#pragma once
// A push button with its own colours and optional blinking.
#include "app/controls/ColorControl.h"

#include <QPushButton>

class CColorButton : public CColorControl<QPushButton> {
public:
    explicit CColorButton(QWidget* parent = nullptr) : CColorControl<QPushButton>(ControlKind::Button, parent) {}
};
