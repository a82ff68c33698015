#pragma once
// The document and the main frame with route 1234 of the route fixtures
// chosen: three stops (17 visited, 18 open, 19 undeliverable), its route
// list entry current, stop 17 current.
#include "app/ShellFixture.h"

#include <fstream>
#include <iterator>
#include <string>

class RouteDayFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        PutFixture("route/Route_1234.xml", "Route_1234.xml");
        PutFixture("route/Stop_1234.xml", "Stop_1234.xml");
        for (const char* folder : {"Work", "Export", "Done"})
            std::filesystem::create_directories(Host(std::string("KELXmlV2/") + folder));
        doc->m_routes.SetFolder("");
        ASSERT_EQ(doc->m_routes.Load(), 1);
        doc->m_nCurrentRoute = 0;
        doc->m_currentRoute.SetFolder("");
        ASSERT_EQ(doc->m_currentRoute.SelectRoute(1234), 1);
        doc->m_currentRoute.CopyHeader(*doc->m_routes.GetAt(0));
        doc->m_nCurrentStop = 0;
    }

    static std::string Fixture(const std::string& name)
    {
        std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A fixture file copied into the data folder ("KELXmlV2/" + target).
    void PutFixture(const std::string& name, const std::string& target) const
    {
        PutFile("KELXmlV2/" + target, Fixture(name));
    }
    std::string Data(const std::string& name) const { return FileBytes("KELXmlV2/" + name); }
    bool DataExists(const std::string& name) const { return HostExists("KELXmlV2/" + name); }

    CStop& StopAt(int index) { return *doc->m_currentRoute.GetStopAt(index); }
    CStop& CurrentStop() { return *doc->GetCurrentStop(); }
};
