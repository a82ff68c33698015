/*
 * Checks the selected route: its header values, its ordered stops, and the two XML files they are
 * kept in. A test usually puts a stop file into the data folder, selects the route, and then looks
 * at the stops in memory or saves them and examines the bytes. Selecting the route that is already
 * selected keeps its stops, so reading the file again takes ResetRouteID followed by SelectRoute,
 * or a call to LoadStops. Header values come separately, through the setters or through CopyHeader
 * from an entry of the route list.
 */
#include "RouteFolderFixture.h"

#include "route/CurrentRoute.h"
#include "route/RouteHeaderMgr.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

// GoogleTest makes a new fixture object for each test, so no selection or stop list carries over
// from one test to the next.
class CurrentRouteTest : public RouteFolderFixture {
protected:
    void SetUp() override
    {
        RouteFolderFixture::SetUp();
        // With an empty folder the data folder KELXmlV2 lies directly under the root; a storage
        // card would put its own name in front of it.
        route_.SetFolder("");
    }

    // A stop element with the given id, number, customer number and status.
    static std::string StopXml(const std::string& id, int number, int customer, int status = 0,
                               const std::string& more = "")
    {
        return "<Stop ID=\"" + id + "\" StopNu=\"" + std::to_string(number) + "\" CNr=\"" +
               std::to_string(customer) + "\" Status=\"" + std::to_string(status) + "\" " + more + "/>";
    }
    // Route ids are doubles. The cast keeps the decimals out of the file name: 5.0 gives
    // Stop_5.xml, where std::to_string of the double would give Stop_5.000000.xml.
    void PutStops(double routeId, const std::vector<std::string>& stops) const
    {
        std::string text = "<StopHeaderData>";
        for (const auto& stop : stops)
            text += stop;
        Put("Stop_" + std::to_string(static_cast<long long>(routeId)) + ".xml", text + "</StopHeaderData>");
    }
    // Ids in the order the route holds its stops, so comparing the whole list checks the sorting
    // as well as the content.
    std::vector<std::string> StopIds() const
    {
        std::vector<std::string> ids;
        for (const auto& stop : route_.GetStops())
            ids.push_back(stop->GetStopID());
        return ids;
    }
    std::vector<int> StopNumbers() const
    {
        std::vector<int> numbers;
        for (const auto& stop : route_.GetStops())
            numbers.push_back(stop->GetStopNumber());
        return numbers;
    }

    CCurrentRoute route_;
};

TEST_F(CurrentRouteTest, RouteAndStopFilesRoundTripByteForByte)
{
    PutGolden("Route_1234.xml");
    PutGolden("Stop_1234.xml");
    CRouteHeaderMgr routes;
    routes.SetFolder("");
    ASSERT_EQ(routes.Load(), 1);
    // SelectRoute brings the stops and CopyHeader the header. Both must come before SaveRoute,
    // because the route file also carries the number of visited stops.
    ASSERT_EQ(route_.SelectRoute(routes.GetAt(0)->GetRouteID()), 1);
    route_.CopyHeader(*routes.GetAt(0));
    ASSERT_EQ(route_.GetStopCount(), 3);

    // Emptying both files first means that a save which wrote nothing cannot pass on the old
    // bytes.
    Put("Route_1234.xml", "");
    Put("Stop_1234.xml", "");
    ASSERT_TRUE(route_.SaveRoute());
    ASSERT_TRUE(route_.SaveStops());
    EXPECT_EQ(Bytes("Route_1234.xml"), Golden("Route_1234.xml"));
    EXPECT_EQ(Bytes("Stop_1234.xml"), Golden("Stop_1234.xml"));
    EXPECT_EQ(route_.GetRouteXml(), route_.RouteToXml());
}

TEST_F(CurrentRouteTest, StopFieldsReadFromTheGoldenFile)
{
    PutGolden("Stop_1234.xml");
    ASSERT_EQ(route_.SelectRoute(1234), 1);
    EXPECT_EQ(route_.GetRouteIDText(), "1234");
    const CStop& s = *route_.GetStopAt(0);
    EXPECT_EQ(s.GetStopID(), "17");
    EXPECT_EQ(s.GetCustomerID(), 5001);
    // Customer id and customer number are two separate values, 5001 and 4711 in this stop.
    EXPECT_EQ(s.GetCustomerNumber(), 4711);
    EXPECT_EQ(s.GetRouteID(), 1234);
    EXPECT_EQ(s.GetCustomerName(), "Bakery & Sons");
    EXPECT_EQ(s.GetAddress1(), "Main St 1 & 2");
    EXPECT_EQ(s.GetStreetName(), "Main St");
    EXPECT_EQ(s.GetHouseNumber(), "1&2");
    EXPECT_EQ(s.GetCity(), "Springfield");
    EXPECT_EQ(s.GetState(), "IL");
    EXPECT_EQ(s.GetZip(), "62701");
    EXPECT_EQ(s.GetContactName(), "Anna");
    EXPECT_EQ(s.GetContactPhone(), "555-1234");
    EXPECT_EQ(s.GetContactMobile(), "555-9876");
    EXPECT_EQ(s.GetDeliveryDays(), "246");
    EXPECT_EQ(s.GetStatus(), 1);
    // Line breaks inside an attribute arrive as CR LF pairs, whichever form the file used.
    EXPECT_EQ(s.GetDeliveryInstructions(), "Back door\r\nRing twice");
    EXPECT_EQ(s.GetDriverInstructions(), "Beware of the dog");
    EXPECT_EQ(s.GetBreakStart(), "12:00");
    EXPECT_EQ(s.GetBreakEnd(), "13:00");
    EXPECT_EQ(s.GetDayStart(), "08:00");
    EXPECT_EQ(s.GetDayEnd(), "17:00");
    EXPECT_EQ(s.GetGPSWidth(), "52123456");
    EXPECT_EQ(s.GetGPSLength(), "4123456");
    EXPECT_EQ(s.GetCountryCode(), "US");
    EXPECT_EQ(s.GetArrivalTime(), "08:15");
    EXPECT_EQ(s.GetDepartureTime(), "08:40");
    EXPECT_EQ(s.GetTravelMinutes(), 12);
    EXPECT_EQ(s.GetVisitMinutes(), 25);
    EXPECT_EQ(route_.GetStopAt(1)->GetCustomerName(), "Caf\u00E9 \"Zum Bahnhof\"");
    // The file has three stops, at positions 0 to 2. A position outside them gives null, so
    // callers must check before using the result.
    EXPECT_EQ(route_.GetStopAt(3), nullptr);
    EXPECT_EQ(route_.GetStopAt(-1), nullptr);
}

TEST_F(CurrentRouteTest, StopsInRouteOrder)
{
    // Stops are ordered by number, equal numbers by customer number, and full ties keep the order
    // of the file. x900 and x100 share number 5, so customer 100 goes first; y1 and y2 tie on
    // both. Number -1 goes to the end and not to the front.
    PutStops(5, {StopXml("c", 3, 1), StopXml("a", 1, 1), StopXml("late", -1, 1), StopXml("b", 2, 1),
                 StopXml("x900", 5, 900), StopXml("x100", 5, 100), StopXml("y1", 7, 50), StopXml("y2", 7, 50)});
    ASSERT_EQ(route_.SelectRoute(5), 1);
    EXPECT_EQ(StopIds(), (std::vector<std::string>{"a", "b", "c", "x100", "x900", "y1", "y2", "late"}));
    EXPECT_EQ(route_.GetStopAt(7)->GetStopNumber(), -1);
    ASSERT_TRUE(route_.SaveStops());
    // -1 is written back as it is, not replaced by the position the stop ended up in.
    EXPECT_NE(Bytes("Stop_5.xml").find("<Stop ID=\"late\" StopNu=\"-1\""), std::string::npos);
}

TEST_F(CurrentRouteTest, InstructionLineBreaksBecomeCrLf)
{
    // The breaks have to be character references, since an XML parser turns raw ones in an
    // attribute into spaces. A lone LF becomes CR LF, an existing CR LF is not doubled, and two
    // LFs become two pairs.
    PutStops(5, {StopXml("a", 1, 1, 0, "DrI=\"one&#10;two\" DeI=\"three&#13;&#10;four&#10;&#10;five\"")});
    ASSERT_EQ(route_.SelectRoute(5), 1);
    EXPECT_EQ(route_.GetStopAt(0)->GetDriverInstructions(), "one\r\ntwo");
    EXPECT_EQ(route_.GetStopAt(0)->GetDeliveryInstructions(), "three\r\nfour\r\n\r\nfive");

    // Written as character references, they come back unchanged.
    ASSERT_TRUE(route_.SaveStops());
    // Without the reset the next call would answer from memory and prove nothing about the written
    // file.
    route_.ResetRouteID();
    ASSERT_EQ(route_.SelectRoute(5), 1);
    EXPECT_EQ(route_.GetStopAt(0)->GetDeliveryInstructions(), "three\r\nfour\r\n\r\nfive");
}

TEST_F(CurrentRouteTest, SelectingTheSameRouteKeepsTheStopsInMemory)
{
    PutStops(1234, {StopXml("a", 1, 1)});
    ASSERT_EQ(route_.SelectRoute(1234), 1);
    route_.GetStopAt(0)->SetStatus(3);
    // The new file differs in two ways, a second stop and status 0 instead of 3, so either check
    // would notice that it had been read.
    PutStops(1234, {StopXml("a", 1, 1), StopXml("b", 2, 1)});
    EXPECT_EQ(route_.SelectRoute(1234), 1);
    ASSERT_EQ(route_.GetStopCount(), 1) << "the file is read once";
    EXPECT_EQ(route_.GetStopAt(0)->GetStatus(), 3);

    route_.ResetRouteID();
    EXPECT_EQ(route_.SelectRoute(1234), 1);
    EXPECT_EQ(route_.GetStopCount(), 2) << "read again after the reset";
    EXPECT_EQ(route_.GetStopAt(0)->GetStatus(), 0);

    // A valid id without a file still becomes the selected route, and the old stops are dropped.
    // An id of 0 or below, in contrast, changes nothing.
    EXPECT_EQ(route_.SelectRoute(99), 0) << "no stop file";
    EXPECT_EQ(route_.GetStopCount(), 0);
    EXPECT_EQ(route_.GetRouteIDText(), "99");
}

TEST_F(CurrentRouteTest, RouteIdZeroOrBelowIsRefused)
{
    PutStops(1234, {StopXml("a", 1, 1)});
    ASSERT_EQ(route_.SelectRoute(1234), 1);
    // A refused id must leave the earlier selection whole, id and stops alike.
    for (double id : {0.0, -1.0, -5.0}) {
        EXPECT_EQ(route_.SelectRoute(id), 0) << id;
        EXPECT_EQ(route_.GetRouteIDText(), "1234") << id;
        EXPECT_EQ(route_.GetStopCount(), 1) << id;
    }
    EXPECT_EQ(route_.SelectRoute(1234), 1) << "still the selected route";
    ASSERT_TRUE(route_.SaveStops());
    EXPECT_TRUE(HostExists("KELXmlV2/Stop_1234.xml"));

    // Nothing of a route 0 is ever written.
    CCurrentRoute fresh;
    fresh.SetFolder("");
    EXPECT_EQ(fresh.SelectRoute(0), 0);
    EXPECT_FALSE(fresh.SaveStops());
    EXPECT_FALSE(fresh.SaveRoute());
    // The default header has id 0. CopyHeader takes it over, so it is SaveRoute that has to refuse
    // it.
    CRouteHeader zero;
    fresh.CopyHeader(zero);
    EXPECT_EQ(fresh.GetRouteIDText(), "0");
    EXPECT_FALSE(fresh.SaveRoute());
    // These are the names that an id of 0, of -1 or an empty one would lead to.
    EXPECT_FALSE(HostExists("KELXmlV2/Stop_0.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Stop_-1.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Route_0.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Route_.xml"));
}

TEST_F(CurrentRouteTest, UnsafeStopIdsAreLeftOut)
{
    // Path separators, ".." and the wildcard * have a meaning of their own in file names and
    // search patterns. A refused id costs only its own stop: the load still returns 1, and a and e
    // keep their order.
    PutStops(5, {StopXml("a", 1, 1), StopXml("..\\..\\x", 2, 1), StopXml("b/c", 3, 1), StopXml("..", 4, 1),
                 StopXml("d*", 5, 1), StopXml("e", 6, 1)});
    ASSERT_EQ(route_.SelectRoute(5), 1);
    EXPECT_EQ(StopIds(), (std::vector<std::string>{"a", "e"}));
    EXPECT_NE(LogText().find("Refused stop id"), std::string::npos);
}

TEST_F(CurrentRouteTest, BrokenStopFileIsReportedAndKept)
{
    // The text breaks off inside a tag, as a partly written file would.
    const std::string broken = "<StopHeaderData><Stop ID=\"a\" StopNu=\"1\"";
    Put("Stop_5.xml", broken);
    // The result is 0, the same as for a missing file; only the log tells the two apart.
    EXPECT_EQ(route_.SelectRoute(5), 0);
    EXPECT_EQ(route_.GetStopCount(), 0);
    EXPECT_NE(LogText().find("Stop_5.xml is not readable XML"), std::string::npos);
    EXPECT_FALSE(route_.SaveStops()) << "what may still be recovered is not overwritten";
    EXPECT_EQ(Bytes("Stop_5.xml"), broken);

    Put("Stop_5.xml", "<StopHeaderData/>");
    // LoadStops reads the file of the selected route again without a reset. Success also lifts the
    // block on saving that the unreadable file had set.
    EXPECT_EQ(route_.LoadStops(), 1);
    EXPECT_TRUE(route_.SaveStops()) << "a readable file may be written again";
    // The route id is added on writing, although the file that was read had none.
    EXPECT_EQ(Bytes("Stop_5.xml"), "<StopHeaderData RouteID=\"5\"></StopHeaderData>");
}

// The text is what is left, then the total: 10 stops with 3 visited and 2 undelivered give 10 - 5
// = 5, so "5-10". Stops with another status do not count as done, so 9 visited and 3 others give
// "1-10". With nothing left, or with an end mileage entered, the text is "Settled".
TEST_F(CurrentRouteTest, StatusText)
{
    struct Case {
        unsigned total;
        int visited;
        int undelivered;
        int other;
        double endMileage;
        const char* text;
    };
    const Case cases[] = {
        {10, 3, 2, 1, 0, "5-10"},   {10, 6, 4, 0, 0, "Settled"},  {10, 0, 0, 3, 12.5, "Settled"},
        {10, 10, 0, 2, 0, "Settled"}, {10, 9, 0, 3, 0, "1-10"},   {0, 0, 0, 0, 0, "Settled"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> stops;
        // One counter runs through all three loops, so each stop gets its own number.
        int number = 1;
        for (int i = 0; i < c.visited; ++i)
            stops.push_back(StopXml("v" + std::to_string(i), number++, 1, 1));
        for (int i = 0; i < c.undelivered; ++i)
            stops.push_back(StopXml("u" + std::to_string(i), number++, 1, 2));
        for (int i = 0; i < c.other; ++i)
            stops.push_back(StopXml("o" + std::to_string(i), number++, 1, 3));
        PutStops(5, stops);
        // All cases reuse route 5, so without the reset each would see the stops of the first.
        route_.ResetRouteID();
        route_.SelectRoute(5);
        // The total is set by hand and may differ from the number of stops in the file: the fourth
        // case has 12 stops and a total of 10.
        route_.SetTotalStops(c.total);
        route_.SetEndMileage(c.endMileage);
        EXPECT_EQ(route_.GetStatusText(), c.text) << c.total << " " << c.visited << " " << c.undelivered;
        EXPECT_EQ(route_.CountVisitedStops(), c.visited);
        EXPECT_EQ(route_.CountUndeliveredStops(), c.undelivered);
    }
}

TEST_F(CurrentRouteTest, RouteFileCountsVisitedStopsWhenWritten)
{
    std::vector<std::string> stops;
    // Four stops get status 1, visited, and two get status 3, which is not counted.
    for (int i = 0; i < 6; ++i)
        stops.push_back(StopXml("s" + std::to_string(i), i + 1, 1, i < 4 ? 1 : 3));
    PutStops(1234, stops);
    ASSERT_EQ(route_.SelectRoute(1234), 1);
    // The value 1 set here is replaced by the count of 4 when the text is made.
    route_.SetSettledStops(1);
    EXPECT_NE(route_.RouteToXml().find(" SettledStops=\"4\" "), std::string::npos);
}

TEST_F(CurrentRouteTest, RouteFileNumbersIgnoreTheProcessLocale)
{
    // A null locale only asks for the current one. The answer is copied because a later setlocale
    // may overwrite the string behind the pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // German writes a decimal comma, which would show up in the file. Where the locale is not
    // installed the call returns null and changes nothing.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    route_.SetRouteIDText("1234");
    route_.SetStartMileage(12345.67);
    route_.SetEndMileage(0.04);
    route_.SetVoucherAmount(3);
    route_.SetPayThisAmountCOD(-2.5);
    route_.SetRouteManNumber(42);
    route_.SetRouteNumber(4294967295u);
    route_.SetTotalStops(12);
    const std::string xml = route_.RouteToXml();
    // Restored before the checks, so that nothing after the conversion runs under the German
    // locale.
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german)
        GTEST_LOG_(INFO) << "no German locale on this machine: checked in the C locale only";
    // Mileage has one decimal, rounded: 12345.67 becomes 12345.7 and 0.04 becomes 0.0. Amounts
    // have two, so 3 becomes 3.00.
    EXPECT_NE(xml.find(" StartMileage=\"12345.7\" EndMileage=\"0.0\" "), std::string::npos) << xml;
    EXPECT_NE(xml.find(" VoucherAmount=\"3.00\" "), std::string::npos);
    EXPECT_NE(xml.find(" PayThisAmountCOD=\"-2.50\" "), std::string::npos);
    EXPECT_NE(xml.find(" RouteManNumber=\"42\" "), std::string::npos);
    // The route number is unsigned in memory but written as a signed 32-bit value, so 4294967295,
    // which is 2^32 - 1, appears as -1.
    EXPECT_NE(xml.find(" RouteNumber=\"-1\" "), std::string::npos);
    EXPECT_NE(xml.find(" TotalStops=\"12\" "), std::string::npos);
    // rfind from position 0 can match only at the very start. The two blanks after Route belong to
    // the expected form.
    EXPECT_EQ(xml.rfind("<Route  RouteID=\"1234\" Date=\"\" RouteNumber=", 0), 0u);
    // 19 is the length of the expected ending, which must be the last attribute and the closing of
    // the element.
    EXPECT_EQ(xml.substr(xml.size() - 19), " SafetyRemarks=\"\"/>");
}

TEST_F(CurrentRouteTest, CopyHeaderTakesTheEntryButNotTheStops)
{
    PutGolden("Route_1234.xml");
    CRouteHeaderMgr routes;
    routes.SetFolder("");
    ASSERT_EQ(routes.Load(), 1);
    // Set before the copy, to show that CopyHeader leaves the end time alone.
    route_.SetRouteEndTime("16:00");
    route_.CopyHeader(*routes.GetAt(0));
    EXPECT_EQ(route_.GetRouteIDText(), "1234");
    EXPECT_EQ(route_.GetRouteDescription(), "North & East <A>");
    EXPECT_EQ(route_.GetRouteStartTime(), "07:30");
    EXPECT_EQ(route_.GetRouteSafetyRemarks(), "Brakes ok\r\nLights ok");
    EXPECT_EQ(route_.GetRouteEndTime(), "16:00") << "the end time is the route's own";
    EXPECT_EQ(route_.GetStopCount(), 0);
    EXPECT_EQ(route_.GetTotalCollectionsCOD(), 10);
    EXPECT_EQ(route_.GetTruckDesc(), "Truck \"one\"");

    // What the route writes, the list reads back (the end time excepted).
    route_.SetRouteDescription("Caf\u00E9 & <Bar> \u0141\u00F3d\u017A");
    ASSERT_TRUE(route_.SaveRoute());
    ASSERT_EQ(routes.Load(), 1);
    EXPECT_EQ(routes.GetAt(0)->GetDescription(), "Caf\u00E9 & <Bar> \u0141\u00F3d\u017A");
    EXPECT_EQ(routes.GetAt(0)->GetSettledStops(), 0u) << "no stops visited";
}

TEST_F(CurrentRouteTest, MoveAndSwapStops)
{
    // For a move, a is the stop's position and b its new stop number; for a swap, both are
    // positions. The ids keep the original numbers, so s3 is the stop that started as number 3.
    struct Case {
        const char* what;
        std::vector<int> numbers;
        bool swap;
        int a;
        int b;
        std::vector<int> expected;
        std::vector<std::string> ids;
    };
    // In the first case s1 takes number 4 and sorts between 3 and 5. A swap exchanges the stops
    // but leaves the numbers in place: s3 takes number 1 and s1 takes 3. With three stops position
    // 3 does not exist, so that swap changes nothing.
    const Case cases[] = {
        {"move to 4", {1, 3, 5}, false, 0, 4, {3, 4, 5}, {"s3", "s1", "s5"}},
        {"move to 9", {1, 3, 5}, false, 0, 9, {3, 5, 9}, {"s3", "s5", "s1"}},
        {"move last to 2", {1, 3, 5}, false, 2, 2, {1, 2, 3}, {"s1", "s5", "s3"}},
        {"move to -1", {1, 3, 5}, false, 0, -1, {3, 5, -1}, {"s3", "s5", "s1"}},
        {"swap 0 and 2", {1, 2, 3}, true, 0, 2, {1, 2, 3}, {"s3", "s2", "s1"}},
        {"swap out of range", {1, 2, 3}, true, 0, 3, {1, 2, 3}, {"s1", "s2", "s3"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> stops;
        for (int n : c.numbers)
            stops.push_back(StopXml("s" + std::to_string(n), n, 1));
        PutStops(5, stops);
        route_.ResetRouteID();
        ASSERT_EQ(route_.SelectRoute(5), 1);
        if (c.swap)
            route_.SwapStops(c.a, c.b);
        else
            route_.MoveStop(c.a, c.b);
        // Numbers alone would not show which stop holds them, so the ids are compared too.
        EXPECT_EQ(StopNumbers(), c.expected) << c.what;
        EXPECT_EQ(StopIds(), c.ids) << c.what;
    }
    // These look at the route of the last case, whose numbers are 1, 2 and 3.
    EXPECT_TRUE(route_.HasStopNumber(3));
    EXPECT_FALSE(route_.HasStopNumber(4));

    CCurrentRoute empty;
    // A route without stops has no valid position, and both calls must simply do nothing.
    empty.SwapStops(0, 1);
    empty.MoveStop(0, 3);
    EXPECT_EQ(empty.GetStopCount(), 0);
    EXPECT_FALSE(empty.HasStopNumber(0));
}

TEST_F(CurrentRouteTest, StopFileOfAnEmptyRouteAndEscapedValues)
{
    route_.SetFolder("");
    Put("Stop_77.xml", "<StopHeaderData/>");
    ASSERT_EQ(route_.SelectRoute(77), 1);
    EXPECT_EQ(route_.StopsToXml(), "<StopHeaderData RouteID=\"77\"></StopHeaderData>");

    // The parser turns "A &amp;amp; B" into "A &amp; B", and the second unescaping makes it "A &
    // B".
    PutStops(78, {StopXml("a", 1, 1, 0, "CA1=\"A &amp;amp; B\" CAN=\"x\"")});
    ASSERT_EQ(route_.SelectRoute(78), 1);
    CStop& stop = *route_.GetStopAt(0);
    EXPECT_EQ(stop.GetAddress1(), "A & B") << "a value the server escaped twice";
    // A single & is written as &amp; once. Reading unescapes twice, but "Q&A" holds no entity
    // after the first time and so stays as it is.
    stop.SetAddress1("Q&A");
    stop.SetStreetName("<Main> \"St\"");
    stop.SetHouseNumber("1&2");
    ASSERT_TRUE(route_.SaveStops());
    const std::string bytes = Bytes("Stop_78.xml");
    EXPECT_NE(bytes.find("CA1=\"Q&amp;A\""), std::string::npos) << bytes;
    // The blank before the equals sign is part of the written form. XML allows it, and the reads
    // below find the attribute again.
    EXPECT_NE(bytes.find("CAN =\"&lt;Main&gt; &quot;St&quot;\""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("HNr=\"1&amp;2\""), std::string::npos) << bytes;
    route_.ResetRouteID();
    ASSERT_EQ(route_.SelectRoute(78), 1);
    EXPECT_EQ(route_.GetStopAt(0)->GetAddress1(), "Q&A");
    EXPECT_EQ(route_.GetStopAt(0)->GetStreetName(), "<Main> \"St\"");
    EXPECT_EQ(route_.GetStopAt(0)->GetHouseNumber(), "1&2");
}

TEST_F(CurrentRouteTest, StopsGetTheRouteAndTheStorageFolder)
{
    // PutFile takes a path from the root, so the storage folder can stand before KELXmlV2.
    PutFile("Storage Card/KELXmlV2/Stop_5.xml", "<StopHeaderData>" + StopXml("a", 1, 1) + "</StopHeaderData>");
    route_.SetFolder("Storage Card");
    ASSERT_EQ(route_.SelectRoute(5), 1);
    EXPECT_EQ(route_.GetFolder(), "\\Storage Card");
    EXPECT_EQ(route_.GetStopAt(0)->GetFolder(), "\\Storage Card");
    // The stop element names no route; the stop gets the id from the route that loaded it.
    EXPECT_EQ(route_.GetStopAt(0)->GetRouteID(), 5);
    EXPECT_TRUE(route_.GetStopAt(0)->GetInvoiceNumbers().empty());
}
