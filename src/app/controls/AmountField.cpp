/*
 * Gives a line edit both typing aids with one call.
 */
#include "app/controls/AmountField.h"

#include "app/controls/DecimalCommaValidator.h"
#include "app/controls/TypeOver.h"

void SetUpAmountField(QLineEdit& field)
{
    TypeOver::Attach(field);
    DecimalCommaValidator::Install(field);
}
