#pragma once
// What a download does with the sections of its payload: the seam between
// response processing (which finds the payload, decides the order of the
// sections and the route key) and the writers of the data files. The
// payload is the decoded text; the markers of the client (StartMarker,
// EndMarker) stand for '<' and '>' inside its records.
#include <memory>
#include <string>

class CCurrentRoute;
class CWebServiceClient;

class DownloadSections {
public:
    virtual ~DownloadSections() = default;

    // One single-file section, written to dataRoot + filePrefix (+ the route
    // key). Returns the route ID for the section "Route", else "". For "Route"
    // it may ask the driver and clear client.ContinueImport when the driver
    // declines; route is the document's current route or none.
    virtual std::string ImportRoute(CWebServiceClient& client, const std::string& dataRoot,
                                    const std::string& filePrefix, std::string& payload,
                                    const std::string& section, CCurrentRoute* route) = 0;

    // One record section: one file folder + filePrefix + record ID + "_" +
    // routeId + ".xml" per record. The payload may lose the parts that go to
    // files of their own (business hours).
    virtual void SplitRecords(CWebServiceClient& client, const std::string& folder, const std::string& filePrefix,
                              std::string& payload, const std::string& section, const std::string& recordElement,
                              const std::string& innerElement, const std::string& routeId) = 0;
};

// The writers that the program's clients use.
std::shared_ptr<DownloadSections> MakeDownloadSections();
