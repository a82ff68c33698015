#pragma once
// The stop whose garment or inventory file a list holds: customer, route and
// stop together, so that two stops of one customer never share a file.
#include <string>

struct GarmentListKey {
    double customerId = -1;
    std::string routeId;
    std::string stopId;

    bool operator==(const GarmentListKey&) const = default;
};

// Work\<prefix><stop>_<customer "%.0f">_<route>.xml under the root; "" when
// the stop or route ID cannot be part of a file name (logged).
std::string GarmentListPath(const std::string& root, const char* prefix, const GarmentListKey& key);
