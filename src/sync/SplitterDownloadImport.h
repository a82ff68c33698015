#pragma once
// The program's download writer: hands the payload of each download answer
// to the splitter, which stages the route's files and commits them whole. A
// route that cannot be saved goes to the answer's kept downloads.
#include "sync/DownloadImport.h"

class SplitterDownloadImport : public DownloadImport {
public:
    Outcome Import(CWebServiceClient& client, const CWebServiceClient::Answer& answer, std::string& payload) override;
};
