#pragma once
// The answer texts of the test web service, shaped as the laundry's service
// answers: a SOAP envelope whose processRequestResponse holds either an
// escaped result document (Message and Code) or, for a download, the packed
// route data. A download's result element is returnValue; a connection
// test's and an upload's is result.
#include "peer/PeerOptions.h"

#include <string>
#include <string_view>

namespace peer {

enum class Function { Test, Download, Upload };

// What the service address answers to a GET.
std::string ServiceDescription();
// The answer to the empty probe request.
std::string ProbeAnswer();
// A result document with a message and a code, both empty for plain success;
// escaped into the answer with the empty namespace attribute of Message and
// Code spelt as `spelling` says.
std::string ResultAnswer(Function function, std::string_view message, std::string_view code,
                         Spelling spelling = Spelling::QuotEntities);
// Route data as a download answer: gzip, then base64 broken into lines.
std::string PayloadAnswer(std::string_view data);
// A download answer whose payload is a gzip stream cut short.
std::string BrokenPayloadAnswer(std::string_view data);
// The packed route data straight in the response element, no returnValue.
std::string UnwrappedPayloadAnswer(std::string_view data);
std::string FaultAnswer(std::string_view reason);
std::string HtmlPage();

}  // namespace peer
