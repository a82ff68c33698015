#include "app/frame/InputGuard.h"

#include "platform/Clock.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace {

bool TakesText(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(&widget))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget))
        return !edit->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
        return combo->isEditable();
    return false;
}

bool TakesLines(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QTextEdit*>(&widget))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget))
        return !edit->isReadOnly();
    return false;
}

// Whether the key types text into the widget: characters (no Escape, Tab,
// Backspace, nor a key with Ctrl held) into a field, and Enter's new line
// into a text of several lines.
bool TypesInto(const QKeyEvent& key, const QWidget& receiver)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return TakesLines(receiver);
    const QString text = key.text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }) &&
           TakesText(receiver);
}

}  // namespace

void InputGuard::NoteOpened()
{
    openedAt_ = Clock::TickMs();
    ++openings_;
}

bool InputGuard::IsFresh() const
{
    if (!openedAt_)
        return false;
    // A clock set back (a test's) is not within the interval.
    const std::int64_t since = Clock::TickMs() - *openedAt_;
    return since >= 0 && since <= intervalMs_;
}

bool InputGuard::IsTap(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

bool InputGuard::HoldsTap(QEvent::Type type, bool buttonsDown)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:  // the press of a double tap's second tap
    case QEvent::TouchBegin:
        tapHeld_ = IsFresh();
        return tapHeld_;
    case QEvent::MouseMove:
        return tapHeld_ && buttonsDown;
    default:  // release, touch update, end or cancel
        return tapHeld_;
    }
}

bool InputGuard::HoldsKey(const QKeyEvent& key, const QWidget& receiver)
{
    if (key.isAutoRepeat()) {
        // A key held down acts only while nothing new showed since it went
        // down.
        if (key.key() != downKey_ || downKeyOpenings_ != openings_)
            return true;
    } else {
        downKey_ = key.key();
        downKeyOpenings_ = openings_;
    }
    return IsFresh() && !TypesInto(key, receiver);
}
