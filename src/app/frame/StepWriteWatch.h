#pragma once
// What the driver is told when a step could not write what it depends on,
// on every screen alike: the reason in words (a full storage, a folder that
// cannot be written, a file that cannot be read, or another), the device's
// own name of the file, and whether the step is done. The file layer keeps
// the last failed data write of the thread (log writes never replace it); a
// watch started at the beginning of a step sees whether one of the step's
// writes failed, whatever its functions returned.
#include "platform/FileResult.h"

#include <string>

class CLanguageMgr;
class QWidget;

class StepWriteWatch {
public:
    StepWriteWatch();  // forgets earlier failures

    bool Failed() const;
    FileResult Failure() const;
    // Shows the message when a write of the step failed; true then.
    bool Report(QWidget* parent, const CLanguageMgr& language) const;
    // Shows the message for a step that failed at a file: not done, or done
    // (its record is on file) with a later file not written. The reason is
    // the watched failure's; without one, that the data could not be written.
    void Tell(QWidget* parent, const CLanguageMgr& language, bool stepTookPlace) const;
    // The same for a writer that returned its failure: that one is told when
    // it names a reason or a file, else the watched one.
    void Tell(QWidget* parent, const CLanguageMgr& language, const FileResult& returned,
              bool stepTookPlace = false) const;
    FileResult FailureOf(const FileResult& returned) const;
};

// The driver's text for the failure, in the driver's language (English where
// the device's translation file is older than the key).
std::string WriteFailureText(const CLanguageMgr& language, const FileResult& failure, bool stepTookPlace = false);
// Its first lines, for a step that says its own outcome after them: the
// reason in the driver's words, then the line naming the device's file when
// one is known, each ending in a line feed.
std::string WriteFailureReason(const CLanguageMgr& language, const FileResult& failure);
// A message box with that text; test scripts know it as "msgStepNotSaved"
// ("msgStepIncomplete" when the step took place).
void ShowWriteFailure(QWidget* parent, const CLanguageMgr& language, const FileResult& failure,
                      bool stepTookPlace = false);
