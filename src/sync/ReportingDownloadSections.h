#pragma once
// Download sections for a build without the data-file writers: writes
// nothing, logs each section it is handed, and stops the import at the route
// section, so that a download never reports success for data it dropped.
#include "sync/DownloadSections.h"

#include <vector>

class ReportingDownloadSections : public DownloadSections {
public:
    std::string ImportRoute(CWebServiceClient& client, const std::string& dataRoot, const std::string& filePrefix,
                            std::string& payload, const std::string& section, CCurrentRoute* route) override;
    void SplitRecords(CWebServiceClient& client, const std::string& folder, const std::string& filePrefix,
                      std::string& payload, const std::string& section, const std::string& recordElement,
                      const std::string& innerElement, const std::string& routeId) override;

    // The sections handed over, in order.
    const std::vector<std::string>& Sections() const { return sections_; }

private:
    std::vector<std::string> sections_;
};
