#pragma once
// A download writer that keeps nothing (tests of the answer handling): writes
// nothing, logs that the payload was dropped and stops the download, so a
// download never reports success for data it did not keep.
#include "sync/DownloadImport.h"

class ReportingDownloadImport : public DownloadImport {
public:
    Outcome Import(CWebServiceClient& client, const CWebServiceClient::Answer& answer, std::string& payload) override;

    int Payloads() const { return payloads_; }

private:
    int payloads_ = 0;
};
