#pragma once
// The navigation program's answer to a start-navigation request
// ("setting.out"), as read by CNavigationRemote::ReadStartResult. The caller
// owns the record.
#include <cstdint>
#include <string>

struct CNavStartResult {
    enum Code : std::int32_t {
        kNotAnswered = 0,
        kStartFailed = 1,  // a negative StartNavigationResult other than -3
        kStarted = 2,      // StartNavigationResult 0 or more
        kRefused = 3,      // StartNavigationResult -3
    };

    std::int32_t m_nResult = kNotAnswered;
    std::string m_strDescription;  // StartNavigationResultDesc
    std::uint32_t m_nFrontProcessId = 0;
};
