#pragma once
// Calls back with every dialog of the program as it closes, answered and
// still laid out as the driver saw it: the test scripts answer dialogs in
// the dialog seam, which shows each one and closes it at once.
#include <QApplication>
#include <QDialog>
#include <QEvent>

#include <functional>
#include <utility>

class DialogCloseWatch : public QObject {
public:
    explicit DialogCloseWatch(std::function<void(QDialog&)> closing) : closing_(std::move(closing))
    {
        qApp->installEventFilter(this);
    }
    ~DialogCloseWatch() override { qApp->removeEventFilter(this); }
    DialogCloseWatch(const DialogCloseWatch&) = delete;
    DialogCloseWatch& operator=(const DialogCloseWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
                closing_(*dialog);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QDialog&)> closing_;
};
