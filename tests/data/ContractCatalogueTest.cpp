/*
 * Takes the contract product catalogue from XML to memory and back: whole catalogues are loaded,
 * change sets are merged onto a base copy in the Done folder, and the result is saved to the data
 * folder. Most tests put files in place, load them and compare Dump, a text form of the memory,
 * with the expected lines. Reloaded then reads the file with a second manager to show that the
 * saved form holds the same. A load answers 1 when it read something, 0 when it had nothing to
 * read and -1 when a file does not parse. An INIT tag of Y marks a whole catalogue, N a change
 * set.
 */
#include "data/DataFolderFixture.h"

#include "data/ProdGroupMgr.h"
#include "platform/FaultInjection.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

std::string Fixture(const std::string& name)
{
    // Binary mode keeps the line ends as they are, because some tests compare the file byte for
    // byte later. A file that cannot be opened gives an empty string and no error here.
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
// values. This is why 9.95 appears as 9.9499999999999993 in the expected lines.
std::string Exact(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Everything the catalogue holds, one line per group, product, size and
// finishing method, prices to the last bit.
std::string Dump(const CProdGroupMgr& catalogue)
{
    // The indent shows the level: none for a group, one space for a product, two for its sizes (S)
    // and finishing methods (F). Order is kept as held in memory, so comparing two dumps also
    // checks the sorting.
    std::string out;
    for (const auto& group : catalogue) {
        out += group->GetCode() + "|" + group->GetDescription() + "\n";
        for (const auto& product : group->GetProducts()) {
            out += " " + std::to_string(product->GetId()) + "|" + product->GetCode() + "|" +
                   product->GetDescription() + "|" + std::to_string(product->GetType()) + "|" +
                   Exact(product->GetPrice()) + "\n";
            for (const auto& size : product->GetSizes())
                out += "  S " + Exact(size->GetId()) + "|" + size->GetCode() + "\n";
            for (const auto& method : product->GetFinishingMethods())
                out += "  F " + std::to_string(method->GetId()) + "|" + method->GetCode() + "\n";
        }
    }
    return out;
}

// The result of the base and change fixtures together. Size 1, method 7 and group C come from the
// base, as they are absent when the change set is loaded alone. Product 5 takes its new texts from
// the change set but keeps the base price of 9.95, not the 20 that the change set carries. Group B
// is new and is placed between A and C.
const char* const kMerged = "A|Shirts and blouses\n"
                            " 5|S1|Shirt long sleeve|3|9.9499999999999993\n"
                            "  S 1|S\n"
                            "  S 2|MM\n"
                            "  S 3|L\n"
                            "  F 7|FOLD\n"
                            "  F 8|HANG\n"
                            " 9|B1|Blouse|0|4.5\n"
                            "B|Trousers\n"
                            " 20|T1|Trousers|0|7\n"
                            "C|Coats\n";

}  // namespace

class ContractCatalogueTest : public DataFolderFixture {
protected:
    void SetUp() override
    {
        // This override hides the fixture's own SetUp, so that one is called by hand, before the
        // catalogue is prepared.
        DataFolderFixture::SetUp();
        catalogue_.SetFolder("");
    }

    // A new catalogue that reads the data folder's file as it is now.
    std::string Reloaded() const
    {
        // A new manager has no route id remembered, so it really reads the file. If the file is
        // still a change set, this load merges it with the base copy again, which the write
        // failure test relies on.
        CProdGroupMgr again;
        again.SetFolder("");
        EXPECT_EQ(again.Load_Base("R2"), 1);
        return Dump(again);
    }

    // Empty at the start of each test, since the test framework builds a new fixture object for
    // every one.
    CProdGroupMgr catalogue_;
};

TEST_F(ContractCatalogueTest, AWholeCatalogueIsHeldInCodeOrderAndWrittenBackWithoutItsTag)
{
    Put("ContractProduct.xml", Fixture("ContractProduct_whole.xml"));
    ASSERT_EQ(catalogue_.Load_Base("R1"), 1);
    const std::string expected = "|\n"
                                 "A|Shirts & blouses\n"
                                 " 5|S1|Shirt|1|0.10000000000000001\n"
                                 "  S 1|S\n"
                                 "  S 2|M\n"
                                 "  F 7|FOLD\n"
                                 "  F 8|HANG\n"
                                 " 6|S2|Blouse|0|1234567.8899999999\n"
                                 "B|Trousers\n"
                                 " 20|T&1|Work trousers <blue>|2|12.75\n"
                                 "  S 44|44\n"
                                 "  S 46|46\n"
                                 "  F 1|STD\n";
    EXPECT_EQ(Dump(catalogue_), expected)
        << "ids truncated, product texts unescaped once more, the comment an empty group (sorted first)";

    // Loading a tagged file also saves it, so the bytes are already the new form although the test
    // has not called Save. The empty group that sorts first is written out too.
    const std::string saved = Bytes("ContractProduct.xml");
    EXPECT_EQ(saved.find("INIT"), std::string::npos);
    EXPECT_EQ(saved.rfind("<CRP>\r\n\t<PG PGC=\"\" PGD=\"\">", 0), 0u);
    EXPECT_EQ(Reloaded(), expected) << "prices keep their decimals";
}

TEST_F(ContractCatalogueTest, SavedForm)
{
    // The second product has no T attribute and no size or method lists. It comes back with T="0"
    // and with empty S and F elements, so the saved form is complete even where the input was not.
    Put("ContractProduct.xml",
        "<CRP><INIT>Y</INIT><PG PGC=\"A\" PGD=\"Shirts &amp; co\"><PL>"
        "<P PI=\"5\" PC=\"S&amp;1\" PD=\"Shirt &quot;blue&quot;\" T=\"1\" PR=\"12.5\">"
        "<S><SZ SI=\"1\" SC=\"M\"/><SZ SI=\"2\" SC=\"L\"/></S><F><FM FI=\"7\" FC=\"F\"/></F></P>"
        "<P PI=\"6\" PC=\"E\" PD=\"\" PR=\"-3\"/></PL></PG></CRP>");
    ASSERT_EQ(catalogue_.Load(), 1);
    // Compared byte for byte, including the uneven indents and the different spacing inside SZ and
    // FM. Any change to the writer shows here.
    EXPECT_EQ(Bytes("ContractProduct.xml"),
              "<CRP>"
              "\r\n\t<PG PGC=\"A\" PGD=\"Shirts &amp; co\">\r\n\t<PL>"
              "\r\n\t<P PI=\"5\" PC=\"S&amp;1\" PD=\"Shirt &quot;blue&quot;\" T=\"1\" PR=\"12.5\">"
              "\r\n\t\t\t<S>\r\n\t\t\t<SZ SI=\"1\" SC=\"M\" />\r\n\t\t\t<SZ SI=\"2\" SC=\"L\" />\r\n\t\t\t</S>"
              "\r\n\t\t\t<F>\r\n\t\t\t\t<FM FI=\"7\"  FC=\"F\"/>\r\n\t\t\t</F>\r\n\t\t</P>"
              "\r\n\t<P PI=\"6\" PC=\"E\" PD=\"\" T=\"0\" PR=\"-3\">"
              "\r\n\t\t\t<S>\r\n\t\t\t</S>\r\n\t\t\t<F>\r\n\t\t\t</F>\r\n\t\t</P>"
              "\r\n\t</PL>\r\n\t</PG>"
              "\r\n</CRP>");
}

TEST_F(ContractCatalogueTest, TextsAndPricesSurviveSaveAndReload)
{
    // Built by hand so that each text holds something that a save could spoil: markup characters,
    // quotes, a line break, letters outside ASCII, and a negative id.
    auto group = std::make_unique<CContractProdGroup>();
    group->SetCode("G<1>");
    group->SetDescription("Caf\u00E9 \u0141\u00F3d\u017A \u20AC \"x\"");
    auto product = std::make_unique<CContractProd>();
    product->SetId(-12);
    product->SetCode("P&Q");
    product->SetDescription("line one\nline two \u2026");
    product->SetType(4);
    product->SetPrice(19.99);
    product->AddSize(3, "XL & up");
    product->AddFinishingMethod(2, "\u00FC");
    // The group takes over the product and the catalogue then takes over the group. Both local
    // pointers are empty afterwards, which is why the loop reaches the product through the
    // catalogue.
    group->AddProduct(std::move(product));
    catalogue_.AddGroupSorted(std::move(group));
    // These prices need many digits (123456789.123), have no exact binary form (0.1, 2.675), are
    // negative, or are very small or very large (1e-7, 1e22). A writer that rounds to a few
    // decimals would fail on them.
    for (double price : {0.1, 2.675, 1e-7, 123456789.123, -0.5, 1e22}) {
        SCOPED_TRACE(Exact(price));
        catalogue_.GetAt(0)->GetProducts()[0]->SetPrice(price);
        ASSERT_TRUE(catalogue_.Save("R1"));
        EXPECT_EQ(Reloaded(), Dump(catalogue_));
    }
}

TEST_F(ContractCatalogueTest, AChangeSetIsMergedOntoTheBaseCopyAndSaved)
{
    // Kept as a string so that the base copy can be compared with its first state after the merge.
    const std::string base = Fixture("ContractProduct_base.xml");
    PutFile("KELXmlV2/Done/ContractProduct.xml", base);
    Put("ContractProduct.xml", Fixture("ContractProduct_changes.xml"));
    ASSERT_EQ(catalogue_.Load_Base("R1"), 1);
    EXPECT_EQ(Dump(catalogue_), kMerged)
        << "a known product keeps its base price; a new group goes in code order";

    EXPECT_EQ(FileBytes("KELXmlV2/Done/ContractProduct.xml"), base) << "the base copy is only read";
    EXPECT_EQ(Bytes("ContractProduct.xml").find("INIT"), std::string::npos);
    EXPECT_EQ(Reloaded(), kMerged) << "the saved file reads back as the merged catalogue";
}

TEST_F(ContractCatalogueTest, AChangeSetWithoutABaseCopyIsTheWholeCatalogue)
{
    Put("ContractProduct.xml", Fixture("ContractProduct_changes.xml"));
    ASSERT_EQ(catalogue_.Load_Base("R1"), 1);
    // Without a base there is no known price to keep, so product 5 has the 20 from the change set.
    // Compared with kMerged, size 1, method 7 and group C are missing.
    const std::string expected = "A|Shirts and blouses\n"
                                 " 5|S1|Shirt long sleeve|3|20\n"
                                 "  S 2|MM\n"
                                 "  S 3|L\n"
                                 "  F 8|HANG\n"
                                 " 9|B1|Blouse|0|4.5\n"
                                 "B|Trousers\n"
                                 " 20|T1|Trousers|0|7\n";
    EXPECT_EQ(Dump(catalogue_), expected);
    // The load does not create a base copy of its own.
    EXPECT_FALSE(HostExists("KELXmlV2/Done/ContractProduct.xml"));
    EXPECT_EQ(Reloaded(), expected);

    // A tag with nothing after it counts as nothing to load, so the answer is 0 and not -1. A new
    // manager is used because catalogue_ already holds R1 and its groups.
    Put("ContractProduct.xml", "<INIT>N</INIT>");
    CProdGroupMgr empty;
    empty.SetFolder("");
    EXPECT_EQ(empty.Load_Base("R1"), 0) << "a change set without content and without a base";
}

TEST_F(ContractCatalogueTest, MergeRules)
{
    // Parse takes the base text first and the change set second; either may be empty.
    ASSERT_EQ(catalogue_.Parse("<CRP><PG PGC=\"B\"><PL><P PI=\"1\" PC=\"X\"><S><SZ SI=\"0\" SC=\"Z\"/></S></P>"
                               "</PL></PG><PG PGC=\"D\"/></CRP>",
                               ""),
              1);
    // The groups arrive as C, A, E, B and end up in code order among B and D. Product 1 is found
    // by its id, so its code changes from X to Y and no second product appears.
    ASSERT_EQ(catalogue_.Parse("", "<CRP><PG PGC=\"C\" PGD=\"new\"/><PG PGC=\"A\"/><PG PGC=\"E\"/>"
                                   "<PG PGC=\"B\" PGD=\"b\"><PL><P PI=\"1\" PC=\"Y\"><S><SZ SI=\"0\" SC=\"Z\"/>"
                                   "</S></P></PL></PG></CRP>"),
              1);
    EXPECT_EQ(Dump(catalogue_), "A|\n"
                                "B|b\n"
                                " 1|Y||0|0\n"
                                "  S 0|Z\n"
                                "  S 0|Z\n"
                                "C|new\n"
                                "D|\n"
                                "E|\n")
        << "a size with id 0 is never found by id, so it is appended";

    CProdGroupMgr empty;
    ASSERT_EQ(empty.Parse("", "<CRP><PG PGC=\"B\"/><PG PGC=\"A\"/></CRP>"), 1);
    EXPECT_EQ(Dump(empty), "A|\nB|\n") << "a change set onto nothing is put in code order too";
}

TEST_F(ContractCatalogueTest, LoadSkipsAndReadsAgain)
{
    // The two files differ in their number of groups, so GetCount() tells which one was read last.
    const std::string one = "<CRP><PG PGC=\"A\"/></CRP>";
    const std::string two = "<CRP><PG PGC=\"A\"/><PG PGC=\"B\"/></CRP>";

    // The route id is remembered even though no file was found. The next call with R1 therefore
    // answers 0 with the file in place, until ResetLoadedKey makes it look again.
    EXPECT_EQ(catalogue_.Load_Base("R1"), 0) << "no file";
    Put("ContractProduct.xml", one);
    EXPECT_EQ(catalogue_.Load_Base("R1"), 0) << "same route id: the file is not looked for again";
    catalogue_.ResetLoadedKey();
    EXPECT_EQ(catalogue_.Load_Base("R1"), 1);
    EXPECT_EQ(catalogue_.GetCount(), 1);
    EXPECT_EQ(Bytes("ContractProduct.xml"), one) << "a file without a tag is not written back";

    Put("ContractProduct.xml", two);
    EXPECT_EQ(catalogue_.Load_Base("R1"), 0);
    EXPECT_EQ(catalogue_.GetCount(), 1);
    EXPECT_EQ(catalogue_.Load_Base(""), 0) << "the empty key reads only while the catalogue is empty";
    // A new route id reads the file again and replaces the content: the count is 2, not the 3 that
    // adding to the old group would give.
    EXPECT_EQ(catalogue_.Load_Base("R2"), 1);
    EXPECT_EQ(catalogue_.GetCount(), 2);

    std::filesystem::remove(Host("KELXmlV2/ContractProduct.xml"));
    EXPECT_EQ(catalogue_.Load_Base("R3"), 0);
    EXPECT_EQ(catalogue_.GetCount(), 2) << "a missing file leaves the catalogue as it was";

    CProdGroupMgr fresh;
    fresh.SetFolder("");
    Put("ContractProduct.xml", one);
    // Load without a route id reads while the catalogue is empty. The second call finds a group in
    // place and does nothing.
    EXPECT_EQ(fresh.Load(), 1);
    EXPECT_EQ(fresh.Load(), 0);
}

TEST_F(ContractCatalogueTest, AFileThatDoesNotParseIsReportedAndKept)
{
    struct Case {
        const char* what;
        std::string catalogue;
        std::string baseCopy;  // none when empty
        int groupsAfter;
    };
    const std::string changes = Fixture("ContractProduct_changes.xml");
    // The base is parsed before the change set. A broken change set therefore leaves the base's
    // two groups in memory, while a broken base leaves none, although the change set itself is
    // sound.
    const Case cases[] = {
        {"a broken whole catalogue", "<CRP><INIT>Y</INIT><PG PGC=\"A\">", "", 0},
        {"a broken change set over a base", "<CRP><INIT>N</INIT><PG", Fixture("ContractProduct_base.xml"), 2},
        {"a change set over a broken base copy", changes, "<CRP><INIT>Y</INIT><PG", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("ContractProduct.xml", c.catalogue);
        if (!c.baseCopy.empty())
            PutFile("KELXmlV2/Done/ContractProduct.xml", c.baseCopy);
        CProdGroupMgr catalogue;
        catalogue.SetFolder("");
        EXPECT_EQ(catalogue.Load_Base("R1"), -1);
        EXPECT_EQ(catalogue.GetCount(), c.groupsAfter);
        // After a failed parse the memory holds a part of the catalogue or nothing. Saving it
        // would replace the file on disk with less than it had, so Save has to refuse.
        EXPECT_FALSE(catalogue.Save("R1"));
        EXPECT_EQ(Bytes("ContractProduct.xml"), c.catalogue);
        if (!c.baseCopy.empty()) {
            EXPECT_EQ(FileBytes("KELXmlV2/Done/ContractProduct.xml"), c.baseCopy);
        }
        EXPECT_NE(LogText().find("ContractProduct.xml"), std::string::npos);
        // The next row may need to start without a base copy. Removing a file that does not exist
        // is no error, so the first row passes here too.
        std::filesystem::remove(Host("KELXmlV2/Done/ContractProduct.xml"));
    }
}

TEST_F(ContractCatalogueTest, AWriteThatFailsOrStopsLeavesAFileThatLoadsToTheMergedCatalogue)
{
    const std::string base = Fixture("ContractProduct_base.xml");
    const std::string changes = Fixture("ContractProduct_changes.xml");
    PutFile("KELXmlV2/Done/ContractProduct.xml", base);
    // Every step is run twice, once with the operation failing and once with the program stopping
    // after it, which makes ten runs.
    for (int step = 1; step <= 5; ++step) {
        for (bool crash : {false, true}) {
            SCOPED_TRACE(std::string(crash ? "stopped after" : "failed at") + " step " + std::to_string(step));
            // Put back in each run, as the run before may have saved the merged form. It comes
            // before the fault is set, so that this write is not the one hit.
            Put("ContractProduct.xml", changes);
            CProdGroupMgr catalogue;
            catalogue.SetFolder("");
            if (crash)
                FaultInjection::CrashAfterOperation(step);
            else
                FaultInjection::FailOperation(step);
            // A simulated stop arrives as an exception and skips the checks inside. When an
            // operation merely fails, the load still has to answer 1 and hold the merged catalogue
            // in memory.
            try {
                EXPECT_EQ(catalogue.Load_Base("R1"), 1);
                EXPECT_EQ(Dump(catalogue), kMerged);
            } catch (const SimulatedCrash&) {
            }
            // The fault is cleared before the checks, which read files and, through Reloaded, may
            // save one.
            FaultInjection::Reset();
            const std::string left = Bytes("ContractProduct.xml");
            // Two states are allowed: the change set untouched, or a file without the tag. Either
            // one leads to the same catalogue below, the first by a new merge and the second by
            // plain reading.
            EXPECT_TRUE(left == changes || left.find("INIT") == std::string::npos) << left;
            EXPECT_EQ(FileBytes("KELXmlV2/Done/ContractProduct.xml"), base);
            EXPECT_EQ(Reloaded(), kMerged);
        }
    }
}

TEST_F(ContractCatalogueTest, Finders)
{
    Put("ContractProduct.xml", Fixture("ContractProduct_whole.xml"));
    ASSERT_EQ(catalogue_.Load(), 1);

    // The display text is the code, one space and the description, and the space is required.
    const CContractProdGroup* shirts = catalogue_.FindGroupByDisplayText("A Shirts & blouses");
    ASSERT_NE(shirts, nullptr);
    EXPECT_EQ(shirts->GetCode(), "A");
    EXPECT_EQ(catalogue_.FindGroupByDisplayText("AShirts & blouses"), nullptr);
    // Index 2, because the group with the empty code is at 0 and A at 1. The search is
    // case-sensitive, as the next line shows.
    EXPECT_EQ(catalogue_.FindGroupByDescription("Trousers"), catalogue_.GetAt(2));
    EXPECT_EQ(catalogue_.FindGroupByDescription("trousers"), nullptr);
    EXPECT_EQ(CProdGroupMgr::FindProductByCode(shirts->GetProducts(), "S2")->GetId(), 6);
    EXPECT_EQ(CProdGroupMgr::FindProductByDescription(shirts->GetProducts(), "Shirt")->GetId(), 5);
    EXPECT_EQ(CProdGroupMgr::FindProductByCode({}, "S2"), nullptr);

    struct Describe {
        int product, size, fm;
        const char* expected;  // product code|description|size code|fm code, or "" for none
    };
    // The product decides whether there is an answer. An unknown size (9) or method (0) leaves
    // just its own part empty, while an unknown product (99) gives no answer at all.
    const Describe describes[] = {
        {5, 2, 8, "S1|Shirt|M|HANG"},
        {5, 9, 7, "S1|Shirt||FOLD"},
        {20, 46, 0, "T&1|Work trousers <blue>|46|"},
        {99, 1, 7, ""},
    };
    for (const Describe& d : describes) {
        SCOPED_TRACE(d.product);
        const auto text = catalogue_.DescribeProduct(d.product, d.size, d.fm);
        const std::string got = text ? text->GetProductCode() + "|" + text->GetProductDescription() + "|" +
                                           text->GetSizeCode() + "|" + text->GetFmCode()
                                     : "";
        EXPECT_EQ(got, d.expected);
    }

    struct Ids {
        const char *product, *size, *fm;
        const char* expected;  // product|size|fm ids, or "" for none
    };
    // The way back is stricter: product, size and method must all be found. "XL", "DRY" and "S9"
    // each break one of the three, and the result is none, not a partial set of ids.
    const Ids ids[] = {
        {"S1", "M", "HANG", "5|2|8"},
        {"T&1", "46", "STD", "20|46|1"},
        {"S1", "XL", "HANG", ""},
        {"S1", "M", "DRY", ""},
        {"S9", "M", "HANG", ""},
    };
    for (const Ids& i : ids) {
        SCOPED_TRACE(i.product);
        const auto found = catalogue_.FindProductIds(i.product, i.size, i.fm);
        const std::string got = found ? std::to_string(found->GetProductId()) + "|" +
                                            std::to_string(found->GetSizeId()) + "|" + std::to_string(found->GetFmId())
                                      : "";
        EXPECT_EQ(got, i.expected);
    }
}
