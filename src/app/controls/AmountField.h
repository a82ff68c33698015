#pragma once
// A field for a decimal amount the driver types (a mileage, the cash
// collected, an adjustment, a voucher): the value it shows is typed over
// (TypeOver), and a decimal comma is the point (DecimalCommaValidator).
class QLineEdit;

void SetUpAmountField(QLineEdit& field);
