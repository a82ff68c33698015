// The wearer list on the route-day fixture: route 502, its stop 71
// (customer 7003), opened with Garments from the stop actions screen.
#include "RouteDayFixture.h"

#include "app/ActionsMenuCheck.h"
#include "app/RealKeys.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/providers/AppWearerProvider.h"
#include "platform/FaultInjection.h"
#include "screens/route/RouteChoice.h"
#include "screens/route/StopActionsView.h"
#include "screens/wearer/WearerView.h"
#include "support/WriteFailureTold.h"
#include "transactions/Inventory.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

// The name is put together from stop 71, customer 7003 and route 502, so it must change along with
// the stop that SetUp chooses.
const std::string kChanges = "KELXmlV2/Work/InventoryTransaction_71_7003_502.xml";
// Red marks a wearer or product with a stored quit, green a wearer that exists only as a new one
// together with its products, and grey an inactive wearer.
const QColor kRed(255, 51, 51);
const QColor kGreen(51, 153, 51);
const QColor kGrey(134, 134, 134);

// Builds the text of a wearer row: the number, a gap, the name. Each digit takes two spaces off
// the gap, so 1 is followed by 14 spaces and 12 by 12. The subtraction is unsigned, so the number
// may have at most eight digits.
std::string Wearer(int number, const std::string& name)
{
    const std::string digits = std::to_string(number);
    return digits + std::string(16 - 2 * digits.size(), ' ') + name;
}

}  // namespace

// Fixture for the wearer list. It writes small config, product and wearer files, chooses the stop
// and reads the list back as plain row texts, so a test names a row by what it shows instead of by
// its index.
class WearerViewTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because doc and frame belong to it and everything below works on
        // them.
        RouteDayFixture::SetUp();
        // The tests check texts made from these entries. The column header "Wearer #   Name", for
        // example, joins lblWearer# and lblName.
        LoadLanguage("lblYes=Yes\nlblNo=No\nmsgWarning=Warning\nlblWearer#=Wearer #\nlblName=Name\nlblQtyW=Qty\n"
                     "msgQuit=Do you want to quit\nmsgFor=for\nlblTitleQuesMsg=Question\n"
                     "msgCancelProduct=Do you want to cancel the\nmsgConfirmCancel=Confirm Cancel\n"
                     "lblTransaction=transaction\nlblProductFrom=product from\nlblQuitProduct=Quit Product\n"
                     "lblQuitWearer=Quit Wearer\nmsgNoWearerSel=Please select a wearer.\n"
                     "msgQuitProd=The products of an inactive wearer cannot be quit.\n"
                     "msgTransPending=A transaction for this wearer is pending.\n"
                     "msgNoTransExists=There is no transaction for this wearer.\n"
                     "msg1File=The file \nmsg2File= could not be written.\n");
        doc->m_language.Load();
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" GarmentOrderingActive=\"Y\" ProductSelect=\"1\" "
                                       "DefaultWearernr=\"1\" PriceDecimals=\"2\"/>");
        // Defaults go in before the file is read, so that the values in Config.xml have the last
        // word.
        doc->m_config.SetDefaults();
        doc->m_config.Load();
        // A stored change names its product by ids alone, so its row text needs this catalogue:
        // product 105 with size 3 becomes " KA L".
        PutFile("KELXmlV2/Products_502.xml",
                "<Products><P PID=\"101\" C=\"KJ\" D=\"Kochjacke\"><Ss><S I=\"2\" C=\"M\"/><S I=\"3\" C=\"L\"/></Ss></P>"
                "<P PID=\"105\" C=\"KA\" D=\"Kasack\"><Ss><S I=\"2\" C=\"M\"/><S I=\"3\" C=\"L\"/></Ss></P></Products>");
        // Three wearers cover the cases: Albers is active with two products, Berg is inactive
        // (A="N"), Cordes is active with one. Berg and Cordes hold the same product and size, so
        // their product rows read alike.
        PutFile("KELXmlV2/Wearer_7003_502.xml",
                "<Wearers>"
                "<Wea ID=\"W1\" Nr=\"1\" FM=\"Albers\" A=\"Y\"><I><G I=\"105\" S=\"2\" SC=\"M\" Q=\"4\"/>"
                "<G I=\"101\" S=\"3\" SC=\"L\" Q=\"2\"/></I></Wea>"
                "<Wea ID=\"W2\" Nr=\"2\" FM=\"Berg\" A=\"N\"><I><G I=\"105\" S=\"3\" SC=\"L\" Q=\"3\"/></I></Wea>"
                "<Wea ID=\"W3\" Nr=\"3\" FM=\"Cordes\" A=\"Y\"><I><G I=\"105\" S=\"3\" SC=\"L\" Q=\"3\"/></I></Wea>"
                "</Wearers>");
        // The frame's own wearer operations (the selection reset on Back).
        frame->Providers().Install<WearerProvider>(std::make_shared<CAppWearerProvider>(*frame));
        // The index set here and the one given to GetAt below must be the same, or the document
        // would point at one route and work with another.
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
    }
    void TearDown() override
    {
        // The injected faults are static state, so they are cleared here even when a test ends
        // early, and before the base tears down, so that neither its work nor the next test meets
        // a full disk.
        FaultInjection::Reset();
        RouteDayFixture::TearDown();
    }

    // Goes through the stop actions screen each time, so it can also be called again after the
    // list was left. The result is null when the click led to another view, which is why the tests
    // assert on it first.
    CWearerView* Open()
    {
        frame->SwitchView(cmd::kStopActions);
        Click(CStopActionsView::kGarments);
        return dynamic_cast<CWearerView*>(frame->GetActiveView());
    }
    // Asks the frame anew on each call, so no pointer is kept across a change of view. It is null
    // while another view is active, and the helpers below use it unchecked, so they need the
    // wearer list on screen.
    CWearerView* View() const { return dynamic_cast<CWearerView*>(frame->GetActiveView()); }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < View()->RowCount(); ++row)
            rows.push_back(View()->RowText(row));
        return rows;
    }
    // Gives the first row with exactly this text, or -1. Product rows do not name their wearer, so
    // with both Berg and Cordes open " KA L" finds the upper one.
    int RowOf(const std::string& text) const
    {
        for (int row = 0; row < View()->RowCount(); ++row)
            if (View()->RowText(row) == text)
                return row;
        return -1;
    }
    void Tap(const std::string& text) { View()->OnListClick(RowOf(text)); }
    // Wearer and product rows are both top-level items of the tree, so the index from RowOf fits
    // here as well. The row must be listed, since topLevelItem returns null for -1. A row without
    // a colour of its own gives the default brush's black, which differs from all three marks.
    QColor Colour(const std::string& text, int column = 0) const
    {
        return View()->List()->topLevelItem(RowOf(text))->foreground(column).color();
    }
    // An absent file reads as an empty string, so comparing with "" checks that nothing was
    // stored.
    std::string Changes() const { return HostExists(kChanges) ? FileBytes(kChanges) : ""; }
    // The codes of the stored changes, in file order.
    std::string StoredCodes() const
    {
        // Takes the one character after each "<Code>" tag, which is 6 characters long, so codes
        // must be single digits. A file with a change of code 2 followed by one of code 4 gives
        // "24".
        std::string codes;
        const std::string text = Changes();
        for (std::size_t at = text.find("<Code>"); at != std::string::npos; at = text.find("<Code>", at + 1))
            codes += text.substr(at + 6, 1);
        return codes;
    }
    // Adds the root element, so the caller passes whole Transaction elements only.
    void PutChanges(const std::string& transactions)
    {
        PutFile(kChanges, "<Transactions>" + transactions + "</Transactions>");
    }
};

TEST_F(WearerViewTest, GarmentsShowsTheCustomersWearersWithTheirMarks)
{
    // The change has an empty WID and number 7, which no listed wearer has, so it must appear as a
    // row of its own after the three from the wearer file.
    PutChanges("<Transaction><Code>1</Code><WID></WID><Nr>7</Nr><FName>Neu</FName><Inventory><Product><PID>105"
               "</PID><SID>3</SID><Qty>2</Qty></Product></Inventory></Transaction>");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kWearer);
    EXPECT_EQ(Rows(), (std::vector<std::string>{Wearer(1, "Albers"), Wearer(2, "Berg"), Wearer(3, "Cordes"),
                                                Wearer(7, "Neu")}));
    EXPECT_EQ(Colour(Wearer(2, "Berg")), kGrey);
    EXPECT_EQ(Colour(Wearer(7, "Neu")), kGreen);
    EXPECT_EQ(View()->List()->headerItem()->text(0).toStdString(), "Wearer #   Name");
    // The first row is chosen, a listed wearer without changes.
    EXPECT_EQ(doc->m_pCurrentWearer, doc->m_wearers.FindByNr(1));
    // In these tests 1288 is enabled only while the chosen row has a stored change, and Albers has
    // none.
    EXPECT_FALSE(Enabled(1288));
    EXPECT_TRUE(Enabled(1281) && Enabled(1280) && Enabled(1279));
    EXPECT_FALSE(Find<QWidget>(1287)->isVisible());

    // A wearer that exists only as a new wearer: cancel, no product added.
    Tap(Wearer(7, "Neu"));
    // With its WID empty, the new wearer can only be looked up by number.
    EXPECT_EQ(doc->m_pSelTrans, doc->m_inventoryChanges.FindByNr(7));
    EXPECT_TRUE(Enabled(1288));
    EXPECT_FALSE(Enabled(1280));
    // The four wearers take rows 0 to 3 and Neu is the last of them, so its first product is row
    // 4.
    EXPECT_EQ(Rows()[4], " KA L");
    EXPECT_EQ(Colour(" KA L"), kGreen);
}

TEST_F(WearerViewTest, ATapOpensAndClosesAWearersProducts)
{
    ASSERT_NE(Open(), nullptr);
    Tap(Wearer(1, "Albers"));
    // Products appear directly below their wearer in the order of the wearer file, here 105 before
    // 101, not in catalogue order.
    EXPECT_EQ(Rows(), (std::vector<std::string>{Wearer(1, "Albers"), " KA M", " KJ L", Wearer(2, "Berg"),
                                                Wearer(3, "Cordes")}));
    EXPECT_EQ(View()->RowQuantity(1), "4");
    EXPECT_EQ(View()->List()->headerItem()->text(1).toStdString(), "Qty");
    Tap(Wearer(3, "Cordes"));  // a second wearer opens as well
    // Three wearers, two products of Albers and one of Cordes.
    EXPECT_EQ(Rows().size(), 6u);
    Tap(Wearer(1, "Albers"));  // closes only its own rows
    EXPECT_EQ(Rows(), (std::vector<std::string>{Wearer(1, "Albers"), Wearer(2, "Berg"), Wearer(3, "Cordes"),
                                                " KA L"}));

    // Choosing a product row: its line, and the product actions.
    Tap(Wearer(1, "Albers"));
    Tap(" KJ L");
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    // These values come from the second product of Albers in the wearer file: 101, size 3,
    // quantity 2.
    EXPECT_EQ(doc->m_pCurrentEntry->productId, 101);
    EXPECT_EQ(doc->m_pCurrentEntry->sizeId, 3);
    EXPECT_EQ(doc->m_pCurrentEntry->quantity, 2);
    // Choosing a product changes the screen id and swaps the visible buttons, while the view
    // itself stays the wearer list.
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kWearerSecondSet);
    EXPECT_TRUE(Find<QWidget>(1287)->isVisible());
    EXPECT_FALSE(Find<QWidget>(1281)->isVisible());
    EXPECT_TRUE(Enabled(1287) && Enabled(1286) && Enabled(1285));
    EXPECT_FALSE(Enabled(1288));
    EXPECT_TRUE(CommandEnabled(cmd::kQuitProduct));
    EXPECT_FALSE(CommandEnabled(cmd::kCancelTransaction));
}

TEST_F(WearerViewTest, TheChoiceFollowsItsWearerThroughFilterAndOrder)
{
    ASSERT_NE(Open(), nullptr);
    Tap(Wearer(3, "Cordes"));
    View()->SetFilterText("OR");  // letter case ignored, names only
    View()->OnView();
    // Only "Cordes" contains "or". Its product row, opened by the tap above, is gone: showing the
    // filtered list starts with the products closed.
    EXPECT_EQ(Rows(), (std::vector<std::string>{Wearer(3, "Cordes")}));
    EXPECT_EQ(doc->m_pCurrentWearer, doc->m_wearers.FindByNr(3));

    View()->SetFilterText("");
    View()->OnView();
    View()->OnColumnClick();  // name order keeps Cordes chosen
    // The expected row is looked up by its text, so the check holds wherever the sort puts Cordes.
    EXPECT_EQ(View()->SelectedRow(), RowOf(Wearer(3, "Cordes")));
    EXPECT_EQ(doc->m_pCurrentWearer, doc->m_wearers.FindByNr(3));

    // Cordes has number 3, so a filter that also looked at numbers would find a row here.
    View()->SetFilterText("3");  // a number is no name
    View()->OnView();
    EXPECT_TRUE(Rows().empty());
    // With no row left there is no choice either, and the buttons that act on a wearer are
    // disabled.
    EXPECT_EQ(doc->m_pCurrentWearer, nullptr);
    for (int id : {1279, 1280, 1281, 1288})
        EXPECT_FALSE(Enabled(id)) << id;
    {
        // Quit Wearer is grayed, so the frame does not run it...
        DialogScript dialogs(&doc->m_language);
        frame->SwitchView(cmd::kQuitWearer);
        EXPECT_TRUE(dialogs.ShownDialogs().empty());
    }
    // ...and the quit itself still asks for a wearer.
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgNoWearerSel", DialogAnswer::Ok);
    // Called on the view directly, which bypasses the frame's check of the grayed command.
    View()->QuitWearer();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Changes(), "");
}

TEST_F(WearerViewTest, ComingBackShowsTheRowsAsTheyWereLeftUnlessAChangeWasStored)
{
    ASSERT_NE(Open(), nullptr);
    Tap(Wearer(1, "Albers"));
    Tap(" KJ L");
    frame->SwitchView(cmd::kChangeQty);  // and back without a change
    // Makes sure the list was really left, otherwise the return below would prove nothing.
    ASSERT_NE(Shown(), "CWearerView");
    frame->SwitchView(cmd::kWearerList);
    EXPECT_EQ(Rows().size(), 5u);
    // Albers is row 0, " KA M" row 1 and " KJ L" row 2, so both the opened products and the chosen
    // row have survived.
    EXPECT_EQ(View()->SelectedRow(), 2);
    EXPECT_EQ(doc->m_pCurrentEntry->productId, 101);

    // A row index beyond a list that shrank chooses the first row.
    frame->SwitchView(cmd::kChangeQty);
    ASSERT_NE(Shown(), "CWearerView");
    // Set while another view is shown, so that the list meets the index on its return. Only five
    // rows exist.
    doc->m_nWearerRow = 40;
    frame->SwitchView(cmd::kWearerList);
    EXPECT_EQ(View()->SelectedRow(), 0);

    // A change stored meanwhile: the rows are built from the lists again.
    frame->SwitchView(cmd::kAddWearer);
    // The change goes straight into the document's list and not into the file, as the return to
    // the list looks at the changes in memory. Add takes over ownership, so the object must not be
    // used after the move.
    auto added = std::make_unique<CInventory>();
    added->SetCode(3);
    added->SetWID("W3");
    added->AddProduct(101, 2, 1, 0, 0, 0, 0, 0, 0, "", "");
    doc->m_inventoryChanges.Add(std::move(added));
    frame->SwitchView(cmd::kWearerList);
    // The rebuilt list has its products closed again, which leaves the three wearers. The change
    // belongs to W3, a listed wearer, and so adds no row.
    EXPECT_EQ(Rows().size(), 3u);
}

// One wearer action through the frame's command: the question, the answer
// and what the stop's file holds afterwards.
TEST_F(WearerViewTest, EachActionStoresItsChangeOnlyWhenConfirmed)
{
    // One step of the sequence: choose a row, send the command, answer the question, then compare
    // the file and the row's colour.
    struct Case {
        const char* what;
        std::function<void()> choose;
        int command;
        // Part of the question that must appear. It holds the names from the chosen row, which
        // shows that the command acts on that row.
        const char* question;
        DialogAnswer answer;
        std::string codes;  // the stored changes
        std::string markedRow;
        // An invalid colour means only that the row must not be red.
        QColor colour;
    };
    // The cases share one list and build on each other, so their order matters. The stored codes
    // run "", "2", "2", "24", "24", "2", "": a declined question leaves them as they were, a
    // confirmed quit appends its code and a cancel removes just its own. Later cases tap only " KJ
    // L", because Albers is already open and a second tap on him would close his rows.
    const Case cases[] = {
        {"quit wearer declined", [&] { Tap(Wearer(3, "Cordes")); }, cmd::kQuitWearer, "Cordes ?", DialogAnswer::No,
         "", Wearer(3, "Cordes"), QColor()},
        {"quit wearer", [&] { Tap(Wearer(3, "Cordes")); }, cmd::kQuitWearer, "Cordes ?", DialogAnswer::Yes, "2",
         Wearer(3, "Cordes"), kRed},
        {"quit product declined", [&] { Tap(Wearer(1, "Albers")); Tap(" KJ L"); }, cmd::kQuitProduct, "KJ for Albers",
         DialogAnswer::No, "2", " KJ L", QColor()},
        {"quit product", [&] { Tap(" KJ L"); }, cmd::kQuitProduct, "KJ for Albers", DialogAnswer::Yes, "24", " KJ L",
         kRed},
        {"cancel the quit product declined", [&] { Tap(" KJ L"); }, cmd::kCancelTransaction, "quit product transaction",
         DialogAnswer::No, "24", " KJ L", kRed},
        {"cancel the quit product", [&] { Tap(" KJ L"); }, cmd::kCancelTransaction, "quit product transaction",
         DialogAnswer::Yes, "2", Wearer(1, "Albers"), QColor()},
        {"cancel the quit wearer", [&] { Tap(Wearer(3, "Cordes")); }, cmd::kCancelTransaction,
         "quit wearer transaction", DialogAnswer::Yes, "", Wearer(3, "Cordes"), QColor()},
    };
    LoadLanguage("lblYes=Yes\nlblNo=No\nmsgQuit=Do you want to quit\nmsgFor=for\nlblTitleQuesMsg=Question\n"
                 "msgCancelProduct=Do you want to cancel the\nmsgConfirmCancel=Confirm Cancel\n"
                 "lblTransaction=transaction\nlblQuitProduct=Quit Product\nlblQuitWearer=Quit Wearer\n"
                 "msgWarning=Warning\nlblWearer#=Wearer #\nlblName=Name\nlblQtyW=Qty\n");
    doc->m_language.Load();
    ASSERT_NE(Open(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect(c.question, c.answer);
        frame->SwitchView(c.command);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
        // View() is null when some other view is active, so equality means the wearer list is
        // still shown after the command.
        EXPECT_EQ(frame->GetActiveView(), View());
        EXPECT_EQ(StoredCodes(), c.codes);
        // There is one code character per stored change, so this compares the list in memory with
        // the file: "24" requires two changes.
        EXPECT_EQ(doc->m_inventoryChanges.GetCount(), static_cast<int>(c.codes.size()));
        if (c.colour.isValid()) {
            EXPECT_EQ(Colour(c.markedRow), c.colour);
        } else {
            EXPECT_NE(Colour(c.markedRow), kRed);
        }
    }
}

TEST_F(WearerViewTest, AFailedWriteIsReportedAndLeavesEverythingAsItWas)
{
    ASSERT_NE(Open(), nullptr);
    Tap(Wearer(1, "Albers"));
    Tap(" KJ L");
    {
        DialogScript dialogs(&doc->m_language);
        // Two dialogs in this order: the question comes first, and the write is tried, and
        // reported as failed, only after the Yes.
        dialogs.Expect("Do you want to quit", DialogAnswer::Yes).Expect("msgStepNotSaved", DialogAnswer::Ok);
        // The disk is full for this one command only. The setup before it and the retry below
        // write normally.
        FaultInjection::FillDisk();
        frame->SwitchView(cmd::kQuitProduct);
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        ExpectWriteFailureTold(dialogs, kStorageFull, kChanges, root_);
    }
    EXPECT_EQ(Changes(), "");
    // The quit must be gone from memory too, or the list would show a change that the file does
    // not hold.
    EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 0);
    EXPECT_NE(Colour(" KJ L"), kRed);
    // The quit is still offered and there is nothing to cancel, so the driver can simply try
    // again.
    EXPECT_TRUE(Enabled(1287));
    EXPECT_FALSE(Enabled(1288));

    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Do you want to quit", DialogAnswer::Yes);
    frame->SwitchView(cmd::kQuitProduct);  // the retry is stored
    EXPECT_EQ(StoredCodes(), "4");
    EXPECT_EQ(Colour(" KJ L"), kRed);
    EXPECT_FALSE(Enabled(1287));
    EXPECT_TRUE(Enabled(1288));
}

// The stop's inventory changes cut short: the quit is not written over
// them, and the driver is told which file cannot be read.
TEST_F(WearerViewTest, ChangesCutShortAreToldAndNotWrittenOver)
{
    // Ends in the middle of the WID element. It is written with PutFile because PutChanges would
    // add the closing root tag.
    const std::string cutShort = "<Transactions><Transaction><Code>2</Code><WID>W";
    PutFile(kChanges, cutShort);
    ASSERT_NE(Open(), nullptr);
    Tap(Wearer(1, "Albers"));
    Tap(" KJ L");
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("Do you want to quit", DialogAnswer::Yes).Expect("msgStepNotSaved", DialogAnswer::Ok);
        frame->SwitchView(cmd::kQuitProduct);
        EXPECT_TRUE(dialogs.Failures().empty());
        ExpectWriteFailureTold(dialogs, "A file of this step cannot be read. It is kept as it is.", kChanges, root_);
    }
    // Byte for byte the same text: the readable beginning is neither repaired nor replaced.
    EXPECT_EQ(Changes(), cutShort);
    // Neither the broken transaction nor the refused quit is kept in memory.
    EXPECT_EQ(doc->m_inventoryChanges.GetCount(), 0);
    EXPECT_NE(Colour(" KJ L"), kRed);
}

TEST_F(WearerViewTest, RefusalsWriteNothing)
{
    ASSERT_NE(Open(), nullptr);
    // Berg is the inactive wearer. Only his products are open, so " KA L" is his row and not that
    // of Cordes.
    Tap(Wearer(2, "Berg"));
    Tap(" KA L");
    {
        // The quit is offered and says why it cannot be; Cancel Transaction
        // is grayed without a transaction, so the frame does not run it...
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgQuitProd", DialogAnswer::Ok);
        frame->SwitchView(cmd::kQuitProduct);
        frame->SwitchView(cmd::kCancelTransaction);
        EXPECT_TRUE(dialogs.Failures().empty());
        // Two commands were sent, but only the quit showed a dialog.
        EXPECT_EQ(dialogs.ShownDialogs().size(), 1u);
    }
    // ...and the cancel itself still says why.
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("msgNoTransExists", DialogAnswer::Ok);
    View()->CancelTransaction();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Changes(), "");
}

TEST_F(WearerViewTest, EndOrderingAndBackReturnToTheStopActions)
{
    ASSERT_NE(Open(), nullptr);
    Tap(Wearer(1, "Albers"));
    Click(1284);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    // Albers was chosen before, so leaving the list must have cleared the choice.
    EXPECT_EQ(doc->m_pCurrentWearer, nullptr);
    ASSERT_NE(Open(), nullptr);
    frame->SwitchView(cmd::kBack);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
}

// Enter in the filter field shows the wearers whose name holds it, however
// quick; elsewhere Enter and Escape are the frame's, after the key interval.
TEST_F(WearerViewTest, EnterInTheFilterShowsItsWearersOtherKeysAreTheFrames)
{
    // A fixed clock keeps the machine's speed out of the key interval, so only the times given in
    // the steps count.
    Clock::SetFixed(QDateTime(QDate(2024, 1, 6), QTime(11, 0)), 100000);
    ASSERT_NE(Open(), nullptr);
    struct Step {
        KeyRow row;
        // An empty string clears the filter, while nullptr leaves the field untouched.
        const char* filter;  // typed first (nullptr: as it is)
        std::size_t rows;    // the rows shown afterwards
    };
    // The steps run on from each other. The quick Enter has to bring the list from one row back to
    // three, which shows that it was not dropped as too early. Escape with 100 leaves the list in
    // place, while with 1000 it returns to the stop actions.
    const Step steps[] = {
        {{"Enter in the filter", Qt::Key_Return, CWearerView::kFilterId, 1000, "CWearerView"}, "OR", 1},
        {{"a quick Enter in the filter", Qt::Key_Return, CWearerView::kFilterId, 100, "CWearerView"}, "", 3},
        {{"a quick Escape in the list", Qt::Key_Escape, CWearerView::kListId, 100, "CWearerView"}, nullptr, 3},
        {{"Escape after a pause", Qt::Key_Escape, CWearerView::kListId, 1000, "CStopActionsView"}, nullptr, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row.what);
        if (step.filter)
            View()->SetFilterText(step.filter);
        // The key before, which the frame timed.
        frame->CheckKeyInterval();
        PressRow(*frame, step.row);
        EXPECT_EQ(ShownScreen(*frame), step.row.shownAfter);
        // After the last step the wearer list is no longer active, so its row count of 0 is not
        // compared.
        if (View()) {
            EXPECT_EQ(Rows().size(), step.rows);
        }
    }
}

// The Actions menu follows the chosen row: the wearer actions on a wearer
// row, the product actions on a product row, each grayed as its button is;
// Cancel Transaction only where there is a change to cancel. A grayed item
// is refused however it is sent and writes nothing.
TEST_F(WearerViewTest, TheActionsMenuOffersWhatTheChosenRowAllows)
{
    LoadLanguage("lblYes=Yes\nlblNo=No\nmsgQuit=Do you want to quit\nmsgFor=for\nlblTitleQuesMsg=Question\n"
                 "lblQuitProduct=Quit Product\nlblQuitWearer=Quit Wearer\nmsgWarning=Warning\n"
                 "lblAddWearer=Neu\nmiMakeALike=Wie\nlblAddProduct=Artikel\nmiQuitW=Abmelden\n"
                 "miCancelTransaction=Storno\nlblExchange=Tausch\nlblChangeQty=Menge\nmiQuitP=Artikel weg\n");
    doc->m_language.Load();
    // Builds the expected menu of a wearer row. Cancel Transaction is the opposite of Quit Wearer,
    // "others" controls only Add Product, and the first two items stay enabled in either case.
    const auto wearerItems = [](bool quit, bool others) {
        return std::vector<MenuItem>{{cmd::kAddWearer, "Neu", true},
                                     {cmd::kMakeALike, "Wie", true},
                                     {cmd::kAddProduct, "Artikel", others},
                                     {cmd::kQuitWearer, "Abmelden", quit},
                                     {cmd::kCancelTransaction, "Storno", !quit}};
    };
    // Here "changes" tells whether the product may still be changed. With false, once its quit is
    // stored, only Cancel Transaction remains enabled.
    const auto productItems = [](bool changes) {
        return std::vector<MenuItem>{{cmd::kExchange, "Tausch", changes},
                                     {cmd::kChangeQty, "Menge", changes},
                                     {cmd::kQuitProduct, "Artikel weg", changes},
                                     {cmd::kCancelTransaction, "Storno", !changes}};
    };
    // The cases run on one open list, and the quits of earlier cases stay stored. The last case
    // taps only " KJ L", as Albers is still open from the case before.
    const struct {
        const char* name;
        int quitFirst;  // quit through this command, confirmed, first (0: none)
        std::vector<std::string> taps;
        std::vector<MenuItem> items;
        // The commands whose items are grayed in this case; each is sent all the same and must be
        // refused.
        std::vector<int> refused;
    } cases[] = {
        {"a wearer without changes", 0, {Wearer(3, "Cordes")}, wearerItems(true, true), {cmd::kCancelTransaction}},
        {"a wearer being quit", cmd::kQuitWearer, {Wearer(3, "Cordes")}, wearerItems(false, false),
         {cmd::kQuitWearer, cmd::kAddProduct}},
        {"a product without changes", 0, {Wearer(1, "Albers"), " KJ L"}, productItems(true),
         {cmd::kCancelTransaction}},
        {"a product being quit", cmd::kQuitProduct, {" KJ L"}, productItems(false),
         {cmd::kExchange, cmd::kChangeQty, cmd::kQuitProduct}},
    };
    ASSERT_NE(Open(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& row : c.taps)
            Tap(row);
        if (c.quitFirst != 0) {
            DialogScript dialogs(&doc->m_language);
            dialogs.Expect("Do you want to quit", DialogAnswer::Yes);
            frame->SwitchView(c.quitFirst);
            EXPECT_TRUE(dialogs.Failures().empty());
            // Chooses the row again after the quit, so the menu is opened for the row that now has
            // the change. For this, taps must not be empty.
            Tap(c.taps.back());
        }
        // Compares the whole menu, so order, texts, enabled state and the absence of further items
        // all count.
        EXPECT_EQ(OpenedActionsMenu(*frame), c.items);
        for (int command : c.refused)
            ExpectCommandRefused(*frame, root_, doc->m_language, command);
    }
}
