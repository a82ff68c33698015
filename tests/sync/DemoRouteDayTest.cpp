// The demo route day (demo/route-day) as the test web service sends it: each
// route folder packs into one download that splits back into exactly the
// folder's files, and every file loads with the list that reads it.
#include "DownloadTestSupport.h"

#include "data/AdjReasonMgr.h"
#include "data/ContactCategory.h"
#include "data/ContractLineMgr.h"
#include "data/DelSchemeMgr.h"
#include "data/Department.h"
#include "data/FinishingMethod.h"
#include "data/Flag.h"
#include "data/Function.h"
#include "data/ProdGroupMgr.h"
#include "data/ProdPerCustMgr.h"
#include "data/ProductMgr.h"
#include "data/WearerMgr.h"
#include "foundation/AppContext.h"
#include "foundation/Config.h"
#include "foundation/WordList.h"
#include "peer/PeerAnswers.h"
#include "peer/RouteFolderPayload.h"
#include "peer/TestPeer.h"
#include "route/CurrentRoute.h"
#include "route/DeliveryStop.h"
#include "route/RouteHeaderMgr.h"
#include "route/SafetyCheckMgr.h"
#include "sync/DownloadSplitter.h"
#include "sync/DownloadImport.h"
#include "sync/PayloadCodec.h"
#include "sync/ResponseProcessing.h"
#include "sync/SyncSettings.h"
#include "sync/UploadBody.h"
#include "sync/WebServiceClient.h"
#include "transactions/Invoice.h"

#include <httplib.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;

// Climbs two folders from the fixtures and reads the demo folder in place, so the tests compare
// against the same files that the service is given as its data folder below.
const fs::path kDemo = fs::path(TMATE_FIXTURES_DIR) / ".." / ".." / "demo" / "route-day";

// What the tests expect of one route folder: the id as text is the one used in file names, and the
// stops stand in the order in which the loaded route must return them.
struct DemoRoute {
    std::string folder;
    std::string id;
    int number;
    std::vector<std::string> stops;
};

// The order matters, because the service test walks this list and expects the answers to its
// requests in the same order.
const std::vector<DemoRoute> kRoutes = {
    {"1-route-501", "501", 1, {"3101", "3102", "3103", "3104"}},
    {"2-route-502", "502", 2, {"3201", "3202", "3203", "3204"}},
};

// The payload text as the program decodes it from the service's answer.
std::string Download(const std::string& answer)
{
    // Cuts the payload out of the answer by plain text search, so the first opening and the first
    // closing tag count.
    const auto start = answer.find("<returnValue>");
    const auto end = answer.find("</returnValue>");
    EXPECT_NE(start, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    // The 13 is the length of "<returnValue>", so the cut starts just behind the opening tag and
    // ends before the closing one.
    const auto text = PayloadCodec::Unpack(answer.substr(start + 13, end - start - 13));
    EXPECT_TRUE(text.has_value());
    // A function that returns a value cannot use ASSERT, so a payload that does not unpack is
    // recorded as a failure and continues as empty text.
    return text.value_or("");
}

// Builds the payload without any network: the packed folder is wrapped in the service's answer
// form and unwrapped again by Download. The result serves both as input for Import and as the
// expected text for what the running service sends.
std::string PackedDownload(const DemoRoute& route)
{
    const auto packed = peer::PackRouteFolder(kDemo / route.folder);
    EXPECT_TRUE(packed.has_value()) << route.folder;
    return Download(peer::PayloadAnswer(packed.value_or("")));
}

// "KELXmlV2/<name>" -> the bytes the device should hold: the demo file in the
// device's code page, without the trailing line break.
std::map<std::string, std::string> DemoFiles(const DemoRoute& route)
{
    std::map<std::string, std::string> files;
    for (const auto& [name, bytes] : SnapshotFiles(kDemo / route.folder)) {
        // Finds the last byte that is not a line break: "abc\r\n" gives 2, so three bytes are
        // kept. A file of nothing but line breaks gives npos, which wraps to 0 when 1 is added and
        // leaves empty text.
        const auto last = bytes.find_last_not_of("\r\n");
        // The folder prefix makes the keys equal to those of DataFolderFilesOf, so that the two
        // maps can be compared directly.
        files["KELXmlV2/" + name] = peer::Utf8ToLatin1(bytes.substr(0, last + 1));
    }
    return files;
}

class DemoRouteDayTest : public DeviceRootFixture {
protected:
    // Splits one payload with a fresh context each time; files and host are what successive
    // imports share.
    DownloadResult Import(const std::string& payload)
    {
        DownloadContext context;
        context.host = &host_;
        return CDownloadSplitter(context).Import(payload);
    }

    // A failed ASSERT leaves this helper but not the test that called it, so the loads that follow
    // then fail as well.
    void ImportAll()
    {
        for (const auto& route : kRoutes)
            ASSERT_EQ(Import(PackedDownload(route)).outcome, DownloadResult::Outcome::Written) << route.id;
    }

    // The files directly in the data folder that belong to the route, with
    // the two files that every route download writes.
    std::map<std::string, std::string> DataFolderFilesOf(const std::string& routeId) const
    {
        const std::string prefix = "KELXmlV2/";
        const std::string suffix = "_" + routeId + ".xml";
        std::map<std::string, std::string> files;
        for (const auto& [name, bytes] : SnapshotFiles(root_)) {
            // Passes over files outside the data folder and files in its subfolders, such as
            // KELXmlV2/Done/ContractProduct.xml.
            if (name.rfind(prefix, 0) != 0 || name.find('/', prefix.size()) != std::string::npos)
                continue;
            const std::string file = name.substr(prefix.size());
            // The underscore belongs to the suffix, so "Stop_501.xml" matches route 501 while
            // "Stop_1501.xml" does not. The length test comes first because the subtraction in the
            // comparison would wrap for a name shorter than the suffix.
            const bool ofRoute = file.size() > suffix.size() &&
                                 file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
            if (ofRoute || file == "Config.xml" || file == "ContractProduct.xml")
                files[name] = bytes;
        }
        return files;
    }

    // No answers are scripted, so a question asked during an import fails the test by itself.
    ScriptedSyncHost host_;
};

// Comparing whole maps reports a missing file, an extra file and a changed byte alike. Each route
// is compared straight after its own import, before the next one writes Config.xml and
// ContractProduct.xml again.
TEST_F(DemoRouteDayTest, EachRouteSplitsIntoExactlyItsDemoFiles)
{
    for (const auto& route : kRoutes) {
        const DownloadResult result = Import(PackedDownload(route));
        EXPECT_EQ(result.outcome, DownloadResult::Outcome::Written);
        EXPECT_EQ(result.routeId, route.id);
        EXPECT_EQ(result.recordsRefused, 0);
        EXPECT_EQ(DataFolderFilesOf(route.id), DemoFiles(route)) << route.id;
    }
    EXPECT_TRUE(host_.asked.empty());
}

// The request is the same all three times, so the change from first route to second route to "no
// more data" comes from the service, which keeps count of what it has sent.
TEST_F(DemoRouteDayTest, PeerServesTheRoutesInTurnAndThenNoMoreData)
{
    peer::PeerOptions options;
    options.dataDir = kDemo;
    peer::TestPeer service(options);
    ASSERT_TRUE(service.Start());
    httplib::Client client("127.0.0.1", service.Port());
    // The function element is escaped because it travels as text inside String_1, not as an
    // element of the request.
    const std::string body =
        "<String_1>&lt;function&gt;PDAROUTEDATAUSDOWNLOAD&lt;/function&gt;</String_1><String_2></String_2>";

    for (const auto& route : kRoutes) {
        const auto answer = client.Post("/vadididizudedavozeve/VADIdidizuDedAvozeve", body, "text/xml");
        ASSERT_TRUE(answer);
        // Both sides are compared after unpacking, so the check is about the route text and not
        // about its packed form.
        EXPECT_EQ(Download(answer->body), PackedDownload(route)) << route.id;
    }
    const auto last = client.Post("/vadididizudedavozeve/VADIdidizuDedAvozeve", body, "text/xml");
    ASSERT_TRUE(last);
    EXPECT_NE(last->body.find("PDA004"), std::string::npos);
}

// The program's own client, response processing and upload body against the
// service as the demo starts it: the download passes bring both routes, then
// the driver's work in the export folder goes up and is accepted.
TEST_F(DemoRouteDayTest, ClientDownloadsBothRoutesAndItsUploadIsAccepted)
{
    AppContext::SetDebugMode(false);
    peer::PeerOptions options;
    options.dataDir = kDemo;
    peer::TestPeer service(options);
    ASSERT_TRUE(service.Start());
    SyncSettings settings;
    settings.host = "127.0.0.1";
    settings.port = service.Port();
    settings.plantCode = "3";
    settings.pdaCode = "DEMO01";
    settings.timeOuts = {5000, 5000, 10000};

    CCurrentRoute current;
    CWebServiceClient download(settings, &host_, false);
    download.SetResponseProcessor(CResponseProcessing(MakeDownloadImport()));
    // A single Run has to bring both routes: the client goes on requesting until the service has
    // no more data.
    EXPECT_EQ(download.Run("25.31", &current, nullptr, true, "", false, false), kSyncOk);
    // Both routes are compared after both downloads. Route 501 can therefore match only if the
    // second folder brings the same Config.xml and ContractProduct.xml as the first.
    for (const auto& route : kRoutes)
        EXPECT_EQ(DataFolderFilesOf(route.id), DemoFiles(route)) << route.id;

    // The driver's safety check of route 501, kept in the export folder.
    CSafetyCheckMgr safety;
    // Loading and saving the unchanged list is enough to create the driver's file. It has to exist
    // before the upload runs, since the upload body is built during that run.
    ASSERT_TRUE(safety.Load("501"));
    ASSERT_TRUE(safety.Save("501"));
    // The download was handed this same object, so route 501 is selected explicitly before the
    // upload uses it.
    ASSERT_EQ(current.SelectRoute(501), 1);

    CWebServiceClient upload(settings, &host_, false);
    upload.SetResponseProcessor(CResponseProcessing(MakeDownloadImport()));
    // The upload client gets a body builder, which the download client did without; this is what
    // puts the driver's work into the request.
    upload.SetUploadBodyBuilder(CUploadBody::BuildFor);
    EXPECT_EQ(upload.Run("25.31", &current, &current, false, "", false, false), kSyncOk);
    // Stops the test here if the number is wrong, because the next line reads the first upload.
    ASSERT_EQ(service.Uploads().size(), 1u);
    // Finding the wording of a safety check item in the received body shows that the saved file
    // really travelled with the upload.
    EXPECT_NE(service.Uploads()[0].find("Reifen und Luftdruck"), std::string::npos);
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(DemoRouteDayTest, RouteListConfigurationAndCatalogueLoad)
{
    ImportAll();
    CRouteHeaderMgr routes;
    // Here Load is expected to give the number of routes, 2, whereas the reference lists tested
    // below give 1 however many entries they hold.
    ASSERT_EQ(routes.Load(), 2);
    EXPECT_EQ(routes.GetAt(0)->GetDescription(), "Hamburg Nord");
    EXPECT_EQ(routes.GetAt(1)->GetDescription(), "Bremen Mitte und Ost");
    EXPECT_EQ(routes.GetAt(0)->GetTotalStops(), 4u);
    EXPECT_EQ(routes.GetAt(0)->GetSettledStops(), 0u);

    CConfig config;
    ASSERT_EQ(config.Load(), 1);
    // The import stored this name in the device's code page, so the umlaut also checks that
    // reading converts it back.
    EXPECT_EQ(config.GetPlantName(), "Wäscherei Hansa Textilservice GmbH");

    CProdGroupMgr catalogue;
    ASSERT_EQ(catalogue.Load(), 1);
    EXPECT_EQ(catalogue.GetCount(), 3);
}

// Both routes must give the same counts. The checks are EXPECTs, so one list that does not load
// does not hide the result of the others.
TEST_F(DemoRouteDayTest, ReferenceListsOfEachRouteLoad)
{
    ImportAll();
    for (const auto& route : kRoutes) {
        // Adds the route id to each failure message in this round, since the checks themselves do
        // not name the route.
        SCOPED_TRACE(route.id);
        CAdjReasonMgr reasons;
        EXPECT_EQ(reasons.Load(route.id), 1);
        EXPECT_EQ(reasons.GetCount(), 7);
        CContactCategoryMgr categories;
        EXPECT_EQ(categories.Load(route.id), 1);
        EXPECT_EQ(categories.GetCount(), 4);
        CFlagMgr flags;
        EXPECT_EQ(flags.Load(route.id), 1);
        EXPECT_EQ(flags.GetCount(), 5);
        CFinishingMethodMgr methods;
        EXPECT_EQ(methods.Load(route.id), 1);
        EXPECT_EQ(methods.GetCount(), 3);
        CProductMgr products;
        EXPECT_EQ(products.Load(route.id), 1);
        EXPECT_EQ(products.GetCount(), 12);
        CDelSchemeMgr schemes;
        EXPECT_EQ(schemes.Load(route.id), 1);
        EXPECT_EQ(schemes.GetCount(), 3);
        CWordList words;
        EXPECT_EQ(words.Load(route.id), 1);
        EXPECT_EQ(words.GetCount(), 6u);
        CSafetyCheckMgr safety;
        EXPECT_TRUE(safety.Load(route.id));
        EXPECT_EQ(safety.GetCount(), 6);
    }
}

TEST_F(DemoRouteDayTest, StopsWithTheirDataInvoicesAndDeliveryNotesLoad)
{
    ImportAll();
    // Collects the COD letter of each invoice of both routes for the check after the loops.
    std::set<char> paymentKinds;
    for (const auto& route : kRoutes) {
        CCurrentRoute current;
        ASSERT_EQ(current.SelectRoute(std::stod(route.id)), 1) << route.id;
        // Must hold before the loop, which uses the position as an index into the four expected
        // stop ids.
        ASSERT_EQ(current.GetStopCount(), 4);
        for (int i = 0; i < current.GetStopCount(); ++i) {
            CStop* stop = current.GetStopAt(i);
            const std::string id = stop->GetStopID();
            SCOPED_TRACE(id);
            EXPECT_EQ(id, route.stops[static_cast<std::size_t>(i)]);
            EXPECT_FALSE(stop->GetCustomerName().empty());
            EXPECT_FALSE(stop->GetDeliveryInstructions().empty());
            // Selecting the route gives the stop with its header values; the contact persons
            // checked next are read after this separate load, and the business hours have a load
            // of their own.
            stop->LoadStopData(id, route.id, route.number, "20261217");
            EXPECT_EQ(stop->GetContactPersons().size(), 1u);
            EXPECT_EQ(stop->LoadBusinessHours(id, route.id), 1);
            EXPECT_FALSE(stop->GetBusinessHoursList().empty());
            for (const std::string& number : stop->GetInvoiceNumbers()) {
                CInvoice invoice;
                ASSERT_TRUE(invoice.Load(std::stod(number), route.id)) << number;
                EXPECT_GE(invoice.GetRowCount(), 3);
                EXPECT_GT(invoice.GetPAY(), 0);
                // The two sides must agree in both directions: 'Y' needs payment method 1, and a
                // stop with method 1 may have no invoice marked otherwise.
                EXPECT_EQ(invoice.GetCOD() == 'Y', stop->GetPaymentMethod() == 1);
                paymentKinds.insert(invoice.GetCOD());
            }
            CDeliveryStop notes;
            EXPECT_EQ(notes.Load(id, route.id), 1);
            // The bakery is delivered at two points, one with a code to scan.
            EXPECT_EQ(notes.GetCount(), id == "3101" ? 2 : 1);
            // Stop 3101 must ask for proof of visit, and each of the other seven stops must not.
            EXPECT_EQ(notes.NeedsProofOfVisit(), id == "3101");
        }
    }
    // Also proves that the invoice loop ran. If no stop listed an invoice, the checks inside it
    // would pass unseen, but this set would be empty.
    EXPECT_EQ(paymentKinds, (std::set<char>{'N', 'Y'}));  // charge and cash on delivery
}

TEST_F(DemoRouteDayTest, CustomersWithWearersGarmentsContractsAndProductsLoad)
{
    ImportAll();
    CCurrentRoute current;
    ASSERT_EQ(current.SelectRoute(501), 1);
    // Position 2 is the third stop, 3103. The name check that follows shows at once if the order
    // of the stops has changed. The pointer refers to a stop held by the current route, which has
    // to stay alive while it is used.
    const CStop* garage = current.GetStopAt(2);
    EXPECT_EQ(garage->GetCustomerName(), "Autohaus Brinkmann KG");
    // The files of wearers, departments and functions are looked up by customer number together
    // with the route id, not by stop id.
    const double customer = garage->GetCustomerNumber();

    CWearerMgr wearers;
    ASSERT_EQ(wearers.Load(customer, "501"), 1);
    ASSERT_EQ(wearers.GetCount(), 3);
    EXPECT_EQ(wearers.GetAt(0)->GetGarments().size(), 2u);
    CDepartmentMgr departments;
    EXPECT_EQ(departments.Load(customer, "501"), 1);
    EXPECT_EQ(departments.GetCount(), 2);
    CFunctionMgr functions;
    EXPECT_EQ(functions.Load(customer, "501"), 1);
    EXPECT_EQ(functions.GetCount(), 3);

    // Wearers are checked for one customer, but contract lines and products must load, and not be
    // empty, for the customer of each stop on both routes.
    for (const auto& route : kRoutes) {
        CCurrentRoute each;
        ASSERT_EQ(each.SelectRoute(std::stod(route.id)), 1);
        for (int i = 0; i < each.GetStopCount(); ++i) {
            const double number = each.GetStopAt(i)->GetCustomerNumber();
            SCOPED_TRACE(number);
            CContractLineMgr contracts;
            EXPECT_EQ(contracts.Load(number, route.id), 1);
            EXPECT_GT(contracts.GetCount(), 0);
            CProdPerCustMgr products;
            EXPECT_EQ(products.Load(number, route.id), 1);
            EXPECT_GT(products.GetCount(), 0);
        }
    }
}

}  // namespace
