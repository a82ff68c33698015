#include "platform/VoiceRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class DeviceRecorder final : public VoiceRecorder {
public:
    bool HasDevice() const override { return true; }
    std::string Record(const std::string& /*path*/) override { return {}; }
    std::string Play(const std::string& /*path*/) override { return {}; }
    void Stop(Done done) override
    {
        if (done)
            done({});
    }
    void Discard() override {}
    bool IsRecording() const override { return false; }
    bool IsPlaying() const override { return false; }
};

// The program's recorder is made when a screen first asks for it, so that
// its libraries are not loaded at the start.
TEST(VoiceRecorderTest, AMakerRunsOnlyAtTheFirstUseAndOnlyOnce)
{
    int made = 0;
    VoiceRecorder::InstallMaker([&made] {
        ++made;
        return std::make_unique<DeviceRecorder>();
    });
    EXPECT_TRUE(VoiceRecorder::IsInstalled());
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(VoiceRecorder::Instance().HasDevice());
    EXPECT_TRUE(VoiceRecorder::Instance().HasDevice());
    EXPECT_EQ(made, 1);

    // A maker that cannot make one leaves the machine without a device.
    VoiceRecorder::InstallMaker([&made] {
        ++made;
        return std::unique_ptr<VoiceRecorder>();
    });
    EXPECT_FALSE(VoiceRecorder::Instance().HasDevice());
    EXPECT_EQ(VoiceRecorder::Instance().Record("\\a.wav"), "no audio device");
    EXPECT_EQ(made, 2);

    // A recorder installed later replaces a maker that never ran.
    VoiceRecorder::InstallMaker([&made] {
        ++made;
        return std::make_unique<DeviceRecorder>();
    });
    VoiceRecorder::Install(nullptr);
    EXPECT_FALSE(VoiceRecorder::IsInstalled());
    EXPECT_FALSE(VoiceRecorder::Instance().HasDevice());
    EXPECT_EQ(made, 2);
}

}  // namespace
