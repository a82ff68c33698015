/*
 * Keeps both values in process-wide variables: the name is copied in and out under a mutex, and
 * the flag is atomic and needs no lock.
 */
#include "foundation/AppContext.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex g_mutex;
std::string g_storageName;
std::atomic<bool> g_debugMode{false};
}  // namespace

void AppContext::SetStorageName(const std::string& name)
{
    std::lock_guard lock(g_mutex);
    g_storageName = name;
}

std::string AppContext::StorageName()
{
    std::lock_guard lock(g_mutex);
    return g_storageName;
}

void AppContext::SetDebugMode(bool on)
{
    g_debugMode = on;
}

bool AppContext::DebugMode()
{
    return g_debugMode;
}
