/*
 * Follows the delivery notes of one stop from the downloaded file into a tree, through counting
 * and confirming, and back to the file. Load fills the tree and from the same lines two flat
 * lists: notes, which point into the tree, and product totals, which are lines of their own. It
 * returns 1 after reading, 0 when it read nothing and -1 for refused ids or unreadable content,
 * and it remembers the ids so that a repeated call keeps the counts. Load takes the stop before
 * the route, Save the route before the stop. Questions about the whole stop are asked of trees
 * built in memory.
 */
#include "data/DataFolderFixture.h"

#include "DelNoteTreeBuilder.h"
#include "platform/FaultInjection.h"
#include "route/DeliveryStop.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using tree::Cons;
using tree::Dept;
using tree::Line;
using tree::Note;
using tree::Point;

namespace {

// Read in binary so that line ends reach the comparison unchanged. A fixture that cannot be opened
// gives an empty string, which then shows as a failed load or comparison.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/route/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Planned quantities without counts or a confirmation.
const tree::LineValues kOpen{"2", "1", "", "", ""};
// Confirmed but not counted: the confirmation is a separate value and does not depend on the
// counts.
const tree::LineValues kDone{"2", "1", "", "", "2"};

}  // namespace

class DeliveryStopTest : public DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        // An empty folder places KELXmlV2 directly under the root.
        stop_.SetFolder("");
    }
    CDeliveryStop stop_;
};

// ---- the file ----

TEST_F(DeliveryStopTest, DownloadedFileIsReadIntoTheTree)
{
    // The fixture has the form the download delivers, which differs from what Save writes.
    Put("DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12_download.xml"));
    ASSERT_EQ(stop_.Load("7", "12"), 1);
    ASSERT_EQ(stop_.GetCount(), 2);

    const CDelPoint& entrance = *stop_.GetAt(0);
    EXPECT_EQ(entrance.GetDescription(), "Main entrance & dock");
    EXPECT_EQ(entrance.GetScannedBarcode(), "DP-001");
    ASSERT_EQ(entrance.GetDepts().size(), 1u);
    const CDelDept& kitchen = *entrance.GetDepts()[0];
    EXPECT_EQ(kitchen.GetCode(), "D10");
    EXPECT_EQ(kitchen.GetDescription(), "Kitchen");
    ASSERT_EQ(kitchen.GetConsPoints().size(), 2u);
    const CConsPoint& cp1 = *kitchen.GetConsPoints()[0];
    EXPECT_EQ(cp1.GetCode(), "CP1");
    EXPECT_EQ(cp1.GetDescription(), "-");
    EXPECT_EQ(cp1.GetInstructions(), "Ring twice\r\nKey at desk");
    EXPECT_EQ(cp1.GetDeptCode(), "") << "stamped only when found by position";
    ASSERT_EQ(cp1.GetNotes().size(), 2u) << "the comment between the notes is no note";
    const CDelNote& n100 = *cp1.GetNotes()[0];
    EXPECT_EQ(n100.GetNumber(), "N100");
    EXPECT_EQ(n100.GetOG(), "12");
    ASSERT_EQ(n100.GetLines().size(), 2u);
    const CDelNoteLine& apron = *n100.GetLines()[0];
    // A line answers with the number and OG of its note, so it can be used apart from the tree.
    EXPECT_EQ(apron.GetNoteNumber(), "N100");
    EXPECT_EQ(apron.GetOG(), "12");
    EXPECT_EQ(apron.GetDescription(), "Apron <white>");
    EXPECT_EQ(apron.GetLF(), "f1");
    EXPECT_EQ(apron.GetLP(), "p");
    const CDelNoteLine& towel = *n100.GetLines()[1];
    EXPECT_EQ(towel.GetLineID(), "2*");
    EXPECT_EQ(towel.GetDescription(), "Caf\u00E9 towel \u20AC") << "Windows-1252 bytes";
    EXPECT_EQ(towel.GetSize(), "-");
    EXPECT_EQ(towel.GetTube(), "T1");
    EXPECT_EQ(towel.GetConfirmed(), "2");
    EXPECT_EQ(towel.GetLF(), "") << "a missing attribute is empty";
    EXPECT_EQ(cp1.GetNotes()[1]->GetLines()[0]->GetOG(), "13");
    EXPECT_EQ(kitchen.GetConsPoints()[1]->GetProofOfVisit(), "LOC9");
    EXPECT_TRUE(kitchen.GetConsPoints()[1]->GetNotes().empty());

    const CDelPoint& backDoor = *stop_.GetAt(1);
    EXPECT_EQ(backDoor.GetDescription(), "Back door");
    EXPECT_TRUE(backDoor.GetDepts().empty()) << "only the Dpts element holds departments";

    // The list of all notes runs across the tree in file order. Its pointers are valid only as
    // long as the tree is.
    ASSERT_EQ(stop_.GetNotes().size(), 2u);
    EXPECT_EQ(stop_.GetNotes()[0], &n100) << "the list of all notes refers to the tree's notes";
    EXPECT_EQ(stop_.GetNotes()[1], cp1.GetNotes()[1].get());
}

TEST_F(DeliveryStopTest, SavedFileIsTheGoldenFileAndReadsBackTheSame)
{
    Put("DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12_download.xml"));
    ASSERT_EQ(stop_.Load("7", "12"), 1);
    // The first save turns the downloaded form into the written one, which is the golden file.
    ASSERT_TRUE(stop_.Save("12", "7"));
    EXPECT_EQ(Bytes("DeliveryStop_7_12.xml"), Fixture("DeliveryStop_7_12.xml"));

    // Load, save, compare: the written form is its own fixed point.
    CDeliveryStop again;
    // A second object is needed, because stop_ remembers 7 and 12 and would return 0 without
    // reading.
    again.SetFolder("");
    ASSERT_EQ(again.Load("7", "12"), 1);
    ASSERT_TRUE(again.Save("12", "7"));
    EXPECT_EQ(Bytes("DeliveryStop_7_12.xml"), Fixture("DeliveryStop_7_12.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Work/DeliveryStop_7_12.xml")) << "the file lies in the data folder itself";
}

TEST_F(DeliveryStopTest, EmptyTreeAndAttributeForm)
{
    // Saving needs no load before it; an empty tree still gives the outer element, with CR LF
    // between its tags.
    ASSERT_TRUE(stop_.Save("12", "7"));
    EXPECT_EQ(Bytes("DeliveryStop_7_12.xml"), "<DeliveryNotes>\r\n</DeliveryNotes>");
    // The trailing blank belongs to the attribute, so several can be joined without a separator.
    EXPECT_EQ(CDeliveryStop::FormatAttribute("DD", "a&b"), "DD=\"a&amp;b\" ");
    EXPECT_EQ(CDeliveryStop::FormatAttribute("CI", ""), "CI=\"\" ");
    EXPECT_EQ(CDeliveryStop::FileName("7", "12"), "DeliveryStop_7_12.xml");
}

TEST_F(DeliveryStopTest, AwkwardTextsSurviveWritingAndReadingBack)
{
    // The texts cover markup characters, both kinds of quotes, line breaks and tabs, letters
    // inside and outside Windows-1252, an entity meant literally, and trailing blanks. An XML
    // parser would read raw breaks and tabs in an attribute as spaces.
    const std::string texts[] = {
        "Tom & Jerry", "a<b>c", "say \"hi\" 'there'", "two\r\nlines", "tab\there", "\u00E9t\u00E9 \u20AC \u2122 \u2026",
        "\u0141\u00F3d\u017A", "&amp; stays literal", "trailing  ",
    };
    for (const std::string& text : texts) {
        // New objects for each text: the ids are the same every time, so a reused reader would
        // keep its first tree.
        CDeliveryStop written;
        written.SetFolder("");
        // The same text goes into the line id and note number too, because those are read by
        // another rule than the descriptions.
        auto line = Line(text, {"1", "2", "3", "4", "2"}, text);
        line->SetDescription(text);
        line->SetCode(text);
        auto note = Note(text, std::move(line));
        note->SetOG(text);
        auto consPoint = Cons(text, text, std::move(note));
        consPoint->SetInstructions(text);
        consPoint->SetDescription(text);
        auto point = Point(text, Dept(text, std::move(consPoint)));
        point->SetDescription(text);
        written.AddDelPoint(std::move(point));
        ASSERT_TRUE(written.Save("12", "7"));

        CDeliveryStop read;
        read.SetFolder("");
        ASSERT_EQ(read.Load("7", "12"), 1) << text;
        const CDelPoint& p = *read.GetAt(0);
        const CConsPoint& c = *p.GetDepts()[0]->GetConsPoints()[0];
        const CDelNote& n = *c.GetNotes()[0];
        const CDelNoteLine& l = *n.GetLines()[0];
        // "&amp;" in a text read through the second unescaping becomes "&";
        // that is the file's rule for the unescaped fields.
        const std::string unescaped = text == "&amp; stays literal" ? "& stays literal" : text;
        // The literal "&amp;" is written as "&amp;amp;". The parser gives back "&amp;", and the
        // second unescaping leaves "&".
        EXPECT_EQ(p.GetDescription(), unescaped);
        EXPECT_EQ(p.GetScannedBarcode(), unescaped);
        EXPECT_EQ(p.GetDepts()[0]->GetCode(), unescaped);
        EXPECT_EQ(c.GetInstructions(), unescaped);
        EXPECT_EQ(c.GetDescription(), unescaped);
        EXPECT_EQ(c.GetCode(), unescaped);
        EXPECT_EQ(n.GetNumber(), text) << "DN is taken as it is";
        EXPECT_EQ(n.GetOG(), text);
        EXPECT_EQ(l.GetLineID(), text) << "LI is taken as it is";
        EXPECT_EQ(l.GetNoteNumber(), text);
        EXPECT_EQ(l.GetDescription(), unescaped);
        EXPECT_EQ(l.GetCode(), unescaped);
        EXPECT_EQ(l.GetDeliveredQty(), "3");
        EXPECT_EQ(l.GetPickedUpQty(), "4");
        EXPECT_EQ(l.GetConfirmed(), "2");
    }
}

TEST_F(DeliveryStopTest, CountsAreWrittenAndTotalsStayAsLoaded)
{
    Put("DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12_download.xml"));
    ASSERT_EQ(stop_.Load("7", "12"), 1);
    CConsPoint* consPoint = stop_.GetAt(0)->GetConsPointAt(0);
    ASSERT_NE(consPoint, nullptr);
    // Fills the empty counts in the tree from the planned quantities; the totals were made at
    // loading and have no link to these lines.
    consPoint->AcceptAllQuantities();
    ASSERT_TRUE(stop_.Save("12", "7"));
    EXPECT_EQ(stop_.GetProductTotals()[0]->GetDeliveredQty(), "") << "counting never changes the totals";

    CDeliveryStop read;
    read.SetFolder("");
    ASSERT_EQ(read.Load("7", "12"), 1);
    const CDelNoteLine& apron = *read.GetAt(0)->GetDepts()[0]->GetConsPoints()[0]->GetNotes()[0]->GetLines()[0];
    // The apron had 2 to deliver and nothing to pick up, so one count is filled and the other
    // stays empty.
    EXPECT_EQ(apron.GetDeliveredQty(), "2");
    EXPECT_EQ(apron.GetPickedUpQty(), "");
    EXPECT_EQ(read.GetAt(0)->GetConsPointAt(0)->GetStatus(), 3);
}

TEST_F(DeliveryStopTest, LoadKeepsTheTreeForTheSameStopAndRoute)
{
    Put("DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12_download.xml"));
    ASSERT_EQ(stop_.Load("7", "12"), 1);
    // Kept to compare the address later: an equal pointer shows that the tree was not built again.
    CDelPoint* first = stop_.GetAt(0);
    first->GetConsPointAt(0)->AcceptAllQuantities();

    // 0 here means that nothing was read, not that the stop is empty.
    EXPECT_EQ(stop_.Load("7", "12"), 0);
    EXPECT_EQ(stop_.GetAt(0), first) << "the counts the driver made stay";
    // The counts go into the file of stop 98 and route 99. The file of 7 and 12 still has none.
    ASSERT_TRUE(stop_.Save("99", "98")) << "saving under other IDs";
    EXPECT_EQ(stop_.Load("7", "12"), 0) << "saving does not change the loaded keys";

    // Forgetting the ids makes the next Load read the file. The counts were saved only under the
    // other ids, so the status falls back to 2.
    stop_.ResetLoadedKeys();
    ASSERT_EQ(stop_.Load("7", "12"), 1);
    EXPECT_EQ(stop_.GetAt(0)->GetConsPointAt(0)->GetStatus(), 2) << "read again from the file";

    // Another route with the same stop ID is another file.
    EXPECT_EQ(stop_.Load("7", "13"), 0);
    // The old tree goes even though there is no new file. The notes must go with it, since they
    // point into it, and so must the totals.
    EXPECT_EQ(stop_.GetCount(), 0);
    EXPECT_TRUE(stop_.GetNotes().empty());
    EXPECT_TRUE(stop_.GetProductTotals().empty());
}

TEST_F(DeliveryStopTest, MissingFileIsNotTriedAgainForTheSameStop)
{
    // The failed attempt is remembered as well, so the next call with these ids returns 0 although
    // the file is there by then.
    EXPECT_EQ(stop_.Load("7", "12"), 0);
    EXPECT_EQ(stop_.GetCount(), 0);
    Put("DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12.xml"));
    EXPECT_EQ(stop_.Load("7", "12"), 0);
    EXPECT_EQ(stop_.GetCount(), 0);
    EXPECT_TRUE(shown_.empty()) << "no message";

    // An empty file counts like a missing one, with 0, and not like a broken one, with -1. Asking
    // for stop 8 also replaces the remembered ids, which is why stop 7 is tried again afterwards.
    Put("DeliveryStop_8_12.xml", "");
    EXPECT_EQ(stop_.Load("8", "12"), 0) << "an empty file";
    EXPECT_EQ(stop_.Load("7", "12"), 1) << "another stop in between";
}

TEST_F(DeliveryStopTest, StorageRootGoesBeforeTheDataFolder)
{
    PutFile("Storage Card/KELXmlV2/DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12.xml"));
    CDeliveryStop stop;
    stop.SetFolder("Storage Card");
    // The folder is kept with a leading backslash, whether or not the caller gave one.
    EXPECT_EQ(stop.GetFolder(), "\\Storage Card");
    ASSERT_EQ(stop.Load("7", "12"), 1);
    EXPECT_EQ(stop.GetCount(), 2);
}

TEST_F(DeliveryStopTest, UnreadableFileIsKeptFromBeingOverwritten)
{
    // Well-formed up to the point where it breaks off with its elements still open.
    const std::string broken = "<DeliveryNotes><Delpnt DD=\"x\" ><Dpts>";
    Put("DeliveryStop_7_12.xml", broken);
    EXPECT_EQ(stop_.Load("7", "12"), -1);
    EXPECT_EQ(stop_.GetCount(), 0);
    EXPECT_NE(LogText().find("DeliveryStop_7_12.xml"), std::string::npos);
    // After a failed read the tree is empty, and saving it would destroy whatever the file still
    // holds. The refusal applies to these ids alone.
    EXPECT_FALSE(stop_.Save("12", "7"));
    EXPECT_EQ(Bytes("DeliveryStop_7_12.xml"), broken);
    EXPECT_TRUE(stop_.Save("12", "8")) << "another stop's file may be written";
}

TEST_F(DeliveryStopTest, FailedWriteKeepsTheOldFile)
{
    Put("DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12.xml"));
    ASSERT_EQ(stop_.Load("7", "12"), 1);
    // Changes the tree, so that a save which got through would leave other bytes than the fixture.
    stop_.GetAt(0)->GetConsPointAt(0)->AcceptAllQuantities();
    // The failure is set up right before the save and cleared right after it, so that it cannot
    // hit the file access of the checks.
    FaultInjection::FailOperation(2);
    EXPECT_FALSE(stop_.Save("12", "7"));
    FaultInjection::Reset();
    EXPECT_EQ(Bytes("DeliveryStop_7_12.xml"), Fixture("DeliveryStop_7_12.xml"));
    EXPECT_NE(LogText().find("Not saved"), std::string::npos);
}

TEST_F(DeliveryStopTest, IdsThatCannotNameAFileAreRefused)
{
    Put("DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12.xml"));
    PutFile("KELXmlV2/Work/DeliveryStop_7_12.bmp", "BM");
    // Path separators of both kinds, "..", even inside a longer id as in "1..2", and the wildcards
    // * and ? are refused. Each is tried as a stop or as a route, because both become part of the
    // file name.
    const struct {
        std::string stop;
        std::string route;
    } cases[] = {{"..", "12"}, {"7", ".."}, {"..\\x", "12"}, {"7", "a/b"}, {"a\\b", "12"},
                 {"7", "1..2"}, {"*", "12"},   {"7", "1?"}};
    for (const auto& c : cases) {
        // Taken before the load: the order in which a macro's arguments are
        // evaluated is the compiler's.
        const int loaded = stop_.GetCount() ? 0 : 1;
        // Each round starts from a real load, so that there is something to clear. The refused
        // load of the round before emptied the tree and also dropped the remembered ids; otherwise
        // this call would return 0.
        ASSERT_EQ(stop_.Load("7", "12"), loaded);
        EXPECT_EQ(stop_.Load(c.stop, c.route), -1) << c.stop << " " << c.route;
        EXPECT_EQ(stop_.GetCount(), 0) << "nothing of the last stop is kept";
        EXPECT_TRUE(stop_.GetNotes().empty());
        EXPECT_FALSE(stop_.Save(c.route, c.stop));
        EXPECT_FALSE(stop_.FindStopFile(c.stop, c.route, "bmp"));
        EXPECT_NE(LogText().find("Refused"), std::string::npos);
    }
    // The extension goes into the searched name too and is held to the same rule.
    EXPECT_FALSE(stop_.FindStopFile("7", "12", "..\\bmp"));
    EXPECT_FALSE(stop_.FindStopFile("7", "12", "b*"));
    EXPECT_TRUE(stop_.FindStopFile("7", "12", "bmp"));
    // Nothing was written anywhere but the one data file.
    EXPECT_EQ(Bytes("DeliveryStop_7_12.xml"), Fixture("DeliveryStop_7_12.xml"));
}

// ---- finding the stop's files ----

TEST_F(DeliveryStopTest, FindStopFileLooksInWorkExportAndDone)
{
    // The extension selects the name: bmp looks for DeliveryStop and xml for DeliveryTransaction.
    // The name must match as a whole, so route 120 does not answer for route 12.
    const struct {
        const char* file;
        const char* extension;
        bool found;
    } cases[] = {
        {"Work/DeliveryStop_7_12.bmp", "bmp", true},
        {"Export/DeliveryStop_7_12.bmp", "bmp", true},
        {"Done/DeliveryStop_7_12.bmp", "bmp", true},
        {"DeliveryStop_7_12.bmp", "bmp", false},  // the data folder itself is not searched
        {"Log/DeliveryStop_7_12.bmp", "bmp", false},
        {"Export/DeliveryTransaction_7_12.xml", "xml", true},
        {"Export/DeliveryStop_7_12.xml", "xml", false},  // other extensions name the transaction file
        {"Done/DeliveryTransaction_7_12.bmp", "bmp", false},
        {"Work/DeliveryStop_7_120.bmp", "bmp", false},
    };
    for (const auto& c : cases) {
        // Clears the files of the case before, so a hit can only come from the one file put there
        // next.
        std::filesystem::remove_all(Host("KELXmlV2"));
        Put(c.file, "x");
        EXPECT_EQ(stop_.FindStopFile("7", "12", c.extension), c.found) << c.file;
    }
    std::filesystem::remove_all(Host("KELXmlV2"));
    EXPECT_FALSE(stop_.FindStopFile("7", "12", "bmp"));
    PutFile("KELXmlV2/Export/deliverystop_7_12.BMP", "x");
    EXPECT_TRUE(stop_.FindStopFile("7", "12", "bmp")) << "names are matched without regard to case";
}

// ---- product totals ----

TEST_F(DeliveryStopTest, ProductTotalsMergeEqualProducts)
{
    // Takes the quantity to deliver before the one to pick up. The line id is just a label; equal
    // products are recognised by size, code and tube.
    const auto add = [this](const std::string& size, const std::string& code, const std::string& tube,
                            const std::string& dq, const std::string& pq) {
        auto line = Line(code + size + tube, {dq, pq, "", "", ""});
        line->SetSize(size);
        line->SetCode(code);
        line->SetTube(tube);
        stop_.AddProductTotal(std::move(line));
    };
    // Writes each total as [size code|tube|to deliver|to pick up], so one string shows both the
    // order and the sums.
    const auto totals = [this] {
        std::string out;
        for (const auto& total : stop_.GetProductTotals())
            out += "[" + total->GetSize() + " " + total->GetCode() + "|" + total->GetTube() + "|" +
                   total->GetToDeliverQty() + "|" + total->GetToPickUpQty() + "]";
        return out;
    };

    // Equal size, code and tube are merged: 2 + 3 = 5 to deliver, and an empty quantity adds
    // nothing, so the pick-up becomes 1.
    add("M", "A", "", "2", "");
    add("M", "A", "", "3", "1");
    EXPECT_EQ(totals(), "[M A||5|1]");

    add("M", "B", "", "1", "");
    add("L", "A", "", "1", "");
    EXPECT_EQ(totals(), "[L A||1|][M A||5|1][M B||1|]") << "in key order, L A before M A";

    // By its key "S Z" would come last; the tube, which differs from that of the first total,
    // sends it to the front.
    add("S", "Z", "T", "4", "");
    EXPECT_EQ(totals(), "[S Z|T|4|][L A||1|][M A||5|1][M B||1|]") << "another tube goes before the first total";

    // The tube now equals that of the first total, so the key decides: "- C" sorts before "S Z".
    // An empty size would not give the same key as "-".
    add("-", "C", "T", "1", "2");
    EXPECT_EQ(totals().substr(0, 11), "[- C|T|1|2]") << "the key of no size is \"- \" + code";

    // Five totals exist before this call, "M A" without a tube among them, and a sixth is added
    // beside it.
    add("M", "A", "T", "7", "");
    EXPECT_EQ(stop_.GetProductTotals().size(), 6u) << "an equal key with another tube is not merged";
}

TEST_F(DeliveryStopTest, LoadBuildsTotalsFromEveryLine)
{
    Put("DeliveryStop_7_12.xml", Fixture("DeliveryStop_7_12.xml"));
    ASSERT_EQ(stop_.Load("7", "12"), 1);
    // The towel's tube differs from the first total's, so it goes before
    // it, and the second apron then meets the towel first: the aprons of
    // the two notes stay apart.
    const auto& totals = stop_.GetProductTotals();
    ASSERT_EQ(totals.size(), 3u);
    // The total in front comes from the apron of the second note, 3 to deliver and 1 to pick up.
    // The one of the first note, 2 to deliver, ends up last, so the sum of 5 appears nowhere.
    EXPECT_EQ(totals[0]->GetCode(), "A");
    EXPECT_EQ(totals[0]->GetToDeliverQty(), "3");
    EXPECT_EQ(totals[0]->GetToPickUpQty(), "1");
    EXPECT_EQ(totals[1]->GetCode(), "B");
    EXPECT_EQ(totals[1]->GetTube(), "T1");
    EXPECT_EQ(totals[2]->GetCode(), "A");
    EXPECT_EQ(totals[2]->GetToDeliverQty(), "2");
    EXPECT_EQ(totals[2]->GetNoteNumber(), "N100");
    EXPECT_NE(totals[0].get(), stop_.GetAt(0)->GetDepts()[0]->GetConsPoints()[0]->GetNotes()[0]->GetLines()[0].get())
        << "the totals are lines of their own";
}

// ---- questions about the whole stop ----

TEST_F(DeliveryStopTest, StatusProofOfVisitAndBarcodes)
{
    // Nothing is open in an empty tree, so it counts as done; IsConfirmed answers the opposite for
    // the same tree.
    EXPECT_EQ(stop_.GetStatus(), 3) << "an empty tree";
    EXPECT_FALSE(stop_.NeedsProofOfVisit());
    EXPECT_EQ(stop_.GetScannedBarcode(), "");
    EXPECT_FALSE(stop_.HasScannedBarcode(""));

    // This point is counted and has an empty barcode, which GetScannedBarcode passes over but
    // HasScannedBarcode still matches.
    stop_.AddDelPoint(Point("", Dept("D1", Cons("C1", "", Note("N1", Line("1", {"1", "", "1", "", ""}))))));
    EXPECT_EQ(stop_.GetStatus(), 3);
    stop_.AddDelPoint(Point("B2", Dept("D2", Cons("C2", "LOC", Note("N2", Line("2", kOpen))))));
    stop_.AddDelPoint(Point("B3"));
    EXPECT_EQ(stop_.GetStatus(), 1);
    EXPECT_TRUE(stop_.NeedsProofOfVisit());
    EXPECT_EQ(stop_.GetScannedBarcode(), "B2") << "the first that is not empty";
    EXPECT_TRUE(stop_.HasScannedBarcode("B3"));
    EXPECT_TRUE(stop_.HasScannedBarcode("")) << "the first point's empty SBC";
    // Barcodes are compared with regard to case, unlike the file names above.
    EXPECT_FALSE(stop_.HasScannedBarcode("b2"));
}

TEST_F(DeliveryStopTest, SingleNoteNumberOnlyForOneBranchWithOneNote)
{
    // The second point is optional and is handed on as null when left out. AddDelPoint must ignore
    // it, or the first case would not count as a single branch.
    const auto single = [](std::unique_ptr<CDelPoint> a, std::unique_ptr<CDelPoint> b = nullptr) {
        CDeliveryStop stop;
        stop.AddDelPoint(std::move(a));
        stop.AddDelPoint(std::move(b));
        return stop.GetSingleNoteNumber();
    };
    // Each level must hold exactly one child. A second child is enough to give an empty answer,
    // even one with no notes below it, as the cases after this one show.
    EXPECT_EQ(single(Point("", Dept("D", Cons("C", "", Note("N1"))))), "N1");
    EXPECT_EQ(single(Point("", Dept("D", Cons("C", "", Note("N1"), Note("N2"))))), "");
    EXPECT_EQ(single(Point("", Dept("D", Cons("C", "", Note("N1")), Cons("C2", "")))), "");
    EXPECT_EQ(single(Point("", Dept("D", Cons("C", "", Note("N1"))), Dept("E"))), "");
    EXPECT_EQ(single(Point("", Dept("D", Cons("C", "", Note("N1")))), Point("")), "");
    EXPECT_EQ(single(Point("", Dept("D", Cons("C", "")))), "");
    EXPECT_EQ(CDeliveryStop().GetSingleNoteNumber(), "");
}

TEST_F(DeliveryStopTest, IsConfirmedOnlyWhenEveryLineIsConfirmed)
{
    const auto confirmed = [](std::unique_ptr<CDelPoint> a, std::unique_ptr<CDelPoint> b = nullptr) {
        CDeliveryStop stop;
        stop.AddDelPoint(std::move(a));
        stop.AddDelPoint(std::move(b));
        return stop.IsConfirmed();
    };
    // An empty level anywhere counts as not confirmed, so a tree without a single line cannot pass
    // as finished.
    EXPECT_FALSE(CDeliveryStop().IsConfirmed()) << "no delivery point";
    EXPECT_FALSE(confirmed(Point(""))) << "no department";
    EXPECT_FALSE(confirmed(Point("", Dept("D")))) << "no consumption point";
    EXPECT_FALSE(confirmed(Point("", Dept("D", Cons("C", ""))))) << "no notes";
    EXPECT_FALSE(confirmed(Point("", Dept("D", Cons("C", "", Note("N")))))) << "no lines";
    EXPECT_TRUE(confirmed(Point("", Dept("D", Cons("C", "", Note("N", Line("1", kDone), Line("2", kDone)))))));
    // Only "2" confirms a line; "1" leaves it open, and one open line decides for the whole stop.
    EXPECT_FALSE(confirmed(Point("", Dept("D", Cons("C", "", Note("N", Line("1", kDone), Line("2", {"", "", "", "", "1"})))))));
    EXPECT_FALSE(confirmed(Point("", Dept("D", Cons("C", "", Note("N", Line("1", kDone))), Cons("C2", "", Note("M"))))))
        << "a second consumption point without lines";
    EXPECT_FALSE(confirmed(Point("", Dept("D", Cons("C", "", Note("N", Line("1", kDone))))), Point("")))
        << "a second delivery point without departments";
}

TEST_F(DeliveryStopTest, HasPickUpLinesStopsAtTheFirstPointWithNothingToConfirm)
{
    // The three lines differ in whether there is something to pick up and whether that is already
    // confirmed; a hit needs the first without the second.
    const tree::LineValues pickUp{"1", "3", "", "", ""};
    const tree::LineValues noPickUp{"1", "", "", "", ""};
    const tree::LineValues confirmedPickUp{"1", "3", "", "", "2"};
    // Builds a stop of one or two delivery points and asks it directly; the order of the arguments
    // is the order of the walk.
    const auto pickUps = [](std::unique_ptr<CDelPoint> a, std::unique_ptr<CDelPoint> b = nullptr) {
        CDeliveryStop stop;
        stop.AddDelPoint(std::move(a));
        stop.AddDelPoint(std::move(b));
        return stop.HasPickUpLines();
    };
    EXPECT_FALSE(CDeliveryStop().HasPickUpLines());
    // The hit is the second line: a line without a pick-up does not end the search within its list
    // of unconfirmed lines.
    EXPECT_TRUE(pickUps(Point("", Dept("D", Cons("C", "", Note("N", Line("1", noPickUp), Line("2", pickUp)))))));
    EXPECT_FALSE(pickUps(Point("", Dept("D", Cons("C", "", Note("N", Line("1", confirmedPickUp)))))))
        << "a confirmed line is not offered";
    EXPECT_TRUE(pickUps(Point("", Dept("D", Cons("C", "", Note("N", Line("1", noPickUp))),
                                       Cons("C2", "", Note("M", Line("2", pickUp)))))))
        << "a point with open lines but nothing to pick up lets the walk go on";
    // The pick-up in C2 is real but not reached. A consumption point with no unconfirmed line ends
    // the walk with false, so the order of the tree affects the answer.
    EXPECT_FALSE(pickUps(Point("", Dept("D", Cons("C", "", Note("N", Line("1", kDone))),
                                        Cons("C2", "", Note("M", Line("2", pickUp)))))))
        << "the first consumption point has all lines confirmed";
    // A department or delivery point with nothing below it ends the walk in the same way, even
    // when a later delivery point has an open pick-up.
    EXPECT_FALSE(pickUps(Point("", Dept("D")), Point("", Dept("D", Cons("C", "", Note("N", Line("1", pickUp)))))))
        << "the first delivery point's department has no consumption points";
    EXPECT_FALSE(pickUps(Point(""), Point("", Dept("D", Cons("C", "", Note("N", Line("1", pickUp)))))))
        << "the first delivery point has no departments";
    // Here the first point still has an open line, so the walk goes on past it into the second
    // delivery point.
    EXPECT_TRUE(pickUps(Point("", Dept("D", Cons("C", "", Note("N", Line("1", noPickUp))))),
                        Point("", Dept("D", Cons("C", "", Note("N", Line("1", pickUp)))))));
}
