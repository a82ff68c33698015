#pragma once
// A contact call saved at a stop, in one write order:
//
//   a new call's voice memo made final, with its copy into Work;
//   a new call's own file;
//   the stop's record of the call: kind 7 for a new call, and for a call
//   that has its kind 7 record at this stop; kind 8 (a follow-up) else;
//   a follow-up's call file, after its record: a follow-up the call shows
//   is on record;
//   the stop: a new call's reference, status 3 for an open stop, in its
//   data file.
//
// The reference comes last: a call number counts as taken only once the
// stop data names it, so a save cut off before that is made again under the
// same number and replaces what it had written, and a new call never takes
// the number of a call on file.
#include "transactions/StepResult.h"

#include <string>

class CCall;
class CStop;
class CallMemoFiles;
struct RouteDay;

struct ContactCallSave {
    bool isNew = false;
    // A new call's reference prefix (route date, route, stop and customer).
    std::string prefix;
    // A new call's memo files; null when it has none to make final.
    const CallMemoFiles* memo = nullptr;
};

// The call carries its texts and the data folder (SetFolder). Failed:
// nothing of the call is on file that a later save would not replace.
StepResult SaveContactCall(RouteDay& day, CStop& stop, const CCall& call, const ContactCallSave& how);

// "7" or "8", as the stop's records hold the call now (loaded first).
std::string ContactCallKind(RouteDay& day, const CStop& stop, const std::string& callId, bool isNew);
