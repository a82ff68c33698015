#pragma once
// The notification channel between the program and the running navigation
// program, in the exchange folder:
//
//   "navigator.pid"     written by the navigation program while it runs: its
//                       process id in decimal. A live process of that id is
//                       the navigation program's "window".
//   "currentstate.msg"  written by this program to tell the navigation
//                       program to take up the request files now:
//                       "RequestId=<n>\nOwner=<process id>\n". The navigation
//                       program deletes it when it has read it; a newer
//                       message replaces an unread one.
//
// Both are written through a temporary name and a rename, so the other side
// never reads half a file.
#include <cstdint>

inline constexpr const char* kNavPresenceFile = "navigator.pid";
inline constexpr const char* kNavMessageFile = "currentstate.msg";

// The process id of the running navigation program; 0 when none runs.
std::uint32_t GetNavigatorWindow();
// True while the process runs (an ended, unreaped one does not count).
bool IsProcessRunning(std::uint32_t pid);
// Tells the navigation program to look at the exchange folder; false when
// the message could not be written.
bool PostNavigatorMessage(std::int32_t requestId, std::uint32_t ownerId);
// The next request number of this process: 1 first, never 0.
std::int32_t NextNavRequestId();
