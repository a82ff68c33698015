#pragma once
// The link to the outside navigation program: starting it, and later the
// request and result files through which the two programs talk.
//
// Only the start is here so far, and it does not start anything yet: the
// program to start and its notification channel are still to come. Until
// then StartNavigator reports "not started" and logs why, so that the
// program goes on without navigation.
#include <cstdint>

class CNavigationRemote {
public:
    // The process id of the started navigation program; 0 when it was not
    // started.
    std::uint32_t StartNavigator();
};
