/*
 * Checks the stop record in memory, without any files: its defaults and switches, the texts
 * derived from its fields and the lists it owns. Entries added one at a time are sorted in by
 * name, text, call number or day, and entries with equal keys keep the order they came in. Lists
 * of persons and soil tickets handed over whole keep the order given. Lookups go by a key and not
 * by a position, which is why several tests ask for both. The last test leaves the stop and checks
 * the text form of a route number.
 */
#include "route/Stop.h"
#include "route/RouteFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Flattens the list to its names so that one comparison covers both order and length.
std::vector<std::string> Names(const CStop& stop)
{
    std::vector<std::string> names;
    for (const auto& person : stop.GetContactPersons())
        names.push_back(person->name);
    return names;
}

// Keeps the list's order. The numbers are doubles, as in the call reference itself.
std::vector<double> CallNumbers(const CStop& stop)
{
    std::vector<double> numbers;
    for (const auto& ref : stop.GetCallRefs())
        numbers.push_back(ref->number);
    return numbers;
}

}  // namespace

TEST(StopTest, NewStop)
{
    CStop stop;
    EXPECT_EQ(stop.GetStatus(), 0);
    for (char flag : {stop.GetLMFlag(), stop.GetSpecialService(), stop.GetSignatureRequired(),
                      stop.GetObligatedSoilScan(), stop.GetEMFlag(), stop.GetDelNoteFlag(),
                      stop.GetShowSpecialService()})
        EXPECT_EQ(flag, 'N');
    EXPECT_TRUE(stop.HasNoInvoices());
    EXPECT_FALSE(stop.GetComInitFlag());
    EXPECT_EQ(stop.GetFolder(), "");
    stop.SetFolder("Storage Card");
    // A folder name gets a leading backslash, while a stop that was given none reports an empty
    // text and no lone backslash.
    EXPECT_EQ(stop.GetFolder(), "\\Storage Card");
}

TEST(StopTest, ShowSpecialServiceIsYesUnlessN)
{
    CStop stop;
    // Only a capital 'N' switches it off. A lower-case 'n', a blank and even a character 0 are
    // stored as 'Y', so the getter returns one of two values whatever was set.
    const std::pair<char, char> cases[] = {{'N', 'N'}, {'y', 'Y'}, {'Y', 'Y'}, {' ', 'Y'}, {'\0', 'Y'}, {'n', 'Y'}};
    for (const auto& [given, stored] : cases) {
        stop.SetShowSpecialService(given);
        // Printed as a number, since a blank or a character 0 could not be seen in a failure
        // message.
        EXPECT_EQ(stop.GetShowSpecialService(), stored) << int(given);
    }
    stop.SetDelNoteFlag('x');
    EXPECT_EQ(stop.GetDelNoteFlag(), 'x') << "the other switches store what they are given";
}

TEST(StopTest, StatusText)
{
    const struct {
        int status;
        const char* settled;
        // The argument of GetStatusText chooses between the two wordings, which differ for status
        // 1 alone. Values without a wording, such as 3 and 7, give an empty text instead of an
        // error.
        const char* visited;
    } cases[] = {{0, "", ""}, {1, "Settled", "Visited"}, {2, "Undelivered", "Undelivered"}, {3, "", ""}, {7, "", ""}};
    CStop stop;
    for (const auto& c : cases) {
        stop.SetStatus(c.status);
        EXPECT_EQ(stop.GetStatusText(true), c.settled) << c.status;
        EXPECT_EQ(stop.GetStatusText(false), c.visited) << c.status;
    }
}

TEST(StopTest, ContactPersonsInExactNameOrder)
{
    CStop stop;
    stop.AddContactPerson(1, "Miller", "Owner", "1", "2");
    stop.AddContactPerson(2, "adams", "", "", "");
    stop.AddContactPerson(3, "Baker", "", "", "");
    stop.AddContactPerson(4, "Miller", "Second", "", "");
    // Names are compared by character code, so every capital sorts before the small letters and
    // "adams" ends up last.
    EXPECT_EQ(Names(stop), (std::vector<std::string>{"Baker", "Miller", "Miller", "adams"}));
    EXPECT_EQ(stop.GetContactPersons()[2]->function, "Second") << "equal names keep the order they came in";
    EXPECT_EQ(stop.GetContactPersonName(1), "Miller");
    // Looked up by the person's number: 2 is adams, who stands last in the list. An unknown number
    // gives an empty text.
    EXPECT_EQ(stop.GetContactPersonName(2), "adams");
    EXPECT_EQ(stop.GetContactPersonName(9), "");
    stop.DeleteContactPersons();
    EXPECT_TRUE(stop.GetContactPersons().empty());
}

TEST(StopTest, InvoiceNumbersAndSoilTicketsInTextOrder)
{
    CStop stop;
    for (const char* number : {"3", "20", "100", "20"})
        stop.AddInvoiceNumber(number);
    // Compared as text, '1' before '2' before '3', so 100 comes first and 3 last. The number added
    // twice stays in the list twice.
    EXPECT_EQ(stop.GetInvoiceNumbers(), (std::vector<std::string>{"100", "20", "20", "3"}));
    EXPECT_TRUE(stop.HasInvoiceNumber("20"));
    // The whole number must match; "2" is not found although two entries begin with it.
    EXPECT_FALSE(stop.HasInvoiceNumber("2"));
    EXPECT_FALSE(stop.HasNoInvoices());
    stop.SetInvoiceNumbers({});
    EXPECT_TRUE(stop.HasNoInvoices());

    for (const char* id : {"b", "B", "a"})
        stop.AddSoilTicketID(id);
    // The same order by character code: 'B' sorts before 'a'.
    EXPECT_EQ(stop.GetSoilTicketIDs(), (std::vector<std::string>{"B", "a", "b"}));
    stop.DeleteSoilTicketIDs();
    EXPECT_TRUE(stop.GetSoilTicketIDs().empty());
}

TEST(StopTest, CallReferences)
{
    // Date, two 4-digit parts and a 12-digit part, 28 digits in all. With the call's own digits
    // behind it the text is too long for a double to hold exactly, so the prefix is cut off before
    // the number is read.
    const std::string prefix = "2024010500120003000000004711";
    CStop stop;
    stop.AddCallRef(prefix + "7", prefix, "Y");
    stop.AddCallRef("5", prefix, "y");
    stop.AddCallRef(prefix, prefix, "Yes");
    stop.AddCallRef(prefix + "3", prefix, "");
    stop.AddCallRef(prefix + "x", prefix, "N");
    stop.AddCallRef("12", "", "Y");
    // The text after the prefix becomes the number: prefix + "7" gives 7, and "5", which lacks the
    // prefix, is read whole. The bare prefix and prefix + "x" leave no number and give 0, so 0 can
    // stand for several calls.
    EXPECT_EQ(CallNumbers(stop), (std::vector<double>{0, 0, 3, 5, 7, 12}));
    EXPECT_EQ(stop.GetCallRefs()[0]->nr, prefix) << "equal numbers keep the order they came in";
    EXPECT_EQ(stop.GetCallRefs()[1]->nr, prefix + "x");
    EXPECT_TRUE(stop.IsCallFromPDA(7));
    EXPECT_FALSE(stop.IsCallFromPDA(5)) << "lower-case y is not from the device";
    EXPECT_FALSE(stop.IsCallFromPDA(0)) << "nor is a longer text that starts with Y";
    EXPECT_FALSE(stop.IsCallFromPDA(3));
    EXPECT_FALSE(stop.IsCallFromPDA(99));
    // The full text is compared here, prefix included, so the short "7" is not found although a
    // call with the number 7 exists.
    EXPECT_TRUE(stop.HasCallRef(prefix + "7"));
    EXPECT_FALSE(stop.HasCallRef("7"));

    const std::vector<CallReference> references = stop.GetCallReferences();
    ASSERT_EQ(references.size(), 6u);
    // Index 4 is the 7 in 0, 0, 3, 5, 7, 12, so these references come in the sorted order of the
    // list.
    EXPECT_EQ(references[4].number, 7);
    EXPECT_EQ(references[4].numberText, prefix + "7");
    EXPECT_TRUE(references[4].fromDevice);
    stop.DeleteCallRefs();
    EXPECT_TRUE(stop.GetCallRefs().empty());
}

TEST(StopTest, BusinessHoursInDayOrder)
{
    CStop stop;
    stop.AddBusinessHours(3, "08:00", "12:00");
    stop.AddBusinessHours(1, "07:00", "15:00");
    stop.AddBusinessHours(7, "10:00", "11:00");
    stop.AddBusinessHours(1, "16:00", "18:00");
    std::vector<int> days;
    for (const auto& hours : stop.GetBusinessHoursList())
        days.push_back(hours->day);
    EXPECT_EQ(days, (std::vector<int>{1, 1, 3, 7}));
    ASSERT_NE(stop.FindBusinessHours(0), nullptr);
    EXPECT_EQ(stop.FindBusinessHours(0)->start, "10:00") << "Sunday counted from 0";
    // Day 1 has two entries and the first one added is returned, so a caller who needs both has to
    // go through the list.
    EXPECT_EQ(stop.FindBusinessHours(1)->start, "07:00");
    // A day without an entry gives a null pointer, which callers must check before using it.
    EXPECT_EQ(stop.FindBusinessHours(2), nullptr);
    stop.RemoveAllBusinessHours();
    EXPECT_EQ(stop.FindBusinessHours(1), nullptr);
}

TEST(StopTest, OpeningHoursText)
{
    const struct {
        const char* dayStart;
        const char* dayEnd;
        const char* breakStart;
        const char* breakEnd;
        const char* text;
    } cases[] = {
        {"08:00", "17:00", "", "", "Open 08:00-17:00"},
        {"", "", "12:00", "13:00", " Break 12:00-13:00"},
        {"08:00", "17:00", "12:00", "13:00", "Open 08:00-17:00 Break 12:00-13:00"},
        {"08:00", "", "12:00", "", "Open 08:00-"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        CStop stop;
        stop.SetDayStart(c.dayStart);
        stop.SetDayEnd(c.dayEnd);
        stop.SetBreakStart(c.breakStart);
        stop.SetBreakEnd(c.breakEnd);
        EXPECT_EQ(stop.GetOpeningHoursText("Open", "Break", "20240105"), c.text);
    }
}

TEST(StopTest, ListSettersTakeTheItems)
{
    CStop stop;
    stop.AddContactPerson(1, "Old", "", "", "");
    ObjectList<CContactPerson> persons;
    persons.push_back(std::make_unique<CContactPerson>(CContactPerson{5, "Zed", "", "", ""}));
    persons.push_back(std::make_unique<CContactPerson>(CContactPerson{6, "Abe", "", "", ""}));
    stop.SetContactPersons(std::move(persons));
    // The old person is gone and Zed stays before Abe: the setter replaces the list and does not
    // sort it, unlike AddContactPerson.
    EXPECT_EQ(Names(stop), (std::vector<std::string>{"Zed", "Abe"})) << "taken in the given order";

    ObjectList<CBusinessHours> hours;
    hours.push_back(std::make_unique<CBusinessHours>(CBusinessHours{2, "a", "b"}));
    stop.SetBusinessHoursList(std::move(hours));
    EXPECT_EQ(stop.FindBusinessHours(2)->end, "b");

    ObjectList<CStopCallRef> refs;
    refs.push_back(std::make_unique<CStopCallRef>(CStopCallRef{4, "", "4", true}));
    stop.SetCallRefs(std::move(refs));
    EXPECT_TRUE(stop.IsCallFromPDA(4));

    stop.SetSoilTicketIDs({"z", "a"});
    // Likewise unsorted, whereas AddSoilTicketID would have put "a" first.
    EXPECT_EQ(stop.GetSoilTicketIDs(), (std::vector<std::string>{"z", "a"}));
}

TEST(RouteNumberTextTest, TheRouteNumberIsShownSigned)
{
    // The 32 bits are read as a signed number: 4294967295 has all of them set and is shown as -1,
    // while small numbers such as 501 look the same either way.
    for (const auto& [number, shown] : {std::pair{std::uint32_t{1}, "1"}, std::pair{std::uint32_t{501}, "501"},
                                        std::pair{std::uint32_t{4294967295u}, "-1"}}) {
        EXPECT_EQ(RouteNumberText(number), shown) << number;
    }
}
