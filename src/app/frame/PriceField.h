#pragma once
// The price field of the product and service screens, checked as it is
// typed: the repaired text goes back into the field and becomes the text a
// fifth integer digit returns to, and the driver is told what was repaired
// ("msgInvPrice", "msgDec" with the decimals, "msgPriceTooBig" with the
// largest amount).
#include <string>
#include <string_view>

class CScreenView;
class QLineEdit;

// `previous` is the field's last accepted text; `tooBigGap` stands between
// the too-big message and the largest amount.
void CheckTypedPrice(CScreenView& screen, QLineEdit& field, std::string& previous, int decimals,
                     std::string_view tooBigGap = {});

// After the message that refused a key: the field has the focus with its
// whole text selected, so the driver sees what was kept (the keys typed
// while the message showed went to the message, not the field) and the next
// key types the value anew instead of adding to a shorter one.
void FocusForRetyping(QLineEdit& field);
