#pragma once
// The small type of the wearer forms: their labels and fields stand in
// dialog-unit boxes of the hand-held's 240 x 320 screen.
class QWidget;

// Gives every label, edit and list of the form (the title excepted) the
// form's type.
void UseFormFonts(QWidget& form);
