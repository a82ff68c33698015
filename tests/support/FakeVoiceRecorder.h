#pragma once
// A voice recorder for tests: it "records" a small valid WAV (8 kHz mono,
// 16 bit) whose samples hold the number of the recording, so that a test can
// tell which recording a file holds, and remembers what it played.
#include "platform/DeviceFile.h"
#include "platform/VoiceRecorder.h"

#include <cstdint>
#include <string>
#include <vector>

class FakeVoiceRecorder final : public VoiceRecorder {
public:
    explicit FakeVoiceRecorder(bool device = true) : device_(device) {}

    // The WAV of recording n (1, 2, ...): a RIFF header and 400 samples.
    static std::string Wav(int n)
    {
        constexpr std::uint32_t kSamples = 400;
        std::string wav;
        const auto put = [&wav](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                wav += static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        wav += "RIFF";
        put(36 + kSamples * 2, 4);
        wav += "WAVEfmt ";
        put(16, 4);
        put(1, 2);         // PCM
        put(1, 2);         // mono
        put(8000, 4);      // samples per second
        put(16000, 4);     // bytes per second
        put(2, 2);         // block align
        put(16, 2);        // bits per sample
        wav += "data";
        put(kSamples * 2, 4);
        for (std::uint32_t i = 0; i < kSamples; ++i)
            put(static_cast<std::uint32_t>(n), 2);
        return wav;
    }

    bool HasDevice() const override { return device_; }
    std::string Record(const std::string& path) override
    {
        if (!device_)
            return "no audio device";
        recordingTo_ = path;
        return {};
    }
    std::string Play(const std::string& path) override
    {
        if (!device_)
            return "no audio device";
        played.push_back(path);
        playing_ = true;
        return {};
    }
    void Stop(Done done) override
    {
        std::string failure;
        if (!recordingTo_.empty()) {
            if (FileResult written = DeviceFile::Write(recordingTo_, Wav(++recordings)); !written)
                failure = written.error;
            recordingTo_.clear();
        }
        playing_ = false;
        if (done)
            done(failure);
    }
    void Discard() override
    {
        recordingTo_.clear();
        playing_ = false;
    }
    // The recording or playing breaks off by itself: nothing is written.
    void FailByItself(const std::string& why)
    {
        Discard();
        TellFailure(why);
    }
    bool IsRecording() const override { return !recordingTo_.empty(); }
    bool IsPlaying() const override { return playing_; }

    int recordings = 0;
    std::vector<std::string> played;

private:
    bool device_;
    bool playing_ = false;
    std::string recordingTo_;
};
