#pragma once
// What a download does with the payload of one answer: the seam between
// response processing (which finds and unpacks the payload and decides what
// the pass result means to the run) and the writer of the data files. The
// payload is the decoded text; U+00A1 and U+00A2 (the client's StartMarker
// and EndMarker) stand for '<' and '>' inside its records.
#include "sync/WebServiceClient.h"

#include <memory>
#include <string>

class DownloadImport {
public:
    struct Outcome {
        // 0 written (also: nothing to write), 1 the driver declined or the
        // route was refused (the download stops), 2 a file step failed.
        int result = 0;
        std::string routeId;  // the Route section's route ID, "" when none
    };

    virtual ~DownloadImport() = default;
    // Writes the sections of one download answer. answer gives the data
    // root, the current route and whether the driver may be asked
    // (interactive); client.Host() asks and shows.
    virtual Outcome Import(CWebServiceClient& client, const CWebServiceClient::Answer& answer,
                           std::string& payload) = 0;
};

// The writer that the program's clients use.
std::shared_ptr<DownloadImport> MakeDownloadImport();
