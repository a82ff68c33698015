/*
 * Limits how often freed heap memory goes back to the system: threads compete for one atomic time
 * stamp, and the one that moves it does the trim.
 */
#include "platform/FreedMemory.h"

#include <atomic>
#include <chrono>
#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr std::chrono::steady_clock::duration kQuietTime = std::chrono::seconds(1);

// Zero stands for no return yet, so the first call is not held back.
std::atomic<std::chrono::steady_clock::rep> g_lastReturn{0};

}  // namespace

void ReturnFreedMemory()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    auto last = g_lastReturn.load();
    if (last != 0 && now - last < kQuietTime.count())
        return;
    if (!g_lastReturn.compare_exchange_strong(last, now))
        return;  // another thread returns it just now
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}
