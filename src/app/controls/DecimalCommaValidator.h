#pragma once
// A field for a decimal amount (a mileage, collected cash, an adjustment,
// a voucher) takes the comma a driver types as the decimal point, as the
// price fields do: "12,50" is 12.50. The field never holds the comma, so
// its own checks and everything that reads it see the point, and a comma
// is never refused as a wrong character nor dropped from the number.
#include <QValidator>

class QLineEdit;

class DecimalCommaValidator : public QValidator {
public:
    explicit DecimalCommaValidator(QObject* parent = nullptr);

    // Every comma of the text becomes a point; nothing is refused here.
    State validate(QString& input, int& pos) const override;

    // Gives the field the validator.
    static void Install(QLineEdit& field);
};
