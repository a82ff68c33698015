#pragma once
// A coloured edit field with its own font.
#include "app/ColorEdit.h"
#include "app/FontControl.h"

class CFontEdit : public CFontControl<CColorEdit> {
public:
    explicit CFontEdit(QWidget* parent = nullptr) : CFontControl<CColorEdit>(parent) {}
};
