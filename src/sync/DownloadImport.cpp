#include "sync/DownloadImport.h"

#include "sync/ReportingDownloadImport.h"

std::shared_ptr<DownloadImport> MakeDownloadImport()
{
    return std::make_shared<ReportingDownloadImport>();
}
