// The test service's packing of a route folder into route data: what the
// demo and other hand-made route days rely on.
#include "DownloadTestSupport.h"

#include "peer/RouteFolderPayload.h"

namespace {

class RouteFolderPayloadTest : public DeviceRootFixture {
protected:
    // Packs the device root itself, so the tests put route files straight into it. An empty
    // optional means that the folder could not be packed.
    std::optional<std::string> Pack() const { return peer::PackRouteFolder(root_); }
};

TEST_F(RouteFolderPayloadTest, SectionsAndRecordsTakeTheServicesForm)
{
    PutFile("Route_7.xml", "<?xml version=\"1.0\"?>\n<Route RouteID=\"7\" Date=\"20261217\"></Route>\n");
    // Record sections such as this one keep their quotes as they are, while the Route and
    // StopHeaderData sections get a backslash before each quote.
    PutFile("Flags_7.xml", "<Flags><F ID=\"1\" Des=\"Riss\"/></Flags>");
    PutFile("Stop_7.xml", "<StopHeaderData RouteID=\"7\"><Stop ID=\"70\" CNa=\"M\xC3\xBCller\"/></StopHeaderData>");
    // This file and the BussHrs file for stop 70 end up in one StopRouteData element with ID 70;
    // the StopData root is dropped, the BussHours root stays.
    PutFile("StopData_70_7.xml", "<StopData><StopD ID=\"70\"/></StopData>");
    PutFile("BussHrs_70_7.xml", "<BussHours><Day Day=\"1\"/></BussHours>");
    PutFile("Inv_5_7.xml", "<Invoice ID=\"5\"></Invoice>");
    // Same record but key 8 at the end of the name, so its text must be missing from the result
    // for route 7.
    PutFile("Inv_5_8.xml", "<Invoice ID=\"5\">another route</Invoice>");

    // Some literals are split after \xA1 because a hex escape takes in every hex digit that
    // follows: the F of Flags, the B of BussHours and the D of Day would otherwise become part of
    // the number. The name in CNa changes from the UTF-8 bytes C3 BC to the single byte FC.
    EXPECT_EQ(Pack(), std::string("<processResult>"
                                  "<Route>\xA1Route RouteID=\\\"7\\\" Date=\\\"20261217\\\"\xA2</Route>\n"
                                  "<Flags>\xA1" "Flags\xA2\xA1" "F ID=\"1\" Des=\"Riss\"/\xA2\xA1/Flags\xA2</Flags>\n"
                                  "<StopHeaderData>\xA1StopHeaderData RouteID=\\\"7\\\"\xA2\xA1Stop ID=\\\"70\\\" "
                                  "CNa=\\\"M\xFCller\\\"/\xA2\xA1/StopHeaderData\xA2</StopHeaderData>\n"
                                  "<StopData>\xA1StopRouteData ID=\"70\"\xA2\xA1StopD ID=\"70\"/\xA2\xA1" "BussHours\xA2"
                                  "\xA1" "Day Day=\"1\"/\xA2\xA1/BussHours\xA2\xA1/StopRouteData\xA2</StopData>\n"
                                  "<Invoices>\xA1InvD ID=\"5\"\xA2\xA1Invoice ID=\"5\"\xA2\xA1/Invoice\xA2"
                                  "\xA1/InvD\xA2</Invoices>\n"
                                  "</processResult>\n"));
}

// Each fault is repaired by writing the same file again before the next one is planted, so a
// refusal can be traced to one cause. The last step repairs the final fault and shows that the
// folder then packs.
TEST_F(RouteFolderPayloadTest, FolderThatCannotBeARouteDownloadGivesNothing)
{
    EXPECT_FALSE(Pack().has_value()) << "no route file";
    PutFile("Route_7.xml", "<Route RouteID=\"7\"/>");
    EXPECT_FALSE(Pack().has_value()) << "route header without its end tag";
    PutFile("Route_7.xml", "<Route RouteID=\"7\"></Route>");
    PutFile("Flags_7.xml", "<Flag><F ID=\"1\"/></Flag>");
    EXPECT_FALSE(Pack().has_value()) << "root element of another section";
    PutFile("Flags_7.xml", "<Flags><F ID=\"1\"/></Flags>");
    PutFile("Wearer_1_7.xml", "<Wearers><Wea ID=\"1\"/>");
    EXPECT_FALSE(Pack().has_value()) << "record file without its end tag";
    PutFile("Wearer_1_7.xml", "<Wearers><Wea ID=\"1\"/></Wearers>");
    EXPECT_TRUE(Pack().has_value());
}

TEST(RouteFolderPayloadCodePage, Utf8BecomesWindows1252)
{
    // A character that cannot be converted gives one question mark, not one per byte: the four
    // bytes F0 9F 98 80 become a single ?, and so do the two bytes of the sequence cut short.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Stra\xC3\x9F" "e", "Stra\xDF" "e"},
        {"\xC3\x84\xC3\xB6\xC3\xBC", "\xC4\xF6\xFC"},
        {"\xC2\xA0", "\xA0"},
        {"\xE2\x82\xAC 5", "\x80 5"},        // the code page's own characters
        {"Albers\xE2\x84\xA2 \xE2\x80\xA2", "Albers\x99 \x95"},
        {"\xC5\xA0\xC5\xB8\xCB\x9C", "\x8A\x9F\x98"},
        {"\xC5\x81", "?"},                   // outside the code page
        {"\xC2\x81", "?"},                   // a control the code page has no byte for
        {"\xF0\x9F\x98\x80!", "?!"},         // four bytes
        {"\x80x", "?x"},                     // a stray continuation byte
        {"\xE2\x82", "?"},                   // cut short
        {"plain <xml/>", "plain <xml/>"},
    };
    for (const auto& [utf8, ansi] : cases)
        EXPECT_EQ(peer::Utf8ToWindows1252(utf8), ansi) << utf8;
}

}  // namespace
