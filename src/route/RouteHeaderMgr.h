#pragma once
// The routes on the device: one entry per route file "Route_<id>.xml" of the
// data folder, in ascending Date text, equal dates in ascending route number,
// entries equal in both in file-name order. Also counts the complete routes
// (SettledStops not below TotalStops).
//
// Screens read the list on the thread that created it (the UI thread), and
// only that thread changes it: a reload is read into a new set of entries,
// which then replaces the old ones in one step. A worker that wants the list
// reloaded (the background export after the end of a route) reads the set
// with ReadRouteFiles, which touches no list, and has the UI thread call
// Replace with it. Load and Replace on any other thread are refused.
#include "data/RecordList.h"
#include "route/RouteHeader.h"

#include <string>
#include <thread>

struct RouteHeaderSet {
    ObjectList<CRouteHeader> entries;  // in list order
    int completedCount = 0;
};

class CRouteHeaderMgr : public CRecordList<CRouteHeader> {
public:
    CRouteHeaderMgr();
    ~CRouteHeaderMgr() override;

    // Reads every route file of the data folder into new entries in place of
    // the old ones; returns the number of entries (-1, nothing changed, when
    // called off the list's thread). A route file that cannot be opened or
    // read, or that names no usable route id, is reported ("Error Opening
    // Route XML: " + path, "Load Error") and left out; the others are read.
    int Load();
    // What Load reads, for any thread: the folder is the list's folder
    // (GetFolder), "\" + storage name or "".
    static RouteHeaderSet ReadRouteFiles(const std::string& folder);
    // Takes the entries of the set in place of the old ones and its
    // completed count; false, nothing changed, off the list's thread.
    bool Replace(RouteHeaderSet set);

    void DeleteAllRoutes();
    // Entries whose EndMileage is not 0.
    int CountSettledRoutes() const;
    int GetCompletedCount() const { return m_completedCount; }
    void SetCompletedCount(int count) { m_completedCount = count; }

private:
    bool OnOwnerThread(const char* what) const;

    std::thread::id m_owner;
    int m_completedCount = 0;
};
