#pragma once
// A device root with the data folder's Work, Export and Log subfolders, the
// golden files of tests/fixtures/transactions, and the files the lists write.
#include "foundation/AppContext.h"
#include "support/DeviceRootFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class TransactionGoldenFixture : public DeviceRootFixture {
protected:
    void SetUp() override
    {
        DeviceRootFixture::SetUp();
        AppContext::SetStorageName("");
        for (const char* folder : {"KELXmlV2/Work", "KELXmlV2/Export", "KELXmlV2/Log"})
            std::filesystem::create_directories(Host(folder));
    }

    static std::string Golden(const std::string& name)
    {
        std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/transactions/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // "KELXmlV2/" + relative, as the device sees it.
    void Put(const std::string& relative, const std::string& bytes) const { PutFile("KELXmlV2/" + relative, bytes); }
    std::string Bytes(const std::string& relative) const { return FileBytes("KELXmlV2/" + relative); }
    bool Has(const std::string& relative) const { return HostExists("KELXmlV2/" + relative); }
    std::string LogText() const { return FileBytes("KELXmlV2/Log/trekmate.log"); }

    // Names of the files of a folder ("Work") whose name begins with the prefix.
    std::vector<std::string> Names(const std::string& folder, const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Host("KELXmlV2/" + folder))) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name);
        }
        return names;
    }
};
