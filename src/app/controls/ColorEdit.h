#pragma once
// An edit field with its own colours and optional blinking.
#include "app/controls/ColorControl.h"

#include <QLineEdit>

class CColorEdit : public CColorControl<QLineEdit> {
public:
    explicit CColorEdit(QWidget* parent = nullptr) : CColorControl<QLineEdit>(ControlKind::Edit, parent) {}
};
