// Dialog units as the forms' own sizes show them: a form of 136 units fills
// the 240-pixel screen, and a wider form is squeezed to it, so that none of
// its controls lies beyond the screen's edge.
#include "app/dialogs/DialogGeometry.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(DialogGeometryTest, FormsFillTheScreenWidthAndNoMore)
{
    struct Case {
        int formWidth;
        int formPixels;
    };
    for (const Case c : {Case{136, 240}, Case{137, 240}, Case{160, 240}, Case{127, 224}}) {
        SCOPED_TRACE(c.formWidth);
        QWidget form;
        ResizeToTemplate(form, c.formWidth, 151);
        EXPECT_EQ(form.width(), c.formPixels);
        // A control across the whole template, placed after the form's size,
        // ends at the form's right edge.
        auto* control = AddTemplateControl<QLabel>(&form, 1000, 0, 12, c.formWidth, 8);
        EXPECT_EQ(control->geometry().right(), form.width() - 1);
        EXPECT_EQ(control->objectName(), QStringLiteral("c1000"));
    }
}

TEST(DialogGeometryTest, UnitsConvertAtTheScreensRate)
{
    EXPECT_EQ(DialogUnitsToPixels(0, 0, 136, 8), QRect(0, 0, 240, 13));
    EXPECT_EQ(DialogUnitsToPixels(68, 16, 34, 14), QRect(120, 26, 60, 23));
}

TEST(DialogGeometryTest, ADialogWiderThanTheScreenIsPlacedInsideIt)
{
    QWidget dialog;
    CentreOnScreen(dialog, DialogUnitsToPixels(0, 0, 137, 138).size());
    EXPECT_GE(dialog.x(), 0);
    EXPECT_LE(dialog.geometry().right(), kScreenWidth - 1);
}

}  // namespace
