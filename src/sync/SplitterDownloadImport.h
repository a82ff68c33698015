#pragma once
// The program's download writer: hands the payload of each download answer
// to the splitter, which stages the route's files and commits them whole.
#include "sync/DownloadImport.h"

class SplitterDownloadImport : public DownloadImport {
public:
    Outcome Import(CWebServiceClient& client, const CWebServiceClient::Answer& answer, std::string& payload) override;
};
