#pragma once
// A coloured static text with its own font: titles and labels.
#include "app/controls/ColorStatic.h"
#include "app/controls/FontControl.h"

class CFontStatic : public CFontControl<CColorStatic> {
public:
    explicit CFontStatic(QWidget* parent = nullptr) : CFontControl<CColorStatic>(parent) {}
};
