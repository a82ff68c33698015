/*
 * Checks the program paths and the settings file TMate.properties, which holds one "Key=value" per
 * line. The path and lookup tests work on plain texts; the fixture's tests write a file below the
 * device root, read it through ReadProperties and compare both the values and the exact bytes.
 * Reading is not free of side effects, as a missing file is created with the defaults. The fault
 * tests then check that a failed or unreadable file does not cost the user the stored values.
 */
#include "foundation/Settings.h"

#include "platform/FaultInjection.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const char kSettingsFile[] = "Program Files/Trek Mate/TMate.properties";

class SettingsTest : public DeviceRootFixture {};

// Most values differ from the defaults, so a field that is not written or read shows up. The
// switches mix true and false, so two swapped neighbours are likely to show too.
Properties SampleValues()
{
    Properties v;
    v.storageLocation = "\\Storage Card";
    v.language = "Deutsch";
    v.plantCode = "P01";
    v.pdaCode = "PDA7";
    v.hostIP = "127.0.0.1";
    v.port = 8080;
    v.customPath = "/svc/tmate.asmx";
    v.keyActive = true;
    v.lastDateReplication = "2/3/26 09:05:07";
    v.automaticDeparture = false;
    v.useNavigation = true;
    v.demoVersion = false;
    v.showMsgAutomSync = true;
    v.enableDebugMode = true;
    return v;
}

// Compares field by field, so a failure names the setting. A new field of Properties must be added
// here, or a difference in it goes unnoticed.
void ExpectSameValues(const Properties& a, const Properties& b)
{
    EXPECT_EQ(a.storageLocation, b.storageLocation);
    EXPECT_EQ(a.language, b.language);
    EXPECT_EQ(a.plantCode, b.plantCode);
    EXPECT_EQ(a.pdaCode, b.pdaCode);
    EXPECT_EQ(a.hostIP, b.hostIP);
    EXPECT_EQ(a.port, b.port);
    EXPECT_EQ(a.customPath, b.customPath);
    EXPECT_EQ(a.keyActive, b.keyActive);
    EXPECT_EQ(a.lastDateReplication, b.lastDateReplication);
    EXPECT_EQ(a.automaticDeparture, b.automaticDeparture);
    EXPECT_EQ(a.useNavigation, b.useNavigation);
    EXPECT_EQ(a.demoVersion, b.demoVersion);
    EXPECT_EQ(a.showMsgAutomSync, b.showMsgAutomSync);
    EXPECT_EQ(a.enableDebugMode, b.enableDebugMode);
}

}  // namespace

TEST(ProgramPaths, ProgramFolderVersionAndSettingsPath)
{
    EXPECT_EQ(GetExePath(), "\\Program Files\\Trek Mate\\TMate.exe");
    EXPECT_EQ(GetExeFolder(), "\\Program Files\\Trek Mate");
    EXPECT_EQ(GetPropertiesPath(), "\\Program Files\\Trek Mate\\TMate.properties");
    // An empty name and the program's own name, in any case of letters tried here, give the
    // program path; another module gives an empty text.
    EXPECT_EQ(GetModulePath(""), GetExePath());
    EXPECT_EQ(GetModulePath("tmate.exe"), GetExePath());
    EXPECT_EQ(GetModulePath("coredll.dll"), "");
    // The two forms differ in the first dot: 2.5.31 is shown, and 25.31 is the shorter form.
    EXPECT_EQ(GetAppDisplayVersion(), "2.5.31");
    EXPECT_EQ(GetAppVersion(), "25.31");
}

TEST(ProgramPaths, OnlyTheExtensionOfTheProgramPathChanges)
{
    // The paths hold "exe" and a dot in folder names as well, so neither a plain search for "exe"
    // nor a cut at the first dot would do. A path without extension gets one added.
    const struct {
        const char* exePath;
        const char* expected;
    } cases[] = {
        {"\\exec\\TMate.exe", "\\exec\\TMate.properties"},
        {"\\Program Files\\exe.dir\\TMate.exe", "\\Program Files\\exe.dir\\TMate.properties"},
        {"\\Apps\\TMate", "\\Apps\\TMate.properties"},
        {"\\Apps\\TMate.EXE", "\\Apps\\TMate.properties"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PropertiesPathFor(c.exePath), c.expected) << c.exePath;
}

TEST(GetPropertyValueTest, FindsTheKeyOnlyAtTheStartOfALine)
{
    // The first value contains "Port=99" and comes before the real Port line. A plain search would
    // return 99; the key has to follow a line feed or start the text, which gives 8080.
    const std::string text = "Storagelocation=xPort=99\nLanguage=English\n\nPort=8080\nCustomPath=/a=b\nLast=end";
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Port=", "8080"},               // not the "Port=" inside the first value
        {"Storagelocation=", "xPort=99"},
        {"CustomPath=", "/a=b"},         // the value may hold "="
        {"Last=", "end"},                // no final line feed
        {"Language=", "English"},
        {"HostIP=", ""},
        {"English", ""},                 // a value is no key
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPropertyValue(text, c.key), c.expected) << c.key;
}

TEST_F(SettingsTest, MissingSettingsFileIsWrittenWithTheDefaults)
{
    // The file does not exist yet, so this read also writes it.
    const Properties read = ReadProperties();

    ExpectSameValues(read, Properties{});
    EXPECT_EQ(read.language, "English");
    // There is no LastDateReplication line, because that line is left out while the time is empty.
    // The blank line after Language belongs to the format.
    EXPECT_EQ(FileBytes(kSettingsFile),
              "Storagelocation=\nLanguage=English\n\nPlantCode=\nPDACode=\nHostIP=\nPort=0\nCustomPath=\n"
              "KeyActive=N\nAutomaticDeparture=N\nUseNavigation=N\nDemoVersion=N\nShowMsgAutomSync=N\n"
              "EnableDebugMode=N\n");
}

TEST_F(SettingsTest, WrittenValuesReadBackUnchanged)
{
    ASSERT_TRUE(WriteProperties(SampleValues()));

    EXPECT_EQ(FileBytes(kSettingsFile),
              "Storagelocation=\\Storage Card\nLanguage=Deutsch\n\nPlantCode=P01\nPDACode=PDA7\n"
              "HostIP=127.0.0.1\nPort=8080\nCustomPath=/svc/tmate.asmx\nKeyActive=Y\n"
              "LastDateReplication=2/3/26 09:05:07\nAutomaticDeparture=N\nUseNavigation=Y\nDemoVersion=N\n"
              "ShowMsgAutomSync=Y\nEnableDebugMode=Y\n");
    ExpectSameValues(ReadProperties(), SampleValues());
    // With an empty text the value is taken from the stored settings, here those written above.
    EXPECT_EQ(GetPropertyValue("", "PDACode="), "PDA7");
}

// SaveProperties takes the replication time from the file and not from its argument, so saving
// other settings cannot change it. WriteProperties writes the time it is given.
TEST_F(SettingsTest, SavePropertiesKeepsTheStoredReplicationTime)
{
    ASSERT_TRUE(WriteProperties(SampleValues()));
    Properties changed = SampleValues();
    changed.plantCode = "P02";
    changed.lastDateReplication = "ignored";

    ASSERT_TRUE(SaveProperties(changed));

    const Properties read = ReadProperties();
    EXPECT_EQ(read.plantCode, "P02");
    EXPECT_EQ(read.lastDateReplication, "2/3/26 09:05:07");
}

TEST_F(SettingsTest, SavePropertiesLeavesTheReplicationLineOutWhenNoneIsStored)
{
    // The sample does carry a time, but no file is stored to take one from, so the line is
    // dropped.
    ASSERT_TRUE(SaveProperties(SampleValues()));

    EXPECT_EQ(FileBytes(kSettingsFile).find("LastDateReplication"), std::string::npos);
    EXPECT_EQ(ReadProperties().lastDateReplication, "");
}

TEST_F(SettingsTest, ReadingNormalisesStorageLanguageAndSwitches)
{
    // A lone backslash as storage means main memory and becomes empty, and an empty language
    // becomes English. "12abc" gives the leading number 12. A switch is on for exactly "Y", so "y"
    // and "Yes" are off. The carriage returns must be cut off first, or "Y\r" would be off as
    // well.
    PutFile(kSettingsFile,
            "Storagelocation=\\\r\nLanguage=\r\n\r\nPort=12abc\r\nKeyActive=y\r\nUseNavigation=Yes\r\n"
            "EnableDebugMode=Y\r\n");

    const Properties read = ReadProperties();

    EXPECT_EQ(read.storageLocation, "");
    EXPECT_EQ(read.language, "English");
    EXPECT_EQ(read.port, 12);
    EXPECT_FALSE(read.keyActive);
    EXPECT_FALSE(read.useNavigation);
    EXPECT_TRUE(read.enableDebugMode);
}

TEST_F(SettingsTest, CharactersAreStoredAsOneBytePerCharacter)
{
    // In memory the text is UTF-8 with two bytes for the u umlaut; in the file it is the single
    // byte FC, and reading turns it back.
    Properties v;
    v.plantCode = "Zürich";
    ASSERT_TRUE(SaveProperties(v));

    EXPECT_NE(FileBytes(kSettingsFile).find("PlantCode=Z\xFCrich\n"), std::string::npos);
    EXPECT_EQ(ReadProperties().plantCode, "Zürich");
}

TEST_F(SettingsTest, AFailedWriteNeverLeavesATornFile)
{
    // Both possible contents are taken from real writes, so the loop can demand that the file
    // equals one of them exactly.
    ASSERT_TRUE(WriteProperties(SampleValues()));
    const std::string before = FileBytes(kSettingsFile);
    ASSERT_TRUE(WriteProperties(Properties{}));
    const std::string after = FileBytes(kSettingsFile);
    bool sawFailure = false;
    // Fails the first file operation of a write, then the second, and so on. Once the step is
    // beyond the operations a write needs, no fault occurs and the new content must be there.
    for (int step = 1; step <= 8; ++step) {
        // The old file is put back before the fault is armed, so this does not use up the counted
        // operation.
        PutFile(kSettingsFile, before);
        FaultInjection::FailOperation(step);
        const bool written = WriteProperties(Properties{});
        FaultInjection::Reset();
        const std::string now = FileBytes(kSettingsFile);
        sawFailure = sawFailure || !written;
        EXPECT_TRUE(now == before || now == after) << "step " << step;
        if (written) {
            EXPECT_EQ(now, after) << "step " << step;
        }
    }
    // Without this the test would also pass if the fault never struck.
    EXPECT_TRUE(sawFailure);
}

// A settings file that is there and cannot be read (an I/O error; mode 000
// would not do, as the tests run as root) once was replaced by the defaults:
// plant, device, host, port and the last replication time were lost.
TEST_F(SettingsTest, ASettingsFileThatCannotBeReadIsKeptAndNeverWrittenOver)
{
    const std::string held = "Storagelocation=\nLanguage=Deutsch\n\nPlantCode=P01\nPDACode=PDA7\nHostIP=srv\n"
                             "Port=8080\nLastDateReplication=1.2.2024 10:00:00\n";
    PutFile(kSettingsFile, held);
    // This fault goes by file name and lasts until Reset. FileBytes still sees the true content,
    // which is how the test can check the file while the program cannot read it.
    FaultInjection::FailReadsOf("TMate.properties");

    std::string why;
    // The reason is reported through the pointer and names the file, so a caller can tell these
    // defaults from real settings.
    const Properties read = ReadProperties(&why);
    EXPECT_NE(why.find("TMate.properties"), std::string::npos) << why;
    EXPECT_EQ(read.language, "English") << "the defaults, in memory only";
    EXPECT_EQ(read.plantCode, "");
    EXPECT_EQ(FileBytes(kSettingsFile), held);

    EXPECT_FALSE(SaveProperties(SampleValues()));
    // WriteProperties brings its own time and has no need to take one from the file, yet it must
    // refuse as well, since it would replace values nobody could read.
    Properties withTime = SampleValues();
    withTime.lastDateReplication = "2.2.2024 11:00:00";
    EXPECT_FALSE(WriteProperties(withTime));
    EXPECT_EQ(FileBytes(kSettingsFile), held);

    // With the fault gone the old values are back, and a successful read leaves the reason empty.
    FaultInjection::Reset();
    why.clear();
    EXPECT_EQ(ReadProperties(&why).plantCode, "P01");
    EXPECT_EQ(why, "");
}

// Only a missing file is written with the defaults; an empty one is read as
// it is (every value empty or off, the language English) and stays.
TEST_F(SettingsTest, AnEmptySettingsFileIsReadAndNotRewritten)
{
    PutFile(kSettingsFile, "");
    const Properties read = ReadProperties();
    EXPECT_EQ(read.language, "English");
    EXPECT_EQ(FileBytes(kSettingsFile), "");
}

TEST_F(SettingsTest, StorageCardIsPresentOnlyWhenMountedUnderExactlyItsName)
{
    // The card's folder lies beside the root, and its name is built from the root's name so that
    // it belongs to this test's root. The link to it below the root plays the mounted card.
    const std::filesystem::path card = root_.parent_path() / (root_.filename().string() + "-card");
    std::filesystem::create_directories(card);
    std::filesystem::create_directory_symlink(card, Host("Storage Card"));
    // A folder that merely exists under the root is not a card, so it counts as missing and is not
    // listed.
    std::filesystem::create_directories(Host("Plain Folder"));

    EXPECT_FALSE(IsStorageMissing("Storage Card"));
    EXPECT_FALSE(IsStorageMissing("\\Storage Card"));
    // The name must match in case, although a leading backslash is accepted.
    EXPECT_TRUE(IsStorageMissing("storage card"));
    EXPECT_TRUE(IsStorageMissing("Plain Folder"));
    EXPECT_TRUE(IsStorageMissing("Main Memory"));
    EXPECT_TRUE(IsStorageMissing(""));
    EXPECT_EQ(ListStorageCards(), std::vector<std::string>{"Storage Card"});

    // This folder is outside the root, so the test removes it itself.
    std::filesystem::remove_all(card);
}
