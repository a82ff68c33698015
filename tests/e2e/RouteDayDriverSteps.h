#pragma once
// The small steps every part of the route day's driver takes: letting a
// screen switched away go, finding a control of the shown screen by its
// template id, typing and choosing as the driver does, and looking for a
// transaction file wherever the program keeps it now.
#include <initializer_list>
#include <string>

#include <QPoint>
#include <QWidget>

class CWearerView;

namespace driver_steps {

// A screen switched away is deleted before the next look at the shown one.
void FlushDeletes();

// The control "c<id>" of `view`, null when there is none.
template <class Control = QWidget>
Control* ControlOf(QWidget* view, int id)
{
    return view ? view->findChild<Control*>(QStringLiteral("c%1").arg(id)) : nullptr;
}

// Typed key by key, as the driver does: each keystroke is checked. A line
// edit is cleared first.
void TypeInto(QWidget* field, const std::string& text);
// A tap at `at` (in `widget`'s coordinates) and keys, as the driver gives
// them on the touch screen and its keyboard: through the window system,
// with Qt's focus, grab and double-click handling, each after a pause that
// the program's guards against a quick repeat see.
void Tap(QWidget& widget, QPoint at);
// A tap on a field where the caret would go before its text (its left
// edge), then `text` typed key by key.
void TapThenType(QWidget& field, const std::string& text);
// The keys of `text`, then one key, to the focused widget of the window
// that holds `inWindow`.
void TypeKeys(QWidget& inWindow, const std::string& text);
void PressKey(QWidget& inWindow, Qt::Key key);
// Chooses the entry of a drop-down list by its text; false when it is not
// offered.
bool ChooseEntry(QWidget* list, const std::string& text);
// Clicks the button (nothing when it is none) and lets the screen it left go.
void Press(QWidget* button);
// The moment the driver takes to look at what the program shows before the
// next key: the program takes a key only once the key interval after a new
// screen, dialog or cell editor has passed.
void LookAtIt();

// Every copy of the transaction file `name` (in Work, Export or Done), one
// after the other.
std::string AllCopies(const std::string& name);
// Whether one copy of the transaction file `name` (in Work, Export or Done)
// holds every one of the parts.
bool AnyCopyHolds(const std::string& name, std::initializer_list<std::string> parts);

// The row of the wearer list that reads `text`, -1 when none does.
int WearerRowOf(const CWearerView& view, const std::string& text);

}  // namespace driver_steps
