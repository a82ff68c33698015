#pragma once
// A coloured edit field with its own font.
#include "app/controls/ColorEdit.h"
#include "app/controls/FontControl.h"

class CFontEdit : public CFontControl<CColorEdit> {
public:
    explicit CFontEdit(QWidget* parent = nullptr) : CFontControl<CColorEdit>(parent) {}
};
