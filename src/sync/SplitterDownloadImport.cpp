#include "sync/SplitterDownloadImport.h"

#include "sync/DownloadSplitter.h"
#include "sync/KeptDownloads.h"

DownloadImport::Outcome SplitterDownloadImport::Import(CWebServiceClient& client,
                                                       const CWebServiceClient::Answer& answer, std::string& payload)
{
    // The splitter keeps a catalogue of its own: the document reloads its
    // lists after the exchange.
    // The service sends this route once: it is on the device before any of
    // its files is written, so that a program ended meanwhile saves it at
    // its next start; its commit removes it.
    const std::string held = answer.kept ? CKeptDownloads::Hold(answer.dataRoot, payload) : std::string();
    CDownloadSplitter splitter(DownloadContext{answer.dataRoot, &client.Host(), answer.interactive,
                                               answer.currentRoute, nullptr, false, held});
    const DownloadResult result = splitter.Import(payload);
    Outcome outcome{result.ProcessResult(), result.routeId};
    if (result.outcome != DownloadResult::Outcome::Failed) {
        // Declined or refused (or nothing to commit): not saved, not held.
        CKeptDownloads::Release(answer.dataRoot, held);
        return outcome;
    }
    // Not saved: it is kept, unless the commit's journal holds it already.
    // What was held before asks the driver again whether to replace a route.
    outcome.failure = result.failure;
    if (result.commitPending || !held.empty()) {
        outcome.kept = DownloadKept::OnDevice;
    } else if (answer.kept) {
        outcome.kept = answer.kept->Keep(answer.dataRoot, std::move(payload), result.replaceAgreed);
    }
    return outcome;
}
