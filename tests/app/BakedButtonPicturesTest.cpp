// The pictures the build drew are the ones the screens would draw now: each
// baked picture belongs to its id, size and ratio, pixel for pixel.
#include "app/controls/BakedButtonPictures.h"
#include "app/controls/ButtonIcons.h"
#include "app/controls/ButtonPictures.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <string>

namespace {

QImage Pixels(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(BakedButtonPicturesTest, EveryNormalPictureIsBakedAsTheThemeDrawsIt)
{
    // The buttons and the page arrows, at the tests' own ratio.
    const QSize sizes[] = {QSize(38, 38), QSize(14, 20)};
    const qreal ratio = qGuiApp->devicePixelRatio();
    int baked = 0;
    for (int id : NormalPictureIds()) {
        for (QSize size : sizes) {
            SCOPED_TRACE("id " + std::to_string(id) + " at " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            const QPixmap drawn = DrawThemePicture(id, size, ratio);
            ASSERT_FALSE(drawn.isNull()) << "the theme has no picture for it";
            const BakedPicture stored =
                FindBakedPicture(id, size.width(), size.height(), static_cast<int>(ratio * 100));
            ASSERT_NE(stored.pixels, nullptr) << "not baked";
            ++baked;
            const QPixmap loaded = size == QSize(14, 20) ? LoadButtonBitmap(id) : LoadButtonIcon(id, size);
            EXPECT_EQ(loaded.deviceIndependentSize().toSize(), size);
            EXPECT_EQ(Pixels(loaded), Pixels(drawn));
        }
    }
    EXPECT_GT(baked, 0);
}

TEST(BakedButtonPicturesTest, AnotherSizeOrAnUnknownIdIsNotBaked)
{
    const int id = NormalPictureIds().front();
    EXPECT_EQ(FindBakedPicture(id, 40, 40, 100).pixels, nullptr);
    EXPECT_EQ(FindBakedPicture(id, 38, 38, 150).pixels, nullptr);
    EXPECT_EQ(FindBakedPicture(99999, 38, 38, 100).pixels, nullptr);
    // Drawn at run time all the same.
    EXPECT_FALSE(LoadButtonIcon(id, QSize(40, 40)).isNull());
}

}  // namespace
