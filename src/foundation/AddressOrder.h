#pragma once
// Puts pointers in the order of their addresses, for freeing many blocks in
// the order they lie in memory. The blocks of one heap lie within a few
// megabytes, so a radix sort on the bits in which the addresses differ
// takes a few passes over the pointers instead of the branching of a
// comparison sort; pointers spread wider are sorted by comparison.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class T>
void SortByAddress(std::vector<T*>& items)
{
    constexpr int kDigitBits = 11;
    constexpr int kMaxBits = 3 * kDigitBits;
    // Blocks are at least 16-byte aligned: the low bits tell none apart.
    constexpr int kAlignBits = 4;
    const auto address = [](const T* item) { return reinterpret_cast<std::uintptr_t>(item); };
    if (items.size() < 256) {
        std::sort(items.begin(), items.end(), std::less<T*>());
        return;
    }
    const auto [lowest, highest] = std::minmax_element(items.begin(), items.end(), std::less<T*>());
    const std::uintptr_t low = address(*lowest);
    const std::uintptr_t span = (address(*highest) - low) >> kAlignBits;
    int bits = 0;
    while (bits < 64 && (span >> bits) != 0)
        ++bits;
    if (bits > kMaxBits) {
        std::sort(items.begin(), items.end(), std::less<T*>());
        return;
    }
    std::vector<T*> buffer(items.size());
    for (int shift = kAlignBits; shift < kAlignBits + bits; shift += kDigitBits) {
        const auto digit = [&](const T* item) { return ((address(item) - low) >> shift) & ((1u << kDigitBits) - 1); };
        std::array<std::size_t, (1u << kDigitBits)> starts{};
        for (const T* item : items)
            ++starts[digit(item)];
        std::size_t start = 0;
        for (std::size_t& count : starts)
            start += std::exchange(count, start);
        for (T* item : items)
            buffer[starts[digit(item)]++] = item;
        items.swap(buffer);
    }
}
