#pragma once
// The calls of the stop being worked on, loaded from the stop's call
// references and kept in call-number order (equal numbers in the order they
// were added). It keeps no key: it reloads whenever its calls no longer
// match the references.
#include "data/Call.h"
#include "data/CallReference.h"
#include "data/RecordList.h"

#include <memory>
#include <string>
#include <vector>

class CCallMgr : public CRecordList<CCall> {
public:
    // Makes the list hold the calls the references name, each read from
    // "Call_<number text>_<key>.xml" in Work, the data folder or Export.
    // Reads nothing when the calls match the references already. A call
    // whose file is in none of the three places is reported ("Error Opening
    // call XML", the last path tried) and left out; one whose file does not
    // parse, or whose id cannot name a file, is logged and left out; the
    // loop goes on with the next reference. Returns the number of calls.
    int Load(const std::vector<CallReference>& references, const std::string& key);

    // Inserts after every call whose number is not greater; the list owns it.
    void AddSorted(std::unique_ptr<CCall> call);
    CCall* FindByNumber(double number) const;

    // True when a call not recorded on this device has no follow-up text
    // while the contact calls screen has not been opened at the stop.
    bool HasOpenTextCall(const std::vector<CallReference>& references, bool contactScreenOpened) const;

    // One above the highest call number in the list or the references (1
    // when there is none), so a new call never takes the id, and overwrites
    // the file, of a call that exists.
    double GetNextCallNumber(const std::vector<CallReference>& references) const;

private:
    bool MatchesReferences(const std::vector<CallReference>& references) const;
    std::unique_ptr<CCall> ReadCall(const CallReference& reference, const std::string& key) const;
};
