#pragma once
// The voice recorder of the hand-held: records into a file, stops, plays a
// file, and tells whether the machine has an audio device at all. The
// program installs its implementation at start; until one is installed
// there is no audio device, so the screens never block on a missing one.
// Paths are device paths ("\KELXmlV2\Call_..._T.wav"); the recording is
// written through the one safe write.
#include <functional>
#include <memory>
#include <string>
#include <utility>

class VoiceRecorder {
public:
    // Called once a recording has been written (or playing has ended): an
    // empty text for success, else why not.
    using Done = std::function<void(const std::string& failure)>;

    virtual ~VoiceRecorder() = default;

    virtual bool HasDevice() const = 0;
    // Starts recording into the file; why not, or "" when it runs.
    virtual std::string Record(const std::string& path) = 0;
    // Starts playing the file; why not, or "".
    virtual std::string Play(const std::string& path) = 0;
    // Ends the recording or the playing. A recording is written into its
    // file before `done` runs; `done` may run before Stop returns.
    virtual void Stop(Done done) = 0;
    // Ends the recording or the playing at once and writes nothing: the
    // recording's file is not made, the recorder's own scratch file is
    // removed, and a `done` of an earlier Stop never runs.
    virtual void Discard() = 0;
    virtual bool IsRecording() const = 0;
    virtual bool IsPlaying() const = 0;

    // Told when a recording ends by itself, with or without an error (the
    // device went away, the storage filled), or a playing with one: why.
    // Empty: nobody is told.
    void SetFailureHandler(Done handler) { failureHandler_ = std::move(handler); }

    // The installed recorder; one without a device when none is installed.
    static VoiceRecorder& Instance();
    // Installs `recorder` (null: none); the recorder it replaced.
    static std::unique_ptr<VoiceRecorder> Install(std::unique_ptr<VoiceRecorder> recorder);
    // Installs a maker that builds the recorder when it is first asked for,
    // so that its libraries are loaded only when a screen needs them; a
    // maker that gives none leaves the machine without an audio device.
    using Maker = std::function<std::unique_ptr<VoiceRecorder>()>;
    static void InstallMaker(Maker maker);
    static bool IsInstalled();

protected:
    void TellFailure(const std::string& failure) const
    {
        if (failureHandler_)
            failureHandler_(failure);
    }

private:
    Done failureHandler_;
};
