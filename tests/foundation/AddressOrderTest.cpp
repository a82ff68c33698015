#include "foundation/AddressOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

// Pointers close together (one or more radix passes, with and without
// equal ones), far apart (the comparison sort) and too few for a radix sort:
// each set ends in address order, every pointer kept.
TEST(AddressOrderTest, PointersEndInAddressOrder)
{
    static std::vector<long double> heap(1 << 21);
    long double* base = heap.data();
    struct Case {
        std::size_t count;
        std::size_t stride;  // elements between the pointers
    };
    const Case cases[] = {{3000, 1}, {3000, 7}, {3000, 1000}, {100, 3}, {300, 0}};
    std::mt19937 random(7);
    for (const Case& c : cases) {
        std::vector<long double*> items;
        for (std::size_t i = 0; i < c.count; ++i)
            items.push_back(base + (i * c.stride) % heap.size());
        std::shuffle(items.begin(), items.end(), random);
        std::vector<long double*> expected = items;
        std::sort(expected.begin(), expected.end());
        SortByAddress(items);
        EXPECT_EQ(items, expected) << c.count << " every " << c.stride;
    }

    // Blocks from two heaps far apart.
    std::vector<long double*> spread = {base, base + 5, &heap.back(), reinterpret_cast<long double*>(&random)};
    for (int i = 0; i < 300; ++i)
        spread.push_back(base + i * 11);
    std::shuffle(spread.begin(), spread.end(), random);
    std::vector<long double*> expected = spread;
    std::sort(expected.begin(), expected.end());
    SortByAddress(spread);
    EXPECT_EQ(spread, expected);
}
