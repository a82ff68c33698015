/*
 * Limits line edits to the digits 0 to 9; the pattern also accepts no digits at all, so a blank
 * field stays possible and its reader must handle it.
 */
#include "screens/wearer/DigitsOnly.h"

#include "app/controls/TypeOver.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

void AcceptDigitsOnly(QLineEdit& field)
{
    field.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &field));
}

void SetUpCountFields(QLineEdit& quantity, QLineEdit& changes)
{
    for (QLineEdit* field : {&quantity, &changes}) {
        field->setMaxLength(3);
        AcceptDigitsOnly(*field);
        TypeOver::Attach(*field);
    }
}
