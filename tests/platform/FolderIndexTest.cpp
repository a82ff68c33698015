// The case-insensitive lookup keeps an index per folder; whatever changes the
// folder (the program itself or another one, within the same timestamp tick
// or not) the next lookup must see the folder as it is.
#include "platform/DeviceFile.h"
#include "platform/DevicePath.h"
#include "platform/FolderIndex.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kExport = "\\KELXmlV2\\Export\\";

// A name asked in another case than on disk, and what the lookup must give.
struct Expect {
    const char* asked;
    const char* real;  // nullptr: no such file
};

struct ChangeCase {
    const char* what;
    std::function<void(const fs::path& folder)> change;
    std::vector<Expect> expected;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.what;
}

std::string ExportPath(const std::string& name)
{
    return kExport + name;
}

const std::vector<ChangeCase>& Cases()
{
    static const std::vector<ChangeCase> cases = {
        {"own write", [](const fs::path&) { ASSERT_TRUE(DeviceFile::Write(ExportPath("Fresh_2.xml"), "x")); },
         {{"FRESH_2.xml", "Fresh_2.xml"}, {"stop_1.XML", "Stop_1.xml"}}},
        {"own move in",
         [](const fs::path&) {
             ASSERT_TRUE(DeviceFile::Write("\\KELXmlV2\\Work\\Moved_3.xml", "x"));
             ASSERT_TRUE(DeviceFile::Move("\\KELXmlV2\\Work\\Moved_3.xml", ExportPath("Moved_3.xml"), false));
         },
         {{"moved_3.xml", "Moved_3.xml"}}},
        {"own move out",
         [](const fs::path&) {
             ASSERT_TRUE(DeviceFile::CreateFolder("\\KELXmlV2\\Work"));
             ASSERT_TRUE(DeviceFile::Move(ExportPath("Stop_1.xml"), "\\KELXmlV2\\Work\\Stop_1.xml", false));
         },
         {{"STOP_1.xml", nullptr}}},
        {"own delete", [](const fs::path&) { ASSERT_TRUE(DeviceFile::Remove(ExportPath("stop_1.xml"))); },
         {{"STOP_1.xml", nullptr}}},
        {"outside create",
         [](const fs::path& folder) { std::ofstream(folder / "Outside_4.xml") << "x"; },
         {{"OUTSIDE_4.XML", "Outside_4.xml"}}},
        {"outside delete", [](const fs::path& folder) { fs::remove(folder / "Stop_1.xml"); },
         {{"stop_1.xml", nullptr}}},
        {"outside rename",
         [](const fs::path& folder) { fs::rename(folder / "Stop_1.xml", folder / "Renamed_1.xml"); },
         {{"renamed_1.XML", "Renamed_1.xml"}, {"stop_1.xml", nullptr}}},
        {"outside rename to another case",
         [](const fs::path& folder) { fs::rename(folder / "Stop_1.xml", folder / "STOP_1.XML"); },
         {{"stop_1.xml", "STOP_1.XML"}}},
        {"folder replaced",
         [](const fs::path& folder) {
             fs::remove_all(folder);
             fs::create_directories(folder);
             std::ofstream(folder / "Other_5.xml") << "x";
         },
         {{"other_5.xml", "Other_5.xml"}, {"stop_1.xml", nullptr}}},
        {"folder renamed away and another put in its place",
         [](const fs::path& folder) {
             fs::rename(folder, folder.parent_path() / "Old");
             fs::create_directories(folder);
             std::ofstream(folder / "Other_6.xml") << "x";
         },
         {{"OTHER_6.xml", "Other_6.xml"}, {"stop_1.xml", nullptr}}},
        {"parent renamed away and another put in its place",
         [](const fs::path& folder) {
             const fs::path data = folder.parent_path();
             fs::rename(data, data.parent_path() / "Old");
             fs::create_directories(folder);
             std::ofstream(folder / "Other_7.xml") << "x";
         },
         {{"OTHER_7.xml", "Other_7.xml"}, {"stop_1.xml", nullptr}}},
        {"a second file of another case, then the first deleted",
         [](const fs::path& folder) {
             std::ofstream(folder / "STOP_1.XML") << "y";
             ASSERT_TRUE(DeviceFile::Remove(ExportPath("Stop_1.xml")));
         },
         {{"stop_1.xml", "STOP_1.XML"}}},
    };
    return cases;
}

class FolderIndexChangeTest : public DeviceRootFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FolderIndexChangeTest, LookupSeesTheFolderAsItIsNow)
{
    PutFile("KELXmlV2/Export/Stop_1.xml", "<a/>");
    PutFile("KELXmlV2/Work/.keep", "");
    // A miss builds the index; the change follows at once, in the same tick.
    ASSERT_FALSE(DeviceFile::Exists(ExportPath("missing.xml")));
    ASSERT_TRUE(DeviceFile::Exists(ExportPath("STOP_1.XML")));
    GetParam().change(Host("KELXmlV2/Export"));
    for (const Expect& e : GetParam().expected) {
        EXPECT_EQ(DeviceFile::Exists(ExportPath(e.asked)), e.real != nullptr) << e.asked;
        if (e.real) {
            EXPECT_EQ(DevicePath::ToHost(ExportPath(e.asked)).filename(), e.real) << e.asked;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, FolderIndexChangeTest, ::testing::ValuesIn(Cases()));

using FolderIndexTest = DeviceRootFixture;

// Changes from outside that follow each other faster than the folder's
// change time can tell apart are each seen.
TEST_F(FolderIndexTest, RapidOutsideChangesAreEachSeen)
{
    PutFile("Export/Base.xml", "");
    const fs::path folder = Host("Export");
    for (int i = 0; i < 50; ++i) {
        const std::string name = "Outside_" + std::to_string(i) + ".xml";
        const std::string asked = "\\export\\OUTSIDE_" + std::to_string(i) + ".XML";
        ASSERT_FALSE(DeviceFile::Exists(asked)) << i;
        std::ofstream(folder / name) << "x";
        ASSERT_TRUE(DeviceFile::Exists(asked)) << i;
        fs::remove(folder / name);
        ASSERT_FALSE(DeviceFile::Exists(asked)) << i;
    }
}

// A write into an existing folder of another case lands beside its files,
// however many files the folder holds and however often it is asked.
TEST_F(FolderIndexTest, ManyNewNamesInABigFolderLandInIt)
{
    for (int i = 0; i < 300; ++i)
        PutFile("KELXmlV2/Export/Old_" + std::to_string(i) + ".xml", "");
    for (int i = 0; i < 300; ++i) {
        const std::string name = "\\kelxmlv2\\EXPORT\\New_" + std::to_string(i) + ".xml";
        ASSERT_FALSE(DeviceFile::Exists(name));
        ASSERT_TRUE(DeviceFile::Write(name, "x"));
        ASSERT_TRUE(DeviceFile::Exists("\\KELXmlV2\\Export\\NEW_" + std::to_string(i) + ".XML"));
    }
    EXPECT_EQ(DeviceFile::List("\\KELXmlV2\\Export\\", "*.xml").size(), 600u);
    EXPECT_FALSE(fs::exists(Host("kelxmlv2")));
}

// Several names in several folders at once: each folder gives its own real
// names, a subfolder or a missing folder gives none.
TEST_F(FolderIndexTest, NamesAreFoundInEachOfSeveralFolders)
{
    PutFile("A/Ticket_1.xml", "");
    PutFile("A/TICKET_2.XML", "");
    PutFile("B/ticket_2.xml", "");
    fs::create_directories(Host("B/Ticket_1.xml"));
    const std::vector<std::string> names = {"Ticket_1.xml", "Ticket_2.xml", "Ticket_3.xml"};
    const auto found = FolderIndex::FindFiles({Host("A"), Host("B"), Host("C"), fs::path()}, names);
    using Found = std::vector<std::optional<std::string>>;
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0], (Found{"Ticket_1.xml", "TICKET_2.XML", std::nullopt}));
    EXPECT_EQ(found[1], (Found{std::nullopt, "ticket_2.xml", std::nullopt}));
    EXPECT_EQ(found[2], Found(3));
    EXPECT_EQ(found[3], Found(3));
}

struct FoldCase {
    const char* a;
    const char* b;
    bool same;
};

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

// Folded names are equal exactly when the device takes the names for one.
TEST_P(FoldTest, FoldedNamesAgreeWithTheDevice)
{
    const FoldCase& c = GetParam();
    EXPECT_EQ(FolderIndex::Fold(c.a) == FolderIndex::Fold(c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(DevicePath::SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Table, FoldTest,
    ::testing::Values(FoldCase{"Stop_1.xml", "STOP_1.XML", true},
                      FoldCase{"Kälte.xml", "KÄLTE.XML", true},
                      FoldCase{"Ä_à_Þ", "ä_À_þ", true},
                      FoldCase{"a×b", "a÷b", false},  // × and ÷ are not letters
                      FoldCase{"stop_1.xml", "stop_1.xm", false},
                      FoldCase{"[a]", "{a}", false},  // not folded as letters
                      FoldCase{"ß", "SS", false},
                      // Names in a code page, not UTF-8: byte for byte, ASCII still folds.
                      FoldCase{"Call_M\xE4ller.xml", "Call_M\xF6ller.xml", false},
                      FoldCase{"Call_M\xE4ller.xml", "CALL_M\xE4LLER.XML", true},
                      FoldCase{"M\xE4ller", "M\xC3\xA4ller", false},
                      FoldCase{"M\xC4ller", "M\xE4ller", false},
                      FoldCase{"\xFF", "\xEF\xBF\xBD", false},  // a stray byte is not U+FFFD
                      FoldCase{"\xC3\xA4_\xFF", "\xC3\x84_\xFF", true},
                      FoldCase{"\xC3x", "\xC3X", true}));

// A folder holding a name written in a code page: the index finds it only
// under its own bytes, never under another name that is not UTF-8 either.
TEST_F(FolderIndexTest, NamesThatAreNotUtf8AreFoundByTheirOwnBytes)
{
    PutFile("KELXmlV2/Data/Call_M\xE4ller.xml", "<a/>");
    PutFile("KELXmlV2/Data/Call_Kn\xFC.xml", "<a/>");
    const fs::path folder = Host("KELXmlV2/Data");
    EXPECT_EQ(FolderIndex::Find(folder, "Call_M\xF6ller.xml"), std::nullopt);
    EXPECT_EQ(FolderIndex::Find(folder, "CALL_M\xE4LLER.XML"), "Call_M\xE4ller.xml");
    EXPECT_EQ(FolderIndex::Find(folder, "call_kn\xFC.xml"), "Call_Kn\xFC.xml");
    EXPECT_EQ(FolderIndex::Find(folder, "call_kn\xDC.xml"), std::nullopt);
    EXPECT_FALSE(DeviceFile::Exists("\\KELXmlV2\\Data\\Call_M\xF6ller.xml"));
    EXPECT_TRUE(DeviceFile::Exists("\\kelxmlv2\\DATA\\call_m\xE4ller.XML"));
}

}  // namespace
