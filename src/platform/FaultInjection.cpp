#include "platform/FaultInjection.h"

#include <atomic>

namespace {
std::atomic<int> g_count{0};
std::atomic<int> g_failAt{0};
std::atomic<int> g_crashAt{0};
}  // namespace

void FaultInjection::FailOperation(int n)
{
    g_count = 0;
    g_failAt = n;
}

void FaultInjection::CrashAfterOperation(int n)
{
    g_count = 0;
    g_crashAt = n;
}

void FaultInjection::Reset()
{
    g_count = 0;
    g_failAt = 0;
    g_crashAt = 0;
}

int FaultInjection::OperationCount()
{
    return g_count;
}

bool FaultInjection::BeforeStep()
{
    const int n = ++g_count;
    return g_failAt != 0 && n == g_failAt;
}

void FaultInjection::AfterStep()
{
    if (g_crashAt != 0 && g_count == g_crashAt) {
        g_crashAt = 0;
        throw SimulatedCrash();
    }
}
