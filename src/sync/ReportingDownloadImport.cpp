/*
 * Counts each payload and logs its size, then answers 1, on which CResponseProcessing clears the
 * client's continue flag.
 */
#include "sync/ReportingDownloadImport.h"

#include "foundation/Log.h"

DownloadImport::Outcome ReportingDownloadImport::Import(CWebServiceClient&, const CWebServiceClient::Answer& answer,
                                                        std::string& payload)
{
    ++payloads_;
    WriteLog(answer.dataRoot, "Downloaded data not imported (" + std::to_string(payload.size()) + " characters)",
             true);
    return {1, {}};
}
