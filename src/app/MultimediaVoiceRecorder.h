#pragma once
// The voice recorder on Qt Multimedia: records from the default audio input
// into a WAV file of its own, which is written into the memo's place
// through the safe write once the recording has ended, and plays a memo on
// the default audio output.
#include "platform/VoiceRecorder.h"

#include <memory>

class QAudioInput;
class QAudioOutput;
class QMediaCaptureSession;
class QMediaPlayer;
class QMediaRecorder;
class QTemporaryDir;

class MultimediaVoiceRecorder final : public VoiceRecorder {
public:
    MultimediaVoiceRecorder();
    ~MultimediaVoiceRecorder() override;

    bool HasDevice() const override;
    std::string Record(const std::string& path) override;
    std::string Play(const std::string& path) override;
    void Stop(Done done) override;
    void Discard() override;
    bool IsRecording() const override;
    bool IsPlaying() const override;

private:
    void RecordingEnded();
    void Release();

    std::unique_ptr<QTemporaryDir> scratch_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QAudioInput> input_;
    std::unique_ptr<QMediaRecorder> recorder_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    std::string target_;
    std::string failure_;
    Done done_;
};
