/*
 * Swaps commas for points and accepts any text; the swap keeps the length, so the cursor position
 * stays right.
 */
#include "app/controls/DecimalCommaValidator.h"

#include <QLineEdit>

DecimalCommaValidator::DecimalCommaValidator(QObject* parent) : QValidator(parent) {}

QValidator::State DecimalCommaValidator::validate(QString& input, int& /*pos*/) const
{
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    return Acceptable;
}

void DecimalCommaValidator::Install(QLineEdit& field)
{
    field.setValidator(new DecimalCommaValidator(&field));
}
