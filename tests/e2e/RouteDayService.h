#pragma once
// The test web service on 127.0.0.1 serving the route folders of a route
// day, and the device root set up for it: what the day expects on the
// device beside the download (the folder "<data>-device", where there is
// one) and the settings pointing at the service.
#include "e2e/RouteDayDriver.h"
#include "peer/TestPeer.h"

#include <filesystem>
#include <memory>

namespace route_day {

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
