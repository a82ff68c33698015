#pragma once
// Keeps a dialog readable on the program's window: inside it, with each
// text above the buttons below it. A text that needs more lines than its
// place holds moves what lies below it down and lets the dialog grow
// downward, as far as the window reaches; beyond that the text scrolls.
#include <QRect>

#include <vector>

class QDialog;
class QLabel;
class QWidget;

// The window a dialog with this owner belongs to: the owner's window, else
// the shown main frame; nullptr when there is neither.
QWidget* ProgramWindow(const QWidget* owner);
// The part of the desktop a dialog may cover (global coordinates): the
// program window, else the 240 x 320 layout at the dialog's screen origin.
QRect ProgramArea(const QWidget& dialog);
// A dialog made without owner is given the shown main frame as owner, so
// that it stays with the program's window.
void AdoptByProgramWindow(QWidget& dialog);
// Moves a top-level dialog into the program area, and shrinks it to that
// area where it is larger.
void KeepInsideProgramWindow(QWidget& dialog);

// Puts a text back at its layout place, also when it scrolls since an
// earlier, longer text.
void PlaceText(QLabel& text, const QRect& place);
// Puts a control at its layout place, ending at the dialog's side where
// the place reaches beyond it, so that a shortened text's ellipsis shows.
void PlaceWithinDialog(QWidget& control, const QRect& place);
// Shows or hides a text together with the scroll area an earlier, longer
// text may have put it in.
void ShowText(QLabel& text, bool shown);

// `texts` from top to bottom (each word-wraps), `buttons` below the last
// of them; all at their layout places, the dialog placed on the screen.
// Each text ends above the next text or button below it and grows to the
// height its text needs.
void FitTextsAboveButtons(QDialog& dialog, const std::vector<QLabel*>& texts,
                          const std::vector<QWidget*>& buttons);
