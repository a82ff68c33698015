#include "transactions/ContactCallSave.h"

#include "data/Call.h"
#include "foundation/TextConvert.h"
#include "route/CurrentRoute.h"
#include "route/Stop.h"
#include "transactions/CallMemoFiles.h"
#include "transactions/RouteDay.h"
#include "transactions/StopTransactionMgr.h"
#include "transactions/StopWork.h"

namespace {

constexpr int kOpen = 0;
constexpr int kWorkRecorded = 3;

}  // namespace

std::string ContactCallKind(RouteDay& day, const CStop& stop, const std::string& callId, bool isNew)
{
    if (isNew)
        return "7";
    CStopTransactionMgr& list = day.stopTransactions;
    const std::string routeId = day.route.GetRouteIDText();
    list.SetRoot(day.storage);
    list.Load(routeId, StringToDouble(stop.GetStopID()));
    return list.Find("7", routeId, stop.GetStopID(), callId, "", "", "") ? "7" : "8";
}

StepResult SaveContactCall(RouteDay& day, CStop& stop, const CCall& call, const ContactCallSave& how)
{
    BeginFileSteps();
    // What an upload sent is filed before the stop's records tell the kind.
    if (StepResult filed = FileSentExportsFirst(day); !filed)
        return filed;
    const std::string routeId = day.route.GetRouteIDText();
    if (how.isNew && how.memo && how.memo->IsSet()) {
        if (!how.memo->Finish())
            return StepResult::FileFailed("Voice memo not saved");
    }
    // A new call's file comes first: its number is taken before a record
    // names it. A follow-up's file comes after its record, so that a
    // follow-up the call shows is always on record; cut off between them,
    // the call shows none and saving it again replaces the record.
    if (how.isNew && !call.Save(call.GetCallId(), routeId))
        return StepResult::FileFailed("Call file not written");
    StopTransactionValues values;
    values.kind = ContactCallKind(day, stop, call.GetCallId(), how.isNew);
    values.routeId = routeId;
    values.stopId = stop.GetStopID();
    values.callId = call.GetCallId();
    values.person = call.GetPerson();
    values.category = call.GetCategory();
    values.status = std::to_string(call.GetStatus());
    values.notes = call.GetText();
    values.followNotes = call.GetFollowUpText();
    values.nd = call.GetCallDate();
    values.replaceCallTexts = true;
    if (StepResult recorded = RecordStopTransaction(day, values); !recorded)
        return recorded;
    if (!how.isNew && !call.Save(call.GetCallId(), routeId))
        return StepResult::LaterFileFailed("Call file not written");
    if (how.isNew && !stop.HasCallRef(call.GetCallId()))
        stop.AddCallRef(call.GetCallId(), how.prefix, "Y");
    if (stop.GetStatus() == kOpen)
        stop.SetStatus(kWorkRecorded);
    if (!stop.SaveStopData(stop.GetStopID(), routeId))
        return StepResult::LaterFileFailed("Stop data not written");
    return StepResult::Done();
}
