#pragma once
// What the driver is told when a step could not write what it depends on:
// the reason in words (a full storage, a folder that cannot be written) and
// that the step is not done. The file layer keeps the last failed write of
// the thread; a watch started at the beginning of a step sees whether one of
// the step's writes failed, whatever its functions returned.
#include "platform/FileResult.h"

#include <string>

class CLanguageMgr;
class QWidget;

class StepWriteWatch {
public:
    StepWriteWatch();  // forgets earlier failures

    bool Failed() const;
    FileResult Failure() const;
    // True when a write failed for a reason the driver can clear (a full
    // storage, a folder that cannot be written), so that trying again helps.
    bool FailedForSpaceOrAccess() const;
    // Shows the message when a write of the step failed; true then.
    bool Report(QWidget* parent, const CLanguageMgr& language) const;
};

// The driver's text for the failure, in the driver's language (English where
// the device's translation file is older than the key).
std::string WriteFailureText(const CLanguageMgr& language, const FileResult& failure);
// A message box with that text; test scripts know it as "msgStepNotSaved".
void ShowWriteFailure(QWidget* parent, const CLanguageMgr& language, const FileResult& failure);
