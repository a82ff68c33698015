#include "sync/SplitterDownloadImport.h"

#include "sync/DownloadSplitter.h"
#include "sync/KeptDownloads.h"

DownloadImport::Outcome SplitterDownloadImport::Import(CWebServiceClient& client,
                                                       const CWebServiceClient::Answer& answer, std::string& payload)
{
    // The splitter keeps a catalogue of its own: the document reloads its
    // lists after the exchange.
    CDownloadSplitter splitter(
        DownloadContext{answer.dataRoot, &client.Host(), answer.interactive, answer.currentRoute, nullptr, false});
    const DownloadResult result = splitter.Import(payload);
    Outcome outcome{result.ProcessResult(), result.routeId};
    if (result.outcome != DownloadResult::Outcome::Failed)
        return outcome;
    // The service sends this route once: it is kept, unless the commit's
    // journal holds it already.
    outcome.failure = result.failure;
    if (result.commitPending)
        outcome.kept = DownloadKept::OnDevice;
    else if (answer.kept)
        outcome.kept = answer.kept->Keep(answer.dataRoot, std::move(payload), result.replaceAgreed);
    return outcome;
}
