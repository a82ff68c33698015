#pragma once
// The start benchmark's children tell it of their first paint: one byte on
// the file descriptor that TMATE_BENCH_PAINT_FD names, then they end at
// once, leaving nothing for the benchmark to wait for.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdlib>
#include <unistd.h>

class FirstPaint : public QObject {
public:
    FirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const char* fd = std::getenv("TMATE_BENCH_PAINT_FD");
            const char painted = 1;
            const bool told = fd && ::write(std::atoi(fd), &painted, 1) == 1;
            ::_exit(told ? 0 : 1);
        }
        return false;
    }
};
