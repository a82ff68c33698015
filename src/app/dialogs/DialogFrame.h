#pragma once
// The thin border of the program's dialogs, drawn over their edge so no
// control at the edge hides it. A dialog dressed with it is opaque and
// frameless: it stands exactly where the program places it, whatever a
// window manager would add, and nothing of the screen below shows through.
#include <QFrame>

class QDialog;

class DialogFrame : public QFrame {
public:
    static constexpr const char* kObjectName = "dialogFrame";

    // Idempotent: a dialog shown again keeps its one frame.
    static void Dress(QDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DialogFrame(QDialog& dialog);
};
