/*
 * Checks a single transaction record apart from any list or file: the XML element each kind writes
 * and what is read back from it. One table of records and expected texts, kForms, serves both
 * directions: the first test writes every row, the second reads each text that is not empty and
 * writes it again. The remaining tests cover escaping, attributes that do not belong to a kind,
 * and the item lists a record owns.
 */
#include "foundation/XmlFile.h"
#include "transactions/StopTransaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using Fill = std::function<void(CStopTransaction&)>;

// Sets what every record needs and leaves the fields of the kind to the callback. The key does not
// appear in the written element, so a wrong one would not show in the text.
std::unique_ptr<CStopTransaction> Make(const std::string& kind, const std::string& stopId, const Fill& fill)
{
    auto record = std::make_unique<CStopTransaction>();
    record->SetKind(kind);
    record->SetStopID(stopId);
    record->SetKey("5001");
    // Rows without fields pass nullptr, which makes an empty std::function; calling that would
    // throw.
    if (fill)
        fill(*record);
    return record;
}

// The element does not contain the key, so it has to be handed over from outside, here the same
// one Make() sets.
std::unique_ptr<CStopTransaction> ReadBack(const std::string& text)
{
    return CStopTransaction::FromXml(ParseXml(text), "5001");
}

// The arguments follow the order of the written attributes: ("1", "5", "0", "1") becomes STID="1"
// CKP="5" CA="0" CL="1".
std::unique_ptr<CSoilCountItem> CountLine(const char* row, const char* soil, const char* abuse, const char* loss)
{
    auto line = std::make_unique<CSoilCountItem>();
    line->SetTicketRowID(row);
    line->SetSoilQty(soil);
    line->SetAbuseQty(abuse);
    line->SetLossQty(loss);
    return line;
}

struct FormCase {
    const char* what;
    const char* kind;
    Fill fill;
    // An empty text means that the record writes nothing, not even an empty element. The read-back
    // test skips such rows.
    const char* expected;
};

// Blanks count in these texts, also the doubled ones before NewDelivDate and around Time. Without
// items, kind "10" still writes its PNS element, while "13" and "14" write nothing. Every row uses
// stop "12", and kinds outside 3 to 15 give an empty text.
const FormCase kForms[] = {
    {"arrival", "3",
     [](CStopTransaction& r) {
         r.SetArrivalTime("10:05");
         r.SetTravelMinutes("7");
     },
     R"(<Transaction  ID="3" StopID="12" ArrivalTime="10:05" TravelMinutes="7" />)"},
    {"departure", "4",
     [](CStopTransaction& r) {
         r.SetDepartureTime("10:45");
         r.SetVisitMinutes("12");
     },
     R"(<Transaction  ID="4" StopID="12" DepartureTime="10:45" VisitMinutes="12" />)"},
    {"undeliverable without a new date", "5",
     [](CStopTransaction& r) {
         // The new delivery date is not set in this row, yet its attribute is written with an
         // empty value instead of being left out.
         r.SetArrivalTime("10:05");
         r.SetReasonCode("C&L");
     },
     R"(<Transaction  ID="5" StopID="12" ArrivalTime="10:05" ReasonCode="C&amp;L"  NewDelivDate="" />)"},
    {"confirmed stop number", "6", [](CStopTransaction& r) { r.SetNewStopNr("4"); },
     R"(<Transaction  ID="6" StopID="12" NewStopNr="4" />)"},
    {"call", "7",
     [](CStopTransaction& r) {
         r.SetND("20260203");
         r.SetCallID("C1");
         r.SetPerson(3);
         r.SetCategory("V");
         r.SetStatus("2");
         r.SetNotes("Tom & Jerry <said> \"yes\" 'no'");
         r.SetFollowNotes("Call_C1_5001.wav");
     },
     R"(<Transaction  ID="7" ND="20260203" StopID="12" CallID="C1" Person="3" Category="V" Status="2" )"
     R"(Notes="Tom &amp; Jerry &lt;said&gt; &quot;yes&quot; &apos;no&apos;" FollowNotes="Call_C1_5001.wav" />)"},
    {"change to an earlier call, no person", "8",
     [](CStopTransaction& r) {
         r.SetCallID("C0");
         // No person is written as -1 like any other number, so the reader can tell it from person
         // 0.
         r.SetPerson(-1);
         // Characters outside ASCII are written as decimal references: U+20AC becomes &#8364; and
         // U+2026 becomes &#8230;. The text therefore does not depend on the file's encoding.
         r.SetNotes("\u20AC 5 \u2026 \u201Cok\u201D");
     },
     R"(<Transaction  ID="8" ND="" StopID="12" CallID="C0" Person="-1" Category="" Status="" )"
     R"(Notes="&#8364; 5 &#8230; &#8220;ok&#8221;" FollowNotes="" />)"},
    {"delivery-point scan", "9",
     [](CStopTransaction& r) {
         r.SetDelPoint("Back door");
         r.SetDpt("D\"1");
         r.SetCons("C1");
         r.SetBarcode("LOC<1>");
         r.SetTime("20260203101500");
         r.SetScan("Y");
     },
     R"(<Transaction  ID="9" StopID="12" DelPoint="Back door" Dpt="D&quot;1" Cons="C1" Barcode="LOC&lt;1&gt;"  )"
     R"(Time="20260203101500"  Scan="Y" />)"},
    {"initials without note numbers", "10", [](CStopTransaction& r) { r.SetInitials("J&D"); },
     R"(<Transaction  ID="10" StopID="12" Initials="J&amp;D" ><PNS> </PNS> </Transaction>)"},
    {"initials with note numbers", "10",
     [](CStopTransaction& r) {
         r.SetInitials("JD");
         r.AddNoteNumber(std::make_unique<CDelNoteNr>("N1"));
         r.AddNoteNumber(std::make_unique<CDelNoteNr>("N<2>"));
     },
     R"(<Transaction  ID="10" StopID="12" Initials="JD" ><PNS> <PN  Nr="N1" /><PN  Nr="N&lt;2&gt;" /></PNS> )"
     R"(</Transaction>)"},
    {"unconfirmed stop number", "11", [](CStopTransaction& r) { r.SetNewStopNr("9"); },
     R"(<Transaction  ID="11" StopID="12" NewStopNr="9" />)"},
    {"GPS position", "12",
     [](CStopTransaction& r) {
         r.SetGPSTime("10:15");
         r.SetGPSLength("4.352");
         r.SetGPSWidth("50.851");
     },
     R"(<Transaction  ID="12" StopID="12" GPSTime="10:15" GPSLength="4.352" GPSWidth="50.851" />)"},
    {"soil scans", "13",
     [](CStopTransaction& r) {
         r.AddSoilScan(std::make_unique<CSoilScanItem>("G1", "101500"));
         r.AddSoilScan(std::make_unique<CSoilScanItem>("G&2", "101600"));
     },
     R"(<Transaction  ID="13" StopID="12" ><S  ID="G1" T="101500" /><S  ID="G&amp;2" T="101600" /></Transaction>)"},
    {"soil scans all deleted", "13",
     [](CStopTransaction& r) {
         r.AddSoilScan(std::make_unique<CSoilScanItem>("G1", "101500"));
         // Once the last scan is gone the record has nothing to report, so it writes no element,
         // as if no scan had ever been added.
         r.DeleteSoilScans();
     },
     ""},
    {"soil counts", "14",
     [](CStopTransaction& r) {
         r.AddSoilCountLine(CountLine("1", "5", "0", "1"));
         r.AddSoilCountLine(CountLine("2", "3", "1", "0"));
     },
     R"(<Transaction  ID="14" StopID="12" ><S  STID="1" CKP="5" CA="0" CL="1" /><S  STID="2" CKP="3" CA="1" CL="0" />)"
     R"(</Transaction>)"},
    {"soil counts without lines", "14", nullptr, ""},
    {"barcode instead of a signature", "15",
     [](CStopTransaction& r) {
         r.SetBarcode("DN-7");
         r.SetTime("20260203101500");
         r.SetScan("N");
     },
     R"(<Transaction  ID="15" StopID="12" Barcode="DN-7"  Time="20260203101500"  Scan="N" />)"},
    {"route kind", "2", [](CStopTransaction& r) { r.SetArrivalTime("10:05"); }, ""},
    {"no kind", "", nullptr, ""},
    {"kind that is no number", "x", nullptr, ""},
    {"kind after the last", "16", nullptr, ""},
};

}  // namespace

TEST(StopTransactionTest, EachKindWritesItsOwnElementOnOneLine)
{
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Make(c.kind, "12", c.fill)->ToXml(), c.expected);
    }
}

TEST(StopTransactionTest, EveryWrittenElementReadsBackToTheSameText)
{
    for (const FormCase& c : kForms) {
        if (*c.expected == '\0')
            continue;
        SCOPED_TRACE(c.what);
        // Comparing the text written again is enough to find a lost field, since a value that was
        // not read would be missing from it.
        const auto read = ReadBack(c.expected);
        EXPECT_EQ(read->GetKey(), "5001");
        // A record that comes from a text counts as already saved, so it must not start out as
        // pending.
        EXPECT_FALSE(read->GetPending());
        EXPECT_EQ(read->ToXml(), c.expected);
    }
}

TEST(StopTransactionTest, ReadingGivesBackTheTextsAsTheyWereSet)
{
    // The notes themselves contain "&amp;". It has to be written as "&amp;amp;" and decoded just
    // once, otherwise it would come back as a bare &.
    const std::string notes = "Tom & Jerry <said> \"yes\" 'no' \u20AC \u2026 &amp; stays";
    const auto call = Make("7", "12", [&](CStopTransaction& r) {
        r.SetNotes(notes);
        r.SetCategory("A&B");
        r.SetPerson(-1);
    });
    const auto read = ReadBack(call->ToXml());
    EXPECT_EQ(read->GetNotes(), notes);
    EXPECT_EQ(read->GetCategory(), "A&B");
    EXPECT_EQ(read->GetPerson(), -1);

    // Line breaks and tabs survive as references; the parser would turn
    // them into blanks otherwise.
    const auto multiLine = Make("7", "12", [](CStopTransaction& r) { r.SetNotes("line 1\nline 2\tend"); });
    // The line break must go out as a reference, which also keeps the record on one line.
    EXPECT_EQ(multiLine->ToXml().find('\n'), std::string::npos);
    EXPECT_EQ(ReadBack(multiLine->ToXml())->GetNotes(), "line 1\nline 2\tend");
}

TEST(StopTransactionTest, FieldsTheKindsDoNotMarkAreEscapedToo)
{
    // A scanned or server text must never break out of its attribute.
    const auto arrival = Make("3", "1\"2", [](CStopTransaction& r) {
        // Unescaped, the first quote would end ArrivalTime and the rest would be read as a second
        // attribute named Evil.
        r.SetArrivalTime("10:05\" Evil=\"1");
        r.SetTravelMinutes("<7>");
    });
    EXPECT_EQ(arrival->ToXml(),
              R"(<Transaction  ID="3" StopID="1&quot;2" ArrivalTime="10:05&quot; Evil=&quot;1" TravelMinutes="&lt;7&gt;" />)");
    const auto read = ReadBack(arrival->ToXml());
    EXPECT_EQ(read->GetStopID(), "1\"2");
    EXPECT_EQ(read->GetArrivalTime(), "10:05\" Evil=\"1");

    // The attributes of the items are escaped like those of the record, and empty quantities are
    // written as empty attributes.
    const auto counts = Make("14", "12", [](CStopTransaction& r) { r.AddSoilCountLine(CountLine("1&", "<5", "", "")); });
    EXPECT_EQ(counts->ToXml(),
              R"(<Transaction  ID="14" StopID="12" ><S  STID="1&amp;" CKP="&lt;5" CA="" CL="" /></Transaction>)");
}

TEST(StopTransactionTest, AKindReadsOnlyItsOwnAttributes)
{
    // Notes and Barcode are well-formed here but belong to other kinds, so an arrival leaves them
    // empty.
    const auto arrival = ReadBack(R"(<Transaction ID="3" StopID="12" ArrivalTime="1" Notes="n" Barcode="b" />)");
    EXPECT_EQ(arrival->GetArrivalTime(), "1");
    EXPECT_EQ(arrival->GetNotes(), "");
    EXPECT_EQ(arrival->GetBarcode(), "");

    // A kind outside 3-15 keeps its kind and key only and is not written back.
    const auto route = ReadBack(R"(<Transaction ID="2" StopID="12" ArrivalTime="1" />)");
    EXPECT_EQ(route->GetKind(), "2");
    EXPECT_EQ(route->GetKey(), "5001");
    EXPECT_EQ(route->GetStopID(), "");
    EXPECT_EQ(route->ToXml(), "");

    const auto person = ReadBack(R"(<Transaction ID="7" StopID="12" Person="x" />)");
    // A person that is no number is read as 0, which is not the -1 used for no person.
    EXPECT_EQ(person->GetPerson(), 0);
}

TEST(StopTransactionTest, ItemsAreReadFromTheirElementsOnly)
{
    const auto initials = ReadBack(
        R"(<Transaction ID="10" StopID="1" Initials="A"><PN Nr="outside"/><PNS> <PN Nr="1"/><Q Nr="z"/><!-- c --><PN Nr="2"/></PNS></Transaction>)");
    // Two of the five nodes count: the PN outside PNS, the Q element and the comment are passed
    // over, and the order of the others is kept.
    ASSERT_EQ(initials->GetNoteNumberList().size(), 2u);
    EXPECT_EQ(initials->GetNoteNumberList()[0]->GetNumber(), "1");
    EXPECT_EQ(initials->GetNoteNumberList()[1]->GetNumber(), "2");

    const auto scans = ReadBack(R"(<Transaction ID="13" StopID="1"><S ID="G1" T="1"/><!-- c --><X ID="G2" T="2"/></Transaction>)");
    // Unlike note numbers, scans are not chosen by element name: X is read just like S, and only
    // the comment is skipped.
    ASSERT_EQ(scans->GetSoilScanList().size(), 2u);
    EXPECT_EQ(scans->GetSoilScanList()[1]->GetIDCode(), "G2");

    const auto counts = ReadBack(R"(<Transaction ID="14" StopID="1"><S STID="7" CKP="1" CA="2" CL="3"/></Transaction>)");
    ASSERT_EQ(counts->GetSoilCountList().size(), 1u);
    EXPECT_EQ(counts->GetSoilCountList()[0]->GetLossQty(), "3");
}

TEST(StopTransactionTest, ItemListsFindTheFirstExactKeyAndReplaceWhole)
{
    // No kind is set: the item lists work without one, since the kind matters only for writing and
    // reading.
    CStopTransaction record;
    record.AddSoilScan(std::make_unique<CSoilScanItem>("g1", "1"));
    record.AddSoilScan(std::make_unique<CSoilScanItem>("G1", "2"));
    record.AddSoilScan(std::make_unique<CSoilScanItem>("G1", "3"));
    // Asserted before the pointer is used below. Two scans share the ID "G1" and the search
    // returns the earlier one, with time "2"; "g1" is passed over because case counts.
    ASSERT_NE(record.FindSoilScan("G1"), nullptr);
    EXPECT_EQ(record.FindSoilScan("G1")->GetScanTime(), "2");
    // The beginning of an ID is no match; the whole text has to be equal.
    EXPECT_EQ(record.FindSoilScan("G"), nullptr);

    ObjectList<CSoilScanItem> other;
    other.push_back(std::make_unique<CSoilScanItem>("X", "9"));
    // The list is moved in and takes the place of all three scans, so one remains and "G1" can no
    // longer be found.
    record.SetSoilScanList(std::move(other));
    ASSERT_EQ(record.GetSoilScanList().size(), 1u);
    EXPECT_EQ(record.FindSoilScan("G1"), nullptr);

    record.AddSoilCountLine(CountLine("R1", "1", "0", "0"));
    record.AddSoilCountLine(CountLine("R2", "2", "0", "0"));
    EXPECT_EQ(record.FindSoilCountLine("R2")->GetSoilQty(), "2");
    record.DeleteSoilCountLines();
    EXPECT_EQ(record.FindSoilCountLine("R2"), nullptr);

    record.AddNoteNumber(std::make_unique<CDelNoteNr>("N1"));
    EXPECT_NE(record.FindNoteNumber("N1"), nullptr);
    // Note numbers follow the same rule as scans: a different case is a different number.
    EXPECT_EQ(record.FindNoteNumber("n1"), nullptr);
    record.DeleteNoteNumbers();
    EXPECT_TRUE(record.GetNoteNumberList().empty());
}
