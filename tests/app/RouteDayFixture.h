#pragma once
// The document and the main frame with route 1234 of the route fixtures
// chosen: three stops (17 visited, 18 open, 19 undeliverable), its route
// list entry current, stop 17 current.
#include "app/ShellFixture.h"

#include <fstream>
#include <iterator>
#include <string>

namespace route_day_fixture {

inline std::string Fixture(const std::string& name)
{
    std::ifstream in(std::string(TMATE_FIXTURES_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Route 1234 of the route fixtures, in the data folder already, chosen in
// the document as its route list entry.
inline void ChooseRoute1234(CTMateDoc& doc)
{
    doc.m_routes.SetFolder("");
    ASSERT_EQ(doc.m_routes.Load(), 1);
    doc.m_nCurrentRoute = 0;
    doc.m_currentRoute.SetFolder("");
    ASSERT_EQ(doc.m_currentRoute.SelectRoute(1234), 1);
    doc.m_currentRoute.CopyHeader(*doc.m_routes.GetAt(0));
}

}  // namespace route_day_fixture

class RouteDayFixture : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        for (const char* folder : {"Work", "Export", "Done"})
            std::filesystem::create_directories(Host(std::string("KELXmlV2/") + folder));
        PutFixture("route/Route_1234.xml", "Route_1234.xml");
        PutFixture("route/Stop_1234.xml", "Stop_1234.xml");
        route_day_fixture::ChooseRoute1234(*doc);
        doc->m_nCurrentStop = 0;
    }

    static std::string Fixture(const std::string& name) { return route_day_fixture::Fixture(name); }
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
