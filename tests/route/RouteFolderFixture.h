#pragma once
// A device root with a data folder for the route classes, the golden files
// of tests/fixtures/route, and the messages and log they produce.
#include "data/DataFolderFixture.h"

#include <fstream>
#include <iterator>
#include <string>

class RouteFolderFixture : public DataFolderFixture {
protected:
    static std::string Golden(const std::string& name)
    {
        std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/route/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Copies a golden file into the data folder under its own name.
    void PutGolden(const std::string& name) const { Put(name, Golden(name)); }
};
