#pragma once
// The outcome of one of the driver's steps (route start and end, arrival,
// departure, undeliverable marking, settlement): done; incomplete (the
// step's record is on file, so the step took place, but a later file was
// not written); refused by a rule of the step (nothing written); or failed
// at a file before its record (the step did not take place). A failure
// carries the file layer's reason so that the screen can tell the driver.
#include "platform/DeviceFile.h"

#include <string>
#include <utility>

struct StepResult {
    enum class Outcome { Done, Incomplete, Refused, Failed };

    Outcome outcome = Outcome::Done;
    std::string reason;  // for the log
    // The failed write that the driver is told of (ok when none).
    FileResult failure;

    static StepResult Done() { return {}; }
    static StepResult Refused(std::string why) { return {Outcome::Refused, std::move(why), {}}; }
    // What was not written, with the reason the file layer gave last.
    static StepResult FileFailed(const std::string& what)
    {
        const FileResult why = DeviceFile::LastFailure();
        return {Outcome::Failed, why.ok ? what : what + ": " + why.error, why};
    }

    // A file after the step's record that was not written.
    static StepResult LaterFileFailed(const std::string& what)
    {
        StepResult result = FileFailed(what);
        result.outcome = Outcome::Incomplete;
        return result;
    }

    // The step took place: its record is on file.
    bool Took() const { return outcome == Outcome::Done || outcome == Outcome::Incomplete; }
    bool Succeeded() const { return outcome == Outcome::Done; }
    explicit operator bool() const { return Succeeded(); }
};

// Forgets an earlier failure, so that a step reports only its own.
inline void BeginFileSteps()
{
    DeviceFile::ClearLastFailure();
}
