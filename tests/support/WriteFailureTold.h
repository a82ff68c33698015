#pragma once
// Checks that a screen told a failed write in the one wording every step
// uses: the reason in the driver's words and the device's own name of the
// file, never a path of the host machine.
#include "app/dialogs/DialogScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline constexpr char kStorageFull[] = "The storage is full.";

// The step's failure message among the dialogs shown: `reason`, then the
// line naming the file by its device path ("KELXmlV2/Work/a.xml" is told as
// "\KELXmlV2\Work\a.xml").
// `key`: the message's own key, where a dialog says its outcome in its own
// words after the reason and the file.
inline void ExpectWriteFailureToldAs(const DialogScript& dialogs, const std::string& key, const std::string& reason,
                                     const std::string& relative, const std::filesystem::path& hostRoot)
{
    std::string device = "\\" + relative;
    for (char& c : device) {
        if (c == '/')
            c = '\\';
    }
    const DialogScript::Shown* told = nullptr;
    for (const DialogScript::Shown& shown : dialogs.ShownDialogs()) {
        if (shown.key == key)
            told = &shown;
    }
    ASSERT_NE(told, nullptr) << "no " << key << " shown";
    const std::string& text = told->text;
    EXPECT_EQ(text.rfind(reason + "\n", 0), 0u) << text;
    const std::size_t line = text.find("\nFile: \\");
    ASSERT_NE(line, std::string::npos) << text;
    const std::size_t end = text.find('\n', line + 1);
    EXPECT_EQ(text.substr(line + 7, end - line - 7), device) << text;
    EXPECT_EQ(text.find(hostRoot.string()), std::string::npos) << "a path of the host machine: " << text;
}

inline void ExpectWriteFailureTold(const DialogScript& dialogs, const std::string& reason, const std::string& relative,
                                   const std::filesystem::path& hostRoot, bool stepTookPlace = false)
{
    ExpectWriteFailureToldAs(dialogs, stepTookPlace ? "msgStepIncomplete" : "msgStepNotSaved", reason, relative,
                             hostRoot);
}
