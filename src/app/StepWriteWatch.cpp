#include "app/StepWriteWatch.h"

#include "app/DialogSeam.h"
#include "app/SettlementTexts.h"
#include "foundation/LanguageMgr.h"
#include "platform/DeviceFile.h"

#include <cerrno>
#include <string_view>

namespace {

struct ReasonText {
    const char* key;
    const char* english;
};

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

bool StepWriteWatch::FailedForSpaceOrAccess() const
{
    const std::string_view key = ReasonOf(Failure().code).key;
    return Failed() && (key == "msgWriteDiskFull" || key == "msgWriteNoAccess");
}

bool StepWriteWatch::Report(QWidget* parent, const CLanguageMgr& language) const
{
    if (!Failed())
        return false;
    ShowWriteFailure(parent, language, Failure());
    return true;
}

std::string WriteFailureText(const CLanguageMgr& language, const FileResult& failure)
{
    const ReasonText reason = ReasonOf(failure.code);
    return TranslateOr(language, reason.key, reason.english) + "\n" +
           TranslateOr(language, "msgStepNotSaved",
                       "This step was not saved and is not done. Please free space or check the storage card, "
                       "then try again.");
}

void ShowWriteFailure(QWidget* parent, const CLanguageMgr& language, const FileResult& failure)
{
    DialogSeam::MessageBox(parent, WriteFailureText(language, failure), TranslateOr(language, "msgErrorTitle", "Error"),
                           MessageIcon::Exclamation, "msgStepNotSaved");
}
