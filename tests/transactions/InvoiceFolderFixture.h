#pragma once
// A device root with a data folder and its Work and Export folders for the
// invoice classes, the golden files of tests/fixtures/transactions, and the
// messages and log they produce.
#include "data/DataFolderFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The bytes of a golden file of tests/fixtures/transactions.
inline std::string InvoiceGolden(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/transactions/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class InvoiceFolderFixture : public DataFolderFixture {
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        std::filesystem::create_directories(Host("KELXmlV2/Work"));
        std::filesystem::create_directories(Host("KELXmlV2/Export"));
    }

    // A minimal invoice file whose ID tells which copy was read.
    static std::string InvoiceText(const std::string& id, const std::string& rows = "",
                                   const std::string& attributes = "")
    {
        return "<Invoice ID=\"" + id + "\"" + attributes + "><INVS_ROWS>" + rows + "</INVS_ROWS>\r\n</Invoice>";
    }
};
