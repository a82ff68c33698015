#pragma once
// Pick from the route's adjustment reasons those a screen may offer. The
// output lists only refer to the reasons: the reason list keeps owning them,
// so a screen empties its output list but never frees what it points to.
// The filters append in list order and do not empty the output first.
// A criterion is 'Y' or 'N' to require that flag value, or 'x' for any value.
#include "data/AdjReason.h"

#include <memory>
#include <span>
#include <vector>

using AdjReasonRefs = std::vector<const CAdjReason*>;

// Billing adjustment reasons whose undeliverable, inventory and loss-charge
// flags match the criteria.
void FilterBillingAdjReasons(std::span<const std::unique_ptr<CAdjReason>> reasons, AdjReasonRefs& out,
                             char undeliverable, char inventoryAdj, char lossCharge);
// Reasons that are neither billing, undeliverable nor loss-charge reasons.
void FilterAdjReasons(std::span<const std::unique_ptr<CAdjReason>> reasons, AdjReasonRefs& out);
// Reasons whose ordering flag matches the criterion.
void FilterOrderingReasons(std::span<const std::unique_ptr<CAdjReason>> reasons, AdjReasonRefs& out,
                           char ordering);
