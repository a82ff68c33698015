/*
 * Gives a form's labels and fields their pixel sizes by searching all its child widgets, so it
 * must run after the controls are created; a control added later keeps its own font.
 */
#include "screens/wearer/FormFonts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int kLabelPixels = 10;
constexpr int kFieldPixels = 11;

void SetPixels(QWidget& control, int pixels)
{
    // Starting from the control's own font keeps its family and weight.
    QFont font = control.font();
    font.setPixelSize(pixels);
    control.setFont(font);
}

}  // namespace

void UseFormFonts(QWidget& form)
{
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->objectName() != QStringLiteral("c1007") && label->objectName() != QStringLiteral("c1248"))
            SetPixels(*label, kLabelPixels);
    }
    for (QLineEdit* edit : form.findChildren<QLineEdit*>())
        SetPixels(*edit, kFieldPixels);
    for (QComboBox* list : form.findChildren<QComboBox*>())
        SetPixels(*list, kFieldPixels);
    for (QPlainTextEdit* edit : form.findChildren<QPlainTextEdit*>())
        SetPixels(*edit, kFieldPixels);
}
