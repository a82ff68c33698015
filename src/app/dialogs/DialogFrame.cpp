/*
 * Makes a dialog frameless and opaque, then lays one child frame over its whole area and keeps it
 * at the dialog's size through an event filter.
 */
#include "app/dialogs/DialogFrame.h"

#include <QDialog>
#include <QEvent>

namespace {

void MakeFrameless(QDialog& dialog)
{
    if (dialog.windowFlags().testFlag(Qt::FramelessWindowHint))
        return;
    // Changing the flags re-creates the window; its place stays ours.
    const QRect geometry = dialog.geometry();
    // A dialog that was never placed gets only its size back: setGeometry would mark it as moved,
    // and KeepInsideProgramWindow would no longer centre it.
    const bool placed = dialog.testAttribute(Qt::WA_Moved);
    // Qt hides a widget when its window flags change, so a visible dialog that was not frameless
    // must be shown again afterwards.
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (placed)
        dialog.setGeometry(geometry);
    else
        dialog.resize(geometry.size());
}

}  // namespace

DialogFrame::DialogFrame(QDialog& dialog) : QFrame(&dialog)
{
    setObjectName(QLatin1String(kObjectName));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // The frame covers every control, so without this it would take their clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    dialog.installEventFilter(this);
}

void DialogFrame::Dress(QDialog& dialog)
{
    MakeFrameless(dialog);
    dialog.setAttribute(Qt::WA_TranslucentBackground, false);
    dialog.setAttribute(Qt::WA_NoSystemBackground, false);
    dialog.setAutoFillBackground(true);
    QFrame* frame = dialog.findChild<QFrame*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    if (!frame)
        frame = new DialogFrame(dialog);
    frame->setGeometry(dialog.rect());
    // Controls added since the last dressing would otherwise lie above the border.
    frame->raise();
    frame->show();
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}
