#pragma once
// A stop's reference to one of its contact calls.
#include <string>

struct CStopCallRef {
    double number = 0;        // the Nr without the call prefix, as a number
    std::string prefix;       // the call prefix the reference was added with
    std::string nr;           // the full call id as the stop data file names it
    bool fromDevice = false;  // recorded on this device (PDA "Y")
};
