#pragma once
// Shared by the download tests: a SyncHost that answers the import questions
// from a script, and a snapshot of every file under the device root.
#include "support/DeviceRootFixture.h"
#include "sync/SyncHost.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

class ScriptedSyncHost : public SyncHost {
public:
    std::deque<bool> answers;      // one per expected question, in order
    bool answerEverything = false;  // every question: yes, no script needed
    std::vector<std::string> asked;  // text + " #" + layout
    std::vector<std::string> errors;
    std::vector<std::string> statuses;

    std::string Translate(const std::string& key) override { return key; }
    void ShowError(const std::string& text, const std::string&) override { errors.push_back(text); }
    void ShowStatus(const std::string& text, const std::string&) override { statuses.push_back(text); }
    void ShowMessage(const std::string&, const std::string&) override {}
    void RecordReplication() override {}
    bool Ask(const std::string& text, const std::string& title, const std::string& ok, const std::string& cancel,
             int layout) override
    {
        asked.push_back(text + " #" + std::to_string(layout));
        EXPECT_EQ(title, "msgImportRoute");
        EXPECT_EQ(ok, "lblYes");
        EXPECT_EQ(cancel, "lblNo");
        if (answerEverything)
            return true;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Relative path ("KELXmlV2/Route_17.xml") -> bytes of every file under the
// folder, the log left out (it only grows), and so are the temporary files
// that an interrupted safe write leaves (the file layer never lists them).
inline std::map<std::string, std::string> SnapshotFiles(const std::filesystem::path& root)
{
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(root))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (relative.find("/Log/") != std::string::npos || relative.find(".tmate-tmp-") != std::string::npos)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

inline std::string ReadFixture(const std::string& relative)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.good()) << relative;
    return std::string(std::istreambuf_iterator<char>(in), {});
}
