// Command table rows whose frame operations run the program's own code: the
// started program's frame operations reach the frame's transaction,
// settlement and delivery members.
#include "app/StartupFixture.h"
#include "app/dialogs/DialogScript.h"
#include "app/document/ScreenIds.h"
#include "app/frame/ScreenOperations.h"

#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The department selection with a scanned location.
class DeptScreen : public QWidget, public ScreenOperations {
public:
    // The object name is set to the class name because the tests compare Shown() with
    // ScreenClassName.
    explicit DeptScreen(ScreenClass cls) { setObjectName(QString::fromStdString(ScreenClassName(cls))); }
    // Answers that a location was scanned; the three values below then appear in the transaction
    // file as Barcode, Time and Scan.
    bool CheckLocationScan() override { return true; }
    std::string GetScannedLocation() override { return "LOC-7"; }
    std::string GetScanTime() override { return "20260203101500"; }
    std::string GetScanFlag() override { return "Y"; }
};

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error here, so a wrong name shows up later, when the route is selected.
std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Starts the program, selects route 1234 with its first stop current, and replaces four screens by
// DeptScreen. The commands then run the program's own frame operations while the screens give
// fixed answers.
class ProgramFrameOperationsTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        ASSERT_TRUE(Start());
        for (const char* folder : {"KELXmlV2/Work", "KELXmlV2/Export"})
            std::filesystem::create_directories(Host(folder));
        PutFile("KELXmlV2/Stop_1234.xml", Fixture("route/Stop_1234.xml"));
        PutFile("KELXmlV2/Route_1234.xml", Fixture("route/Route_1234.xml"));
        CTMateDoc& doc = Doc();
        // The route is read from the folder "" below, which fits the files put in KELXmlV2 only
        // while no other storage location is in use.
        ASSERT_EQ(doc.GetStorageLocation(), "");
        doc.m_currentRoute.SetFolder("");
        // Reads the route and stop files, so they must have been put in place before.
        ASSERT_EQ(doc.m_currentRoute.SelectRoute(1234), 1);
        // An index, not a stop number: entry 0 is stop 17, hence the 17 in the file names below.
        doc.m_nCurrentStop = 0;
        for (ScreenClass cls : {ScreenClass::DeliveryDeptSelView, ScreenClass::DelProductsView,
                                ScreenClass::StopActionsView, ScreenClass::InvDetailsView}) {
            // The factory is called long after this loop, so it captures cls by value; a reference
            // would dangle.
            Frame().GetViewRegistry().Register(cls,
                                               [cls](CTMateDoc&, CMainFrame&) { return std::make_unique<DeptScreen>(cls); });
        }
    }
};

TEST_F(ProgramFrameOperationsTest, LocationScanIsWrittenAsTheStopsScanTransaction)
{
    ASSERT_TRUE(Frame().OpenScreen(ScreenClass::DeliveryDeptSelView));
    Frame().SwitchView(cmd::kDeptSelOk);
    EXPECT_EQ(Shown(), ScreenClassName(ScreenClass::DelProductsView));
    // The file name is made of stop 17 and route 1234. The comparison is byte for byte, double
    // blanks included, and attributes without a value are written empty, not left out.
    EXPECT_EQ(FileBytes("KELXmlV2/Work/StopTransaction_17_1234.xml"),
              "<Transactions><Transaction  ID=\"9\" StopID=\"17\" DelPoint=\"\" Dpt=\"\" Cons=\"\" Barcode=\"LOC-7\"  "
              "Time=\"20260203101500\"  Scan=\"Y\" /></Transactions>");
}

TEST_F(ProgramFrameOperationsTest, DeliveryWithoutDeliveryPointsOpensTheDepartmentSelection)
{
    ASSERT_TRUE(Frame().OpenScreen(ScreenClass::StopActionsView));
    Frame().SwitchView(cmd::kDelivery);
    EXPECT_EQ(Shown(), ScreenClassName(ScreenClass::DeliveryDeptSelView));
}

TEST_F(ProgramFrameOperationsTest, RefusedSettlementKeepsTheInvoiceDetails)
{
    // No invoice chosen: the settlement is refused with its message.
    ASSERT_TRUE(Frame().OpenScreen(ScreenClass::InvDetailsView));
    DialogScript dialogs(&Doc().m_language);
    dialogs.Expect("msgTransNotAllowed", DialogAnswer::Ok);
    Frame().SwitchView(cmd::kInvoiceOk);
    // An empty list means that the dialogs ran as scripted; the screen and the absent stop data
    // file then show that the refusal changed nothing.
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), ScreenClassName(ScreenClass::InvDetailsView));
    EXPECT_FALSE(HostExists("KELXmlV2/StopData_17_1234.xml"));
}
