/*
 * Gives each caller its own ReportingDownloadSections behind the shared interface.
 */
#include "sync/DownloadSections.h"

#include "sync/ReportingDownloadSections.h"

std::shared_ptr<DownloadSections> MakeDownloadSections()
{
    return std::make_shared<ReportingDownloadSections>();
}
