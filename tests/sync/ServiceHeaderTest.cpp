/*
 * Compares the XML texts built for service calls with expected text, character by character, so
 * blanks and attribute order count as much as the values. Header() builds the expected header from
 * an encoding, a function name, a customer and a user, and the parameterised suite sets it against
 * the real header for each listed function. The later tests check the escaped forms, in which the
 * tags become character data, and the request documents that go with the header.
 */
#include "sync/RequestDocuments.h"
#include "sync/ServiceHeader.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {
// The root element's name is appended directly to this base to form a document's namespace, so the
// closing slash has to stay.
const std::string kNs = "http://kelwebservice/webservice/generated/xmlbindings/";

// The default customer and user are the values a default-constructed ServiceIdentity must yield,
// so the parameterised test can leave both out.
std::string Header(const std::string& encoding, const std::string& function, const std::string& customer = "Corvane",
                   const std::string& webUser = "WEBUSER")
{
    // The pieces join without line feeds: four blanks stand before each child and two before the
    // root's xmlns. The empty xmlns on the children takes them out of the root's default
    // namespace, which they would otherwise inherit.
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\" standalone=\"yes\"?>" +
           "<KELServiceHeader  xmlns=\"" + kNs + "KELServiceHeader\">" +
           "    <messageID xmlns=\"\">ID009</messageID>" +
           "    <transactionType xmlns=\"\">New</transactionType>" +
           "    <function xmlns=\"\">" + function + "</function>" +
           "    <application xmlns=\"\">ZODUZE25.31</application>" +
           "    <customer xmlns=\"\">" + customer + "</customer>" +
           "    <webuser xmlns=\"\">" + webUser + "</webuser>" +
           "</KELServiceHeader>";
}

struct HeaderCase {
    ServiceFunction function;
    const char* encoding;
    const char* name;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as HeaderCase. Failures then show the function name instead of the raw bytes of the
// struct.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

class ServiceHeaderDocumentTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ServiceHeaderDocumentTest, MatchesTheDocumentTheServiceExpects)
{
    const HeaderCase c = GetParam();
    // The version is joined to a fixed prefix, so "25.31" has to come out as ZODUZE25.31 in the
    // application element.
    EXPECT_EQ(ServiceHeaderDocument(c.function, "25.31", ServiceIdentity{}), Header(c.encoding, c.name));
}

// The declared encoding depends on the function: the upload announces ISO-8859-1, the other two
// UTF-8.
INSTANTIATE_TEST_SUITE_P(AllFunctions, ServiceHeaderDocumentTest,
                         ::testing::Values(HeaderCase{ServiceFunction::TestConnection, "UTF-8", "PDATESTCONNECTION"},
                                           HeaderCase{ServiceFunction::RouteDownload, "UTF-8", "PDAROUTEDATAUSDOWNLOAD"},
                                           HeaderCase{ServiceFunction::RouteUpload, "ISO-8859-1",
                                                      "PDAROUTEDATAUSUPLOAD"}));

TEST(ServiceHeaderTest, EscapedHeaderIsCharacterDataOfTheSoapBody)
{
    const std::string escaped = EscapedServiceHeader(ServiceFunction::TestConnection, "25.31", ServiceIdentity{});
    const std::string expected =
        "&lt;?xml version=&quot;1.0&quot; encoding=&quot;UTF-8&quot; standalone=&quot;yes&quot;?&gt;"
        "&lt;KELServiceHeader  xmlns=&quot;http://kelwebservice/webservice/generated/xmlbindings/"
        "KELServiceHeader&quot;&gt;"
        "    &lt;messageID xmlns=&quot;&quot;&gt;ID009&lt;/messageID&gt;"
        "    &lt;transactionType xmlns=&quot;&quot;&gt;New&lt;/transactionType&gt;"
        "    &lt;function xmlns=&quot;&quot;&gt;PDATESTCONNECTION&lt;/function&gt;"
        "    &lt;application xmlns=&quot;&quot;&gt;ZODUZE25.31&lt;/application&gt;"
        "    &lt;customer xmlns=&quot;&quot;&gt;Corvane&lt;/customer&gt;"
        "    &lt;webuser xmlns=&quot;&quot;&gt;WEBUSER&lt;/webuser&gt;"
        "&lt;/KELServiceHeader&gt;";
    EXPECT_EQ(escaped, expected);
}

TEST(ServiceHeaderTest, IdentityComesFromTheSettings)
{
    const ServiceIdentity identity{"Laundry B", "driver7"};
    EXPECT_EQ(ServiceHeaderDocument(ServiceFunction::RouteDownload, "25.31", identity),
              Header("UTF-8", "PDAROUTEDATAUSDOWNLOAD", "Laundry B", "driver7"));
}

TEST(RequestDocumentsTest, TestRequestGolden)
{
    EXPECT_EQ(TestRequestDocument(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<PDATestConnectionValidRequest  xmlns=\"" + kNs + "PDATestConnectionValidRequest\">"
              "<ConnectionValid xmlns=\"\">1</ConnectionValid>"
              "</PDATestConnectionValidRequest>");
}

TEST(RequestDocumentsTest, EscapedTestRequestEndsWithItsEscapedEndTag)
{
    const std::string escaped = EscapeRequestDocument(TestRequestDocument());
    // rfind gives the start of the last match, which equals the size minus the tag's length only
    // if nothing follows the tag.
    EXPECT_EQ(escaped.rfind("&lt;/PDATestConnectionValidRequest&gt;"),
              escaped.size() - std::string("&lt;/PDATestConnectionValidRequest&gt;").size());
    EXPECT_EQ(escaped.find('<'), std::string::npos);
}

TEST(RequestDocumentsTest, DownloadRequestGoldenWithItsOneLineFeed)
{
    EXPECT_EQ(DownloadRequestDocument("12", "PDA7", "25.31"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<PDARouteDataUSDownloadRequest  xmlns=\"" + kNs + "PDARouteDataUSDownloadRequest\">"
              "<PDARouteDataUSDownload xmlns=\"\">"
              "        <PlantCode>12</PlantCode>"
              "        <PDACode>PDA7</PDACode>\n"
              "        <AppVersion>25.31</AppVersion>"
              "</PDARouteDataUSDownload></PDARouteDataUSDownloadRequest>");
}

TEST(RequestDocumentsTest, AmpersandInACodeTravelsBare)
{
    const std::string escaped = EscapeRequestDocument(DownloadRequestDocument("A&B", "7", "25.31"));
    EXPECT_NE(escaped.find("&lt;PlantCode&gt;A&B&lt;/PlantCode&gt;"), std::string::npos);
}
}  // namespace
