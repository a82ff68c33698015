// Saving a contact call at stop 82 of route 503 (stop number 2, customer
// 4802): its files, its record and the stop's reference, in an order that
// a crash at any step leaves sound.
#include "RouteDayRecordsFixture.h"

#include "data/Call.h"
#include "platform/FaultInjection.h"
#include "route/Stop.h"
#include "route/StopDataXml.h"
#include "transactions/CallMemoFiles.h"
#include "transactions/ContactCallSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string kPrefix = CallPrefix("20240107", 3, 2, 4802);
const std::string kNewId = kPrefix + "01";
const std::string kRecords = "Work/StopTransaction_82_503.xml";

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

}  // namespace

class ContactCallSaveTest : public RouteDayRecordsFixture {
protected:
    CCall NewCall(const std::string& text) const
    {
        CCall call(kNewId, 1, "20240107", -1, "INF", 1);
        call.SetText(text);
        call.SetFolder("");
        return call;
    }
    StepResult SaveNew(const CCall& call)
    {
        const CallMemoFiles memo("", call.GetCallId(), "503");
        ContactCallSave how;
        how.isNew = true;
        how.prefix = kPrefix;
        how.memo = &memo;
        RouteDay day = Day();
        return SaveContactCall(day, LoadedStop(1), call, how);
    }
};

TEST_F(ContactCallSaveTest, AFollowUpOfACallWithItsNewCallRecordUpdatesThatRecord)
{
    ASSERT_TRUE(SaveNew(NewCall("First")).Succeeded());
    EXPECT_EQ(StopAt(1).GetStatus(), 3);
    CCall followed = NewCall("First");
    followed.SetFollowUpText("Done");
    RouteDay day = Day();
    ASSERT_TRUE(SaveContactCall(day, StopAt(1), followed, {}).Succeeded());
    EXPECT_EQ(Count(Data(kRecords), "ID=\"7\""), 1) << Data(kRecords);
    EXPECT_EQ(Count(Data(kRecords), "ID=\"8\""), 0) << Data(kRecords);
    EXPECT_NE(Data(kRecords).find("FollowNotes=\"Done\""), std::string::npos);
    // A call from the laundry without one gets a follow-up record.
    CCall office(kPrefix + "07", 7, "20240101", 2, "BES", 2);
    office.SetFolder("");
    office.SetFollowUpText("Called back");
    ASSERT_TRUE(SaveContactCall(day, StopAt(1), office, {}).Succeeded());
    EXPECT_EQ(Count(Data(kRecords), "ID=\"8\""), 1) << Data(kRecords);
}

// Cut off at any step, the stop either names the call with everything it
// needs, or not at all; saving again then leaves one record and one
// reference.
TEST_F(ContactCallSaveTest, ANewCallCutOffAtAnyStepIsWholeOrSavedAgainUnderItsNumber)
{
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        for (const std::string& name : std::initializer_list<std::string>{kRecords, "StopData_82_503.xml", "Call_" + kNewId + "_503.xml",
                                       "Call_" + kNewId + "_503.wav", "Work/Call_" + kNewId + "_503.wav"})
            std::filesystem::remove(Host("KELXmlV2/" + name));
        Restart();
        PutFile("KELXmlV2/Call_" + kNewId + "_503_T.wav", "RIFF-memo");
        FaultInjection::Reset();
        FaultInjection::CrashAfterOperation(step);
        bool finished = false;
        try {
            finished = SaveNew(NewCall("Wants mats")).Succeeded();
        } catch (const SimulatedCrash&) {
        }
        FaultInjection::Reset();
        Restart();
        CStop& stop = LoadedStop(1);
        if (stop.HasCallRef(kNewId)) {
            EXPECT_EQ(Count(Data(kRecords), "CallID=\"" + kNewId + "\""), 1);
            EXPECT_NE(Data("Call_" + kNewId + "_503.xml").find("Wants mats"), std::string::npos);
            EXPECT_EQ(Data("Work/Call_" + kNewId + "_503.wav"), "RIFF-memo");
        } else {
            EXPECT_FALSE(finished);
            EXPECT_TRUE(SaveNew(NewCall("Wants mats")).Succeeded());
            Restart();
            EXPECT_TRUE(LoadedStop(1).HasCallRef(kNewId));
            EXPECT_EQ(Count(Data(kRecords), "CallID=\"" + kNewId + "\""), 1);
        }
        EXPECT_EQ(Count(Data("StopData_82_503.xml"), kNewId), 1);
        if (finished)
            break;
    }
}

// A follow-up that the call's file shows is on record, wherever the save was
// cut off: a driver who sees it takes it as saved. Cut off before, the call
// shows none, and saving again leaves one record with it.
TEST_F(ContactCallSaveTest, AFollowUpCutOffAtAnyStepIsOnRecordWhenTheCallShowsIt)
{
    const std::string id = kPrefix + "07";
    const std::string callFile = "Call_" + id + "_503.xml";
    const auto officeCall = [&](const std::string& followUp) {
        CCall office(id, 7, "20240101", 2, "BES", 2);
        office.SetText("Mats missing");
        office.SetFolder("");
        office.SetFollowUpText(followUp);
        return office;
    };
    for (int step = 1;; ++step) {
        SCOPED_TRACE(step);
        std::filesystem::remove(Host("KELXmlV2/" + kRecords));
        ASSERT_TRUE(officeCall("").Save(id, "503"));
        Restart();
        FaultInjection::Reset();
        FaultInjection::CrashAfterOperation(step);
        bool finished = false;
        try {
            RouteDay day = Day();
            finished = SaveContactCall(day, LoadedStop(1), officeCall("Called back"), {}).Succeeded();
        } catch (const SimulatedCrash&) {
        }
        FaultInjection::Reset();
        Restart();
        if (Data(callFile).find("Called back") != std::string::npos)
            EXPECT_EQ(Count(Data(kRecords), "FollowNotes=\"Called back\""), 1) << Data(kRecords);
        RouteDay day = Day();
        ASSERT_TRUE(SaveContactCall(day, LoadedStop(1), officeCall("Called back"), {}).Succeeded());
        EXPECT_EQ(Count(Data(kRecords), "ID=\"8\""), 1) << Data(kRecords);
        EXPECT_EQ(Count(Data(kRecords), "FollowNotes=\"Called back\""), 1) << Data(kRecords);
        EXPECT_NE(Data(callFile).find("Called back"), std::string::npos);
        if (finished)
            break;
    }
}
