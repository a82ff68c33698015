/*
 * Selects adjustment reasons by their flag characters. Each public filter passes its own condition
 * to AppendMatching, which walks the list once and appends pointers to the reasons that pass.
 * Those pointers dangle once the owning list frees its reasons.
 */
#include "data/ReasonFilters.h"

namespace {

constexpr char kAnyValue = 'x';

bool Matches(char criterion, char flag)
{
    return criterion == kAnyValue || criterion == flag;
}

template <class Pred>
void AppendMatching(std::span<const std::unique_ptr<CAdjReason>> reasons, AdjReasonRefs& out, Pred pred)
{
    for (const auto& reason : reasons) {
        // The null test comes first because the condition dereferences the reason.
        if (reason && pred(*reason))
            out.push_back(reason.get());
    }
}

}  // namespace

void FilterBillingAdjReasons(std::span<const std::unique_ptr<CAdjReason>> reasons, AdjReasonRefs& out,
                             char undeliverable, char inventoryAdj, char lossCharge)
{
    AppendMatching(reasons, out, [&](const CAdjReason& r) {
        // Criteria 'x', 'N', 'Y' accept a billing reason with any undeliverable flag, inventory
        // flag 'N' and loss-charge flag 'Y'.
        return r.GetBillingAdjReason() == 'Y' && Matches(undeliverable, r.GetUndeliverableReason()) &&
               Matches(inventoryAdj, r.GetInventoryAdjReason()) && Matches(lossCharge, r.GetLossChargeReason());
    });
}

void FilterAdjReasons(std::span<const std::unique_ptr<CAdjReason>> reasons, AdjReasonRefs& out)
{
    AppendMatching(reasons, out, [](const CAdjReason& r) {
        // Each flag must be exactly 'N'; an unset flag of character 0 excludes the reason.
        return r.GetBillingAdjReason() == 'N' && r.GetUndeliverableReason() == 'N' &&
               r.GetLossChargeReason() == 'N';
    });
}

void FilterOrderingReasons(std::span<const std::unique_ptr<CAdjReason>> reasons, AdjReasonRefs& out,
                           char ordering)
{
    AppendMatching(reasons, out, [&](const CAdjReason& r) { return Matches(ordering, r.GetOrderingReason()); });
}
