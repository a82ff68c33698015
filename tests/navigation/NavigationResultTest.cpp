// Reading the navigation program's results: complete and incomplete answers,
// keys that count only at the start of a line, refused positions, the codes
// of the start answer, the raise rule and the local copy.
#include "NavigationFixture.h"

#include "navigation/NavCoordinates.h"
#include "navigation/NavigationFiles.h"
#include "navigation/NavigationRemote.h"
#include "navigation/NavigatorChannel.h"

namespace {

class NavigationResultTest : public NavigationFixture {
protected:
    // Puts the answer where the navigation program would leave it and reads it through the shared
    // link. A copy from an earlier call stays in the local folder unless the test removes it.
    std::unique_ptr<CNavGpsResult> ReadGps(const std::string& text, bool raiseOnError = false)
    {
        PutFile(ExchangeHost("gps.out"), text);
        return link_.ReadGpsResult(Exchange("gps.out"), Local("gps.out"), raiseOnError);
    }
    std::unique_ptr<CNavStartResult> ReadStart(const std::string& text)
    {
        PutFile(ExchangeHost("setting.out"), text);
        return link_.ReadStartResult(Exchange("setting.out"), Local("setting.out"));
    }

    // owner_ belongs to the base fixture, so it is built before the link and destroyed after it,
    // and the pointer stays valid for the link's whole life.
    CNavigationRemote link_{&owner_};
};

TEST_F(NavigationResultTest, PositionAnswers)
{
    struct Case {
        const char* name;
        const char* text;
        int gpsResult;
        const char* latitude;
        const char* longitude;
        // -1 means that the answer gave no distance, whereas a key with an empty value counts as
        // 0. The raise rule depends on this difference.
        double distance;
        double time;
        // Whether a local copy appears, which happens only for a complete answer. A refused
        // position is complete too and is copied.
        bool copied;
    };
    // GPSResult=1 needs both coordinate lines, or the answer counts as not there yet and gives 0;
    // GPSResult=-2 is complete without them. When both lines are there but a value is unusable, a
    // result of 1 turns into kRefusedPosition, while a result of 2 stays and only the coordinates
    // are dropped. The limits themselves are valid: latitude 90000000 passes and 90000001 is
    // refused.
    const Case cases[] = {
        {"complete", "Longitude=8652527\nLatitude=50111855\nGPSResult=1\nGPSResultDesc=OK\nDistanceToTarget=120.5\nTimeToTarget=7\n",
         1, "50111855", "8652527", 120.5, 7.0, true},
        {"carriage returns", "Longitude=8652527\r\nLatitude=50111855\r\nGPSResult=1\r\nDistanceToTarget=3\r\n",
         1, "50111855", "8652527", 3.0, 0.0, true},
        {"edges of the earth", "Longitude=-180000000\nLatitude=90000000\nGPSResult=1\n", 1, "90000000", "-180000000",
         -1.0, 0.0, true},
        {"empty distance counts 0", "Longitude=1\nLatitude=2\nGPSResult=1\nDistanceToTarget=\n", 1, "2", "1", 0.0, 0.0,
         true},
        {"no position yet", "GPSResult=-2\nGPSResultDesc=no fix\n", -2, "", "", -1.0, 0.0, true},
        {"empty file", "", 0, "", "", -1.0, 0.0, false},
        {"GPSResult missing", "Longitude=8652527\nLatitude=50111855\n", 0, "", "", -1.0, 0.0, false},
        {"valid without latitude", "Longitude=8652527\nGPSResult=1\n", 0, "", "", -1.0, 0.0, false},
        {"half written", "Longitude=8652527\nLatit", 0, "", "", -1.0, 0.0, false},
        {"keys inside other lines", "XGPSResult=1\nDesc: Latitude=1 Longitude=2\n", 0, "", "", -1.0, 0.0, false},
        {"first line of a key wins", "GPSResult=2\nGPSResult=1\nLongitude=1\nLatitude=1\n", 2, "1", "1", -1.0, 0.0, true},
        {"latitude beyond 90", "Longitude=8652527\nLatitude=90000001\nGPSResult=1\n", CNavGpsResult::kRefusedPosition,
         "", "", -1.0, 0.0, true},
        {"longitude beyond -180", "Longitude=-180000001\nLatitude=1\nGPSResult=1\n", CNavGpsResult::kRefusedPosition,
         "", "", -1.0, 0.0, true},
        {"not whole millionths", "Longitude=8.652527\nLatitude=50111855\nGPSResult=1\n",
         CNavGpsResult::kRefusedPosition, "", "", -1.0, 0.0, true},
        {"empty coordinates", "Longitude=\nLatitude=\nGPSResult=1\n", CNavGpsResult::kRefusedPosition, "", "", -1.0,
         0.0, true},
        {"only one coordinate", "Longitude=8652527\nLatitude=\nGPSResult=2\n", 2, "", "", -1.0, 0.0, true},
        {"text after the number", "Longitude=8652527;rm\nLatitude=50111855\nGPSResult=1\n",
         CNavGpsResult::kRefusedPosition, "", "", -1.0, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An existing copy is not replaced, so one left by the previous case would hide whether
        // this answer was copied.
        std::filesystem::remove(Host("KELXmlV2/Navigation/gps.out"));
        const auto result = ReadGps(c.text);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->m_nGPSResult, c.gpsResult);
        EXPECT_EQ(result->m_strLatitude, c.latitude);
        EXPECT_EQ(result->m_strLongitude, c.longitude);
        EXPECT_DOUBLE_EQ(result->m_dDistanceToTarget, c.distance);
        EXPECT_DOUBLE_EQ(result->m_dTimeToTarget, c.time);
        EXPECT_EQ(HostExists("KELXmlV2/Navigation/gps.out"), c.copied);
    }
}

TEST_F(NavigationResultTest, MissingAnswerIsNotAnsweredYet)
{
    // A missing file still gives a result object, with the same values as an incomplete answer. It
    // is not an error, so nothing is raised although raising on errors is asked for.
    const auto result = link_.ReadGpsResult(Exchange("gps.out"), Local("gps.out"), true);
    EXPECT_EQ(result->m_nGPSResult, 0);
    EXPECT_DOUBLE_EQ(result->m_dDistanceToTarget, -1.0);
    EXPECT_EQ(owner_.raised, 0);
    EXPECT_EQ(link_.ReadStartResult(Exchange("setting.out"), Local("setting.out"))->m_nResult, 0);
}

TEST_F(NavigationResultTest, PositionReadRaisesTheProgramNearTheTargetOrOnAskedErrors)
{
    struct Case {
        const char* text;
        bool raiseOnError;
        bool raised;
    };
    // The limit is a distance of 50 inclusive: 50 raises and 50.5 does not. An empty distance
    // counts as 0 and raises, a missing one is -1 and does not. Errors raise only when asked for,
    // and the last case is one because latitude 99999999 lies beyond 90 degrees.
    const Case cases[] = {
        {"GPSResult=1\nLongitude=1\nLatitude=1\nDistanceToTarget=50\n", false, true},
        {"GPSResult=1\nLongitude=1\nLatitude=1\nDistanceToTarget=0\n", false, true},
        {"GPSResult=1\nLongitude=1\nLatitude=1\nDistanceToTarget=\n", false, true},
        {"GPSResult=1\nLongitude=1\nLatitude=1\nDistanceToTarget=50.5\n", false, false},
        {"GPSResult=1\nLongitude=1\nLatitude=1\n", false, false},
        {"GPSResult=2\nDistanceToTarget=10\n", false, true},
        {"GPSResult=-2\n", false, false},
        {"GPSResult=-2\n", true, true},
        {"GPSResult=1\nLongitude=1\nLatitude=99999999\n", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The owner counts across all cases, so each one has to start from 0.
        owner_.raised = 0;
        const auto result = ReadGps(c.text, c.raiseOnError);
        EXPECT_EQ(owner_.raised, c.raised ? 1 : 0);
        // The process id is set exactly when the program was raised, so callers can tell the two
        // outcomes apart by it.
        EXPECT_EQ(result->m_nFrontProcessId != 0, c.raised);
    }
}

TEST_F(NavigationResultTest, StartAnswers)
{
    struct Case {
        const char* text;
        int code;
        int state;
        bool raised;
        const char* description;
    };
    // Zero and above give code 2, and so does -0.5; -1 gives code 1 and is the only case here that
    // raises the program; -3 gives code 3 and leaves the state at 0. Without a result key at the
    // start of a line the answer counts as not there, and even a description that was sent is left
    // out.
    const Case cases[] = {
        {"StartNavigationResult=0\nStartNavigationResultDesc=Started\n", 2, 2, false, "Started"},
        {"StartNavigationResult=5\n", 2, 2, false, ""},
        {"StartNavigationResult=-0.5\n", 2, 2, false, ""},
        {"StartNavigationResult=-3\nStartNavigationResultDesc=Refused\n", 3, 0, false, "Refused"},
        {"StartNavigationResult=-1\nStartNavigationResultDesc=No route;Try again\n", 1, 1, true, "No route;Try again"},
        {"StartNavigationResultDesc=Only the description\n", 0, 0, false, ""},
        {"", 0, 0, false, ""},
        {"Note StartNavigationResult=0\n", 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new link for each case keeps the state of the previous one from showing through. It
        // has to be built before PutFile, because a link with an owner clears setting.out on
        // construction.
        CNavigationRemote link(&owner_);
        owner_.raised = 0;
        PutFile(ExchangeHost("setting.out"), c.text);
        const auto result = link.ReadStartResult(Exchange("setting.out"), Local("setting.out"));
        EXPECT_EQ(result->m_nResult, c.code);
        EXPECT_EQ(link.GetState(), c.state);
        EXPECT_EQ(owner_.raised, c.raised ? 1 : 0);
        EXPECT_EQ(result->m_strDescription, c.description);
    }
}

TEST_F(NavigationResultTest, AnswerIsCopiedOnceAndAnExistingCopyStays)
{
    PutFile("KELXmlV2/Navigation/setting.out", "earlier");
    // The code comes from the exchange file, not from the local copy, whose text holds no result
    // at all.
    EXPECT_EQ(ReadStart("StartNavigationResult=0\n")->m_nResult, 2);
    EXPECT_EQ(FileBytes("KELXmlV2/Navigation/setting.out"), "earlier");
    std::filesystem::remove(Host("KELXmlV2/Navigation/setting.out"));
    EXPECT_EQ(ReadStart("StartNavigationResult=0\n")->m_nResult, 2);
    EXPECT_EQ(FileBytes("KELXmlV2/Navigation/setting.out"), "StartNavigationResult=0\n");
}

TEST_F(NavigationResultTest, HasResultTextAsksForAnyText)
{
    EXPECT_FALSE(CNavigationRemote::HasResultText(Exchange("gps.out")));
    // A lone carriage return is not text, so a file holding nothing else counts as empty.
    PutFile(ExchangeHost("gps.out"), "\r");
    EXPECT_FALSE(CNavigationRemote::HasResultText(Exchange("gps.out")));
    // Only the presence of text is asked for, not its meaning, so a result of 0 is enough.
    PutFile(ExchangeHost("gps.out"), "GPSResult=0\n");
    EXPECT_TRUE(CNavigationRemote::HasResultText(Exchange("gps.out")));
}

TEST(NavCoordinatesTest, DegreesMinutesAndSeconds)
{
    // Minutes and seconds are cut, not rounded: 0.111855 degrees are 6.7113 minutes, and 0.7113
    // minutes are 42.678 seconds, shown as 6' 42''. A negative value carries its sign into each
    // part, and text without a number counts as 0.
    const std::pair<const char*, const char*> cases[] = {
        {"50111855", "50\u00BA 6' 42''"}, {"8652527", "8\u00BA 39' 9''"},   {"999999", "0\u00BA 59' 59''"},
        {"-8652527", "-8\u00BA -39' -9''"}, {"", "0\u00BA 0' 0''"},         {"abc", "0\u00BA 0' 0''"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(FormatCoordinate(text), expected) << text;
}

TEST(NavigatorChannelTest, RequestNumbersStartAtOneAndNeverGiveZero)
{
    const std::int32_t first = NextNavRequestId();
    // At least 1 rather than exactly 1, since numbers may already have been drawn earlier in the
    // same process.
    EXPECT_GE(first, 1);
    EXPECT_EQ(NextNavRequestId(), first + 1);
}

}  // namespace
