#pragma once
// What a download does with the payload of one answer: the seam between
// response processing (which finds and unpacks the payload and decides what
// the pass result means to the run) and the writer of the data files. The
// payload is the decoded text; U+00A1 and U+00A2 (the client's StartMarker
// and EndMarker) stand for '<' and '>' inside its records.
#include "sync/SyncHost.h"
#include "sync/WebServiceClient.h"

#include <memory>
#include <string>
#include <utility>

class DownloadImport {
public:
    struct Outcome {
        Outcome(int result = 0, std::string routeId = {}, FileResult failure = {},
                DownloadKept kept = DownloadKept::Lost)
            : result(result), routeId(std::move(routeId)), failure(std::move(failure)), kept(kept)
        {
        }

        // 0 written (also: nothing to write), 1 the driver declined or the
        // route was refused (the download stops), 2 a file step failed.
        int result;
        std::string routeId;  // the Route section's route ID, "" when none
        // A failed write (result 2): why, with the device's file name, and
        // where the route that was sent is kept now.
        FileResult failure;
        DownloadKept kept;
    };

    virtual ~DownloadImport() = default;
    // Writes the sections of one download answer. answer gives the data
    // root, the current route, whether the driver may be asked (interactive)
    // and where a route that cannot be saved is kept; client.Host() asks and
    // shows. The payload may be taken.
    virtual Outcome Import(CWebServiceClient& client, const CWebServiceClient::Answer& answer,
                           std::string& payload) = 0;
};

// The writer that the program's clients use.
std::shared_ptr<DownloadImport> MakeDownloadImport();
