#include "app/controls/TypeOver.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Keys that change the text: a character, deleting, and the clipboard and
// undo keys. Enter, Escape and the arrows do not; a screen may answer them
// by putting another value into the field, which is the program's.
bool EditsText(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return true;
    if (key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo) ||
        key.matches(QKeySequence::Redo))
        return true;
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint();
}

}  // namespace

TypeOver::TypeOver(QLineEdit& field) : QObject(&field), field_(field)
{
    field.installEventFilter(this);
    connect(&field, &QLineEdit::textEdited, this, [this](const QString& text) { driverText_ = text; });
    connect(&field, &QLineEdit::textChanged, this, [this] { OnTextChanged(); });
}

void TypeOver::Attach(QLineEdit& field)
{
    if (!Of(field))
        new TypeOver(field);
}

TypeOver* TypeOver::Of(const QLineEdit& field)
{
    return field.findChild<TypeOver*>(QString(), Qt::FindDirectChildrenOnly);
}

void TypeOver::MarkProgramValue(QLineEdit& field)
{
    TypeOver* helper = Of(field);
    if (!helper)
        return;
    helper->driverText_.reset();
    helper->editKey_ = false;
    if (field.hasFocus())
        field.selectAll();
}

bool TypeOver::ShowsProgramValue() const
{
    return !driverText_ || *driverText_ != field_.text();
}

void TypeOver::OnTextChanged()
{
    // A value the program puts into the field the driver is in is typed
    // over like the one it opened with.
    if (!editKey_ && field_.hasFocus() && ShowsProgramValue())
        field_.selectAll();
}

bool TypeOver::TakeTap(const QEvent& event)
{
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse.button() != Qt::LeftButton)
            return false;
        tapTaken_ = ShowsProgramValue();
        break;
    case QEvent::MouseMove:
        break;
    case QEvent::MouseButtonRelease:
        if (mouse.button() != Qt::LeftButton)
            return false;
        if (tapTaken_) {
            tapTaken_ = false;
            field_.selectAll();
            return true;
        }
        return false;
    default:
        return false;
    }
    if (tapTaken_)
        field_.selectAll();
    return tapTaken_;
}

bool TypeOver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &field_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        editKey_ = EditsText(*static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::KeyRelease:
        // The key and the repairs the screen made while it checked it are
        // the driver's text. A key whose check showed a message lost the
        // focus on the way and is not counted.
        if (editKey_)
            driverText_ = field_.text();
        editKey_ = false;
        return false;
    case QEvent::FocusOut:
        editKey_ = false;
        tapTaken_ = false;
        return false;
    case QEvent::FocusIn:
        editKey_ = false;
        if (ShowsProgramValue())
            field_.selectAll();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        editKey_ = false;
        // The tap lands on a value of the program's: Qt's own handling
        // would put the caret under the finger (or start dragging the
        // selection); the whole text stays selected instead.
        return TakeTap(*event);
    default:
        return false;
    }
}
