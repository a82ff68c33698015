/*
 * Keeps a level count beside Qt's stack of override cursors: Begin pushes one and End pops one,
 * while without a QApplication only the count moves.
 */
#include "app/controls/WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace {
int g_level = 0;
}

void WaitCursor::Begin()
{
    ++g_level;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WaitCursor::End()
{
    if (g_level == 0)
        return;
    --g_level;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::restoreOverrideCursor();
}

int WaitCursor::Level()
{
    return g_level;
}
