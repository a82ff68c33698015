// Every image button of every built screen shows a picture of the icon
// theme, not an empty or stand-in one, and says what it does.
#include "RouteDayFixture.h"

#include "app/controls/ButtonIcons.h"
#include "app/controls/ButtonPictures.h"
#include "app/controls/ImageButton.h"
#include "app/document/TMateDoc.h"
#include "app/frame/ScreenClass.h"
#include "screens/route/RouteChoice.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

namespace {

// Pixels that are not fully transparent.
int PaintedPixels(const QPixmap& pixmap)
{
    // A null pixmap gives an image of zero width and height, so the loops don't run and the count
    // is 0.
    const QImage image = pixmap.toImage();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return painted;
}

class ButtonPicturesTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        // Must come first: the lines below already use the document.
        RouteDayFixture::SetUp();
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
    }
};

TEST_F(ButtonPicturesTest, EveryImageButtonOfEveryBuiltScreenShowsAThemePicture)
{
    DialogScript dialogs(&doc->m_language);
    int screens = 0;
    for (int i = 0; i < kScreenClassCount; ++i) {
        const auto cls = static_cast<ScreenClass>(i);
        // Placeholder screens are skipped before the count, so they don't help to reach the
        // minimum at the end.
        if (frame->GetViewRegistry().IsPlaceholder(cls))
            continue;
        SCOPED_TRACE(ScreenClassName(cls));
        ASSERT_TRUE(frame->OpenScreen(cls));
        ++screens;
        const QWidget* view = frame->GetActiveView();
        for (const QPushButton* pushButton : view->findChildren<QPushButton*>()) {
            const auto* button = dynamic_cast<const CImageButton*>(pushButton);
            // Visibility is judged relative to the view, so buttons hidden within it are skipped
            // even though findChildren returns them.
            if (button == nullptr || !button->isVisibleTo(view))
                continue;
            SCOPED_TRACE(button->objectName().toStdString());
            const CImageButton::Icon& icon = button->GetCurrentIcon();
            // More than a tenth of the area must be painted: a 38 by 38 picture has 1444 pixels,
            // 1444 / 10 gives 144, so 145 are needed. An empty pixmap fails too, as 0 is not above
            // 0.
            EXPECT_GT(PaintedPixels(icon.pixmap), icon.pixmap.width() * icon.pixmap.height() / 10);
            const auto picture = FindButtonPicture(icon.id);
            // Ends the test here, because the next check dereferences the picture.
            ASSERT_TRUE(picture.has_value()) << "icon " << icon.id << " has no picture of its own";
            EXPECT_FALSE(DrawThemePicture(icon.id, QSize(38, 38), 1.0).isNull()) << picture->themeIcon;
            EXPECT_FALSE(button->accessibleName().isEmpty() && button->text().isEmpty());
        }
        FlushDeletes();
    }
    // Without this minimum the test would pass with every screen skipped.
    EXPECT_GE(screens, 13);
}

}  // namespace
