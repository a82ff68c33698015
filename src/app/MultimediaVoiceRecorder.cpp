/*
 * Runs voice memos through Qt Multimedia, one recording or one playback at a time. Record builds
 * the capture chain and starts it. Stop keeps the caller's callback, and the recorder's change to
 * the stopped state then runs RecordingEnded, which copies the scratch file to the target and
 * reports the result. An empty string means success, both in what Record and Play return and in
 * what the callback receives. Release takes the whole chain down and is shared by Record, Discard
 * and the destructor.
 */
#include "app/MultimediaVoiceRecorder.h"

#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QTemporaryDir>
#include <QUrl>

#include <utility>

MultimediaVoiceRecorder::MultimediaVoiceRecorder() = default;

MultimediaVoiceRecorder::~MultimediaVoiceRecorder()
{
    Release();
}

bool MultimediaVoiceRecorder::HasDevice() const
{
    return !QMediaDevices::audioInputs().isEmpty();
}

std::string MultimediaVoiceRecorder::Record(const std::string& path)
{
    // A paused recording still counts as busy, a paused or finished player does not.
    if (IsRecording() || IsPlaying())
        return "the recorder is busy";
    if (!HasDevice())
        return "no audio device";
    // Drops what an earlier recording or playback left behind, including its scratch folder.
    Release();
    scratch_ = std::make_unique<QTemporaryDir>();
    if (!scratch_->isValid())
        return "no folder for the recording";
    session_ = std::make_unique<QMediaCaptureSession>();
    input_ = std::make_unique<QAudioInput>(QMediaDevices::defaultAudioInput());
    recorder_ = std::make_unique<QMediaRecorder>();
    session_->setAudioInput(input_.get());
    session_->setRecorder(recorder_.get());
    QMediaFormat format(QMediaFormat::Wave);
    format.setAudioCodec(QMediaFormat::AudioCodec::Wave);
    recorder_->setMediaFormat(format);
    recorder_->setOutputLocation(QUrl::fromLocalFile(scratch_->filePath(QStringLiteral("memo.wav"))));
    QObject::connect(recorder_.get(), &QMediaRecorder::recorderStateChanged, recorder_.get(),
                     [this](QMediaRecorder::RecorderState state) {
                         if (state == QMediaRecorder::StoppedState)
                             RecordingEnded();
                     });
    QObject::connect(recorder_.get(), &QMediaRecorder::errorOccurred, recorder_.get(),
                     [this](QMediaRecorder::Error, const QString& why) { failure_ = why.toStdString(); });
    // Set before record(), because the handlers connected above read and write these fields and
    // may run inside that call.
    target_ = path;
    failure_.clear();
    recorder_->record();
    // Catches an error that is already set when record() returns; a later one reaches failure_
    // through the signal.
    if (recorder_->error() != QMediaRecorder::NoError)
        return recorder_->errorString().toStdString();
    return {};
}

// The recorder has closed its file: it goes to the memo's place.
void MultimediaVoiceRecorder::RecordingEnded()
{
    // A failure noted during the recording becomes the result, and the target is then not written.
    std::string failure = failure_;
    if (failure.empty()) {
        // The recorder is asked where it really wrote, since the backend may settle on another
        // name than the one requested.
        QFile file(recorder_->actualLocation().toLocalFile());
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            failure = "nothing was recorded";
        else if (FileResult written = DeviceFile::Write(target_, file.readAll().toStdString()); !written)
            failure = written.error;
    }
    // The callback is moved out and the member emptied before the call, so a callback that sets a
    // new done_ does not have it wiped afterwards.
    Done done = std::move(done_);
    done_ = {};
    if (done) {
        done(failure);
        return;
    }
    // Nobody asked it to stop: the input went away or the backend gave up,
    // with or without an error. The driver, who still sees it recording,
    // is told; what it recorded is in the memo's place.
    TellFailure(failure.empty() ? "the recording stopped by itself; what was recorded is kept" : failure);
}

std::string MultimediaVoiceRecorder::Play(const std::string& path)
{
    if (IsRecording() || IsPlaying())
        return "the recorder is busy";
    if (QMediaDevices::audioOutputs().isEmpty())
        return "no audio device";
    // Replacing the player first destroys the old one while the output it uses still exists.
    player_ = std::make_unique<QMediaPlayer>();
    output_ = std::make_unique<QAudioOutput>(QMediaDevices::defaultAudioOutput());
    player_->setAudioOutput(output_.get());
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred, player_.get(),
                     [this](QMediaPlayer::Error, const QString& why) { TellFailure(why.toStdString()); });
    player_->setSource(QUrl::fromLocalFile(QString::fromStdString(DevicePath::ToHost(path).string())));
    player_->play();
    if (player_->error() != QMediaPlayer::NoError)
        return player_->errorString().toStdString();
    return {};
}

void MultimediaVoiceRecorder::Stop(Done done)
{
    // While recording, the callback is stored before stop(), as the state change may arrive inside
    // that call. RecordingEnded calls it once the file is copied. In the other cases nothing has
    // to be written, so the callback gets its empty result at once.
    if (IsRecording()) {
        done_ = std::move(done);
        recorder_->stop();
        return;
    }
    if (player_)
        player_->stop();
    if (done)
        done({});
}

// Releasing the recorder ends it without its state change, so nothing is
// written; its scratch folder goes with it.
void MultimediaVoiceRecorder::Discard()
{
    // Dropped uncalled: whoever waits on an earlier Stop hears nothing after a discard.
    done_ = {};
    Release();
}

bool MultimediaVoiceRecorder::IsRecording() const
{
    return recorder_ && recorder_->recorderState() != QMediaRecorder::StoppedState;
}

bool MultimediaVoiceRecorder::IsPlaying() const
{
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}

void MultimediaVoiceRecorder::Release()
{
    // Cut off first, so that tearing down an active recorder cannot call back into RecordingEnded.
    if (recorder_)
        QObject::disconnect(recorder_.get(), nullptr, nullptr, nullptr);
    if (player_)
        QObject::disconnect(player_.get(), nullptr, nullptr, nullptr);
    // Users go before what they use: the recorder before its session and input, the player before
    // its output, and the scratch folder last because the recorder may have a file open in it.
    recorder_.reset();
    session_.reset();
    input_.reset();
    player_.reset();
    output_.reset();
    scratch_.reset();
}

// The program loads this file's library only when a screen first needs the
// recorder, and makes the recorder through this function.
extern "C" __attribute__((visibility("default"))) VoiceRecorder* TMateMakeVoiceRecorder()
{
    // C linkage keeps the name unmangled, so that dlsym finds it. The caller owns the object.
    return new MultimediaVoiceRecorder();
}
