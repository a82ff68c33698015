/*
 * Show and Hide both go through SetShown, which hands each request to the platform's input method
 * but emits Changed only when the kept state flips.
 */
#include "app/controls/InputPanel.h"

#include <QGuiApplication>
#include <QInputMethod>

InputPanel& InputPanel::Instance()
{
    static InputPanel panel;
    return panel;
}

void InputPanel::Show()
{
    SetShown(true);
}

void InputPanel::Hide()
{
    SetShown(false);
}

QRect InputPanel::VisibleDesktop(QSize screen) const
{
    if (!m_shown)
        return QRect(QPoint(0, 0), screen);
    // A 240 x 320 screen keeps its upper 240 x 240.
    return QRect(0, 0, screen.width(), screen.height() - kPanelHeight);
}

void InputPanel::SetShown(bool shown)
{
    if (QGuiApplication::instance()) {
        if (QInputMethod* method = QGuiApplication::inputMethod())
            method->setVisible(shown);
    }
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit Changed(shown);
}
