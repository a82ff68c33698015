#pragma once
// The count fields of the wearer forms take digits only.
class QLineEdit;

void AcceptDigitsOnly(QLineEdit& field);

// The quantity and changes fields: three digits each.
void SetUpCountFields(QLineEdit& quantity, QLineEdit& changes);
