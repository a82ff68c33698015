#include "platform/RingReader.h"

#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the ring gives for one file: taken with these bytes, or left.
struct RingCase {
    const char* name;
    bool taken;
    std::string bytes;
};

template <std::size_t N>
void ExpectResults(const RingCase (&cases)[N], const std::vector<RingReader::Result>& results)
{
    ASSERT_EQ(results.size(), N);
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(results[i].taken, cases[i].taken);
        if (cases[i].taken) {
            EXPECT_TRUE(results[i].bytes == cases[i].bytes);
        }
    }
}

class RingReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ring-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(fd_, 0);
    }
    void TearDown() override
    {
        ::close(fd_);
        std::filesystem::remove_all(folder_);
    }
    void Put(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    RingReader::Request Ask(const std::string& name)
    {
        names_.push_back(std::make_unique<std::string>(name));
        return {fd_, names_.back()->c_str()};
    }

    std::filesystem::path folder_;
    int fd_ = -1;
    std::vector<std::unique_ptr<std::string>> names_;
};

// What the ring takes is the whole file; what it cannot take whole is left
// to the ordinary read, which tells why.
TEST_F(RingReaderTest, TakesWholeSmallFilesAndLeavesTheRest)
{
    RingReader ring;
    if (!ring.Ready())
        GTEST_SKIP() << "this kernel offers no ring";
    const std::string fits(RingReader::kSlotSize - 1, 'f');
    Put("small.xml", "<small/>");
    Put("empty.xml", "");
    Put("fits.xml", fits);
    Put("full.xml", std::string(RingReader::kSlotSize, 'x'));
    std::filesystem::create_directory(folder_ / "folder.xml");
    const RingCase cases[] = {
        {"small.xml", true, "<small/>"}, {"empty.xml", true, ""},       {"fits.xml", true, fits},
        {"full.xml", false, ""},         {"missing.xml", false, ""},    {"folder.xml", false, ""},
        {"SMALL.XML", false, ""},  // another case is left to the lookup that folds names
    };
    std::vector<RingReader::Request> requests;
    for (const RingCase& c : cases)
        requests.push_back(Ask(c.name));
    std::vector<RingReader::Result> results;
    ring.Read(requests, results);
    ExpectResults(cases, results);
}

// Only a regular file is taken, a linked one too: a named pipe, a socket or
// a device in a file's place is left to the ordinary read, and none of them
// holds the batch up (a device would read as an empty file).
TEST_F(RingReaderTest, TakesOnlyRegularFilesAndNeverWaits)
{
    RingReader ring;
    if (!ring.Ready())
        GTEST_SKIP() << "this kernel offers no ring";
    Put("before.xml", "<before/>");
    Put("after.xml", "<after/>");
    std::filesystem::create_symlink(folder_ / "before.xml", folder_ / "linked.xml");
    for (const NonFile kind : kNonFiles)
        PlaceNonFile(kind, folder_ / (std::string(NameOf(kind)).substr(2) + ".xml"));
    const RingCase cases[] = {
        {"before.xml", true, "<before/>"}, {"folder.xml", false, ""},     {"named pipe.xml", false, ""},
        {"socket.xml", false, ""},         {"device.xml", false, ""},     {"linked.xml", true, "<before/>"},
        {"after.xml", true, "<after/>"},
    };
    std::vector<RingReader::Request> requests;
    for (const RingCase& c : cases)
        requests.push_back(Ask(c.name));
    std::vector<RingReader::Result> results;
    ExpectReturnsDespitePipe(folder_ / "named pipe.xml", [&] { ring.Read(requests, results); });
    ExpectResults(cases, results);
    EXPECT_TRUE(ring.Ready()) << "the ring serves the next batch";
}

// A slot is used again by the next batch: a file missing there never shows
// the file read into that slot before.
TEST_F(RingReaderTest, ABatchNeverShowsAnEarlierBatchsFile)
{
    RingReader ring;
    if (!ring.Ready())
        GTEST_SKIP() << "this kernel offers no ring";
    std::vector<RingReader::Request> first;
    std::vector<RingReader::Request> second;
    for (std::size_t i = 0; i < RingReader::kBatch; ++i) {
        Put("a" + std::to_string(i), "first " + std::to_string(i));
        first.push_back(Ask("a" + std::to_string(i)));
        second.push_back(Ask(i % 2 ? "gone" + std::to_string(i) : "a" + std::to_string(i)));
    }
    std::vector<RingReader::Result> results;
    ring.Read(first, results);
    for (std::size_t i = 0; i < RingReader::kBatch; ++i)
        EXPECT_TRUE(results[i].taken && results[i].bytes == "first " + std::to_string(i)) << i;
    ring.Read(second, results);
    ASSERT_TRUE(ring.Ready());
    for (std::size_t i = 0; i < RingReader::kBatch; ++i) {
        EXPECT_EQ(results[i].taken, i % 2 == 0) << i;
        if (results[i].taken) {
            EXPECT_TRUE(results[i].bytes == "first " + std::to_string(i)) << i;
        }
    }
}

}  // namespace
