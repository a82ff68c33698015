/*
 * Gives each caller its own SplitterDownloadImport behind the shared interface.
 */
#include "sync/DownloadImport.h"

#include "sync/SplitterDownloadImport.h"

std::shared_ptr<DownloadImport> MakeDownloadImport()
{
    return std::make_shared<SplitterDownloadImport>();
}
