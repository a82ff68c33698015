/*
 * Holds the process's one recorder and a fallback that answers every request with "no audio
 * device". A recorder comes either ready-made through Install or from a maker that Instance runs
 * on first use; setting one way clears what the other left.
 */
#include "platform/VoiceRecorder.h"

namespace {

// A machine without an audio device.
class NoVoiceRecorder final : public VoiceRecorder {
public:
    bool HasDevice() const override { return false; }
    std::string Record(const std::string& /*path*/) override { return "no audio device"; }
    std::string Play(const std::string& /*path*/) override { return "no audio device"; }
    void Stop(Done done) override
    {
        if (done)
            done("no audio device");
    }
    void Discard() override {}
    bool IsRecording() const override { return false; }
    bool IsPlaying() const override { return false; }
};

std::unique_ptr<VoiceRecorder>& Installed()
{
    static std::unique_ptr<VoiceRecorder> recorder;
    return recorder;
}

VoiceRecorder::Maker& PendingMaker()
{
    static VoiceRecorder::Maker maker;
    return maker;
}

}  // namespace

VoiceRecorder& VoiceRecorder::Instance()
{
    static NoVoiceRecorder none;
    if (!Installed() && PendingMaker()) {
        // The maker leaves its slot before it runs, so it is tried only once: when it gives null,
        // later calls get the fallback.
        const Maker maker = std::move(PendingMaker());
        PendingMaker() = nullptr;
        Installed() = maker();
    }
    return Installed() ? *Installed() : static_cast<VoiceRecorder&>(none);
}

std::unique_ptr<VoiceRecorder> VoiceRecorder::Install(std::unique_ptr<VoiceRecorder> recorder)
{
    PendingMaker() = nullptr;
    std::unique_ptr<VoiceRecorder> previous = std::move(Installed());
    Installed() = std::move(recorder);
    return previous;
}

void VoiceRecorder::InstallMaker(Maker maker)
{
    Installed().reset();
    PendingMaker() = std::move(maker);
}

bool VoiceRecorder::IsInstalled()
{
    // A maker still waiting counts as installed, even though it may yet give no recorder.
    return Installed() != nullptr || PendingMaker() != nullptr;
}
