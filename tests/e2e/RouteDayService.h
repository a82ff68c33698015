#pragma once
// The test web service on 127.0.0.1 serving the route folders of a route
// day, and the device root set up for it: what the day expects on the
// device beside the download (the folder "<data>-device", where there is
// one) and the settings pointing at the service.
#include "e2e/RouteDayChecks.h"
#include "e2e/RouteDayDriver.h"
#include "peer/TestPeer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace route_day {

inline const std::filesystem::path& DemoDay()
{
    static const std::filesystem::path demo =
        std::filesystem::path(TMATE_FIXTURES_DIR) / ".." / ".." / "demo" / "route-day";
    return demo;
}

// Each `from` in the file, once, becomes its `to`.
inline void Patch(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::string text = ReadText(file);
    for (const auto& [from, to] : changes) {
        const auto at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << file << ": " << from;
            continue;
        }
        text.replace(at, from.size(), to);
    }
    std::ofstream(file, std::ios::binary) << text;
}

// The service's route folders of a day, beside what the day expects on the
// device ("<data>-device"): the demo's own for the whole day and the QUV
// day; for the delivery day a copy of the demo under `scratch` made into a
// laundry that does not settle on the hand-held, whose customers sign the
// delivery notes instead.
inline std::filesystem::path DayData(RouteDayDriver::Day day, const std::filesystem::path& scratch)
{
    namespace fs = std::filesystem;
    if (day == RouteDayDriver::Day::Quv)
        return DemoDay().parent_path() / "route-day-quv";
    if (day == RouteDayDriver::Day::Whole)
        return DemoDay();
    const fs::path data = scratch / "delivery-laundry";
    fs::copy(DemoDay(), data, fs::copy_options::recursive);
    fs::copy(DemoDay().string() + "-device", data.string() + "-device", fs::copy_options::recursive);
    for (const char* route : {"1-route-501", "2-route-502"})
        Patch(data / route / "Config.xml", {{"SettlementActive=\"Y\"", "SettlementActive=\"N\""},
                                            {"VEQBasisModule=\"N\"", "VEQBasisModule=\"Y\""},
                                            {"EditDelQty=\"Y\"", "EditDelQty=\"N\""}});
    // Nothing to count at the soil scan stop (its delivery is not part of
    // the day): its delivery notes have no pick-up quantities.
    Patch(data / "1-route-501" / "DeliveryStop_3103_501.xml", {{"PQ=\"30\"", "PQ=\"\""}, {"PQ=\"4\"", "PQ=\"\""}});
    return data;
}

// The started service; none when it did not start.
inline std::unique_ptr<peer::TestPeer> ServeDay(const std::filesystem::path& data,
                                                const std::filesystem::path& deviceRoot)
{
    peer::PeerOptions options;
    options.dataDir = data;
    auto service = std::make_unique<peer::TestPeer>(options);
    if (!service->Start())
        return nullptr;
    if (std::filesystem::exists(data.string() + "-device"))
        std::filesystem::copy(data.string() + "-device", deviceRoot, std::filesystem::copy_options::recursive);
    RouteDayDriver::PrepareDevice(service->Port());
    return service;
}

}  // namespace route_day
