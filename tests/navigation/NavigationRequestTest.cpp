// The request files: their exact bytes, the destination line, the cleaning
// of customer texts, the log line and the delivery into the exchange folder.
#include "NavigationFixture.h"

#include "foundation/LanguageMgr.h"
#include "navigation/NavigationFiles.h"
#include "navigation/NavigationRemote.h"

#include <sys/stat.h>

#include <clocale>
#include <fstream>

namespace {

// Read in binary mode so that line ends stay as they are. A file that cannot be opened gives an
// empty string, not an error, so callers have to check for that.
std::string Golden(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/navigation/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class NavigationRequestTest : public NavigationFixture {};

TEST_F(NavigationRequestTest, EachRequestIsWrittenByteForByteLocallyAndInTheExchangeFolder)
{
    CNavigationRemote link(&owner_);
    ASSERT_TRUE(link.RequestPosition(Local("gps.in"), Exchange("gps.in")));
    ASSERT_TRUE(link.RequestStopNavigation(Local("StopNav.in"), Exchange("StopNav.in")));
    ASSERT_TRUE(link.RequestEndNavigator(Local("stop.in"), Exchange("stop.in")));
    ASSERT_TRUE(link.RequestStartNavigation("50111855", "8652527", "DE,60311,Frankfurt,Zeil,1", "M\u00fcller GmbH",
                                            Local("setting.in"), Exchange("setting.in")));
    for (const std::string name : {"gps.in", "StopNav.in", "stop.in", "setting.in"}) {
        SCOPED_TRACE(name);
        const std::string golden = Golden(name);
        // Stops on an unreadable golden file, which would otherwise show up only as a puzzling
        // difference below or even match an empty request.
        ASSERT_FALSE(golden.empty());
        EXPECT_EQ(FileBytes("KELXmlV2/Navigation/" + name), golden);
        EXPECT_EQ(FileBytes(ExchangeHost(name)), golden);
    }
    // Pins the golden file itself, so that changed line ends or an added byte in it are noticed
    // here.
    EXPECT_EQ(Golden("gps.in").size(), 34u);
}

TEST_F(NavigationRequestTest, DestinationLineFollowsWhatTheStopGives)
{
    struct Case {
        const char* latitude;
        const char* longitude;
        const char* address;
        const char* caption;
        // Only the end of the text is compared. This also shows when a Location line is absent,
        // since it would come after the caption.
        const char* ending;
    };
    // Coordinates count only when both are given; one alone falls back to the address, and with
    // neither there is no Location line. Whole millionths become degrees, longitude first:
    // latitude 50111855 and longitude 8652527 give 8.652527,50.111855. Each control character
    // turns into one space, so \r\n in the address leaves two.
    const Case cases[] = {
        {"50111855", "8652527", "DE,1,A,B,2", "X", "Caption=X\nLocation=8.652527,50.111855\n"},
        {"-33868800", "151209300", "", "X", "Caption=X\nLocation=151.209300,-33.868800\n"},
        {"50111855", "", "DE,1,A,B,2", "X", "Caption=X\nLocation=DE,1,A,B,2\n"},
        {"", "8652527", "DE,1,A,B,2", "X", "Caption=X\nLocation=DE,1,A,B,2\n"},
        {"", "", "", "X", "[Destination_01]\nCaption=X\n"},
        // Customer texts cannot add lines of their own.
        {"", "", "DE,1,A\r\nType=102,B,2", "Name\nLocation=0,0\x01", "Caption=Name Location=0,0 \nLocation=DE,1,A  Type=102,B,2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        const std::string text = StartNavigationRequestText(c.latitude, c.longitude, c.address, c.caption);
        EXPECT_TRUE(text.ends_with(c.ending)) << text;
    }
}

TEST_F(NavigationRequestTest, CoordinatesKeepTheirDecimalPointUnderAnyLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // A null return means the locale is not installed and the old one is still in force; the text
    // made below would then prove nothing, hence the skip.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    const std::string text = StartNavigationRequestText("50111855", "8652527", "", "X");
    // Restored before the skip and the check, since the locale belongs to the whole process and
    // would carry over into later tests.
    std::setlocale(LC_NUMERIC, old.c_str());
    if (!german)
        GTEST_SKIP() << "no German locale on this machine";
    EXPECT_TRUE(text.ends_with("Location=8.652527,50.111855\n"));
}

TEST_F(NavigationRequestTest, CaptionCharactersAreWrittenAsTheirLowEightBits)
{
    CNavigationRemote link;
    ASSERT_TRUE(link.RequestStartNavigation("", "", "", "\u00fc\u20ac", Local("setting.in"), Exchange("setting.in")));
    // U+00FC fits in one byte and stays FC, while U+20AC keeps only its low byte AC. The file is
    // therefore not UTF-8.
    EXPECT_TRUE(FileBytes("KELXmlV2/Navigation/setting.in").ends_with("Caption=\xFC\xAC\n"));
}

TEST_F(NavigationRequestTest, EveryRequestIsLoggedUnderTheDeviceRootLog)
{
    std::filesystem::create_directories(Host("KELXmlV2/Log"));
    CNavigationRemote link;
    ASSERT_TRUE(link.RequestPosition(Local("gps.in"), Exchange("gps.in")));
    ASSERT_TRUE(link.RequestEndNavigator(Local("stop.in"), Exchange("stop.in")));
    // The entry names the local path before the exchange path.
    const std::string log = FileBytes("KELXmlV2/Log/trekmate.log");
    EXPECT_NE(log.find("Create file gps.in " + Local("gps.in") + " " + Exchange("gps.in")), std::string::npos) << log;
    EXPECT_NE(log.find("Create file gps.in " + Local("stop.in") + " " + Exchange("stop.in")), std::string::npos);
}

TEST_F(NavigationRequestTest, StartAndEndRequestsClearTheGetPositionFlag)
{
    CNavigationRemote start(&owner_, nullptr, true, "");
    // Without this check the test would also pass if the constructor had never set the flag.
    ASSERT_TRUE(start.IsGetPosition());
    start.RequestStartNavigation("", "", "", "X", Local("setting.in"), Exchange("setting.in"));
    EXPECT_FALSE(start.IsGetPosition());
    CNavigationRemote end(&owner_, nullptr, true, "");
    end.RequestEndNavigator(Local("stop.in"), Exchange("stop.in"));
    EXPECT_FALSE(end.IsGetPosition());
}

TEST_F(NavigationRequestTest, MissingLocalFolderWritesAndDeliversNothing)
{
    // The local file is written first, and its failure ends the request: nothing reaches the
    // exchange folder and no log line is written.
    std::filesystem::remove_all(Host("KELXmlV2/Navigation"));
    CNavigationRemote link;
    EXPECT_FALSE(link.RequestPosition(Local("gps.in"), Exchange("gps.in")));
    EXPECT_FALSE(HostExists(ExchangeHost("gps.in")));
    EXPECT_FALSE(HostExists("KELXmlV2/Log/trekmate.log"));
}

TEST_F(NavigationRequestTest, AWaitingRequestOfTheSameNameDecidesTheDelivery)
{
    // Made before the waiting files are put in place, because construction can clear the exchange
    // folder, as the clearing test below shows.
    CNavigationRemote link;
    // The same request still waiting: it will be answered, so it counts as sent.
    PutFile(ExchangeHost("gps.in"), Golden("gps.in"));
    EXPECT_TRUE(link.RequestPosition(Local("gps.in"), Exchange("gps.in")));
    // Another destination still waiting would be answered in place of this one.
    PutFile(ExchangeHost("setting.in"), "[Head]\nType=100\nolder destination\n");
    EXPECT_FALSE(link.RequestStartNavigation("", "", "", "X", Local("setting.in"), Exchange("setting.in")));
    // The waiting file must not be overwritten, even though this request is reported as failed.
    EXPECT_EQ(FileBytes(ExchangeHost("setting.in")), "[Head]\nType=100\nolder destination\n");
    // The local file is written before the delivery is decided, so it holds the new destination
    // although the delivery was refused.
    EXPECT_TRUE(FileBytes("KELXmlV2/Navigation/setting.in").ends_with("Caption=X\n"));
}

TEST_F(NavigationRequestTest, ExchangeFolderIsMadePrivateToThisUser)
{
    std::filesystem::create_directories(Host("My Documents/tb-navi.remote"));
    // Starts from a folder open to everyone, so the request has to narrow the rights of a folder
    // that already exists.
    std::filesystem::permissions(Host("My Documents/tb-navi.remote"), std::filesystem::perms::all);
    CNavigationRemote link;
    ASSERT_TRUE(link.RequestPosition(Local("gps.in"), Exchange("gps.in")));
    struct stat info {};
    ASSERT_EQ(::stat(Host("My Documents/tb-navi.remote").c_str(), &info), 0);
    // The mask removes the file type bits from st_mode and leaves the permissions, which must be
    // read, write and search for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Second half: with the folder and its parent gone, the request has to create both, and the
    // new folder must get the same rights.
    std::filesystem::remove_all(Host("My Documents"));
    ASSERT_TRUE(link.RequestPosition(Local("gps.in"), Exchange("gps.in")));
    ASSERT_EQ(::stat(Host("My Documents/tb-navi.remote").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(NavigationRequestTest, ClearingTheExchangeFolderDeletesOnlyExchangeFiles)
{
    for (const std::string name : {"gps.in", "gps.out", "setting.in.done", "gps.done", "gps.in.done", "setting.out",
                                   "StopNav.in", "stop.in", "currentstate.msg"})
        PutFile(ExchangeHost(name), "x");
    PutFile(ExchangeHost("navigator.pid"), "1\n");
    PutFile(ExchangeHost("maps.dat"), "keep");
    // The constructor does the clearing; no request is made in this test.
    CNavigationRemote link(&owner_);
    // Of the eleven files put in, the nine request, answer and state files must be gone, leaving
    // navigator.pid and maps.dat.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Host("My Documents/tb-navi.remote")),
                            std::filesystem::directory_iterator()),
              2);
    EXPECT_TRUE(HostExists(ExchangeHost("navigator.pid")));
    EXPECT_TRUE(HostExists(ExchangeHost("maps.dat")));
}

TEST_F(NavigationRequestTest, WaitNoticeClearsFirstAndSpeaksOfTheRequest)
{
    // An old answer must not be taken for the reply to the next request, so it has to be in place
    // before the link is constructed.
    PutFile(ExchangeHost("setting.out"), "StartNavigationResult=0\n");
    CLanguageMgr none;
    CNavigationRemote position(&owner_, &none, true, "ignored");
    EXPECT_FALSE(HostExists(ExchangeHost("setting.out")));
    // With the flag false the notice is about starting navigation, and the given text follows the
    // message after a line break, its own line break kept. With the flag true, the text is not
    // shown.
    CNavigationRemote start(&owner_, nullptr, false, "DE, 1, A,\nB,2");
    // Each constructor call shows one notice. The assertion stops the test before the entries are
    // indexed.
    ASSERT_EQ(owner_.notices.size(), 2u);
    // An empty translation table gives empty texts; without one the keys show.
    EXPECT_EQ(owner_.notices[0], "|");
    EXPECT_EQ(owner_.notices[1], "lblUseGPS|msgStartNavigation\nDE, 1, A,\nB,2");
}

}  // namespace
