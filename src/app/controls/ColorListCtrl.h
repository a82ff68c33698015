#pragma once
// The editable list with the colour layer of the labels: own text and
// background colours (and blinking), which its cell editor takes over too.
#include "app/controls/ColorControl.h"
#include "app/controls/EditListCtrl.h"

class CColorListCtrl : public CColorControl<CEditListCtrl> {
public:
    explicit CColorListCtrl(QWidget* parent = nullptr) : CColorControl<CEditListCtrl>(ControlKind::ListBox, parent) {}
};
