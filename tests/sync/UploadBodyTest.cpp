/*
 * Pins down the request text that CUploadBody makes from an Export folder, with no service or
 * network involved. The tests lay files into the fixture's device folder, build a document from an
 * UploadInput and look at its text, the files that went into it and the files that could not be
 * read. Section contents carry their markup masked, with !lt; in place of the opening bracket, so
 * the expected strings are written that way. Injected faults count file steps from the moment they
 * are armed, so the files have to be laid out first.
 */
#include "sync/UploadBody.h"

#include "foundation/Base64.h"
#include "platform/CodePage.h"
#include "platform/FaultInjection.h"
#include "route/RouteHeader.h"
#include "support/DeviceRootFixture.h"
#include "support/NonRegularFiles.h"
#include "sync/ServiceHeader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
const std::filesystem::path kFixtures = std::filesystem::path(TMATE_FIXTURES_DIR) / "sync";

// Binary mode keeps line ends and Latin-1 bytes as they lie on disk. A file that cannot be opened
// gives an empty string, so a missing golden file shows up as a mismatch and not as an error of
// its own.
std::string ReadFixture(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a request holds before the sections filled from Export. Plant, PDA and route number -1
// follow from the values that Input sets, so a change there has to be made here too.
std::string Head()
{
    return "<PDARouteDataUSUploadRequest  xmlns=\"" + BindingNamespace("PDARouteDataUSUploadRequest") +
           "\"><PDARouteDataUSUpload xmlns=\"\"><PlantCode>12</PlantCode><PDACode>PDA7</PDACode>\n"
           "<RouteID>-1</RouteID><ConfigXML xmlns=\"\"></ConfigXML><Routes xmlns=\"\"></Routes>";
}

class UploadBodyTest : public DeviceRootFixture {
protected:
    CWebServiceClient::UploadInput Input(bool settlement) const
    {
        // The null pointer means no route header, which the body turns into RouteID -1; the empty
        // braces exclude no file.
        return {"\\KELXmlV2\\Export\\", "12", "PDA7", nullptr, settlement, {}};
    }
    CWebServiceClient::UploadDocument Build(bool settlement) const { return CUploadBody(Input(settlement)).Build(); }

    void CopyExportFixture() const
    {
        // copy_file throws when its target exists, so this can run once per device folder.
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
        for (const auto& entry : std::filesystem::directory_iterator(kFixtures / "export"))
            std::filesystem::copy_file(entry.path(), Host("KELXmlV2/Export") / entry.path().filename());
    }
    void PutExport(const std::string& name, const std::string& bytes) const { PutFile("KELXmlV2/Export/" + name, bytes); }
};

TEST_F(UploadBodyTest, EmptyExportFolderSendsTheSkeleton)
{
    for (const bool folderExists : {true, false}) {
        if (folderExists)
            std::filesystem::create_directories(Host("KELXmlV2/Export"));
        const auto document = Build(true);
        // The comparison covers the whole text, so a section too many or too few fails here.
        // Safety checks, calls and signatures keep a masked wrapper element when they have no
        // files, the other sections shown are left bare, and no stop, route or delivery
        // transaction section is written.
        EXPECT_EQ(document.text,
                  Head() +
                      "<AllInvoices xmlns=\"\"></AllInvoices>"
                      "<SafetyChecks xmlns=\"\">!lt;AllSafety>!lt;/AllSafety></SafetyChecks>"
                      "<AllGarmentFlags xmlns=\"\"></AllGarmentFlags>"
                      "<AllGarmentsToReplace xmlns=\"\"></AllGarmentsToReplace>"
                      "<AllInventoryTransactions xmlns=\"\"></AllInventoryTransactions>"
                      "<ContactCalls xmlns=\"\">!lt;AllCallData>!lt;/AllCallData></ContactCalls>"
                      "<Signatures xmlns=\"\">!lt;AllSignData>!lt;/AllSignData></Signatures>"
                      "</PDARouteDataUSUpload></PDARouteDataUSUploadRequest>")
            << "folder exists " << folderExists;
        EXPECT_TRUE(document.files.empty());
        EXPECT_TRUE(document.unreadable.empty());
    }
}

// The whole request for a folder holding every kind, with and without
// settlement; the golden files were checked by hand against the format.
TEST_F(UploadBodyTest, ExportFolderGivesTheGoldenBody)
{
    CopyExportFixture();
    struct Case {
        bool settlement;
        const char* golden;
        std::vector<std::string> files;
    };
    // Files that go out with and without settlement, in the order of the request and not of the
    // alphabet.
    const std::vector<std::string> common = {
        "Safety_4711.xml", "GarmentFlags_12_345_67.xml", "GarmentsToReplace_12_345_67.xml",
        "InventoryTransaction_9_4711.xml", "Transaction_3_4711.xml", "Call_5_4711.wav"};
    // Joins the lists in request order: invoices, the common files, the signature bitmap, then the
    // stop, route and delivery transactions. With settlement that makes 2 + 6 + 1 + 3 = 12 names,
    // without it 0 + 6 + 1 + 3 = 10.
    auto with = [&](std::vector<std::string> head, std::vector<std::string> tail) {
        std::vector<std::string> all = std::move(head);
        all.insert(all.end(), common.begin(), common.end());
        all.insert(all.end(), tail.begin(), tail.end());
        for (const char* name : {"StopTransaction_1_4711.xml", "RouteTransaction_4711_1.xml",
                                 "DeliveryTransaction_1_4711.xml"})
            all.push_back(name);
        return all;
    };
    // Both cases read the same folder. Settlement decides which signature goes along, the
    // invoice's bitmap or the delivery stop's, and the other one must not be listed.
    const Case cases[] = {
        {true, "upload-settlement.xml", with({"Inv_100_4711.xml", "Inv_101_4711.xml"}, {"Inv_100_4711.bmp"})},
        {false, "upload-delivery-notes.xml", with({}, {"DeliveryStop_7_4711.bmp"})},
    };
    for (const auto& c : cases) {
        const auto document = Build(c.settlement);
        // The document text is UTF-8 and the golden files are Latin-1, so the text is converted
        // before the bytes are compared.
        EXPECT_EQ(codepage::Utf8ToLatin1(document.text), ReadFixture(kFixtures / c.golden)) << c.golden;
        EXPECT_EQ(document.files, c.files) << c.golden;
        EXPECT_TRUE(document.unreadable.empty());
    }
}

TEST_F(UploadBodyTest, RecordTextIsMaskedAndReadThroughTheCodePage)
{
    // The literal is split after \x03 because a hex escape takes in every hex digit that follows,
    // and the letter e is one.
    PutExport("GarmentFlags_1_2.xml", "a<b>c\r\nd\x03" "e\xE9");
    const auto document = Build(false);
    // The opening bracket becomes !lt; while the closing one stays, the carriage return and the
    // control byte 03 are dropped, the line feed is kept, and the Latin-1 byte E9 comes out as the
    // UTF-8 pair C3 A9.
    EXPECT_NE(document.text.find("!lt;AllFlagData>!lt;FlagData CustID=\"1_2\">a!lt;b>c\nde\xC3\xA9!lt;/FlagData>"
                                 "!lt;/AllFlagData>"),
              std::string::npos)
        << document.text;
}

TEST_F(UploadBodyTest, NamePrefixIsReplacedWhereverItStands)
{
    PutExport("GarmentFlags_1_GarmentFlags_2.xml", "x");
    // The ID comes from text replacement on the file name, not from splitting it: the second
    // GarmentFlags_ turns into CustID=" just like the first.
    EXPECT_NE(Build(false).text.find("!lt;FlagData CustID=\"1_CustID=\"2\">x!lt;/FlagData>"), std::string::npos);
}

TEST_F(UploadBodyTest, InvoiceWithoutBitmapGetsAnEmptySign)
{
    PutExport("Inv_5_9.xml", "<Invoice/>");
    const auto document = Build(true);
    // Without a bitmap the Sign element is still written, only empty, and no bitmap is listed
    // among the files.
    EXPECT_NE(document.text.find("!lt;InvData ID=\"5_9\">!lt;Sign>!lt;/Sign>!lt;/InvData>"), std::string::npos);
    EXPECT_EQ(document.files, std::vector<std::string>{"Inv_5_9.xml"});
}

TEST_F(UploadBodyTest, RecordingsOfAnyLengthAreWholeBase64)
{
    // Base64 takes three bytes at a time, so the lengths end differently: 1023 needs no padding,
    // 1024 leaves one byte over and 5000 leaves two. A recording encoded in separate pieces of
    // 1024 bytes would carry padding in its middle and not match.
    for (const std::size_t length : {std::size_t{0}, std::size_t{1023}, std::size_t{1024}, std::size_t{5000}}) {
        std::string bytes;
        // 7 and 256 share no factor, so 256 bytes in a row hold every byte value once, zero and
        // those above 127 included.
        for (std::size_t i = 0; i < length; ++i)
            bytes += static_cast<char>(i * 7 % 256);
        PutExport("Call_1_2.wav", bytes);
        EXPECT_NE(Build(false).text.find("!lt;CallData ID=\"1_2\">!lt;Wav>" + Base64Encode(bytes) + "!lt;/Wav>"),
                  std::string::npos)
            << length;
    }
}

TEST_F(UploadBodyTest, RouteHeaderGivesTheRouteId)
{
    CRouteHeader header;
    header.SetRouteID(4711);
    auto input = Input(false);
    // The input holds the header's address, so the header must live until the build is done.
    input.routeHeader = &header;
    EXPECT_NE(CUploadBody(input).Build().text.find("<RouteID>4711</RouteID>"), std::string::npos);
}

// Files an earlier upload sent, which wait only to be filed, are left out;
// a section whose only file is left out is not written.
TEST_F(UploadBodyTest, FilesSentAlreadyAreLeftOut)
{
    PutExport("GarmentFlags_1_2.xml", "sent");
    PutExport("GarmentFlags_3_4.xml", "new");
    PutExport("StopTransaction_1_2.xml", "sent");
    auto input = Input(false);
    input.excluded = {"GarmentFlags_1_2.xml", "StopTransaction_1_2.xml"};
    const auto document = CUploadBody(input).Build();
    EXPECT_NE(document.text.find("!lt;AllFlagData>!lt;FlagData CustID=\"3_4\">new!lt;/FlagData>!lt;/AllFlagData>"),
              std::string::npos)
        << document.text;
    // The word stands in both excluded files and nowhere else in the request, so one search covers
    // the two.
    EXPECT_EQ(document.text.find("sent"), std::string::npos) << document.text;
    EXPECT_EQ(document.text.find("StopTransactions"), std::string::npos) << document.text;
    EXPECT_EQ(document.files, std::vector<std::string>{"GarmentFlags_3_4.xml"});
}

TEST_F(UploadBodyTest, UnreadableFileIsNotedAndLeftOut)
{
    PutExport("GarmentFlags_1_2.xml", "first");
    PutExport("GarmentFlags_3_4.xml", "second");
    PutExport("Call_1_2.wav", "voice");
    // Reads are file steps in name order: the second flag file fails, then the recording.
    FaultInjection::FailOperation(2);
    auto document = Build(false);
    // The element of the failed file stays in the text with its ID and no content. An empty
    // FlagData alone therefore does not tell an empty file from an unread one; the unreadable list
    // does.
    EXPECT_NE(document.text.find("!lt;FlagData CustID=\"1_2\">first!lt;/FlagData>!lt;FlagData CustID=\"3_4\">"
                                 "!lt;/FlagData>"),
              std::string::npos);
    EXPECT_EQ(document.files, (std::vector<std::string>{"GarmentFlags_1_2.xml", "Call_1_2.wav"}));
    EXPECT_EQ(document.unreadable, std::vector<std::string>{"GarmentFlags_3_4.xml"});

    // Arming again starts the count anew: the second build reads the flag files as steps 1 and 2
    // and fails at the recording.
    FaultInjection::FailOperation(3);
    document = Build(false);
    EXPECT_NE(document.text.find("!lt;Wav>!lt;/Wav>"), std::string::npos);
    EXPECT_EQ(document.unreadable, std::vector<std::string>{"Call_1_2.wav"});
}

// Something else in an export file's place (a named pipe, a socket, a
// device) goes as an unreadable file: noted, left out and kept in Export,
// and the upload does not wait at it.
TEST_F(UploadBodyTest, NoRegularFileInAnExportFilesPlaceIsNotedAndNothingWaits)
{
    for (const NonFile kind : {NonFile::Pipe, NonFile::Socket, NonFile::Device}) {
        SCOPED_TRACE(NameOf(kind));
        // Each kind is placed under the same two names, so the folder is cleared before the next
        // one.
        std::filesystem::remove_all(Host("KELXmlV2"));
        PutExport("GarmentFlags_1_2.xml", "first");
        PlaceNonFile(kind, Host("KELXmlV2/Export/GarmentFlags_3_4.xml"));
        PlaceNonFile(kind, Host("KELXmlV2/Export/Call_1_2.wav"));
        CWebServiceClient::UploadDocument document;
        // Opening a named pipe for reading normally blocks until a writer opens it. Each guard
        // takes one path, so the two are nested and the build runs once inside both.
        ExpectReturnsDespitePipe(Host("KELXmlV2/Export/GarmentFlags_3_4.xml"), [&] {
            ExpectReturnsDespitePipe(Host("KELXmlV2/Export/Call_1_2.wav"), [&] { document = Build(false); });
        });
        EXPECT_NE(document.text.find("!lt;FlagData CustID=\"1_2\">first!lt;/FlagData>!lt;FlagData CustID=\"3_4\">"
                                     "!lt;/FlagData>"),
                  std::string::npos);
        EXPECT_EQ(document.files, std::vector<std::string>{"GarmentFlags_1_2.xml"});
        // The order is that of the request, flags before calls; the alphabet would put the
        // recording first.
        EXPECT_EQ(document.unreadable, (std::vector<std::string>{"GarmentFlags_3_4.xml", "Call_1_2.wav"}));
        EXPECT_TRUE(StillThere(kind, Host("KELXmlV2/Export/GarmentFlags_3_4.xml")));
    }
}
}  // namespace
