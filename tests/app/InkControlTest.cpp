// The signature pad: drawing, Clear, Modified and the saved bitmap.
#include "app/controls/InkControl.h"
#include "support/DeviceRootFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>

#include <gtest/gtest.h>

namespace {

// True when some pixel of the image is dark.
bool HasInk(const QImage& image)
{
    // One pixel with a grey value below 128 is enough, so the scan stops at the first hit. A null
    // image has height 0 and gives false, just like a blank pad, so a caller that must tell them
    // apart checks isNull() itself.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// Each test starts with an empty 200 x 80 pad and an existing Work folder. SaveImage gets the
// device path with backslashes, while Saved and FileBytes read the same file by its path relative
// to the host root, so both spellings must change together.
class InkControlTest : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        // SaveImage fails when the target folder is absent, as the last test expects, so the
        // folder has to exist before a save.
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        ink.resize(200, 80);
    }

    QImage Saved() const
    {
        const std::string bytes = FileBytes("KELXmlV2/Work/Sig.bmp");
        // Bytes that do not decode as BMP give a null image rather than an error.
        return QImage::fromData(QByteArray::fromStdString(bytes), "BMP");
    }

    CInkControl ink;
    const std::string path = "\\KELXmlV2\\Work\\Sig.bmp";
};

TEST_F(InkControlTest, ADrawnSignatureIsSavedAsABitmapOfThePad)
{
    EXPECT_FALSE(ink.GetModified());
    ink.SimulateStroke({{10, 10}, {60, 40}, {150, 20}});
    EXPECT_TRUE(ink.GetModified());
    ASSERT_TRUE(ink.SaveImage(path));
    EXPECT_EQ(FileBytes("KELXmlV2/Work/Sig.bmp").substr(0, 2), "BM");
    const QImage image = Saved();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(200, 80));
    EXPECT_TRUE(HasInk(image));
}

TEST_F(InkControlTest, ClearErasesTheDrawingAndTheModifiedState)
{
    ink.SimulateStroke({{10, 10}, {60, 40}});
    ink.Clear();
    EXPECT_FALSE(ink.GetModified());
    // A cleared pad can still be saved: the call succeeds and writes a blank bitmap.
    ASSERT_TRUE(ink.SaveImage(path));
    EXPECT_FALSE(HasInk(Saved()));
    ink.SimulateStroke({{5, 5}});  // a dot counts as drawn
    EXPECT_TRUE(ink.GetModified());
}

TEST_F(InkControlTest, MovingWithoutPressingDrawsNothing)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&ink, &move);
    EXPECT_FALSE(ink.GetModified());
}

TEST_F(InkControlTest, AFingerDrawsLikeTheMouse)
{
    // The point id stays 1 across the calls, which makes the three events one finger's stroke from
    // press to release.
    auto touch = [this](QEvent::Type type, QEventPoint::State state, QPointF at) {
        QTouchEvent event(type, QPointingDevice::primaryPointingDevice(), Qt::NoModifier,
                          {QEventPoint(1, state, at, at)});
        QCoreApplication::sendEvent(&ink, &event);
    };
    touch(QEvent::TouchBegin, QEventPoint::State::Pressed, {20, 20});
    touch(QEvent::TouchUpdate, QEventPoint::State::Updated, {120, 60});
    touch(QEvent::TouchEnd, QEventPoint::State::Released, {150, 30});
    EXPECT_TRUE(ink.GetModified());
    ASSERT_TRUE(ink.SaveImage(path));
    EXPECT_TRUE(HasInk(Saved()));
}

TEST_F(InkControlTest, AFailedWriteIsReportedAndLeavesNoFile)
{
    ink.SimulateStroke({{10, 10}, {60, 40}});
    // Each failing step must leave no file behind, so the next round again starts without one.
    for (int step = 1; step <= 3; ++step) {
        FaultInjection::FailOperation(step);
        EXPECT_FALSE(ink.SaveImage(path)) << "failing step " << step;
        EXPECT_FALSE(HostExists("KELXmlV2/Work/Sig.bmp")) << step;
    }
    // With the injected fault gone, the last failure can come only from the absent folder.
    FaultInjection::Reset();
    EXPECT_FALSE(ink.SaveImage("\\KELXmlV2\\Missing\\Sig.bmp")) << "a folder that is not there";
}

}  // namespace
