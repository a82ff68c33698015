#include "sync/ResponseProcessing.h"

#include "foundation/XmlFile.h"
#include "route/CurrentRoute.h"
#include "sync/PayloadCodec.h"
#include "sync/SyncHost.h"

#include <array>

namespace {
constexpr std::string_view kEnvelopeEnd = "</env:Envelope>";
constexpr std::string_view kReturnStart = "<returnValue>";
constexpr std::string_view kReturnEnd = "</returnValue>";
// The empty value of the result document's xmlns attribute as the service
// may escape it: its quotes or apostrophes kept, or turned into entities.
constexpr std::array<std::string_view, 4> kEmptyValues = {"\"\"", "&quot;&quot;", "''", "&apos;&apos;"};

bool IsNoMessage(const std::string& message)
{
    return message.empty() || message == " ";
}

// The text between the returnValue tags; the whole text when they are missing.
std::string PayloadText(const std::string& text)
{
    const auto start = text.find(kReturnStart);
    const auto end = text.find(kReturnEnd);
    if (start == std::string::npos || end == std::string::npos || start == 0 || end == 0 ||
        end < start + kReturnStart.size())
        return text;
    return text.substr(start + kReturnStart.size(), end - start - kReturnStart.size());
}
}  // namespace

CResponseProcessing::CResponseProcessing(std::shared_ptr<DownloadImport> import) : import_(std::move(import))
{
}

int CResponseProcessing::operator()(CWebServiceClient& client, const CWebServiceClient::Answer& answer) const
{
    return ProcessResponse(client, answer);
}

std::string CResponseProcessing::TrimResponse(std::string text)
{
    const auto declarationEnd = text.find("?>");
    if (declarationEnd != std::string::npos && declarationEnd > 0)
        text.erase(0, declarationEnd + 2);
    const auto envelopeEnd = text.find(kEnvelopeEnd);
    if (envelopeEnd != std::string::npos)
        text.erase(envelopeEnd + kEnvelopeEnd.size());
    return text;
}

std::string CResponseProcessing::GetEscapedElementText(const std::string& text, const std::string& tag)
{
    // The start form with the empty namespace, in whichever spelling comes
    // first; only without it the bare start form.
    auto at = std::string::npos;
    std::size_t length = 0;
    for (const std::string_view value : kEmptyValues) {
        const std::string start = "&lt;" + tag + " xmlns=" + std::string(value) + "&gt;";
        if (const auto found = text.find(start); found < at) {
            at = found;
            length = start.size();
        }
    }
    if (at == std::string::npos) {
        const std::string start = "&lt;" + tag + "&gt;";
        at = text.find(start);
        length = start.size();
    }
    if (at == std::string::npos)
        return {};
    const auto end = text.find("&lt;/" + tag + "&gt;", at + length);
    if (end == std::string::npos)
        return {};
    return text.substr(at + length, end - at - length);
}

int CResponseProcessing::ProcessResponse(CWebServiceClient& client, const CWebServiceClient::Answer& answer) const
{
    const std::string trimmed = TrimResponse(answer.text);
    const std::string message = GetEscapedElementText(trimmed, "Message");
    if (!IsNoMessage(message))
        return ProcessMessage(client, answer, trimmed, message);

    std::string payload;
    if (answer.download) {
        const auto unpacked = PayloadCodec::Unpack(PayloadText(trimmed));
        // A payload that cannot be read is a failed download, never an
        // empty one: nothing is written and the files on the device stay.
        if (!unpacked) {
            if (answer.interactive)
                client.ShowError(client.Translate("msgIntErrReq"), true);
            return kSyncRequestFailed;
        }
        payload = *unpacked;
    }
    if (answer.download)
        return ImportPayload(client, answer, payload);
    if (answer.interactive)
        client.ShowStatus(client.Translate(answer.test ? "msgVantorConnectionOK" : "msgExportOK"), false, answer.test);
    client.SetSyncDone();
    return kSyncOk;
}

int CResponseProcessing::ProcessMessage(CWebServiceClient& client, const CWebServiceClient::Answer& answer,
                                        const std::string& trimmed, const std::string& message) const
{
    if (!answer.logPath.empty())
        WriteTextFile(answer.logPath, trimmed);
    const std::string shown = client.Host().TranslateDefault(message);
    const std::string code = GetEscapedElementText(trimmed, "Code");
    if (answer.download) {
        // "No more route data" after a route came in ends the download
        // normally: the routes of the earlier passes are on the device.
        if (code == "PDA004" && !answer.firstPass) {
            client.SetSyncDone();
            return kSyncOk;
        }
        if (answer.interactive) {
            client.Host().ShowMessage(shown, client.Translate("lblImportDate"));
            return 1;
        }
    }
    if (code == "PDA006")
        return kSyncPda006;
    if (code == "PDA007")
        return kSyncPda007;
    if (answer.interactive && !answer.download)
        client.Host().ShowMessage(shown, client.Translate(answer.test ? "msgTestConnection" : "lblExportDate"));
    return 1;
}

int CResponseProcessing::ImportPayload(CWebServiceClient& client, const CWebServiceClient::Answer& answer,
                                       std::string& payload) const
{
    if (answer.interactive)
        client.ShowStatus(client.Translate("lblSaveData"), true, false);
    client.SetContinueImport(true);
    const auto outcome = import_->Import(client, answer, payload);
    client.SetImportedRouteID(outcome.routeId);
    // No route section: the current route keeps its key.
    if (answer.currentRoute && !outcome.routeId.empty())
        answer.currentRoute->SetRouteIDText(outcome.routeId);
    if (outcome.result == 1)
        client.SetContinueImport(false);
    const int result = outcome.result == kSyncOk && !client.ContinueImport() ? 1 : outcome.result;
    // Told as imported only once its files are saved; a route that is not
    // saved is told with where it is kept.
    if (answer.interactive && result == kSyncOk)
        client.ShowStatus(client.Translate("msgImportOK"), true, false);
    else if (answer.interactive && result == kSyncRequestFailed)
        client.Host().ShowDownloadNotSaved(outcome.failure, outcome.kept);
    return result;
}
