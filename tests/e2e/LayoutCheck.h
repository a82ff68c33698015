#pragma once
// What a driver cannot read on a shown window: a text wider or taller than
// the part of its control that shows inside the window, unless it is
// shortened with an ellipsis; a number, date or amount shortened at all; a
// button lying over another. Each finding names the place (screen or
// dialog), the control (its template id) and the text.
#include <string>
#include <vector>

class QWidget;

namespace layout_check {

// Every visible control of `window` and of its children.
std::vector<std::string> CutTexts(QWidget& window, const std::string& where);

}  // namespace layout_check
