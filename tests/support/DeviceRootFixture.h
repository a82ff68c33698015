#pragma once
// Gives each test its own empty device root, removed afterwards, and resets
// the file-layer fault seam and the clock.
#include "platform/Clock.h"
#include "platform/DevicePath.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

class DeviceRootFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tmate-test-XXXXXX";
        root_ = mkdtemp(pattern);
        DevicePath::SetRoot(root_);
        FaultInjection::Reset();
    }
    void TearDown() override
    {
        FaultInjection::Reset();
        Clock::UseSystem();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Host path of a device-relative name ("KELXmlV2/Work/a.xml").
    std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

    void PutFile(const std::string& relative, const std::string& bytes) const
    {
        const auto path = Host(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string FileBytes(const std::string& relative) const
    {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    bool HostExists(const std::string& relative) const { return std::filesystem::exists(Host(relative)); }

    // Every file under the folder `relative` with its bytes, by its
    // device-relative name: what a failed step must leave as it was.
    std::map<std::string, std::string> FilesUnder(const std::string& relative) const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Host(relative))) {
            if (entry.is_regular_file()) {
                const std::string name = std::filesystem::relative(entry.path(), root_).generic_string();
                files[name] = FileBytes(name);
            }
        }
        return files;
    }

    // A copy of the data folder as it is now, and the data folder put back
    // to it: a crash loop starts each round from the same files.
    void SnapshotData() const
    {
        std::filesystem::remove_all(SnapshotPath());
        std::filesystem::copy(Host("KELXmlV2"), SnapshotPath(), std::filesystem::copy_options::recursive);
    }
    void RestoreData() const
    {
        std::filesystem::remove_all(Host("KELXmlV2"));
        std::filesystem::copy(SnapshotPath(), Host("KELXmlV2"), std::filesystem::copy_options::recursive);
    }
    std::filesystem::path SnapshotPath() const { return root_ / "snapshot-of-KELXmlV2"; }

    std::filesystem::path root_;
};
