#include "foundation/MessageBoxHook.h"

#include <mutex>

namespace {
std::mutex g_mutex;
MessageBoxHook::Handler g_handler;
}  // namespace

void MessageBoxHook::SetHandler(Handler handler)
{
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}

void MessageBoxHook::ShowOk(const std::string& text, const std::string& title, MessageBoxIcon icon)
{
    Handler handler;
    {
        std::lock_guard lock(g_mutex);
        handler = g_handler;
    }
    // Called outside the lock: a modal box runs an event loop.
    if (handler)
        handler(text, title, icon);
}
