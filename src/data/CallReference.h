#pragma once
// What the call list needs of a stop's reference to one of its calls: the
// stop keeps these in call-number order and passes them to CCallMgr.
#include <string>

struct CallReference {
    double number = 0;        // the call number
    std::string numberText;   // the whole call id, as the stop data names it
    bool fromDevice = false;  // recorded on this device
};
