// The invoice line adjustment on the route-day fixture: route 502
// (started), its stop 71 arrived, one invoice opened from the invoice list
// and one of its lines opened for adjustment through the details screen.
#include "RouteDayFixture.h"
#include "app/RealKeys.h"
#include "app/WindowInput.h"

#include "app/dialogs/CollectedCashDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/providers/AppInvoiceProvider.h"
#include "platform/Clock.h"
#include "platform/FaultInjection.h"
#include "screens/delivery/InvAdjInvLineView.h"
#include "screens/delivery/InvDetailsView.h"
#include "screens/route/RouteChoice.h"
#include "transactions/InvoiceItem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The same number stands again inside kInvoiceFile and in the work copy's name used further down,
// so a change here has to be made in those literals too; 502 in the names is the route.
constexpr char kInvoice[] = "880101";
constexpr char kInvoiceFile[] = "KELXmlV2/Inv_880101_502.xml";

// Billing reasons for every kind of line, a reason offered twice under one
// code, and an undeliverable reason that is never offered here.
constexpr char kReasons[] =
    R"(<AdjRns><AR RC="B1" RD="Count error" UR="N" IAR="Y" LCR="N" BAR="Y"/>)"
    R"(<AR RC="B2" RD="Damaged" UR="N" IAR="N" LCR="Y" BAR="Y"/>)"
    R"(<AR RC="B3" RD="Price" UR="N" IAR="N" LCR="N" BAR="Y"/>)"
    R"(<AR RC="B3" RD="Price again" UR="N" IAR="N" LCR="N" BAR="Y"/>)"
    R"(<AR RC="R1" RD="Customer closed" UR="Y" IAR="N" LCR="N" BAR="N"/></AdjRns>)";

// A towel line: 10 delivered and billed at 1.25.
constexpr char kTowels[] =
    R"(<IIS_ROW ID="a" N="1" T="2" C="TOW" DSC="Towel" SC="L" WM="Anna" E="Y" DQ="10" IQ="12" PBQ="10" PR="1.2500" PA="12.50" TT="1" BM="1" FC="W1" FM="Fold" />)";
constexpr char kTax[] = R"(<IIS_ROW ID="t" N="9" T="18" C="VAT" E="Y" PA="2.38" PC="19.000000" OA="12.50" />)";

// Wraps the given rows in a header whose totals never change: they fit kTowels with kTax and no
// other rows. A test that needs a total must take it from the screen or from the saved file, not
// from this header.
std::string Invoice(const std::string& rows)
{
    return std::string("<Invoice ID=\"") + kInvoice +
           "\" COD=\"Y\" PAM=\"12.50\" TPL=\"0.00\" TMA=\"0.00\" PAY=\"14.88\" DAT=\"20240106\" STA=\"\">"
           "<INVS_ROWS>" + rows + "</INVS_ROWS></Invoice>";
}

// The settings a test may vary, with defaults that leave the invoice open for adjustment and show
// no Pick Up tab. The tab needs pickUp "N", as "Y" hides it. Tests name single fields in braces,
// which C++ accepts only in the order of declaration, so a new field must not reorder the others.
struct Config {
    std::string allowAdjust = "Y";
    std::string pickUp = "Y";
    std::string laundry = "WHT";
    std::string allowDelQty = "Y";
};

}  // namespace

// Each test drives the real frame. UseConfig comes first where settings matter, then OpenLine
// walks from the list to the adjustment screen, ChooseReason opens the edits, and Type, Paste,
// Leave or PressEnter act on them. Results are read from the widgets, from the document through
// Line, and from the files through FileBytes. A save goes to the copy under Work, so a test can
// tell a saved line from an untouched one.
class InvAdjInvLineViewTest : public RouteDayFixture {
protected:
    void SetUp() override
    {
        // The base comes first because everything below uses its frame and document. The route
        // must then be current and the stop index set before Stop() is called, since Stop()
        // dereferences the current stop.
        RouteDayFixture::SetUp();
        // Keys are told apart by the time between them.
        Clock::SetFixed(QDateTime::currentDateTime(), 100000);
        frame->Providers().Install<InvoiceProvider>(std::make_shared<CAppInvoiceProvider>(*frame));
        UseConfig({});
        doc->m_nCurrentRoute = 1;
        route_choice::MakeCurrentRoute(*doc, *doc->m_routes.GetAt(1));
        doc->m_nCurrentStop = 0;
        Stop().SetArrivalTime("10:50");
        Stop().SetInvoiceNumbers({kInvoice});
        // The reasons file has to be written before Load reads it for route 502.
        PutFile("KELXmlV2/AdjReason_502.xml", kReasons);
        doc->m_adjReasons.Load("502");
    }

    // Writes the settings and loads them again. SetDefaults runs before Load so that nothing from
    // an earlier pass of a loop stays in force. Call it before OpenLine, so that the screens are
    // built under the new settings.
    void UseConfig(const Config& config)
    {
        // With PriceDecimals 3 a price of 2.0000 is shown as 2.000, while amounts keep two
        // decimals. The values go into the XML as they are, so they must not hold quotes or
        // markup.
        PutFile("KELXmlV2/Config.xml", "<Config FileVersion=\"25.31\" SettlementActive=\"Y\" PriceDecimals=\"3\" "
                                       "AllowInvoiceAdjust=\"" + config.allowAdjust + "\" PDADelPickUp=\"" +
                                           config.pickUp + "\" LaundryCode=\"" + config.laundry +
                                           "\" AllowAdjustDelQty=\"" + config.allowDelQty + "\"/>");
        doc->m_config.SetDefaults();
        doc->m_config.Load();
    }

    CStop& Stop() { return *doc->GetCurrentStop(); }

    // The invoice list, the details and the adjustment of row `row`, as the
    // driver goes there.
    void OpenLine(const std::string& rows, int row)
    {
        // The ASSERT macros return only from this helper and not from the test that called it, so
        // after a failure here the test goes on with whatever screen is shown. The row counts from
        // 0 in the order of the given rows.
        PutFile(kInvoiceFile, Invoice(rows));
        // The driver's copy of an earlier save would be read first.
        std::filesystem::remove(Host("KELXmlV2/Work/Inv_880101_502.xml"));
        // The document's invoice may still carry 880101 from an earlier pass of a loop, while the
        // file now holds other rows under that same number.
        doc->m_invoice.SetNumber(-1);
        ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
        frame->SwitchView(cmd::kSettlement);
        // This check is what makes the static_cast below valid: if the list did not lead to the
        // details, the helper stops here.
        ASSERT_NE(dynamic_cast<CInvDetailsView*>(frame->GetActiveView()), nullptr);
        static_cast<CInvDetailsView*>(frame->GetActiveView())->SelectRow(row);
        frame->SwitchView(cmd::kAdjustLine);
        FlushDeletes();
        ASSERT_EQ(Shown(), "CInvAdjInvLineView");
    }

    std::string Shown() const { return frame->GetActiveView()->objectName().toStdString(); }
    // The result of Find is dereferenced unchecked, here and in the next two helpers, so the id
    // must belong to a widget of that type which exists at the time of the call. The reference
    // ends with its screen; fetch it again after every OpenLine.
    QLineEdit& Edit(int id) const { return *Find<QLineEdit>(id); }
    QComboBox& Reasons() const { return *Find<QComboBox>(1071); }
    QTabBar& Tabs() const { return *Find<QTabBar>(1067); }
    std::string EditText(int id) const { return Edit(id).text().toStdString(); }
    // isVisible is true only if the widget and all its parents are shown, so an edit on a tab that
    // is not in front counts as hidden though it still exists and can be read.
    bool Visible(int id) const { return Find<QWidget>(id)->isVisible(); }

    void ChooseReason(int index) { Reasons().setCurrentIndex(index); }

    // Typing as the driver does, one key after the other, over what the
    // edit shows selected.
    void Type(int id, const std::string& text, bool replace = true)
    {
        // The events go straight to the edit, without regard to focus or to the active window.
        // With replace the first key overwrites the whole text; without it typing goes on at the
        // cursor, so "-" followed by "3" gives "-3".
        QLineEdit& edit = Edit(id);
        if (replace)
            edit.selectAll();
        for (const char c : text) {
            // Qt's key codes for letters are those of the capitals, hence toupper, while the text
            // keeps the character as typed. The cast keeps a negative char from reaching toupper,
            // where it would be undefined.
            QKeyEvent key(QEvent::KeyPress, std::toupper(static_cast<unsigned char>(c)), Qt::NoModifier,
                          QString(QChar(c)));
            QApplication::sendEvent(&edit, &key);
        }
    }
    void Paste(int id, const std::string& text)
    {
        QLineEdit& edit = Edit(id);
        // setText emits textChanged but not textEdited, which Qt keeps for changes by the user.
        // Emitting it by hand makes the whole text arrive as one edit, unlike Type, which has
        // every character checked on its own.
        edit.setText(QString::fromStdString(text));
        emit edit.textEdited(edit.text());
    }
    void Leave(int id, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        // Only the event is sent; the focus itself does not move. The reason matters, since a
        // field left because another window became active is not treated as left.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&Edit(id), &out);
    }
    void PressEnter(QWidget& target)
    {
        // The frame drops a key that follows the last one too soon.
        Clock::Advance(1000);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        FlushDeletes();
    }

    // Reads the document's row and not the edits, so it shows whether typed values reached the
    // invoice. Do not keep the reference over a save or a reopening, which may replace the rows.
    const CInvoiceItem& Line(int row) const { return *doc->m_invoice.GetRow(row); }
    // Both files in one string, so that a change to the delivered invoice and a newly written work
    // copy each show up as a difference.
    std::string InvoiceBytes() const { return FileBytes(kInvoiceFile) + FileBytes("KELXmlV2/Work/Inv_880101_502.xml"); }
};

// The flags in kReasons decide what is offered: B1 (IAR) for the wash line and the loss charge, B2
// (LCR) for the loss charge alone, B3 for every case but the minimum charge, and R1 (UR) for none.
// In the description a size of "-" or "*" is dropped with its blank, while a missing one leaves
// the blank, so the trailing blanks in the expected texts count.
TEST_F(InvAdjInvLineViewTest, TheLineIsShownWithTheReasonsOfItsType)
{
    const struct {
        const char* name;
        std::string row;
        std::string title;
        std::string description;
        std::vector<std::string> reasons;
        int preselected;
        bool delQtyColumn;
        bool reasonEnabled;
    } cases[] = {
        {"wash line", kTowels, " 880101 lblLine 1 Wash", "Towel L Anna", {"Count error", "Price", "Price again"}, -1,
         true, true},
        {"loss charge, stored reason offered twice",
         R"(<IIS_ROW ID="b" N="2" T="9" TDS="Lost" DSC="Shirt" SC="-" E="Y" PA="5.00" ARC="B3" />)",
         " 880101 lblLine 2 Lost", "Shirt ", {"Count error", "Damaged", "Price", "Price again"}, 3, false, true},
        {"soil weight", R"(<IIS_ROW ID="c" N="3" T="3" DSC="Soil" SC="*" E="Y" DQ="4" PBQ="4" PA="8.00" />)",
         " 880101 lblLine 3 Soil Weight", "Soil ", {"Price", "Price again"}, -1, false, false},
        {"garment insurance", R"(<IIS_ROW ID="d" N="4" T="11" E="N" PA="1.00" ARC="B3" />)",
         " 880101 lblLine 4 Garment Insurance", "  ", {"Price", "Price again"}, 1, false, false},
        {"minimum charge", R"(<IIS_ROW ID="e" N="5" T="17" E="Y" PA="3.00" />)", " 880101 lblLine 5 Minimum Charge",
         "  ", {}, -1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenLine(c.row, 0);
        EXPECT_EQ(TextOf(1007), c.title);
        EXPECT_EQ(TextOf(1069), c.description);
        std::vector<std::string> offered;
        for (int i = 0; i < Reasons().count(); ++i)
            offered.push_back(Reasons().itemText(i).toStdString());
        EXPECT_EQ(offered, c.reasons);
        // Where two entries share the stored code, the last one is selected: B3 stands at 2 and 3
        // for the loss charge, so 3, and at 0 and 1 for the garment insurance, so 1. With no
        // stored reason it is -1.
        EXPECT_EQ(Reasons().currentIndex(), c.preselected);
        EXPECT_EQ(Reasons().isEnabled(), c.reasonEnabled);
        EXPECT_EQ(Visible(1245), c.delQtyColumn);
        EXPECT_EQ(Visible(1246), c.delQtyColumn);
        EXPECT_TRUE(Visible(1244)) << "the delivered quantity is always shown";
        // A stored reason opens the edits only where a reason may be chosen.
        EXPECT_EQ(Edit(1082).isEnabled(), c.preselected >= 0 && c.reasonEnabled);
        frame->SwitchView(cmd::kAdjustCancel);
        FlushDeletes();
    }
}

TEST_F(InvAdjInvLineViewTest, DetailsTabAndTheMinimumRow)
{
    const std::string minimumLine =
        R"(<IIS_ROW ID="m" N="1" T="1" C="MAT" DSC="Mat" E="Y" DQ="5" PBQ="8" PR="2.0000" PA="16.00" TT="2" BM="2" )"
        R"(MQ="20" MP="10" MF="3" WN="77" WL="L&amp;1" />)";
    OpenLine(minimumLine, 0);
    EXPECT_FALSE(Visible(1096)) << "Details start hidden";
    Tabs().setCurrentIndex(CInvAdjInvLineView::kDetailsTab);
    EXPECT_TRUE(Visible(1096));
    EXPECT_FALSE(Visible(1082));
    EXPECT_FALSE(Visible(1244));
    EXPECT_EQ(TextOf(1096), "MAT");
    EXPECT_EQ(TextOf(1097), "lblRentTax");
    EXPECT_EQ(TextOf(1098), "lblMinimumBasedlblMonth");
    // MQ and MP are shown together: 20 and 10 become "20 (10%)".
    EXPECT_EQ(TextOf(1106), "20 (10%)");
    EXPECT_TRUE(Visible(1106));
    EXPECT_EQ(TextOf(1103), "77");
    // The XML holds L&1. A single ampersand in a Qt label marks a shortcut letter and would
    // vanish, so the screen doubles it.
    EXPECT_EQ(TextOf(1104), "L&&1");
    EXPECT_EQ(Tabs().count(), 2);
    Tabs().setCurrentIndex(CInvAdjInvLineView::kAdjustTab);
    EXPECT_TRUE(Visible(1082));
    // The billed quantity PBQ is shown here, not the 5 delivered.
    EXPECT_EQ(TextOf(1077), "8");
    EXPECT_EQ(TextOf(1079), "2.000");
    EXPECT_EQ(TextOf(1080), "16.00");
}

// The tab needs both a service other than 0 and PDADelPickUp "N". Its edit exists even without the
// tab and is then empty. With service 2 it is prefilled from QTP, here 7; with service 1 the
// stored PQ of 3 is shown and not the 7.
TEST_F(InvAdjInvLineViewTest, PickUpTabByServiceAndConfiguration)
{
    const struct {
        const char* pickUp;
        const char* line;
        int tabs;
        std::string pickedUp;
    } cases[] = {
        {"N", R"(<IIS_ROW ID="p" N="1" T="2" E="Y" DQ="1" PBQ="1" PA="1.00" SER="0" />)", 2, ""},
        {"Y", R"(<IIS_ROW ID="p" N="1" T="2" E="Y" DQ="1" PBQ="1" PA="1.00" SER="2" QTP="7" />)", 2, ""},
        {"N", R"(<IIS_ROW ID="p" N="1" T="2" E="Y" DQ="1" PBQ="1" PA="1.00" SER="2" QTP="7" />)", 3, "7"},
        {"N", R"(<IIS_ROW ID="p" N="1" T="2" E="Y" DQ="1" PBQ="1" PA="1.00" SER="1" QTP="7" PQ="3" />)", 3, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pickUp) + c.line);
        UseConfig({.pickUp = c.pickUp});
        OpenLine(c.line, 0);
        EXPECT_EQ(Tabs().count(), c.tabs);
        EXPECT_EQ(EditText(1324), c.pickedUp);
        frame->SwitchView(cmd::kAdjustCancel);
        FlushDeletes();
    }
}

// Messages come up while the key is still being handled, so each Expect has to be queued before
// the key that raises it. The steps build on each other: every one starts from what the one before
// left in the edits.
TEST_F(InvAdjInvLineViewTest, TypedQuantitiesAreCheckedAndRecalculated)
{
    OpenLine(std::string(kTowels) + kTax, 0);
    ChooseReason(0);
    ASSERT_TRUE(Edit(1082).isEnabled());
    ASSERT_TRUE(Edit(1245).isEnabled()) << "AllowAdjustDelQty";

    DialogScript dialogs(&doc->m_language);
    Type(1082, "-");
    EXPECT_EQ(EditText(1082), "-") << "half typed: no message, nothing calculated";
    EXPECT_EQ(TextOf(1085), "10");
    Type(1082, "3", false);
    // Ten billed less 3 is 7; 3 at 1.25 is 3.75, which leaves 8.75 of the 12.50.
    EXPECT_EQ(TextOf(1085), "7");
    EXPECT_EQ(EditText(1083), "-3.75");
    EXPECT_EQ(TextOf(1086), "8.75");
    EXPECT_EQ(TextOf(1246), "7") << "the delivered quantity follows";

    dialogs.Expect("msgEnterNrNotAlfaNumeric", DialogAnswer::Ok);
    Type(1082, "a", false);
    EXPECT_EQ(EditText(1082), "-3") << "the refused character is taken out";
    EXPECT_EQ(TextOf(1085), "7");

    // The first seven digits are accepted one by one; the eighth makes the number one more than
    // 9999999. Here the whole entry falls back to 0, whereas a refused character leaves the part
    // before it.
    dialogs.Expect("msgEnterValidNr9999999", DialogAnswer::Ok);
    Type(1082, "10000000");
    EXPECT_EQ(EditText(1082), "0");
    EXPECT_EQ(TextOf(1086), "12.50");

    // "-1" still leaves 9 and passes; "-11" would leave -1. The refusal clears the quantity, and
    // with it the amount and the delivered quantity derived from it.
    dialogs.Expect("msgNotAllowedToAdjust", DialogAnswer::Ok);
    Type(1082, "-11");
    EXPECT_EQ(EditText(1082), "0");
    EXPECT_EQ(EditText(1083), "0.00");
    EXPECT_EQ(EditText(1245), "0");

    // A refused character brings back what was accepted: "1.5" is never 15.
    Type(1245, "1");
    EXPECT_EQ(EditText(1082), "1") << "no quantity adjustment yet: the quantity follows";
    dialogs.Expect("msgEnterNrNotAlfaNumeric", DialogAnswer::Ok);
    Type(1245, ".", false);
    EXPECT_EQ(EditText(1245), "1");
    dialogs.Expect("msgEnterNrNotAlfaNumeric", DialogAnswer::Ok);
    // The text arrives in one piece, so there is no last character to take out; the edit goes back
    // to the last accepted value, 1.
    Paste(1245, "1.5");
    EXPECT_EQ(EditText(1245), "1");
    EXPECT_EQ(TextOf(1246), "11");

    // An amount too low for the line is refused.
    dialogs.Expect("msgNotAllowedToAdjust", DialogAnswer::Ok);
    // "-1" leaves 11.50 and is accepted, "-13" would leave -0.50.
    Type(1083, "-13");
    EXPECT_EQ(EditText(1083), "0.00");
    // A point without a digit before it gets a zero, and the half-typed amount raises no message.
    Type(1083, "-.");
    EXPECT_EQ(EditText(1083), "-0.");
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
    EXPECT_TRUE(dialogs.Unused().empty());
}

// What the adjustment's edits show is the program's: a tap and the
// driver's keys replace it, and the save takes what was typed. The amount
// takes the decimal comma as the point ("1,50" is 1.50, never 150); the
// delivered-quantity adjustment ("0", a tap and 12 is 12, never 012) and
// the prefilled picked-up quantity on its own tab ("7", a tap and 5 is 5,
// never 75) are typed over the same way.
TEST_F(InvAdjInvLineViewTest, WhatTheEditsShowIsTypedOverAfterATapKeys)
{
    // A towel line whose 7 to pick up are prefilled as picked up.
    const std::string pickUpTowels =
        R"(<IIS_ROW ID="a" N="1" T="2" C="TOW" DSC="Towel" E="Y" DQ="10" PBQ="10" PR="1.2500" PA="12.50" SER="2" QTP="7" />)";
    const struct {
        const char* what;
        std::string line;
        int tab;  // the tab tapped first (-1: none)
        int field;
        const char* before;
        const char* typed;
        const char* shown;
        const char* adjusted;
        const char* saved;
    } cases[] = {
        {"amount with a comma", kTowels, -1, 1083, "0.00", "1,50", "1.50", "14.00", "AA=\"1.50\""},
        {"amount with a point", kTowels, -1, 1083, "0.00", "1.50", "1.50", "14.00", "AA=\"1.50\""},
        {"amount below nothing", kTowels, -1, 1083, "0.00", "-0,75", "-0.75", "11.75", "AA=\"-0.75\""},
        {"delivered quantity", kTowels, -1, 1245, "0", "12", "12", "27.50", "ADQ=\"12\""},
        {"picked-up quantity", pickUpTowels, CInvAdjInvLineView::kPickUpTab, 1324, "7", "5", "5", "12.50",
         "PQ=\"5\""},
    };
    // Unlike Type, TypeIntoWindow is given the window and not the edit, so the keys depend on
    // where the tap put the focus, and Qt keeps a focus widget only in the active window.
    QApplication::setActiveWindow(frame.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseConfig({.pickUp = c.tab == CInvAdjInvLineView::kPickUpTab ? "N" : "Y"});
        OpenLine(c.line, 0);
        ChooseReason(1);
        DialogScript dialogs(&doc->m_language);
        if (c.tab >= 0)
            TapAt(Tabs(), Tabs().tabRect(c.tab).center());
        ASSERT_TRUE(Edit(c.field).isVisible());
        EXPECT_EQ(EditText(c.field), c.before);
        TapField(Edit(c.field));
        TypeIntoWindow(*frame, c.typed);
        EXPECT_EQ(EditText(c.field), c.shown);
        // 12.50 plus 1.50 is 14.00 and less 0.75 is 11.75. Twelve more delivered raise the
        // quantity with them, 15.00 at 1.25, hence 27.50. A picked-up quantity changes no amount,
        // so that case stays at 12.50.
        EXPECT_EQ(TextOf(1086), c.adjusted);
        Click(1136);
        FlushDeletes();
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        EXPECT_EQ(Shown(), "CInvDetailsView");
        const std::string saved = FileBytes("KELXmlV2/Work/Inv_880101_502.xml");
        EXPECT_NE(saved.find(c.saved), std::string::npos) << saved;
    }
}

// A quantity takes whole numbers only: a comma or a point is refused, and
// the digits typed while the refusal shows go to the message; the next
// keys type the quantity anew, never beside the part kept ("2,5" then 3 is
// 3, never 23 nor 253).
TEST_F(InvAdjInvLineViewTest, KeysTypedDuringARefusalRetypeTheQuantity)
{
    QApplication::setActiveWindow(frame.get());
    for (const char* mark : {",", "."}) {
        SCOPED_TRACE(mark);
        OpenLine(kTowels, 0);
        ChooseReason(0);
        TapField(Edit(1082));
        TypeIntoWindow(*frame, "2");
        DialogScript dialogs(&doc->m_language);
        // The callback types the 5 while the message is up, so it must go to the message and not
        // to the edit behind it.
        dialogs.Expect("msgEnterNrNotAlfaNumeric", DialogAnswer::Ok,
                       [](QDialog& message) { TypeIntoWindow(message, "5"); });
        TypeIntoWindow(*frame, mark);
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        EXPECT_EQ(EditText(1082), "2");
        // The kept 2 is replaced and not continued: 10 and 3 make 13, where an appended digit
        // would give 23 and a total of 33.
        TypeIntoWindow(*frame, "3");
        EXPECT_EQ(EditText(1082), "3");
        EXPECT_EQ(TextOf(1085), "13");
    }
}

TEST_F(InvAdjInvLineViewTest, LeavingAHalfTypedNumberCountsAsZeroOnce)
{
    OpenLine(kTowels, 0);
    ChooseReason(0);
    Type(1082, "2");
    EXPECT_EQ(TextOf(1085), "12");
    Type(1082, "-");
    // A box that takes the focus is no leaving of the field.
    Leave(1082, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(EditText(1082), "-");
    // A lone minus now counts as 0, so the total returns from 12 to the 10 billed and the amount
    // is calculated again.
    Leave(1082);
    EXPECT_EQ(EditText(1082), "0");
    EXPECT_EQ(TextOf(1085), "10");
    EXPECT_EQ(EditText(1083), "0.00");

    Type(1083, "-");
    Leave(1083);
    // An amount left half typed becomes "0.0", while one calculated from the quantity is written
    // as "0.00"; both count as nothing.
    EXPECT_EQ(EditText(1083), "0.0");
    EXPECT_EQ(TextOf(1086), "12.50");
}

TEST_F(InvAdjInvLineViewTest, OkSavesTheLineAndReturnsToTheDetails)
{
    OpenLine(kTowels, 0);
    ChooseReason(1);
    Type(1082, "-2");
    Leave(1082);
    DialogScript dialogs(&doc->m_language);
    Click(1136);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CInvDetailsView");
    // Only the -2 and the reason were entered. The amount, 2 at 1.25, and the delivered-quantity
    // adjustment ADQ were derived from them and must be saved along with them.
    const std::string saved = FileBytes("KELXmlV2/Work/Inv_880101_502.xml");
    EXPECT_NE(saved.find("AQ=\"-2\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("ARC=\"B3\""), std::string::npos);
    EXPECT_NE(saved.find("AA=\"-2.50\""), std::string::npos);
    EXPECT_NE(saved.find("ADQ=\"-2\""), std::string::npos);
    EXPECT_EQ(TextOf(1063), "-2.50") << "the details show the new totals";
}

TEST_F(InvAdjInvLineViewTest, ALockedInvoiceIsUnchangedByEveryWayIntoTheSave)
{
    UseConfig({.allowAdjust = "N"});
    const std::string line =
        R"(<IIS_ROW ID="a" N="1" T="2" DSC="Towel" E="Y" DQ="10" PBQ="10" PR="1.2500" PA="12.50" AQ="-1" AA="-1.25" ARC="B1" SER="1" />)";
    // The widgets are looked up when a way is run, not when the list is built. That is needed
    // because every pass opens a new screen, and a reference taken here would belong to none of
    // them.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"OK button", [this] { Click(1136); }},
        {"soft key", [this] { frame->SwitchView(cmd::kAdjustOk); }},
        {"Next", [this] { frame->SwitchView(cmd::kNext); }},
        {"Enter on the tabs", [this] { PressEnter(Tabs()); }},
        {"Enter in the picked-up edit", [this] { PressEnter(Edit(1324)); }},
    };
    for (const auto& [name, way] : ways) {
        SCOPED_TRACE(name);
        UseConfig({.allowAdjust = "N", .pickUp = "N"});
        OpenLine(line, 0);
        ASSERT_TRUE(doc->m_bInvoiceLocked);
        // Taken after OpenLine, which itself writes the invoice and removes the work copy.
        const std::string before = InvoiceBytes();
        EXPECT_FALSE(Reasons().isEnabled());
        EXPECT_FALSE(Edit(1082).isEnabled());
        EXPECT_FALSE(Edit(1324).isEnabled());
        EXPECT_FALSE(Enabled(1136));
        EXPECT_FALSE(ActionEnabled(screen::kInvAdjInvLine, 0));
        // Typing reaches no disabled edit.
        Type(1324, "5");
        // No message is expected, although the line has service 1 and no picked-up quantity, which
        // on an open invoice brings msgFillPickQty. The lock therefore has to be checked before
        // the picked-up quantity.
        DialogScript dialogs(&doc->m_language);
        way();
        FlushDeletes();
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_EQ(Shown(), "CInvAdjInvLineView");
        EXPECT_EQ(InvoiceBytes(), before);
        EXPECT_DOUBLE_EQ(Line(0).GetAQ(), -1);
        EXPECT_EQ(Line(0).GetPQ(), "");
        frame->SwitchView(cmd::kAdjustCancel);
        FlushDeletes();
    }
}

TEST_F(InvAdjInvLineViewTest, TheMinimumRuleHoldsWhicheverKeyLedToTheSave)
{
    // Minimum 10, 8 billed: one more is below the minimum, two are not.
    const std::string line =
        R"(<IIS_ROW ID="m" N="1" T="2" DSC="Mat" E="Y" DQ="8" PBQ="8" PR="2.0000" PA="16.00" BM="2" MQ="10" MF="1" />)";
    const std::vector<std::pair<const char*, std::function<void()>>> keys = {
        {"OK button", [this] { Click(1136); }},
        {"soft key", [this] { frame->SwitchView(cmd::kAdjustOk); }},
        {"Next", [this] { frame->SwitchView(cmd::kNext); }},
        {"Enter in the quantity", [this] { PressEnter(Edit(1082)); }},
        {"Enter in the amount", [this] { PressEnter(Edit(1083)); }},
    };
    // The laundry code decides how the rule acts. With XAF the message only informs and the save
    // is refused; with WHT it is a question, where Ok saves below the minimum and Cancel stays on
    // the screen.
    const struct {
        const char* laundry;
        const char* message;
        DialogAnswer answer;
        bool saved;
    } verdicts[] = {
        {"XAF", "msgMinimumQty", DialogAnswer::Ok, false},
        {"WHT", "msgMinimumQty3", DialogAnswer::Cancel, false},
        {"WHT", "msgMinimumQty3", DialogAnswer::Ok, true},
    };
    for (const auto& [name, key] : keys) {
        for (const auto& verdict : verdicts) {
            SCOPED_TRACE(std::string(name) + " " + verdict.laundry + " " + verdict.message);
            UseConfig({.laundry = verdict.laundry});
            OpenLine(line, 0);
            ChooseReason(0);
            // 8 and 1 make 9, below the minimum of 10, so every key must bring the message.
            Type(1082, "1");
            DialogScript dialogs(&doc->m_language);
            dialogs.Expect(verdict.message, verdict.answer);
            key();
            FlushDeletes();
            EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
            EXPECT_TRUE(dialogs.Unused().empty());
            EXPECT_EQ(Shown(), verdict.saved ? "CInvDetailsView" : "CInvAdjInvLineView");
            // The typed 1 reaches the line only with the save; after a refusal the document still
            // holds 0.
            EXPECT_EQ(Line(0).GetAQ(), verdict.saved ? 1 : 0);
            if (Shown() == "CInvAdjInvLineView")
                frame->SwitchView(cmd::kAdjustCancel);
            FlushDeletes();
        }
    }
}

// A failed save reads the invoice again from its file, which replaces its
// rows: the driver is told why in the words every step uses, the screen
// keeps what was typed and finds its line again for the next edit and save.
TEST_F(InvAdjInvLineViewTest, AFailedSaveIsToldAndTheScreenGoesOnWithItsLine)
{
    // Minimum 10, 8 billed: the minimum rule reads the line at every edit.
    const std::string line =
        R"(<IIS_ROW ID="m" N="1" T="2" DSC="Mat" E="Y" DQ="8" PBQ="8" PR="2.0000" PA="16.00" BM="2" MQ="10" MF="1" />)";
    OpenLine(line, 0);
    const std::string before = InvoiceBytes();
    ChooseReason(0);
    // 8 and 2 reach the minimum of 10, so the minimum rule stays silent and the failed save brings
    // the only dialog.
    Type(1082, "2");
    // The disk may be full only from here, since OpenLine had to write the invoice first; Reset
    // must come before the second save below.
    FaultInjection::FillDisk();
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        Click(1136);
        FlushDeletes();
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        EXPECT_TRUE(dialogs.Unused().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        const std::string told = dialogs.ShownDialogs().front().text;
        // The message has to name the cause and the file as the device knows it, starting at
        // \KELXmlV2, and not the test's folder on the host.
        EXPECT_NE(told.find("The storage is full."), std::string::npos) << told;
        EXPECT_NE(told.find("\\KELXmlV2\\AdjustCount_"), std::string::npos) << told;
        EXPECT_EQ(told.find(root_.string()), std::string::npos) << "no path of the host machine: " << told;
    }
    FaultInjection::Reset();
    EXPECT_EQ(Shown(), "CInvAdjInvLineView");
    EXPECT_EQ(InvoiceBytes(), before);
    EXPECT_EQ(EditText(1082), "2") << "what the driver typed stays";
    EXPECT_DOUBLE_EQ(Line(0).GetAQ(), 0) << "the invoice holds what its file holds";

    DialogScript dialogs(&doc->m_language);
    // The rows were read anew after the failure, so this edit shows that the screen works on the
    // new row: 8 and 3 make 11, and the save below writes 3.
    Type(1082, "3");
    EXPECT_EQ(TextOf(1085), "11");
    Click(1136);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
    EXPECT_EQ(Shown(), "CInvDetailsView");
    EXPECT_DOUBLE_EQ(Line(0).GetAQ(), 3);
    EXPECT_NE(FileBytes("KELXmlV2/Work/Inv_880101_502.xml").find("AQ=\"3\""), std::string::npos);
}

TEST_F(InvAdjInvLineViewTest, CancelAndBackLeaveTheInvoiceFileByteForByte)
{
    // A line billed without a price (its price is shown as PA / PBQ) and a
    // pick-up line whose picked-up quantity is prefilled.
    const std::string lines =
        R"(<IIS_ROW ID="x" N="1" T="2" DSC="Apron" E="Y" DQ="4" PBQ="4" PR="0.0000" PA="10.00" SER="2" QTP="7" />)";
    for (const int leave : {cmd::kAdjustCancel, cmd::kBack}) {
        SCOPED_TRACE(leave);
        UseConfig({.pickUp = "N", .laundry = "XAF"});
        OpenLine(lines, 0);
        const std::string before = FileBytes(kInvoiceFile);
        // 10.00 for 4 pieces makes 2.50 each, and this derived price is also used for the amount:
        // one less gives -2.50.
        EXPECT_EQ(TextOf(1079), "2.500");
        EXPECT_EQ(EditText(1324), "7");
        ChooseReason(0);
        Type(1082, "-1");
        EXPECT_EQ(EditText(1083), "-2.50");
        frame->SwitchView(leave);
        FlushDeletes();
        EXPECT_EQ(Shown(), "CInvDetailsView");
        EXPECT_EQ(FileBytes(kInvoiceFile), before);
        // OpenLine removed the work copy, so its absence shows that leaving wrote nothing.
        EXPECT_FALSE(HostExists("KELXmlV2/Work/Inv_880101_502.xml"));
        EXPECT_DOUBLE_EQ(Line(0).GetPR(), 0) << "the shown price is not put into the line";
        EXPECT_EQ(Line(0).GetPQ(), "");
    }
}

TEST_F(InvAdjInvLineViewTest, APickUpLineIsNotSavedWithoutItsPickedUpQuantity)
{
    UseConfig({.pickUp = "N"});
    OpenLine(R"(<IIS_ROW ID="p" N="1" T="2" E="Y" DQ="1" PBQ="1" PA="1.00" SER="1" QTP="3" />)", 0);
    DialogScript dialogs(&doc->m_language);
    // Service 1 does not prefill the edit from QTP, so it is still empty and the save is refused,
    // even with no reason chosen. The screen then brings the Pick Up tab to the front, which hides
    // the quantity edit.
    dialogs.Expect("msgFillPickQty", DialogAnswer::Ok);
    Click(1136);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CInvAdjInvLineView");
    EXPECT_EQ(Tabs().currentIndex(), CInvAdjInvLineView::kPickUpTab);
    EXPECT_TRUE(Visible(1324));
    EXPECT_FALSE(Visible(1082));

    dialogs.Expect("msgCharAllow", DialogAnswer::Ok);
    Type(1324, "7x");
    EXPECT_EQ(EditText(1324), "7");
    // 1326 takes one off and 1325 adds one. The value stays within 0 and 9999, and the button that
    // would pass a limit is disabled on reaching it.
    Click(1326);
    EXPECT_EQ(EditText(1324), "6");
    Type(1324, "9998");
    Click(1325);
    EXPECT_EQ(EditText(1324), "9999");
    EXPECT_FALSE(Enabled(1325));
    Type(1324, "1");
    Click(1326);
    EXPECT_EQ(EditText(1324), "0");
    EXPECT_FALSE(Enabled(1326));
    // From 0 up to 1, the value the save below must store.
    Click(1325);
    Click(1136);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(Shown(), "CInvDetailsView");
    EXPECT_EQ(Line(0).GetPQ(), "1") << "without a reason only the picked-up quantity is saved";
    EXPECT_EQ(Line(0).GetARC(), "");
}

TEST_F(InvAdjInvLineViewTest, TheAdjustedInvoiceIsSettledFromTheDetailsOnce)
{
    OpenLine(kTowels, 0);
    ChooseReason(0);
    Type(1082, "-2");
    Click(1136);
    FlushDeletes();
    ASSERT_EQ(Shown(), "CInvDetailsView");
    DialogScript dialogs(&doc->m_language);
    // The full payment of what the adjustment left (12.50 less 2.50); the
    // stop asks no signature.
    dialogs.Expect(CCollectedCashDlg::kSeamKey, DialogAnswer::Ok, CCollectedCashDlg::ScriptEntry({.amount = "10.00"}));
    Click(1131);
    FlushDeletes();
    EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
    const std::string settled = FileBytes("KELXmlV2/Work/Inv_880101_502.xml");
    // The payable amount must have followed the adjustment from the 14.88 in the file to 10.00,
    // and settling must keep the adjusted quantity saved before.
    for (const char* part : {"STA=\"Settled\"", "COL=\"10.00\"", "PAY=\"10.00\"", "AQ=\"-2\""})
        EXPECT_NE(settled.find(part), std::string::npos) << part << " in " << settled;

    // Settled, the invoice takes no cash a second time.
    DialogScript again(&doc->m_language);
    again.Expect("msgTransNotAllowed", DialogAnswer::Ok);
    frame->SwitchView(cmd::kInvoiceOk);
    FlushDeletes();
    EXPECT_TRUE(again.Failures().empty()) << again.Failures().front();
    EXPECT_EQ(FileBytes("KELXmlV2/Work/Inv_880101_502.xml"), settled);
}

TEST_F(InvAdjInvLineViewTest, TheCommandOpensOnlyALineThatMayBeAdjusted)
{
    // Without a Pick Up tab to show, a tax row has nothing to adjust.
    UseConfig({.pickUp = "N"});
    // The steps of OpenLine are done by hand, because that helper asserts that the adjustment
    // opens, which the tax row must not do.
    PutFile(kInvoiceFile, Invoice(std::string(kTowels) + kTax));
    doc->m_invoice.SetNumber(-1);
    ASSERT_TRUE(frame->OpenScreen(ScreenClass::InvSelectView));
    frame->SwitchView(cmd::kSettlement);
    // The refused row comes first: it leaves the details on screen for the second pass, whereas
    // the towel line ends on the adjustment screen.
    for (const auto& [row, opened] : {std::pair{1, false}, std::pair{0, true}}) {
        auto* details = dynamic_cast<CInvDetailsView*>(frame->GetActiveView());
        ASSERT_NE(details, nullptr);
        details->SelectRow(row);
        frame->SwitchView(cmd::kAdjustLine);
        FlushDeletes();
        EXPECT_EQ(Shown(), opened ? "CInvAdjInvLineView" : "CInvDetailsView") << "row " << row;
    }
}

// The screen's Enter in the quantity fields saves however quick; Enter in
// the amount and Escape reach the frame as Next (the save) and Back, each
// only after the key interval.
TEST_F(InvAdjInvLineViewTest, EnterInTheQuantitiesIsTheScreensOtherKeysTheFrames)
{
    // A row gives the key, the field it is pressed in, the time since the key before and the
    // screen expected afterwards. 1000 is long enough for the frame and 100 is too short, which
    // makes no difference to Enter in the quantity.
    struct Case {
        KeyRow row;
        int adjusted;  // the line's adjusted quantity afterwards
    };
    const Case cases[] = {
        {{"Enter in the quantity", Qt::Key_Return, 1082, 1000, "CInvDetailsView"}, 1},
        {{"a quick Enter in the quantity", Qt::Key_Return, 1082, 100, "CInvDetailsView"}, 1},
        {{"Enter in the amount", Qt::Key_Return, 1083, 1000, "CInvDetailsView"}, 1},
        {{"a quick Enter in the amount", Qt::Key_Return, 1083, 100, "CInvAdjInvLineView"}, 0},
        {{"Escape", Qt::Key_Escape, 1082, 1000, "CInvDetailsView"}, 0},
        {{"a quick Escape", Qt::Key_Escape, 1082, 100, "CInvAdjInvLineView"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.what);
        OpenLine(kTowels, 0);
        ChooseReason(0);
        Type(1082, "1");
        // The key before, which the frame timed, after a look at the screen.
        PassTime(1000);
        frame->CheckKeyInterval();
        DialogScript dialogs(&doc->m_language);
        PressRow(*frame, c.row);
        FlushDeletes();
        EXPECT_TRUE(dialogs.Failures().empty()) << dialogs.Failures().front();
        EXPECT_EQ(Shown(), c.row.shownAfter);
        EXPECT_EQ(Line(0).GetAQ(), c.adjusted);
        if (Shown() == "CInvAdjInvLineView")
            frame->SwitchView(cmd::kAdjustCancel);
        FlushDeletes();
        // Keeps the key just pressed from making the first one of the next pass too quick.
        Clock::Advance(1000);
    }
}
