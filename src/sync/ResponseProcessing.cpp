#include "sync/ResponseProcessing.h"

#include "foundation/XmlFile.h"
#include "route/CurrentRoute.h"
#include "sync/PayloadCodec.h"
#include "sync/SyncHost.h"

namespace {
constexpr std::string_view kEnvelopeEnd = "</env:Envelope>";
constexpr std::string_view kReturnStart = "<returnValue>";
constexpr std::string_view kReturnEnd = "</returnValue>";

struct SingleFileSection {
    const char* section;
    const char* filePrefix;
};

// After "Route" and "Config", in this order; keyed with the current route.
constexpr SingleFileSection kRouteSections[] = {
    {"AdjRns", "\\KELXmlV2\\AdjReason"},
    {"ContactCategories", "\\KELXmlV2\\ContactCategory"},
    {"SafetyChecks", "\\KELXmlV2\\Safety"},
    {"Words", "\\KELXmlV2\\Words"},
    {"Flags", "\\KELXmlV2\\Flags"},
    {"FMS", "\\KELXmlV2\\FinishingMethods"},
    {"Products", "\\KELXmlV2\\Products"},
    {"DSS", "\\KELXmlV2\\DeliverySchemes"},
    {"CRP", "\\KELXmlV2\\ContractProduct"},
    {"StopHeaderData", "\\KELXmlV2\\Stop"},
};

struct RecordSection {
    const char* section;
    const char* filePrefix;
    const char* recordElement;
    const char* innerElement;
};

constexpr RecordSection kRecordSections[] = {
    {"ContactCalls", "\\KELXmlV2\\Call_", "CaD", "Call"},
    {"StopData", "\\KELXmlV2\\StopData_", "StopRouteData", "StopD"},
    {"Invoices", "\\KELXmlV2\\Inv_", "InvD", "Invoice"},
    {"SoilTickets", "\\KELXmlV2\\SoilTicket_", "SoilTicketD", "SoilTicket"},
    {"Departments", "\\KELXmlV2\\Department_", "DpD", "Dept"},
    {"Functions", "\\KELXmlV2\\Function_", "FctD", "Fun"},
    {"EmblemTemplates", "\\KELXmlV2\\EmblemTemplate_", "EmbTD", "Emb"},
    {"Wearers", "\\KELXmlV2\\Wearer_", "WeaD", "Wea"},
    {"CustomerProducts", "\\KELXmlV2\\CustomerProduct_", "CPD", "P"},
    {"Lockers", "\\KELXmlV2\\Locker_", "LkD", "Lok"},
    {"CustomerContracts", "\\KELXmlV2\\Contracts_", "CustContractData", "CC"},
    {"DeliveryNotes", "\\KELXmlV2\\DeliveryStop_", "DelNotesData", "Delpnt"},
};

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

CResponseProcessing::CResponseProcessing(std::shared_ptr<DownloadSections> sections)
    : sections_(std::move(sections))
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
    std::string start = "&lt;" + tag + " xmlns=\"\"&gt;";
    auto at = text.find(start);
    if (at == std::string::npos) {
        start = "&lt;" + tag + "&gt;";
        at = text.find(start);
    }
    const auto end = text.find("&lt;/" + tag + "&gt;");
    if (at == std::string::npos || end == std::string::npos || end < at + start.size())
        return {};
    return text.substr(at + start.size(), end - at - start.size());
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
    if (answer.interactive) {
        const char* key = answer.download ? "msgImportOK" : answer.test ? "msgVantorConnectionOK" : "msgExportOK";
        client.ShowStatus(client.Translate(key), answer.download, answer.test);
    }
    if (!answer.download) {
        client.SetSyncDone();
        return kSyncOk;
    }
    return ImportPayload(client, answer, payload);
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
    const std::string routeId =
        sections_->ImportRoute(client, answer.dataRoot, "\\KELXmlV2\\Route_", payload, "Route", answer.currentRoute);
    client.SetImportedRouteID(routeId);
    // No route section: the current route keeps its key.
    if (answer.currentRoute && !routeId.empty())
        answer.currentRoute->SetRouteIDText(routeId);
    if (!client.ContinueImport())
        return 1;
    ImportSingleFileSections(client, answer, payload);
    SplitRecordSections(client, answer, payload);
    return kSyncOk;
}

void CResponseProcessing::ImportSingleFileSections(CWebServiceClient& client, const CWebServiceClient::Answer& answer,
                                                   std::string& payload) const
{
    sections_->ImportRoute(client, answer.dataRoot, "\\KELXmlV2\\Config.xml", payload, "Config", nullptr);
    for (const auto& section : kRouteSections)
        sections_->ImportRoute(client, answer.dataRoot, section.filePrefix, payload, section.section,
                               answer.currentRoute);
}

void CResponseProcessing::SplitRecordSections(CWebServiceClient& client, const CWebServiceClient::Answer& answer,
                                              std::string& payload) const
{
    for (const auto& section : kRecordSections)
        sections_->SplitRecords(client, answer.dataRoot, section.filePrefix, payload, section.section,
                                section.recordElement, section.innerElement, client.GetImportedRouteID());
}
