#pragma once
// The editable list with the colour and font layers of the labels, so the
// label styling applies to it as to any label; the cell editor opens in the
// list's font and colours.
#include "app/controls/ColorListCtrl.h"
#include "app/controls/FontControl.h"

class CFontListCtrl : public CFontControl<CColorListCtrl> {
public:
    explicit CFontListCtrl(QWidget* parent = nullptr) : CFontControl<CColorListCtrl>(parent) {}
};
