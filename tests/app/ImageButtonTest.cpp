/*
 * Sends mouse and focus events to an image button and checks its state, its clicks and what it
 * would paint. PlanPaint gives the icon, the offsets and the caption colour without drawing, so
 * most looks are compared by icon id; grab is used where the pixels themselves matter. The later
 * tests cover pictures drawn on first use, the greying of a disabled button and the name given to
 * a button without words.
 */
#include "app/controls/ButtonIcons.h"
#include "app/controls/ImageButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

namespace {

// These are icon ids, not the button states of the same names in CImageButton. They differ from
// each other, so an id tells which picture was picked.
constexpr int kNormal = 101;
constexpr int kSelected = 102;
constexpr int kDisabled = 103;

class ImageButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.resize(240, 320);
        // The screen is the parent and deletes the button, so the fixture keeps a plain pointer
        // and must not delete it.
        button = new CImageButton(&screen);
        button->setGeometry(10, 10, 42, 40);
        button->setText(QStringLiteral("Go"));
        button->LoadImages(kNormal, kSelected, kDisabled);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        screen.show();
    }

    // The event is delivered at once, so the state can be checked on the next line. On a release
    // the set of held buttons is empty, as Qt reports it once the only button is up.
    void Send(QEvent::Type type, QPoint at = QPoint(5, 5))
    {
        QMouseEvent event(type, QPointF(at), button->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }

    int PaintedIcon(bool focused = false, bool pressed = false) const
    {
        return button->PlanPaint(focused, pressed).icon.id;
    }

    QWidget screen;
    CImageButton* button = nullptr;
    int clicks = 0;
};

TEST_F(ImageButtonTest, StartsNormalWithTheFirstIconAt38)
{
    EXPECT_EQ(button->GetState(), CImageButton::kNormal);
    EXPECT_EQ(PaintedIcon(), kNormal);
    // LoadImages takes no size and gives 38 by 38, not the button's own 42 by 40.
    EXPECT_EQ(button->GetCurrentIcon().pixmap.size(), QSize(38, 38));
    EXPECT_EQ(button->PlanPaint(false, false).captionColor, QColor(Qt::white));
}

TEST_F(ImageButtonTest, PressShowsThePressedLookAndReleaseClicksAndReturnsToNormal)
{
    // Starting from the selected look shows that the release leads to normal and not back to the
    // look before the press.
    button->SetSelectedState();
    Send(QEvent::MouseButtonPress);
    EXPECT_EQ(button->GetState(), CImageButton::kPressed);
    EXPECT_EQ(clicks, 0);
    Send(QEvent::MouseButtonRelease);
    EXPECT_EQ(button->GetState(), CImageButton::kNormal);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImageButtonTest, TheThreeLooksPaintTheirIcons)
{
    struct Case {
        int look;
        bool focused;
        bool pressed;
        int icon;
        QPoint at;
    };
    // In the pressed look the focus decides on the icon: without it the normal one is painted even
    // while the button is down. The shift by one pixel needs both, focus and the button held down.
    const Case cases[] = {
        {CImageButton::kNormal, true, false, kNormal, {0, 0}},
        {CImageButton::kSelected, false, false, kSelected, {0, 0}},
        {CImageButton::kPressed, false, true, kNormal, {0, 0}},
        {CImageButton::kPressed, true, true, kSelected, {1, 1}},
        {CImageButton::kPressed, true, false, kSelected, {0, 0}},
    };
    // The lowest byte is red, so 0x0000FF is red for the normal look and 0x00FF00 is green for the
    // other two.
    button->SetCaptionColors(0x0000FF, 0x00FF00);
    for (const Case& c : cases) {
        if (c.look == CImageButton::kNormal)
            button->SetNormalState();
        else if (c.look == CImageButton::kSelected)
            button->SetSelectedState();
        else
            Send(QEvent::MouseButtonPress);
        const CImageButton::PaintPlan plan = button->PlanPaint(c.focused, c.pressed);
        EXPECT_EQ(plan.icon.id, c.icon) << "look " << c.look;
        EXPECT_EQ(plan.iconAt, c.at) << "look " << c.look;
        EXPECT_EQ(plan.captionShift, c.at) << "look " << c.look;
        EXPECT_EQ(plan.captionColor, c.look == CImageButton::kNormal ? QColor(255, 0, 0) : QColor(0, 255, 0));
        // Ends the press of a pressed case, so that it does not reach into the next one.
        Send(QEvent::MouseButtonRelease);
    }
}

TEST_F(ImageButtonTest, DisablingShowsTheDisabledIconAndEnablingTheFirstOne)
{
    button->EnableButton(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(PaintedIcon(), kDisabled);
    // An icon loaded while the button is disabled shows at once, but enabling goes back to the
    // first of the three loaded icons, 101 and not 200.
    button->LoadImage(200, 20, 20);
    EXPECT_EQ(PaintedIcon(), 200);
    button->EnableButton(true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(PaintedIcon(), kNormal);
}

TEST_F(ImageButtonTest, FocusLossAndTheFirstMoveReturnToNormal)
{
    button->SetSelectedState();
    Send(QEvent::MouseMove);
    EXPECT_EQ(button->GetState(), CImageButton::kNormal);
    // Selecting again does not make the next move count: the button remembers that it has already
    // had its first one.
    button->SetSelectedState();
    Send(QEvent::MouseMove);  // only the first move counts
    EXPECT_EQ(button->GetState(), CImageButton::kSelected);

    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(button, &focusOut);
    EXPECT_EQ(button->GetState(), CImageButton::kNormal);
}

TEST_F(ImageButtonTest, AQuickSecondTapIsASecondPress)
{
    Send(QEvent::MouseButtonPress);
    Send(QEvent::MouseButtonRelease);
    // Qt sends a double click in place of the second press. If the button ignored it, the second
    // of two quick taps would be lost and the count would stay at 1.
    Send(QEvent::MouseButtonDblClick);
    EXPECT_EQ(button->GetState(), CImageButton::kPressed);
    Send(QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 2);
}

// The selected and disabled pictures are drawn only when first shown: they
// must then have the size they were loaded at, and the same picture a
// drawing at load time gives.
TEST_F(ImageButtonTest, LooksDrawnLaterMatchTheLoadedSize)
{
    button->LoadImagesSized(kNormal, kSelected, kDisabled, 20, 20);
    button->SetSelectedState();
    const CImageButton::Icon shown = button->PlanPaint(false, false).icon;
    EXPECT_EQ(shown.pixmap.size(), QSize(20, 20));
    EXPECT_EQ(shown.pixmap.toImage(), LoadButtonIcon(kSelected, QSize(20, 20)).toImage());
    // The button is still in its selected look here; being disabled takes precedence over it.
    button->EnableButton(false);
    const CImageButton::Icon& disabled = button->GetCurrentIcon();
    EXPECT_EQ(disabled.id, kDisabled);
    EXPECT_EQ(disabled.pixmap.toImage(), LoadButtonIcon(kDisabled, QSize(20, 20)).toImage());
}

TEST_F(ImageButtonTest, PaintingDrawsTheIconOfTheLook)
{
    button->LoadImagesSized(kNormal, kSelected, kDisabled, 20, 20);
    // Unlike PlanPaint, grab runs the real drawing, so this also shows that the planned icon
    // reaches the screen.
    const QColor normal = button->grab().toImage().pixelColor(10, 10);
    button->SetSelectedState();
    const QColor selected = button->grab().toImage().pixelColor(10, 10);
    EXPECT_NE(normal, selected);
}

// The most saturated colour of a picture (0 grey, 255 pure).
int MostSaturated(const QImage& image)
{
    // Fully transparent pixels are skipped, since their colour is never seen. A picture without
    // visible pixels gives 0.
    int most = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                most = std::max(most, image.pixelColor(x, y).hsvSaturation());
    return most;
}

TEST_F(ImageButtonTest, ADisabledButtonLooksGreyedWhicheverIconItsScreenGave)
{
    // The Messages button with work due: a coloured alert mark. Its screen
    // gives it the same icon for the disabled look.
    button->setText(QString());
    // With 454 as both the normal and the disabled icon, the grey can only come from the button
    // itself.
    button->LoadImages(454, 445, 454);
    const QImage enabled = button->grab().toImage();
    // Without this check an icon that had no colour to begin with would pass the test for grey
    // below.
    ASSERT_GT(MostSaturated(enabled), 120) << "the alert mark is coloured";
    button->EnableButton(false);
    const QImage disabled = button->grab().toImage();
    EXPECT_LT(MostSaturated(disabled), 60);
    button->EnableButton(true);
    // Greying must not touch the loaded picture: once enabled, the button looks the same to the
    // last pixel.
    EXPECT_EQ(button->grab().toImage(), enabled);
}

TEST_F(ImageButtonTest, AButtonWithoutWordsIsNamedFromTheCaptionTable)
{
    struct Case {
        const char* objectName;
        const char* text;
        const char* named;
    };
    const Case cases[] = {
        {"c1043", "", "Undeliverable"},  // the stop list's Undeliverable
        {"c1043", "Go", ""},             // its own words come first
        {"c99999", "", ""},              // not in the table
        {"back", "", ""},                // no control id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.objectName) + " '" + c.text + "'");
        CImageButton named(&screen);
        named.setObjectName(QString::fromLatin1(c.objectName));
        named.setText(QString::fromLatin1(c.text));
        named.LoadImages(422, 424, 423);
        // The tool tip and the accessible name carry the same word. Both stay empty when the
        // button has its own text or the table has no entry for it.
        EXPECT_EQ(named.toolTip().toStdString(), c.named);
        EXPECT_EQ(named.accessibleName().toStdString(), c.named);
    }
}

}  // namespace
