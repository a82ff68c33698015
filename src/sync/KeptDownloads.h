#pragma once
// Routes that the service sent and the device could not save (a full or
// read-only storage, a file that cannot be written). The service hands each
// route out once, so what it sent is kept: in the device's folder
// "\KELXmlV2\Received\" where it can be written, else in memory while the
// program runs, and written to that folder as soon as there is room. The
// next data exchange (before it asks the service for more) or the next start
// saves it. The document owns one; only the user-interface thread uses it.
#include "sync/SyncHost.h"

#include <optional>
#include <string>
#include <vector>

struct DownloadContext;

class CKeptDownloads {
public:
    // What SaveAll did.
    struct Saved {
        int routes = 0;  // routes saved now
        // A kept route still cannot be saved: why (reason and the device's
        // file name) and where it waits. The service is not asked for more.
        bool waiting = false;
        FileResult failure;
        DownloadKept kept = DownloadKept::Lost;
    };

    // Keeps the decoded payload of one route; replaceAgreed: the driver
    // agreed to replace the route that lies on the device. Where it is now.
    DownloadKept Keep(const std::string& dataRoot, std::string payload, bool replaceAgreed);

    // A route as it arrives, held in the device's folder before anything of
    // it is saved: a program that ends while it saves the route (a kill, the
    // power) saves it at its next start, without the service, which hands
    // each route out once. The held file's name in that folder; "" when it
    // could not be written (the route is then kept as Keep keeps it, if it
    // cannot be saved). The route's commit removes it (DownloadContext's
    // heldName); Release removes it when the route is declined or refused.
    static std::string Hold(const std::string& dataRoot, const std::string& payload);
    static void Release(const std::string& dataRoot, const std::string& heldName);

    // Writes what is kept in memory into the device's folder; false while
    // some of it cannot be written there.
    bool WriteToDevice(const std::string& dataRoot);

    // Saves the kept routes, oldest first, as a download pass writes a route;
    // a commit that was cut short is finished first. Stops at the first that
    // still cannot be saved. A route the driver declines, or that is refused
    // (the route's own files are not yet sent), is dropped when
    // context.interactive; without the driver (the start) it waits for the
    // data exchange. When interactive the driver is told through
    // context.host what was saved and what was not.
    Saved SaveAll(const DownloadContext& context);

    static std::string Folder(const std::string& dataRoot);

private:
    struct Entry {
        std::string payload;
        bool replaceAgreed = false;
    };
    // What became of one kept route: saved, dropped (declined or refused),
    // waiting for the driver, not saved, or now held by a commit's journal.
    enum class Step { Saved, Dropped, Waits, Failed, Journalled };

    static bool WriteEntry(const std::string& dataRoot, const Entry& entry);
    // The payload written into the device's folder, with the driver's
    // decision; the file's name, "" when it could not be written.
    static std::string WriteKept(const std::string& dataRoot, const std::string& payload, bool replaceAgreed);
    static std::optional<Entry> ReadEntry(const std::string& path, Saved& saved);
    // heldName: the entry's file in the folder, "" for one kept in memory.
    static Step SaveEntry(const DownloadContext& context, const Entry& entry, const std::string& heldName,
                          Saved& saved);

    std::vector<Entry> memory_;
};
