#pragma once
// A device root whose data folder has Work, Export and Log, for the stop
// transaction list and the moves to Export.
#include "foundation/AppContext.h"
#include "support/DeviceRootFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class StopTransactionFixture : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        AppContext::SetStorageName("");
        for (const char* folder : {"Work", "Export", "Log"})
            std::filesystem::create_directories(Host(std::string("KELXmlV2/") + folder));
    }

    // A file of the data folder, "KELXmlV2/" + name ("Work/x.xml").
    void Put(const std::string& name, const std::string& bytes) const { PutFile("KELXmlV2/" + name, bytes); }
    std::string Bytes(const std::string& name) const { return FileBytes("KELXmlV2/" + name); }
    bool Has(const std::string& name) const { return HostExists("KELXmlV2/" + name); }
    std::string LogText() const { return FileBytes("KELXmlV2/Log/trekmate.log"); }

    // The names in a subfolder, sorted, without the hidden temporary files.
    std::vector<std::string> In(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Host("KELXmlV2/" + folder)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};
