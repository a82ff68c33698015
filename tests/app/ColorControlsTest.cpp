/*
 * Checks how colours, blinking and fonts reach the static, edit and button controls. A colour
 * value is first resolved to a real colour or to none, then completed with defaults for the kind
 * of control, and the result ends up in the control's palette. Blink settings and fonts given
 * before show() are kept and take effect once the window exists; on a shown control they apply at
 * once. Font sizes are judged by the measured line height, so the checks don't depend on one
 * particular font. The last tests cover texts too wide for their label.
 */
#include "app/controls/ColorButton.h"
#include "app/controls/ColorEdit.h"
#include "app/controls/ColorStatic.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontEdit.h"
#include "app/controls/FontStatic.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

namespace {

// QColor takes red, green, blue, while the colour values handed to the controls are written
// blue-green-red: 0x0000FF there is this red.
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

// A look's height is the font's cell, its whole line: the line fits it,
// and the next larger font's would not.
::testing::AssertionResult FillsCell(const QFont& font, int cell)
{
    // The font must be sized in pixels. For one sized in points pixelSize() is -1, and the
    // comparison with the next size would mean nothing.
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    const int line = QFontMetrics(font).height();
    const int largerLine = QFontMetrics(larger).height();
    // Both halves are needed, as the first alone would accept a font that is far too small. For a
    // cell of 18, a font with a line of 17 passes only if one pixel more gives a line of 19 or
    // higher.
    if (line <= cell && largerLine > cell)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a font of " << font.pixelSize() << " pixels has a line of " << line
                                         << ", the next one of " << largerLine << ", for a cell of " << cell;
}

// Read from the running application's palette, so the expected defaults follow the platform's
// theme instead of fixed values.
QColor Role(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

// A top byte of 0xFF means no colour, whatever the lower bytes hold, and 0x80 selects a system
// colour from the palette. With another top byte, such as 0x12, only the lower three bytes count.
TEST(ColorValue, ResolvesByTheTopByte)
{
    EXPECT_FALSE(ResolveColor(kColorNotSet).has_value());
    EXPECT_FALSE(ResolveColor(0xFF123456u).has_value());
    EXPECT_EQ(ResolveColor(0x0000FF), kRed);  // blue-green-red order
    EXPECT_EQ(ResolveColor(0x12FF0000u), QColor(0, 0, 255));  // top byte ignored
    EXPECT_EQ(ResolveColor(ColorRgb(255, 51, 51)), QColor(255, 51, 51));
    EXPECT_EQ(ResolveColor(0x80000005u), Role(QPalette::Base));
    EXPECT_EQ(ResolveColor(SystemColor(COLOR_BTNFACE)), Role(QPalette::Button));
}

// With neither colour set there is no brush and the control keeps its default look. With one set,
// the other comes from the palette: the background is Base for edits and list boxes but Button for
// statics and buttons, and the text is Text for an edit but ButtonText for a button.
TEST(ColorValue, ColorRequestDefaultsByKindOfControl)
{
    struct Case {
        ColorValue text;
        ColorValue back;
        ControlKind kind;
        bool brush;
        QColor expectText;
        QColor expectBack;
    };
    const Case cases[] = {
        {kColorNotSet, kColorNotSet, ControlKind::Static, false, {}, {}},
        {0x0000FF, kColorNotSet, ControlKind::Static, true, kRed, Role(QPalette::Button)},
        {0x0000FF, kColorNotSet, ControlKind::Edit, true, kRed, Role(QPalette::Base)},
        {0x0000FF, kColorNotSet, ControlKind::ListBox, true, kRed, Role(QPalette::Base)},
        {0x0000FF, kColorNotSet, ControlKind::Button, true, kRed, Role(QPalette::Button)},
        {kColorNotSet, 0xFFFFFF, ControlKind::Button, true, Role(QPalette::ButtonText), kWhite},
        {kColorNotSet, 0xFFFFFF, ControlKind::Edit, true, Role(QPalette::Text), kWhite},
    };
    for (const Case& c : cases) {
        const ColorAnswer answer = AnswerColorRequest(c.text, c.back, c.kind);
        EXPECT_EQ(answer.brush, c.brush);
        // Without a brush the two colours of the answer carry no meaning, so they aren't compared.
        if (c.brush) {
            EXPECT_EQ(answer.text, c.expectText);
            EXPECT_EQ(answer.background, c.expectBack);
        }
    }
}

TEST(ColorControls, ColoursReachThePaletteAndUnsetColoursGiveTheDefaultLook)
{
    CColorStatic label;
    label.SetTextColor(0x0000FF);
    label.SetBkColor(0xFFFFFF);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), kRed);
    EXPECT_EQ(label.palette().color(QPalette::Window), kWhite);
    // A label doesn't paint its Window colour by itself. Without this flag the white would stand
    // in the palette and never be seen.
    EXPECT_TRUE(label.autoFillBackground());

    CColorEdit edit;
    edit.SetTextColor(0x0000FF);
    EXPECT_EQ(edit.palette().color(QPalette::Text), kRed);
    // Only the text colour was set, so the background is filled in with the default for an edit.
    EXPECT_EQ(edit.palette().color(QPalette::Base), Role(QPalette::Base));

    CColorButton button;
    EXPECT_FALSE(button.ColorRequest().brush);
    button.SetBkColor(0x00FF00);
    EXPECT_EQ(button.palette().color(QPalette::Button), QColor(0, 255, 0));
}

// SetBlink before show() only stores the request: the timer id stays 0 until the window is
// created, then becomes 1. The interval passed as 0 results in 1000.
TEST(ColorControls, BlinkingStartsOnlyOnceTheWindowExists)
{
    CColorStatic label;
    label.SetBlinkTextColors(0x0000FF, 0xFFFFFF);
    label.SetBlink(1, 0);
    EXPECT_EQ(label.GetBlinkTimerId(), 0u);
    EXPECT_FALSE(label.IsTimerRunning());

    label.show();
    EXPECT_EQ(label.GetBlinkTimerId(), 1u);
    EXPECT_TRUE(label.IsTimerRunning());
    EXPECT_EQ(label.GetBlinkInterval(), 1000);
}

// The ticks are given by hand through OnTimer, so the test needn't wait for a real timer. Phase 0
// shows the first blink colour, phase 1 the second, and the next tick returns to phase 0.
TEST(ColorControls, TextBlinkAlternatesThePhaseColoursAtEveryTick)
{
    CColorStatic label;
    label.SetTextColor(0x000000);
    label.SetBlinkTextColors(0x0000FF, 0xFFFFFF);
    label.show();
    label.SetBlink(CColorStatic::kBlinkText, 0);
    // The blink colour takes precedence over the black set with SetTextColor.
    EXPECT_EQ(label.ColorRequest().text, kRed);
    label.OnTimer(1);
    EXPECT_EQ(label.GetBlinkPhase(), 1);
    EXPECT_EQ(label.ColorRequest().text, kWhite);
    // A tick must renew the palette as well as the answer, since the label is painted from the
    // palette.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), kWhite);
    label.OnTimer(1);
    EXPECT_EQ(label.ColorRequest().text, kRed);
    label.OnTimer(7);  // another timer's tick changes nothing
    EXPECT_EQ(label.GetBlinkPhase(), 0);
}

// Without blinking the timer id is 0, so even a tick with the id that blinking uses must leave the
// phase alone.
TEST(ColorControls, NoTickWithoutBlinking)
{
    CColorEdit edit;
    edit.show();
    EXPECT_EQ(edit.GetBlinkTimerId(), 0u);
    edit.OnTimer(1);
    EXPECT_EQ(edit.GetBlinkPhase(), 0);
}

TEST(ColorControls, SetBlinkIntervalRestartsTheTimerAndNeverSwitchesBlinkingOff)
{
    CColorStatic label;
    label.show();
    label.SetBlink(1, 0);
    // Moves to phase 1 first, so that the return to phase 0 after the restart can be seen.
    label.OnTimer(1);
    ASSERT_EQ(label.GetBlinkPhase(), 1);

    label.SetBlink(0, 100);
    EXPECT_EQ(label.GetBlinkInterval(), 100);
    EXPECT_EQ(label.GetBlinkPhase(), 0);  // the restart begins at phase 0
    EXPECT_EQ(label.GetBlinkTimerId(), 1u);
    EXPECT_TRUE(label.IsTimerRunning());
    label.OnTimer(1);
    EXPECT_EQ(label.GetBlinkPhase(), 1);  // flag 0 left text blinking on
}

// WA_SetFont is set by Qt once a widget is given a font of its own. It must stay clear here, or
// the label would stop following the font it inherits.
TEST(FontControls, ApplyFontWithNothingToDoLeavesTheWindowFont)
{
    CFontStatic label;
    label.show();
    const QFont before = label.font();
    label.ApplyFont(true);
    EXPECT_FALSE(label.testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(label.font(), before);
    EXPECT_FALSE(label.GetOwnFont().has_value());
}

// The first mask switches styles on and the second switches them off. Italic is in both and ends
// up off, while bold and underline stay. The new style is put into the window by ApplyFont.
TEST(FontControls, MasksChangeTheWindowFontAndClearWins)
{
    CFontEdit edit;
    edit.show();
    edit.SetFontStyle(CFontEdit::kBold | CFontEdit::kItalic | CFontEdit::kUnderline, CFontEdit::kItalic, 21);
    edit.ApplyFont(false);
    ASSERT_TRUE(edit.GetOwnFont().has_value());
    EXPECT_EQ(edit.font().weight(), QFont::Bold);
    EXPECT_FALSE(edit.font().italic());
    EXPECT_TRUE(edit.font().underline());
    EXPECT_TRUE(FillsCell(edit.font(), 21));
}

// The colours answer at once, even without a window, but the font is held back until show()
// creates it.
TEST(FontControls, StyleTitleBeforeTheWindowTakesEffectWhenItIsCreated)
{
    CFontStatic title;
    StyleTitle(title);
    EXPECT_EQ(title.ColorRequest().background, QColor(0x84, 0x84, 0x84));
    EXPECT_EQ(title.ColorRequest().text, kWhite);
    EXPECT_FALSE(title.testAttribute(Qt::WA_SetFont));

    title.show();
    EXPECT_EQ(title.font().family().toStdString(), ArialFamily().toStdString());
    EXPECT_TRUE(FillsCell(title.font(), 18));
    EXPECT_EQ(title.font().weight(), QFont::Bold);
}

// A family that is not installed, such as Arial on Debian, costs a fallback
// search at every start, even where fontconfig draws Liberation Sans for it.
TEST(ArialFamily, IsInstalledAndIsTheFaceDrawn)
{
    EXPECT_TRUE(QFontDatabase::families().contains(ArialFamily())) << ArialFamily().toStdString();
    EXPECT_EQ(QFontInfo(QFont(ArialFamily())).family().toStdString(), ArialFamily().toStdString());
}

// The choice is made from a given list, so the fonts of the machine don't matter, nor does the
// order of the list. A foundry in brackets is ignored and left out of the result, while "Arial
// Narrow" is another family and no match. If neither family is there, the result is an empty
// string.
TEST(ArialFamily, PrefersArialThenItsMetricTwin)
{
    struct Case {
        QStringList installed;
        QString chosen;
    };
    const QString arial = QStringLiteral("Arial");
    const QString liberation = QStringLiteral("Liberation Sans");
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    const Case cases[] = {
        {{dejaVu, liberation, arial}, arial},
        {{dejaVu, liberation}, liberation},
        {{QStringLiteral("Arial [Monotype]"), QStringLiteral("Arial [urw]"), liberation}, arial},
        {{QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"), dejaVu}, QString()},
        {{}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArialStandInAmong(c.installed).toStdString(), c.chosen.toStdString())
            << c.installed.join(QLatin1Char(',')).toStdString();
}

// Every height the screens give, for titles, labels, fields and lists.
TEST(FontControls, LooksGiveTheirHeightAsTheFontsCell)
{
    for (const int cell : {13, 14, 15, 16, 17, 18, 20, 28, 32}) {
        for (const bool bold : {false, true}) {
            CFontStatic label;
            // Styled before show(), so the font takes the path that waits for the window. The next
            // test styles labels that are already shown.
            StyleLabel(label, cell, bold);
            label.show();
            EXPECT_TRUE(FillsCell(label.font(), cell)) << (bold ? "bold" : "normal");
            EXPECT_TRUE(FillsCell(ArialPixels(cell, bold), cell)) << (bold ? "bold" : "normal");
        }
    }
}

// No second show() and no separate ApplyFont call is needed: the style functions must bring font
// and palette up to date themselves.
TEST(FontControls, StylesOnAShownControlApplyAtOnce)
{
    struct Case {
        int height;
        bool bold;
        QFont::Weight weight;
    };
    for (const Case& c : {Case{13, false, QFont::Normal}, Case{16, true, QFont::Bold}}) {
        CFontStatic label;
        label.show();
        StyleLabel(label, c.height, c.bold);
        EXPECT_TRUE(FillsCell(label.font(), c.height));
        EXPECT_EQ(label.font().weight(), c.weight);
        EXPECT_EQ(label.palette().color(QPalette::Window), kWhite);
        EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 0));
    }
    CFontStatic note;
    note.show();
    // The background colour comes before the text colour, and both are in blue-green-red order, so
    // the text turns red.
    StyleLabelColors(note, 15, 0xFFFFFF, 0x0000FF, true);
    EXPECT_EQ(note.palette().color(QPalette::WindowText), kRed);
    EXPECT_TRUE(FillsCell(note.font(), 15));
}

}  // namespace

// Only a single plain line without wrapping is shortened. Text with line breaks, wrapped text and
// rich text must come back from ShownText unchanged, even where it is wider than the label.
TEST(ColorControls, AStaticTooNarrowForItsLineShortensItAtItsEnd)
{
    struct Case {
        const char* name;
        QString text;
        Qt::TextFormat format;
        bool wrap;
        bool shortened;
    };
    const QString title = QStringLiteral("Route 501, Thursday, Hamburg Nord");
    const Case cases[] = {
        {"a title wider than the control", title, Qt::PlainText, false, true},
        {"a short one", QStringLiteral("Stops"), Qt::PlainText, false, false},
        {"two lines (a ranking) keep their own layout", QStringLiteral("Ranking \r\nA "), Qt::PlainText, false,
         false},
        {"wrapped text wraps", title, Qt::PlainText, true, false},
        {"rich text is laid out by the label", QStringLiteral("<b>") + title + QStringLiteral("</b>"),
         Qt::RichText, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFontStatic label;
        label.setAlignment(Qt::AlignCenter);
        label.setTextFormat(c.format);
        label.setWordWrap(c.wrap);
        label.setText(c.text);
        // The width is measured in the label's own font, so with any font the title is too wide
        // and "Stops" fits.
        label.resize(label.fontMetrics().horizontalAdvance(QStringLiteral("Route 501, Thur")), 20);
        const QString shown = label.ShownText();
        if (!c.shortened) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        // 0x2026 is the ellipsis. With this one character removed, the rest must be a beginning of
        // the full title.
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(title.startsWith(shown.chopped(1))) << "never cut at its start: " << shown.toStdString();
        EXPECT_LE(label.fontMetrics().horizontalAdvance(shown), label.width());
        // grab() renders the label, so the painting of the shortened text runs too.
        EXPECT_FALSE(label.grab().isNull());
    }
}

TEST(ColorControls, ACaptionThatShrinksToFitKeepsItsWholeText)
{
    CFontStatic caption;
    caption.setAlignment(Qt::AlignCenter);
    caption.SetShrinkToFit(true);
    QFont font = caption.font();
    font.setPixelSize(12);
    caption.setFont(font);
    caption.setText(QStringLiteral("Deliver/Pick"));
    // Four fifths of the caption's width at 12 pixels, so the text can fit only in a smaller font.
    // The font must be set before this, as the width is measured with it.
    caption.resize(caption.fontMetrics().horizontalAdvance(caption.text()) * 4 / 5, 14);
    EXPECT_EQ(caption.ShownText(), caption.text());
    EXPECT_LT(caption.ShownFont().pixelSize(), 12);
    EXPECT_LE(QFontMetrics(caption.ShownFont()).horizontalAdvance(caption.text()), caption.width());

    caption.resize(4, 14);  // not even the smallest font fits: shortened then
    // Shrinking stops at 7 pixels, and only then is the text itself cut.
    EXPECT_EQ(caption.ShownFont().pixelSize(), 7);
    EXPECT_NE(caption.ShownText(), caption.text());
}

