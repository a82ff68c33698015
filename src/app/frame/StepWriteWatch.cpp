/*
 * Judges one step by the file layer's last failure: constructing a watch clears that record and
 * each query reads it anew. The watch keeps no copy, so a second one started mid-step also wipes
 * what the first would have seen.
 */
#include "app/frame/StepWriteWatch.h"

#include "platform/DeviceFile.h"

#include <cerrno>

namespace {

// A writer's own failure is told when it says what went wrong or where.
bool Tells(const FileResult& failure)
{
    return !failure.ok && (failure.code != 0 || failure.unreadable || !failure.file.empty());
}

}  // namespace

StepWriteWatch::StepWriteWatch()
{
    DeviceFile::ClearLastFailure();
}

bool StepWriteWatch::Failed() const
{
    return !DeviceFile::LastFailure().ok;
}

FileResult StepWriteWatch::Failure() const
{
    return DeviceFile::LastFailure();
}

bool StepWriteWatch::Report(QWidget* parent, const CLanguageMgr& language) const
{
    if (!Failed())
        return false;
    ShowWriteFailure(parent, language, Failure());
    return true;
}

void StepWriteWatch::Tell(QWidget* parent, const CLanguageMgr& language, bool stepTookPlace) const
{
    Tell(parent, language, FileResult::Success(), stepTookPlace);
}

void StepWriteWatch::Tell(QWidget* parent, const CLanguageMgr& language, const FileResult& returned,
                          bool stepTookPlace) const
{
    ShowWriteFailure(parent, language, FailureOf(returned), stepTookPlace);
}

FileResult StepWriteWatch::FailureOf(const FileResult& returned) const
{
    if (Tells(returned))
        return returned;
    if (Failed())
        return Failure();
    // Reached when neither side has details. The Tell overload without a result passes Success,
    // which becomes "not written" here, so the message is never built from a success; a bare
    // returned failure passes through unchanged.
    return returned.ok ? FileResult::Failure("not written") : returned;
}

