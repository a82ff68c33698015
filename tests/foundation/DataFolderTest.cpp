/*
 * Checks the paths of the data folder and the search for invoice and soil ticket files in it. The
 * layout tests need no files, as those functions only join text. The lookup tests place files
 * under the device root and expect the search to go through Export, then Work, then, only when
 * asked, the data folder itself. Finding a path, opening the invoice and listing ticket copies
 * must agree on that order, so the table of cases runs all three on the same files.
 */
#include "foundation/DataFolder.h"
#include "support/DeviceRootFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The storage root goes in front exactly as given: "Storage Card" stays without a leading
// backslash, and only PrefixBackslash adds one. It leaves an empty name empty, so the device's own
// storage does not get a doubled backslash.
TEST(DataFolderLayoutTest, PathsArePlainConcatenations)
{
    EXPECT_EQ(PrefixBackslash(""), "");
    EXPECT_EQ(PrefixBackslash("Storage Card"), "\\Storage Card");
    EXPECT_EQ(DataFolderPath(""), "\\KELXmlV2\\");
    EXPECT_EQ(WorkFolderPath("Storage Card"), "Storage Card\\KELXmlV2\\Work\\");
    EXPECT_EQ(ExportFolderPath("\\SD"), "\\SD\\KELXmlV2\\Export\\");
    EXPECT_EQ(DoneFolderPath(""), "\\KELXmlV2\\Done\\");
    EXPECT_EQ(LogFolderPath(""), "\\KELXmlV2\\Log\\");
    EXPECT_EQ(NavigationFolderPath(""), "\\KELXmlV2\\Navigation\\");
}

TEST(DataFolderLayoutTest, InvoiceAndSoilTicketNames)
{
    EXPECT_EQ(InvoiceFileName(1234, "7", "xml"), "Inv_1234_7.xml");
    // The number is rounded, not cut, so 1234.6 gives 1235.
    EXPECT_EQ(InvoiceFileName(1234.6, "7", "bmp"), "Inv_1235_7.bmp");
    // This number is beyond 32 bits and must still be written in full digits, without an exponent.
    // An empty second part keeps its underscore.
    EXPECT_EQ(InvoiceFileName(98765432101.0, "", "xml"), "Inv_98765432101_.xml");
    EXPECT_EQ(SoilTicketFileName("A-12", "7", "xml"), "SoilTicket_A-12_7.xml");
}

// Which folders hold the file, the fallback flag, and where it is found.
struct LookupCase {
    bool inExport;
    bool inWork;
    bool inData;
    bool alsoDataFolder;
    const char* foundIn;  // "" when not found
};

// The test framework finds this function by its name and uses it to describe the case when a test
// fails; without it the struct would be shown as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os)
{
    *os << "export " << c.inExport << " work " << c.inWork << " data " << c.inData << " also "
        << c.alsoDataFolder;
}

class FileLookupTest : public DeviceRootFixture, public ::testing::WithParamInterface<LookupCase> {
protected:
    // Writes the folder's own name as the content, so that reading a file back tells which of the
    // copies was opened.
    void Place(const std::string& name) const
    {
        const LookupCase& c = GetParam();
        if (c.inExport)
            PutFile("SD/KELXmlV2/Export/" + name, "Export");
        if (c.inWork)
            PutFile("SD/KELXmlV2/Work/" + name, "Work");
        if (c.inData)
            PutFile("SD/KELXmlV2/" + name, "data");
    }
    // Turns the case's foundIn into a device path. "data" stands for the data folder itself and so
    // adds no subfolder; an empty string means that nothing should be found.
    std::string Expected(const std::string& name) const
    {
        const std::string folder = GetParam().foundIn;
        if (folder.empty())
            return "";
        return folder == "data" ? "\\SD\\KELXmlV2\\" + name : "\\SD\\KELXmlV2\\" + folder + "\\" + name;
    }
};

TEST_P(FileLookupTest, FollowsTheStopsFilesFromExportToWorkToTheDataFolder)
{
    Place("Inv_1234_7.xml");
    Place("SoilTicket_55_7.xml");
    const bool also = GetParam().alsoDataFolder;

    EXPECT_EQ(FindInvoiceFile("\\SD", "7", 1234, "xml", also), Expected("Inv_1234_7.xml"));
    // Of the tickets the first copy found is the one read; a ticket that is
    // nowhere has none, beside one that is there.
    const auto copies = FindSoilTicketCopies("\\SD", "7", {"55", "56"}, "xml", also);
    // The result has one list per ticket, in the order asked for, so a ticket without a file still
    // takes its place. The ASSERT guards the indexing below.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].empty() ? "" : copies[0].front(), Expected("SoilTicket_55_7.xml"));
    EXPECT_TRUE(copies[1].empty());

    const std::string folder = GetParam().foundIn;
    TextFileHandle invoice = OpenInvoiceFile("\\SD", "7", 1234, "xml", also);
    EXPECT_EQ(invoice != nullptr, !folder.empty());
    if (invoice) {
        // The handle is moved into ReadOpenFile, so invoice must not be used afterwards.
        EXPECT_EQ(ReadOpenFile(std::move(invoice)), folder);
    }
}

// The first row shows that Export wins over the rest. The two rows with a file only in the data
// folder differ just in the flag, and so does their result.
INSTANTIATE_TEST_SUITE_P(Table, FileLookupTest,
    ::testing::Values(
        LookupCase{true, true, true, true, "Export"},
        LookupCase{false, true, true, true, "Work"},
        LookupCase{false, true, false, false, "Work"},
        LookupCase{false, false, true, true, "data"},
        LookupCase{false, false, true, false, ""},  // the data folder only when asked for
        LookupCase{false, false, false, true, ""}));

using FileLookupRulesTest = DeviceRootFixture;

TEST_F(FileLookupRulesTest, NamesMatchWhateverTheirCaseAndBothRootFormsAgree)
{
    // The name on disk differs from the one built by the lookup in both "inv" and "XML".
    PutFile("SD/KELXmlV2/Work/inv_1234_7.XML", "x");
    EXPECT_FALSE(FindInvoiceFile("\\SD", "7", 1234, "xml", false).empty());
    EXPECT_FALSE(FindInvoiceFile("SD", "7", 1234, "xml", false).empty());
    // The whole name must match: 17 does not find the file that ends in _7. An empty root searches
    // the device's own storage and does not see the card.
    EXPECT_TRUE(FindInvoiceFile("\\SD", "17", 1234, "xml", true).empty());
    EXPECT_TRUE(FindInvoiceFile("", "7", 1234, "xml", true).empty());
}

TEST_F(FileLookupRulesTest, AFolderOfTheSameNameIsNoFile)
{
    // The folder sits in Export, which is searched first, so the search must skip it and go on to
    // Work instead of stopping there.
    std::filesystem::create_directories(Host("KELXmlV2/Export/Inv_1_7.xml"));
    PutFile("KELXmlV2/Work/Inv_1_7.xml", "work");
    EXPECT_EQ(FindInvoiceFile("", "7", 1, "xml", false), "\\KELXmlV2\\Work\\Inv_1_7.xml");
    TextFileHandle file = OpenInvoiceFile("", "7", 1, "xml", false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadOpenFile(std::move(file)), "work");
}

TEST_F(FileLookupRulesTest, KeysThatAreNoPlainNamesFindNothing)
{
    // The files really exist at the places such keys would lead to, so plain joining of the path
    // would find them. The empty results therefore come from the keys being refused.
    PutFile("KELXmlV2/Export/Inv_1_x/y.xml", "inside a folder");
    PutFile("KELXmlV2/Export/SoilTicket_a/b_7.xml", "inside a folder");
    EXPECT_EQ(FindInvoiceFile("", "x\\y", 1, "xml", true), "");
    EXPECT_EQ(OpenInvoiceFile("", "x\\y", 1, "xml", true), nullptr);
    PutFile("KELXmlV2/SoilTicket_1_7.xml", "there");
    // A refused ticket empties only its own list; the valid ticket beside it is still found.
    const auto copies = FindSoilTicketCopies("", "7", {"a\\b", "1"}, "xml", true);
    EXPECT_TRUE(copies[0].empty());
    EXPECT_EQ(copies[1], std::vector<std::string>{"\\KELXmlV2\\SoilTicket_1_7.xml"});
    // The extension and the second key are held to the same rule as the ticket itself.
    EXPECT_TRUE(FindSoilTicketCopies("", "7", {"1"}, "..\\x", true)[0].empty());
    EXPECT_TRUE(FindSoilTicketCopies("", "..\\7", {"1"}, "xml", true)[0].empty());
}

TEST_F(FileLookupRulesTest, SoilTicketCopiesAreFoundWhateverTheirCaseAndNeverAsAFolder)
{
    std::filesystem::create_directories(Host("KELXmlV2/Export/SoilTicket_1_7.xml"));
    PutFile("KELXmlV2/Work/soilticket_1_7.XML", "work");
    PutFile("KELXmlV2/SoilTicket_1_7.xml", "data");
    PutFile("KELXmlV2/Work/SOILTICKET_2_7.xml", "work");
    const auto copies = FindSoilTicketCopies("", "7", {"1", "2", "3"}, "xml", true);
    // The paths come in search order, Work before the data folder, and carry the spelling found on
    // disk, not the one asked for. The folder of that name in Export is left out.
    EXPECT_EQ(copies[0], (std::vector<std::string>{"\\KELXmlV2\\Work\\soilticket_1_7.XML",
                                                   "\\KELXmlV2\\SoilTicket_1_7.xml"}));
    EXPECT_EQ(copies[1], std::vector<std::string>{"\\KELXmlV2\\Work\\SOILTICKET_2_7.xml"});
    EXPECT_TRUE(copies[2].empty());

    // Changes after the folders were first looked at are seen: a new folder
    // is still no copy, a removed file is gone.
    std::filesystem::create_directories(Host("KELXmlV2/Work/SoilTicket_3_7.xml"));
    PutFile("KELXmlV2/SoilTicket_3_7.xml", "data");
    std::filesystem::remove(Host("KELXmlV2/Work/SOILTICKET_2_7.xml"));
    // Repeats the same request in the same process, so a folder listing remembered from the first
    // call would give a stale answer here.
    const auto later = FindSoilTicketCopies("", "7", {"1", "2", "3"}, "xml", true);
    EXPECT_EQ(later[0], copies[0]);
    EXPECT_TRUE(later[1].empty());
    EXPECT_EQ(later[2], std::vector<std::string>{"\\KELXmlV2\\SoilTicket_3_7.xml"});
}

}  // namespace
