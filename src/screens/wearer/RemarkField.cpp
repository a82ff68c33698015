/*
 * Cuts the edit's text back from inside its own textChanged handler.
 */
#include "screens/wearer/RemarkField.h"

#include <QPlainTextEdit>

void LimitRemarkLength(QPlainTextEdit& remark, int maxLength)
{
    QObject::connect(&remark, &QPlainTextEdit::textChanged, &remark, [&remark, maxLength] {
        const QString text = remark.toPlainText();
        if (text.size() <= maxLength)
            return;
        // setPlainText emits textChanged too; unblocked, the cut would run this handler again from
        // within itself.
        const QSignalBlocker quiet(&remark);
        remark.setPlainText(text.left(maxLength));
        remark.moveCursor(QTextCursor::End);
    });
}
