// When the add-product screen lets the driver go on: the first line and
// every later one.
#include "transactions/ProductLineEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One entry with the expected answer; the text in what is printed when the check fails.
struct LineCase {
    std::string what;
    ProductLineEntry entry;
    bool allowed;
};

// An entry that passes every rule, so a case that changes one value shows the effect of that value
// alone. The flag hasLines makes it a later line instead of the first.
ProductLineEntry Chosen(bool hasLines)
{
    ProductLineEntry entry;
    entry.changeHasLines = hasLines;
    entry.product = "KJ-WS";
    entry.size = "M";
    entry.finishingMethod = "Gefaltet";
    entry.quantity = 3;
    entry.changes = 1;
    entry.priceEntryOn = true;
    entry.price = 4.5;
    return entry;
}

// Applies the change to a fresh entry, so no case carries over into the next.
template <class Change>
ProductLineEntry With(bool hasLines, Change change)
{
    ProductLineEntry entry = Chosen(hasLines);
    change(entry);
    return entry;
}

TEST(ProductLineEntryTest, FirstAndLaterLinesPassThePriceAndFinishingMethodRules)
{
    std::vector<LineCase> cases;
    // Both kinds of line run through the same cases. Where the expected value is the variable
    // later, the rule differs: refused on the first line, allowed afterwards.
    for (const bool later : {false, true}) {
        const std::string line = later ? "later line: " : "first line: ";
        cases.push_back({line + "all chosen", Chosen(later), true});
        cases.push_back({line + "price 0", With(later, [](auto& e) { e.price = 0; }), false});
        // The upper limit itself is allowed and the lower one is not: 0 fails, 10000 passes,
        // 10000.5 fails.
        cases.push_back({line + "price 10000", With(later, [](auto& e) { e.price = 10000; }), true});
        cases.push_back({line + "price above 10000", With(later, [](auto& e) { e.price = 10000.5; }), false});
        // Without price entry the driver cannot type a price, so the 0 must not hold the line
        // back.
        cases.push_back({line + "price 0 without price entry", With(later, [](auto& e) {
                             e.price = 0;
                             e.priceEntryOn = false;
                         }),
                         true});
        cases.push_back({line + "no finishing method", With(later, [](auto& e) { e.finishingMethod.clear(); }), false});
        cases.push_back({line + "no size", With(later, [](auto& e) { e.size.clear(); }), false});
        cases.push_back({line + "quantity 0", With(later, [](auto& e) { e.quantity = 0; }), false});
        cases.push_back({line + "changes 0", With(later, [](auto& e) { e.changes = 0; }), later});
        cases.push_back({line + "changes 0, changes hidden", With(later, [](auto& e) {
                             e.changes = 0;
                             e.changesHidden = true;
                         }),
                         true});
        // A later line left blank lets the driver go on with the lines already there. Only
        // product, size and quantity are cleared; the finishing method and price stay filled and
        // do not make the line count as begun. A missing size alone is still refused.
        cases.push_back({line + "nothing chosen", With(later, [](auto& e) {
                             e.product.clear();
                             e.size.clear();
                             e.quantity = 0;
                         }),
                         later});
    }
    for (const LineCase& c : cases)
        EXPECT_EQ(CanAddProductLine(c.entry), c.allowed) << c.what;
}

}  // namespace
