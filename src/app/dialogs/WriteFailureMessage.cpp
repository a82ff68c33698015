/*
 * Turns a failed FileResult into the driver's text and shows it. ReasonOf picks a translation key
 * with its English fallback, WriteFailureReason makes lines of the reason and the file name, and
 * WriteFailureText adds the outcome below them. ShowWriteFailure puts the whole in a message box.
 * The flag stepTookPlace chooses the outcome sentence and also the key handed to the box, so the
 * two must stay in step.
 */
#include "app/dialogs/WriteFailureMessage.h"

#include "app/dialogs/DialogSeam.h"
#include "app/document/SettlementTexts.h"
#include "foundation/LanguageMgr.h"

namespace {

// Both pointers refer to string literals, so a copy may be returned freely and nothing has to be
// released.
struct ReasonText {
    const char* key;
    const char* english;
};

ReasonText ReasonOf(const FileResult& failure)
{
    switch (failure.WhatWentWrong()) {
    case FileResult::Reason::StorageFull:
        return {"msgWriteDiskFull", "The storage is full."};
    case FileResult::Reason::FolderNotWritable:
        return {"msgWriteNoAccess", "The data folder cannot be written."};
    case FileResult::Reason::FileUnreadable:
        return {"msgWriteUnreadable", "A file of this step cannot be read. It is kept as it is."};
    case FileResult::Reason::Other:
        break;
    }
    // Reached for Other and for any value without a case above, so the caller gets a usable key
    // and text in each case.
    return {"msgWriteFailed", "The data could not be written."};
}

}  // namespace

std::string WriteFailureReason(const CLanguageMgr& language, const FileResult& failure)
{
    const ReasonText reason = ReasonOf(failure);
    // In English, a full storage with the file "a.xml" gives "The storage is full.\nFile:
    // a.xml\n"; the closing line feed lets the outcome start on its own line.
    std::string text = TranslateOr(language, reason.key, reason.english) + "\n";
    // Only the device's own name of the file: the failure's error text is
    // for the log and may hold the host machine's paths.
    if (!failure.file.empty())
        text += TranslateOr(language, "msgWriteFileName", "File:") + " " + failure.file + "\n";
    return text;
}

std::string WriteFailureText(const CLanguageMgr& language, const FileResult& failure, bool stepTookPlace)
{
    const std::string outcome =
        stepTookPlace ? TranslateOr(language, "msgStepIncomplete",
                                    "This step is recorded, but not all of its data could be saved. Please free "
                                    "space or check the storage card.")
                      : TranslateOr(language, "msgStepNotSaved",
                                    "This step was not saved and is not done. Please free space or check the "
                                    "storage card, then try again.");
    return WriteFailureReason(language, failure) + outcome;
}

void ShowWriteFailure(QWidget* parent, const CLanguageMgr& language, const FileResult& failure, bool stepTookPlace)
{
    DialogSeam::MessageBox(parent, WriteFailureText(language, failure, stepTookPlace),
                           TranslateOr(language, "msgErrorTitle", "Error"), MessageIcon::Exclamation,
                           stepTookPlace ? "msgStepIncomplete" : "msgStepNotSaved");
}
