#pragma once
// The answer texts of the test web service, shaped as the laundry's service
// answers: a SOAP envelope whose returnValue holds either an escaped result
// document (Message and Code) or the packed route data.
#include <string>
#include <string_view>

namespace peer {

// What the service address answers to a GET.
std::string ServiceDescription();
// The answer to the empty probe request.
std::string ProbeAnswer();
// A result document with a message and a code; both empty for plain success.
std::string ResultAnswer(std::string_view message, std::string_view code);
// Route data as a download answer: gzip, then base64 broken into lines.
std::string PayloadAnswer(std::string_view data);
// A download answer whose payload is a gzip stream cut short.
std::string BrokenPayloadAnswer(std::string_view data);
std::string FaultAnswer(std::string_view reason);
std::string HtmlPage();

}  // namespace peer
