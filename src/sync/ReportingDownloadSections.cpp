/*
 * Both handlers append the section name to one list and leave the payload untouched, so the list
 * shows the order of the calls, repeats included.
 */
#include "sync/ReportingDownloadSections.h"

#include "foundation/Log.h"
#include "sync/WebServiceClient.h"

std::string ReportingDownloadSections::ImportRoute(CWebServiceClient& client, const std::string&,
                                                   const std::string&, std::string&, const std::string& section,
                                                   CCurrentRoute*)
{
    sections_.push_back(section);
    WriteDebugLog("Download section not imported: " + section, true);
    // The continue flag is cleared only for the exact name "Route"; another section is recorded
    // and leaves the flag as it was.
    if (section == "Route")
        client.SetContinueImport(false);
    return {};
}

void ReportingDownloadSections::SplitRecords(CWebServiceClient&, const std::string&, const std::string&,
                                             std::string&, const std::string& section, const std::string&,
                                             const std::string&, const std::string&)
{
    sections_.push_back(section);
    WriteDebugLog("Download section not imported: " + section, true);
}
