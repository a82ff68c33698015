#include "sync/SplitterDownloadImport.h"

#include "sync/DownloadSplitter.h"

DownloadImport::Outcome SplitterDownloadImport::Import(CWebServiceClient& client,
                                                       const CWebServiceClient::Answer& answer, std::string& payload)
{
    // The splitter keeps a catalogue of its own: the document reloads its
    // lists after the exchange.
    CDownloadSplitter splitter(
        DownloadContext{answer.dataRoot, &client.Host(), answer.interactive, answer.currentRoute, nullptr});
    const DownloadResult result = splitter.Import(payload);
    return Outcome{result.ProcessResult(), result.routeId};
}
