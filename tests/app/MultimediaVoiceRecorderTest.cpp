// The program's recorder on a machine without an audio device (CI has
// none): it records and plays nothing, says why, and a Stop still answers.
#include "app/MultimediaVoiceRecorder.h"

#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

class MultimediaVoiceRecorderTest : public DeviceRootFixture {};

TEST_F(MultimediaVoiceRecorderTest, WithoutAnAudioDeviceNothingIsRecordedOrPlayed)
{
    MultimediaVoiceRecorder recorder;
    if (recorder.HasDevice())
        GTEST_SKIP() << "this machine has an audio input";
    PutFile("KELXmlV2/Call_1_501.wav", "RIFF");
    EXPECT_EQ(recorder.Record("\\KELXmlV2\\Call_1_501_T.wav"), "no audio device");
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_FALSE(HostExists("KELXmlV2/Call_1_501_T.wav"));
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_EQ(recorder.Play("\\KELXmlV2\\Call_1_501.wav"), "no audio device");
        EXPECT_FALSE(recorder.IsPlaying());
    }
    bool answered = false;
    recorder.Stop([&](const std::string&) { answered = true; });
    EXPECT_TRUE(answered);
}

}  // namespace
