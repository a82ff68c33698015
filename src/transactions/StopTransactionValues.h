#pragma once
// The values of one stop transaction by name, in place of a row of
// positional texts. Each kind fills its own fields; empty texts and a
// Person of 0 stand for "not given".
#include "foundation/ObjectList.h"
#include "route/DelNoteNr.h"

#include <string>

class CStop;

struct StopTransactionValues {
    std::string kind;  // "3" arrival, "4" departure, "5" undeliverable, ...
    std::string routeId;
    std::string stopId;
    std::string arrivalTime;
    std::string travelMinutes;
    std::string departureTime;
    std::string visitMinutes;
    std::string reasonCode;
    std::string callId;
    int person = 0;
    std::string category;
    std::string status;
    std::string notes;
    std::string followNotes;
    std::string nd;
    std::string dpt;
    std::string cons;
    std::string barcode;
    std::string time;
    std::string scan;
    std::string initials;
    std::string newStopNr;
    std::string delPoint;
    // The stop gives the record its new delivery date and decides whether
    // its files move to Export; null for records without a stop.
    const CStop* stop = nullptr;
    // The delivery-note numbers of an initials record; taken over.
    ObjectList<CDelNoteNr>* noteNumbers = nullptr;
    // A call's record takes its notes, follow-up notes and person as given,
    // empty texts and no person (-1) too: the record says what the call's
    // file says, and a text the driver emptied does not keep its old value.
    bool replaceCallTexts = false;
};
