// The mark-undeliverable screen on route 501's stop 61: the reasons and
// dates it offers, the entry check, and what marking leaves in the data
// folder, Work and Export, with and without settlement.
#include "StopScreenFixture.h"

#include "app/RealKeys.h"

#include "app/dialogs/DialogScript.h"
#include "app/document/DocRouteDay.h"
#include "app/document/ScreenIds.h"
#include "screens/route/MarkUndeliverableView.h"
#include "transactions/StopWork.h"
#include "transactions/UndeliveredAmounts.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

class MarkUndeliverableViewTest : public StopScreenFixture {
protected:
    void SetUp() override
    {
        StopScreenFixture::SetUp();
        UseConfigXml("SettlementActive=\"Y\" AutoSyncStop=\"Y\"");
        PutReasons("<AR RC=\"R1\" RD=\"Closed\" UR=\"Y\" UO=\"N\"/>"
                   "<AR RC=\"R4\" RD=\"Moved\" UR=\"Y\" UO=\"4\"/>"
                   "<AR RC=\"B1\" RD=\"Billing\" UR=\"N\" UO=\"N\"/>");
        PutFile("KELXmlV2/StopData_61_501.xml", "<StopData><StopD ID=\"61\" AT=\"00:00\" DT=\"00:00\" UND=\"\">"
                                                "<Invs><Inv InvNr=\"9001\" /><Inv InvNr=\"9002\" "
                                                "/></Invs></StopD></StopData>");
        PutFile("KELXmlV2/Inv_9001_501.xml", Invoice("9001", "N", "40.00", "1.00", "2.00", ""));
        PutFile("KELXmlV2/Inv_9002_501.xml", Invoice("9002", "Y", "30.00", "0.50", "0.25", ""));
        // An earlier arrival that the marking replaces.
        PutFile("KELXmlV2/Work/StopTransaction_61_501.xml", "<Transactions><Transaction  ID=\"3\" StopID=\"61\" "
                                                            "ArrivalTime=\"09:00\" /></Transactions>");
        ASSERT_EQ(doc->m_routes.GetAt(0)->GetRouteID(), 501.0);
    }

    void PutReasons(const std::string& reasons)
    {
        PutFile("KELXmlV2/AdjReason_501.xml", "<AdjRns>" + reasons + "</AdjRns>");
    }

    static std::string Invoice(const std::string& number, const std::string& cod, const std::string& pam,
                               const std::string& tpl, const std::string& tma, const std::string& und)
    {
        return "<Invoice ID=\"" + number + "\" DAT=\"20240105\" TYPE=\"1\" COD=\"" + cod + "\" PAM=\"" + pam +
               "\" TPL=\"" + tpl + "\" TMA=\"" + tma + "\" PAY=\"" + pam + "\" COL=\"0.00\" UND=\"" + und +
               "\" STA=\"\" CHK=\"\"><INVS_ROWS></INVS_ROWS></Invoice>";
    }

    void Open(int command = cmd::kUndeliverable)
    {
        // The stop list offers Undeliverable for an open stop of a started
        // route only; these rounds mark the stop of a new route, and again
        // after its arrival, so the screen is shown directly.
        if (command == cmd::kUndeliverable)
            ASSERT_TRUE(frame->OpenScreen(ScreenClass::MarkUndeliverableView));
        else
            frame->SwitchView(command);
        ASSERT_EQ(Shown(), "CMarkUndeliverableView");
    }
    // Route 501's eight settlement totals as its saved file holds them.
    std::vector<double> SavedTotals() const
    {
        doc->m_routes.Load();
        const CRouteHeader& r = *doc->m_routes.GetAt(0);
        return {r.GetTotalUndeliveredCharge(), r.GetPayThisAmountCharge(), r.GetMinusAdjustmentsCharge(),
                r.GetPlusAdjustmentsCharge(),     r.GetTotalUndeliveredCOD(),  r.GetPayThisAmountCOD(),
                r.GetMinusAdjustmentsCOD(),       r.GetPlusAdjustmentsCOD()};
    }

    // Marks stop 61 undeliverable ("Closed"), then arrives at it.
    void MarkThenArrive(std::vector<double>& before, std::vector<double>& marked)
    {
        before = SavedTotals();
        Open();
        Choose("Closed");
        frame->SwitchView(cmd::kUndeliverableOk);
        marked = SavedTotals();
        doc->m_nCurrentStop = 0;
        CStop& stop = Stop(0);
        stop.SetFolder("");
        stop.LoadStopData("61", "501", static_cast<int>(doc->m_currentRoute.GetRouteNumber()),
                          doc->m_currentRoute.GetDate());
        RouteDay day = DocRouteDay(*doc);
        ASSERT_TRUE(ArriveAtStop(day, stop));
    }

    QComboBox& Reasons() const { return *Find<QComboBox>(1056); }
    QComboBox& Dates() const { return *Find<QComboBox>(1216); }
    void Choose(const std::string& reason) { Reasons().setCurrentText(QString::fromStdString(reason)); }
    bool OkEnabled() const { return Enabled(1509) && ActionEnabled(screen::kMarkUndeliverable, 0); }
    std::vector<std::string> Entries(const QComboBox& box) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < box.count(); ++i)
            texts.push_back(box.itemText(i).toStdString());
        return texts;
    }
};

TEST_F(MarkUndeliverableViewTest, OffersOnlyUndeliverableReasonsAndPreselectsTheStopsOwn)
{
    Open();
    EXPECT_EQ(Entries(Reasons()), (std::vector<std::string>{"Closed", "Moved"}));
    EXPECT_EQ(Reasons().currentIndex(), -1);
    EXPECT_FALSE(OkEnabled());
    EXPECT_EQ(TextOf(1007), " 4711 Bakery & Sons");

    frame->SwitchView(cmd::kUndeliverableCancel);
    Stop(0).SetUndeliverableReason("R4");
    Stop(0).SaveStopData("61", "501");
    Open();
    EXPECT_EQ(Reasons().currentText().toStdString(), "Moved");
}

TEST_F(MarkUndeliverableViewTest, ASingleReasonWithoutDateIsChosenAndOkAtOnce)
{
    PutReasons("<AR RC=\"R1\" RD=\"Closed\" UR=\"Y\" UO=\"N\"/><AR RC=\"B1\" "
               "RD=\"Billing\" UR=\"N\" UO=\"N\"/>");
    Open();
    EXPECT_EQ(Reasons().currentText().toStdString(), "Closed");
    EXPECT_TRUE(OkEnabled());
    EXPECT_TRUE(Find<QWidget>(1216)->isHidden());
}

TEST_F(MarkUndeliverableViewTest, ADateReasonOffersSixDaysFromTheStartDateMarkedByDeliveryDays)
{
    Stop(0).SetDeliveryDays("46");  // Wednesday and Friday
    Open();
    Choose("Moved");
    EXPECT_FALSE(Find<QWidget>(1216)->isHidden());
    EXPECT_FALSE(OkEnabled());
    const auto entries = Entries(Dates());
    ASSERT_EQ(entries.size(), 6u);
    const std::vector<std::pair<std::string, bool>> expected{{"Wednesday", true}, {"Thursday", false},
                                                             {"Friday", true},    {"Saturday", false},
                                                             {"Sunday", false},   {"Monday", false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(entries[i].rfind(expected[i].first, 0), 0u) << entries[i];
        const std::string tail = expected[i].second ? " visited" : " not visited";
        EXPECT_EQ(entries[i].substr(entries[i].size() - tail.size()), tail) << entries[i];
    }
    Dates().setCurrentIndex(2);
    EXPECT_TRUE(OkEnabled());

    // Another reason without a date: the box goes, Ok comes back.
    Choose("Closed");
    EXPECT_TRUE(Find<QWidget>(1216)->isHidden());
    EXPECT_EQ(Dates().currentIndex(), -1);
    EXPECT_TRUE(OkEnabled());
}

TEST_F(MarkUndeliverableViewTest, ADateOffTheDeliveryDaysIsAskedAbout)
{
    Stop(0).SetDeliveryDays("4");
    Open();
    Choose("Moved");
    Dates().setCurrentIndex(1);  // Thursday 11 January
    auto& view = *dynamic_cast<CMarkUndeliverableView*>(frame->GetActiveView());
    {
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("Not a delivery day", DialogAnswer::Cancel);
        frame->SwitchView(cmd::kUndeliverableOk);
        EXPECT_TRUE(dialogs.Failures().empty());
        EXPECT_TRUE(dialogs.Unused().empty());
    }
    EXPECT_EQ(Shown(), "CMarkUndeliverableView");
    EXPECT_EQ(Stop(0).GetStatus(), 0);
    // A reason without a date afterwards must not keep the refused date.
    Choose("Closed");
    EXPECT_TRUE(view.ValidateEntry());
    EXPECT_EQ(view.GetNextDeliveryDate(), "");

    Choose("Moved");
    Dates().setCurrentIndex(1);
    DialogScript dialogs(&doc->m_language);
    dialogs.Expect("Not a delivery day", DialogAnswer::Ok);
    frame->SwitchView(cmd::kUndeliverableOk);
    EXPECT_TRUE(dialogs.Failures().empty());
    // The stop list reloaded the stops from the route's stop file, so the
    // date is looked for in the stop's own data file.
    EXPECT_TRUE(Has(Data("StopData_61_501.xml"), "NDD=\"20240111\""));
    EXPECT_TRUE(Has(Export("StopTransaction_61_501.xml"), "20240111"));
}

TEST_F(MarkUndeliverableViewTest, MarkingRecordsTheStopMovesItsFilesAndAdjustsTheTotalsPerInvoice)
{
    Open();
    Choose("Closed");
    frame->SwitchView(cmd::kUndeliverableOk);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopSelect);

    // The stop list reloaded the stops and moved on to the next open one;
    // the reason is in the stop's data file (checked below).
    EXPECT_EQ(Stop(0).GetStatus(), 2);
    EXPECT_EQ(doc->m_nCurrentStop, 1);
    EXPECT_EQ(Stop(0).GetArrivalTime(), "10:30");
    EXPECT_EQ(Stop(0).GetDepartureTime(), "10:30");
    EXPECT_TRUE(doc->m_bSyncDue);
    EXPECT_EQ(doc->m_nPrevStop, 0);

    // The stop's transactions and invoices left Work for Export, the
    // arrival replaced by the undeliverable record.
    for (const char* name : {"StopTransaction_61_501.xml", "Inv_9001_501.xml", "Inv_9002_501.xml"})
        EXPECT_FALSE(HostExists(std::string("KELXmlV2/Work/") + name)) << name;
    const std::string transactions = Export("StopTransaction_61_501.xml");
    EXPECT_TRUE(Has(transactions, "ID=\"5\"")) << transactions;
    EXPECT_TRUE(Has(transactions, "ReasonCode=\"R1\"")) << transactions;
    EXPECT_FALSE(Has(transactions, "ID=\"3\"")) << transactions;
    EXPECT_TRUE(Has(Export("Inv_9001_501.xml"), "UND=\"R1\""));
    EXPECT_TRUE(Has(Export("Inv_9002_501.xml"), "UND=\"R1\""));
    EXPECT_TRUE(Has(Data("StopData_61_501.xml"), "UND=\"R1\""));

    // Charge: 5 + 40 undelivered; pay 7 - 40 + 2 - 1; minus 3 - 2; plus 1 - 1.
    // COD: 6 + 30 undelivered; pay 8 - 30 + 0.25 - 0.5; minus 4 - 0.25; plus 2 -
    // 0.5.
    const std::string route = Data("Route_501.xml");
    for (const char* total :
         {"TotalUndeliveredCharge=\"45.00\"", "PayThisAmountCharge=\"-32.00\"", "MinusAdjustmentsCharge=\"1.00\"",
          "PlusAdjustmentsCharge=\"0.00\"", "TotalUndeliveredCOD=\"36.00\"", "PayThisAmountCOD=\"-22.25\"",
          "MinusAdjustmentsCOD=\"3.75\"", "PlusAdjustmentsCOD=\"1.50\""})
        EXPECT_TRUE(Has(route, total)) << total << "\n" << route;
    EXPECT_DOUBLE_EQ(doc->m_routes.GetAt(0)->GetTotalUndeliveredCOD(), 36.0);

    const auto applied = CUndeliveredAmounts::Read("", "61", "501");
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].number, "9001");
    EXPECT_FALSE(applied[0].cod);
    EXPECT_DOUBLE_EQ(applied[0].pam, 40.0);
    EXPECT_DOUBLE_EQ(applied[0].tpl, 1.0);
    EXPECT_DOUBLE_EQ(applied[0].tma, 2.0);
    EXPECT_TRUE(applied[1].cod);
    EXPECT_DOUBLE_EQ(applied[1].tma, 0.25);
}

// A full disk at the marking: the driver is told why and stays on the
// screen; nothing on file changes, the stop is not marked in memory, and
// marking once the storage takes it applies the amounts once.
TEST_F(MarkUndeliverableViewTest, AFullDiskTellsTheDriverAndTheStopIsNotMarked)
{
    const std::vector<double> before = SavedTotals();
    const std::string stopData = Data("StopData_61_501.xml");
    const std::string route = Data("Route_501.xml");
    Open();
    Choose("Closed");
    {
        // One message for the step, however many of its files failed.
        DialogScript dialogs(&doc->m_language);
        dialogs.Expect("msgStepNotSaved", DialogAnswer::Ok);
        FaultInjection::FillDisk();
        frame->SwitchView(cmd::kUndeliverableOk);
        FaultInjection::Reset();
        EXPECT_TRUE(dialogs.Failures().empty());
        ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
        EXPECT_TRUE(Has(dialogs.ShownDialogs()[0].text, "The storage is full."));
    }
    EXPECT_EQ(Shown(), "CMarkUndeliverableView");
    EXPECT_EQ(Stop(0).GetStatus(), 0);
    EXPECT_EQ(Stop(0).GetUndeliverableReason(), "");
    EXPECT_EQ(Data("StopData_61_501.xml"), stopData);
    EXPECT_EQ(Data("Route_501.xml"), route);
    EXPECT_TRUE(Has(FileBytes("KELXmlV2/Work/StopTransaction_61_501.xml"), "ArrivalTime=\"09:00\""));

    frame->SwitchView(cmd::kUndeliverableOk);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopSelect);
    EXPECT_EQ(Stop(0).GetStatus(), 2);
    const std::vector<double> marked = SavedTotals();
    EXPECT_DOUBLE_EQ(marked[0], before[0] + 40.0) << "applied once";
    EXPECT_DOUBLE_EQ(marked[4], before[4] + 30.0) << "applied once";
}

TEST_F(MarkUndeliverableViewTest, MarkingAgainChangesNeitherInvoicesNorTotals)
{
    Open();
    Choose("Moved");
    Dates().setCurrentIndex(0);
    frame->SwitchView(cmd::kUndeliverableOk);
    EXPECT_TRUE(Has(Export("StopTransaction_61_501.xml"), "NewDelivDate=\"20240110\""));
    const std::string route = Data("Route_501.xml");
    const std::string invoice = Export("Inv_9001_501.xml");

    // The stop list moved on to the next open stop; the driver is back at 61.
    doc->m_nCurrentStop = 0;
    Open(cmd::kStopCancel);
    EXPECT_EQ(Reasons().currentText().toStdString(), "Moved");
    Choose("Closed");
    frame->SwitchView(cmd::kUndeliverableOk);
    EXPECT_TRUE(Has(Data("StopData_61_501.xml"), "UND=\"R1\""));
    EXPECT_EQ(Data("Route_501.xml"), route);
    EXPECT_EQ(Export("Inv_9001_501.xml"), invoice);
    const std::string transactions = Export("StopTransaction_61_501.xml");
    EXPECT_TRUE(Has(transactions, "ReasonCode=\"R1\"")) << transactions;
    EXPECT_FALSE(Has(transactions, "20240110")) << transactions;
    EXPECT_EQ(transactions.find("ID=\"5\""), transactions.rfind("ID=\"5\"")) << transactions;
    EXPECT_EQ(CUndeliveredAmounts::Read("", "61", "501").size(), 2u);
}


// The arrival gives back exactly what the marking applied: the route's
// saved totals are as before the marking, also when an invoice carried the
// reason already (its adjustments were never taken out).
TEST_F(MarkUndeliverableViewTest, ArrivingAfterMarkingRestoresTheRouteTotals)
{
    for (const char* carried : {"", "R1"}) {
        SCOPED_TRACE(std::string("invoice 9001 carried \"") + carried + "\"");
        PutFile("KELXmlV2/Inv_9001_501.xml", Invoice("9001", "N", "40.00", "1.00", "2.00", carried));
        PutFile("KELXmlV2/StopData_61_501.xml", "<StopData><StopD ID=\"61\" AT=\"00:00\" DT=\"00:00\" UND=\"\">"
                                                "<Invs><Inv InvNr=\"9001\" /><Inv InvNr=\"9002\" "
                                                "/></Invs></StopD></StopData>");
        std::vector<double> before;
        std::vector<double> marked;
        MarkThenArrive(before, marked);
        EXPECT_NE(marked, before);
        EXPECT_EQ(SavedTotals(), before);
        EXPECT_FALSE(HostExists("KELXmlV2/UndelAmounts_61_501.xml"));
        EXPECT_TRUE(Has(Work("Inv_9001_501.xml"), "UND=\"\""));
        // Back to the stop list, ready for the next round.
        frame->SwitchView(cmd::kUndeliverableCancel);
        doc->m_nCurrentStop = 0;
    }
}

TEST_F(MarkUndeliverableViewTest, AnInvoiceAlreadyCarryingTheReasonMovesOnlyItsPrebilledAmount)
{
    PutFile("KELXmlV2/Inv_9001_501.xml", Invoice("9001", "N", "40.00", "1.00", "2.00", "R1"));
    Open();
    Choose("Closed");
    frame->SwitchView(cmd::kUndeliverableOk);
    const std::string route = Data("Route_501.xml");
    EXPECT_TRUE(Has(route, "TotalUndeliveredCharge=\"45.00\"")) << route;
    EXPECT_TRUE(Has(route, "PayThisAmountCharge=\"-33.00\"")) << route;
    EXPECT_TRUE(Has(route, "MinusAdjustmentsCharge=\"3.00\"")) << route;
    const auto applied = CUndeliveredAmounts::Read("", "61", "501");
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_DOUBLE_EQ(applied[0].tma, 0.0);
    EXPECT_DOUBLE_EQ(applied[0].tpl, 0.0);
}

TEST_F(MarkUndeliverableViewTest, WithoutSettlementNoInvoiceOrRouteFileIsTouched)
{
    UseConfigXml("SettlementActive=\"N\" AutoSyncStop=\"N\"");
    const std::string route = Data("Route_501.xml");
    Open();
    Choose("Closed");
    frame->SwitchView(cmd::kUndeliverableOk);
    EXPECT_EQ(Data("Route_501.xml"), route);
    EXPECT_FALSE(HostExists("KELXmlV2/Work/Inv_9001_501.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/Export/Inv_9001_501.xml"));
    EXPECT_FALSE(HostExists("KELXmlV2/UndelAmounts_61_501.xml"));
    EXPECT_FALSE(doc->m_bSyncDue);
    EXPECT_TRUE(Has(Export("StopTransaction_61_501.xml"), "ID=\"5\""));
    EXPECT_TRUE(Has(Data("Stop_501.xml"), "Status=\"2\""));
}

TEST_F(MarkUndeliverableViewTest, CancelGoesBackWhereTheScreenCameFrom)
{
    Open(cmd::kStopCancel);
    Click(1510);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopActions);
    Open();
    Click(1510);
    EXPECT_EQ(frame->m_nCurrentScreen, screen::kStopSelect);
    EXPECT_EQ(Stop(0).GetStatus(), 0);
}

// Enter and Escape, the frame's Next and Back, mean nothing on this screen,
// also with a reason chosen: only Ok and Cancel leave it.
TEST_F(MarkUndeliverableViewTest, EnterAndEscapeDoNothing)
{
    const KeyRow rows[] = {
        {"Enter in the reasons", Qt::Key_Return, 1056, 1000, "CMarkUndeliverableView"},
        {"Enter on Ok", Qt::Key_Return, 1509, 1000, "CMarkUndeliverableView"},
        {"Right on Ok", Qt::Key_Right, 1509, 1000, "CMarkUndeliverableView"},
        {"Escape in the reasons", Qt::Key_Escape, 1056, 1000, "CMarkUndeliverableView"},
        {"a quick Escape", Qt::Key_Escape, 1056, 100, "CMarkUndeliverableView"},
        {"Left on Cancel", Qt::Key_Left, 1510, 1000, "CMarkUndeliverableView"},
    };
    frame->show();
    Open(cmd::kStopCancel);
    Choose("Closed");
    ASSERT_TRUE(OkEnabled());
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.what);
        PressRow(*frame, row);
        FlushDeletes();
        EXPECT_EQ(Shown(), row.shownAfter);
        EXPECT_EQ(Stop(0).GetStatus(), 0);
    }
}

}  // namespace
