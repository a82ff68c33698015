#pragma once
// Whether a step could write what it depends on, told in the one failure
// wording (app/dialogs/WriteFailureMessage.h). The file layer keeps the
// last failed data write of the thread (log writes never replace it); a
// watch started at the beginning of a step sees whether one of the step's
// writes failed, whatever its functions returned.
#include "app/dialogs/WriteFailureMessage.h"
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
