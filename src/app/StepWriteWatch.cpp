/*
 * Turns the last failed write into a message box for the driver. The record of that failure lives
 * in DeviceFile, not in the watch, so a watch has to be made before the step's first write, and
 * making another one clears what the first would have reported. Report shows a box only after a
 * failure, Tell in either case.
 */
#include "app/StepWriteWatch.h"

#include "app/DialogSeam.h"
#include "app/SettlementTexts.h"
#include "foundation/LanguageMgr.h"
#include "platform/DeviceFile.h"

#include <cerrno>

namespace {

struct ReasonText {
    // Both point to string literals, so they stay valid after ReasonOf returns.
    const char* key;
    const char* english;
};

// Groups errno values by what the driver can do about them; a code not listed, 0 included, gets
// the general text.
ReasonText ReasonOf(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return {"msgWriteDiskFull", "The storage is full."};
    case EACCES:
    case EPERM:
    case EROFS:
        return {"msgWriteNoAccess", "The data folder cannot be written."};
    case EIO:
        return {"msgWriteIoError", "The storage reports a read or write error."};
    default:
        return {"msgWriteFailed", "The data could not be written."};
    }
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
    ShowWriteFailure(parent, language, Failed() ? Failure() : FileResult::Failure("not written"), stepTookPlace);
}

std::string WriteFailureText(const CLanguageMgr& language, const FileResult& failure, bool stepTookPlace)
{
    const ReasonText reason = ReasonOf(failure.code);
    const std::string outcome =
        stepTookPlace ? TranslateOr(language, "msgStepIncomplete",
                                    "This step is recorded, but not all of its data could be saved. Please free "
                                    "space or check the storage card.")
                      : TranslateOr(language, "msgStepNotSaved",
                                    "This step was not saved and is not done. Please free space or check the "
                                    "storage card, then try again.");
    // The reason comes first, the outcome on the next line: EROFS gives "The data folder cannot be
    // written." and then whether the step counts.
    return TranslateOr(language, reason.key, reason.english) + "\n" + outcome;
}

void ShowWriteFailure(QWidget* parent, const CLanguageMgr& language, const FileResult& failure, bool stepTookPlace)
{
    DialogSeam::MessageBox(parent, WriteFailureText(language, failure, stepTookPlace),
                           TranslateOr(language, "msgErrorTitle", "Error"), MessageIcon::Exclamation,
                           stepTookPlace ? "msgStepIncomplete" : "msgStepNotSaved");
}
