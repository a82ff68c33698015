#pragma once
// The count fields of the wearer forms take digits only.
class QLineEdit;

void AcceptDigitsOnly(QLineEdit& field);
