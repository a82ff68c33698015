#pragma once
// What the device does with an answer of the web service that passed the
// transport's checks: it looks for the service's result message and code,
// tells the driver, tells the run whether to go on, and for a download
// unpacks the payload and hands it to the writer of the data files
// (DownloadImport). The answer is searched as plain text.
#include "sync/DownloadImport.h"
#include "sync/WebServiceClient.h"

#include <memory>
#include <string>

class CResponseProcessing {
public:
    explicit CResponseProcessing(std::shared_ptr<DownloadImport> import);

    // The client's plug-in. Returns 0 processed, 1 a result message of the
    // service (or the driver declined the route import), 2 a payload that
    // cannot be unpacked or written, 6 and 7 the service's codes PDA006 and
    // PDA007. A download is told as imported only after its files are saved;
    // one that cannot be saved is told as such, and kept where the answer
    // says.
    int operator()(CWebServiceClient& client, const CWebServiceClient::Answer& answer) const;
    int ProcessResponse(CWebServiceClient& client, const CWebServiceClient::Answer& answer) const;

    // The answer without its XML declaration and without anything after the
    // envelope's end.
    static std::string TrimResponse(std::string text);
    // The text of an element of the escaped result document: from the first
    // "&lt;tag xmlns=V&gt;", V an empty value in any spelling ("", &quot;&quot;,
    // '', &apos;&apos;), else the first "&lt;tag&gt;", up to the next
    // "&lt;/tag&gt;"; "" when the start or the end is missing.
    static std::string GetEscapedElementText(const std::string& text, const std::string& tag);

private:
    int ProcessMessage(CWebServiceClient& client, const CWebServiceClient::Answer& answer, const std::string& trimmed,
                       const std::string& message) const;
    int ImportPayload(CWebServiceClient& client, const CWebServiceClient::Answer& answer,
                      std::string& payload) const;

    std::shared_ptr<DownloadImport> import_;
};
