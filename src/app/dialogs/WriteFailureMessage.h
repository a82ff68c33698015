#pragma once
// The one wording of a failed write, on every screen and dialog alike: the
// reason in the driver's words (a full storage, a folder that cannot be
// written, a file that cannot be read, or another), the device's own name
// of the file, and whether the step is done.
#include "platform/FileResult.h"

#include <string>

class CLanguageMgr;
class QWidget;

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
