/*
 * Hands each change of one line edit's text to a ScanSpeed, as the new length and the clock's
 * tick, and asks it for the verdict on the length the text has now. The event filter carries out
 * the paste key itself, so that the change this causes can be told from typed keys.
 */
#include "app/controls/ScanEntryTiming.h"

#include "platform/Clock.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

CScanEntryTiming::CScanEntryTiming(QLineEdit& field) : QObject(&field), field_(field)
{
    field.setContextMenuPolicy(Qt::NoContextMenu);
    field.installEventFilter(this);
    connect(&field, &QLineEdit::textChanged, this, [this] { OnChange(); });
}

std::string CScanEntryTiming::Flag() const
{
    return speed_.Flag(static_cast<std::size_t>(field_.text().size()));
}

void CScanEntryTiming::OnChange()
{
    speed_.OnChange(static_cast<std::size_t>(field_.text().size()), Clock::TickMs(), pasting_);
}

bool CScanEntryTiming::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &field_)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        // paste() emits textChanged before it returns, so OnChange runs inside this pair of
        // assignments and sees the flag set.
        pasting_ = true;
        field_.paste();
        pasting_ = false;
        return true;
    }
    // The selection paste of the middle button would bypass the paste key.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton)
        return true;
    return QObject::eventFilter(watched, event);
}
