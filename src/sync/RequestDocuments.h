#pragma once
// The request documents that travel as String_2 of the connection test and of
// the route-data download. Like the service header they are XML documents
// sent as escaped text; the upload's document travels packed instead.
#include <string>
#include <string_view>

std::string TestRequestDocument();

// The plant code, PDA code and program version go in as they are: the service
// has always received them unescaped.
std::string DownloadRequestDocument(std::string_view plantCode, std::string_view pdaCode,
                                    std::string_view version);

// A request document as String_2 carries it.
std::string EscapeRequestDocument(std::string_view document);
