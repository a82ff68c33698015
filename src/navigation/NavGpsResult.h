#pragma once
// The navigation program's answer to a position request ("gps.out"), as read
// by CNavigationRemote::ReadGpsResult. The caller owns the record.
#include <cstdint>
#include <string>

struct CNavGpsResult {
    // GPSResult of an answer whose position lies outside the earth's
    // coordinates or is no whole number of millionths of a degree: refused
    // like any other answer without a position.
    static constexpr std::int32_t kRefusedPosition = -1000;

    std::string m_strLatitude;  // whole millionths of a degree
    std::string m_strLongitude;
    std::int32_t m_nGPSResult = 0;  // 0 not answered yet, 1 position valid, other: no position
    std::string m_strGPSResultDesc;
    double m_dDistanceToTarget = -1.0;  // -1.0 when the answer gives none
    double m_dTimeToTarget = 0.0;
    std::uint32_t m_nFrontProcessId = 0;  // what BringProgramToFront gave when this read raised the program
};
