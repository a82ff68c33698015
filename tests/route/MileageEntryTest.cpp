// The mileage check shared by the route start and the route end: what a
// typed text becomes, which messages it brings and whether it is usable.
#include "route/MileageEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs typed texts through CheckMileageEntry and compares the resulting field text, message keys
// and verdict flags with a table. One test walks the table and looks only at the text of each
// message; the other checks captions and icons, and once the parsed value, on inputs that bring a
// single message. Each row is a separate call and no result is carried over, so rows can be added
// or moved freely.
struct Case {
    const char* typed;
    MileageKind kind;
    const char* field;
    std::vector<std::string> messages;
    bool complete;
    bool empty;
    bool outOfRange;
};

constexpr MileageKind S = MileageKind::Start;
constexpr MileageKind E = MileageKind::End;

// Messages and completeness are separate results: "12a" brings a message yet is complete as 12,
// while "123." is incomplete without any message. Zero depends on how it is typed: "0" and "000"
// count as empty, but "0.0" is a value, refused for a start and accepted for an end. The upper
// bound lies between 999999999.9, which passes, and 1000000000, which is out of range.
const Case kCases[] = {
    // typed, kind, field text, messages, complete, empty, out of range
    {"", S, "", {}, false, true, false},
    {"0", S, "0", {}, false, true, false},
    {"000", S, "000", {}, false, true, false},
    {"0", E, "0", {}, false, true, false},
    {"  ", E, "  ", {}, false, true, false},
    {"0.0", S, "0.0", {"msgMileagePozitive"}, false, false, false},
    {"0.0", E, "0.0", {}, true, false, false},
    {"0.", S, "0.", {"msgMileagePozitive"}, false, false, false},
    {"12a", S, "12", {"msgInvalidStartMileage"}, true, false, false},
    {"12a", E, "12", {"msgInvalidEndMileage"}, true, false, false},
    {".5", S, "5", {"msgInvalidStartMileage"}, true, false, false},
    {"1.2.", E, "1.2", {"msgInvalidEndMileage"}, true, false, false},
    {"-5", S, "5", {"msgInvalidStartMileage"}, true, false, false},
    // Two faults: the inner check's message comes first.
    {"1.2.34", S, "1.2", {"msgDecAllowed", "msgInvalidStartMileage"}, true, false, false},
    {"12.34", S, "12.3", {"msgDecAllowed"}, true, false, false},
    {"12.34", E, "12.3", {"msgDecAllowed"}, true, false, false},
    {"0.05", S, "0.0", {"msgMileagePozitive", "msgDecAllowed"}, false, false, false},
    {"123.", S, "123.", {}, false, false, false},
    {"123.", E, "123.", {}, false, false, false},
    {"123.4", S, "123.4", {}, true, false, false},
    {" 0042 ", S, "42", {}, true, false, false},
    {"999999999", S, "999999999", {}, true, false, false},
    {"999999999.9", E, "999999999.9", {}, true, false, false},
    {"1000000000", S, "1000000000", {"msgMaxStartMileage"}, false, false, true},
    {"1000000000", E, "1000000000", {"msgMaxStartMileage"}, false, false, true},
};

TEST(MileageEntryTest, EveryTypedTextGivesItsFieldMessagesAndVerdict)
{
    for (const Case& c : kCases) {
        // EXPECT failures do not stop the loop, so the trace is what tells which row and kind a
        // failure belongs to.
        SCOPED_TRACE(std::string(c.typed) + (c.kind == S ? " (start)" : " (end)"));
        const MileageCheck check = CheckMileageEntry(c.typed, c.kind);
        EXPECT_EQ(check.fieldText, c.field);
        std::vector<std::string> keys;
        for (const MileageMessage& message : check.messages)
            keys.push_back(message.text);
        // Comparing whole vectors checks the number, order and text of the messages at once.
        EXPECT_EQ(keys, c.messages);
        EXPECT_EQ(check.complete, c.complete);
        EXPECT_EQ(check.empty, c.empty);
        EXPECT_EQ(check.outOfRange, c.outOfRange);
    }
}

TEST(MileageEntryTest, MessagesCarryTheirCaptionsAndIcons)
{
    const MileageCheck invalid = CheckMileageEntry("7x", MileageKind::End);
    // ASSERT stops the test here, because reading messages[0] from an empty vector would be
    // undefined.
    ASSERT_EQ(invalid.messages.size(), 1u);
    EXPECT_EQ(invalid.messages[0].caption, "msgInvData");
    EXPECT_EQ(invalid.messages[0].icon, MileageIcon::Exclamation);

    const MileageCheck positive = CheckMileageEntry("0.0", MileageKind::Start);
    ASSERT_EQ(positive.messages.size(), 1u);
    EXPECT_EQ(positive.messages[0].caption, "");
    EXPECT_EQ(positive.messages[0].icon, MileageIcon::None);

    const MileageCheck decimals = CheckMileageEntry("7.77", MileageKind::Start);
    ASSERT_EQ(decimals.messages.size(), 1u);
    EXPECT_EQ(decimals.messages[0].caption, "msgInvData");
    EXPECT_EQ(decimals.messages[0].icon, MileageIcon::None);
    // The second decimal is cut off, not rounded: 7.77 becomes 7.7, not 7.8.
    EXPECT_DOUBLE_EQ(decimals.value, 7.7);
}

}  // namespace
