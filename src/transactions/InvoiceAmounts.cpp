/*
 * Turns money into whole cents for comparison and holds line amounts within bounds; CompareAmounts
 * goes through AmountCents, so 3.3000000000000003 and 3.30 both become 330 and are equal.
 */
#include "transactions/InvoiceAmounts.h"

#include "foundation/TextConvert.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any amount, well inside the range of std::int64_t.
constexpr double kMaxCents = 1e17;

}  // namespace

std::int64_t AmountCents(double amount)
{
    if (std::isnan(amount))
        return 0;
    // Clamped before the cast, since converting a double outside the range of std::int64_t is
    // undefined.
    const double cents = std::clamp(std::round(RoundAmount(amount) * 100.0), -kMaxCents, kMaxCents);
    return static_cast<std::int64_t>(cents);
}

int CompareAmounts(double a, double b)
{
    const std::int64_t ca = AmountCents(a);
    const std::int64_t cb = AmountCents(b);
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

double BoundLineAmount(double amount)
{
    // std::clamp would hand NaN through.
    if (std::isnan(amount))
        return 0;
    return std::clamp(amount, -kMaxLineAmount, kMaxLineAmount);
}

double LineAmount(double quantity, double price)
{
    return BoundLineAmount(RoundAmount(quantity * price));
}
