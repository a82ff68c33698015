#pragma once
// One contact person of a stop's customer, as the stop data file lists it.
#include <string>

struct CContactPerson {
    int nr = 0;
    std::string name;      // N
    std::string function;  // F
    std::string phone;     // P
    std::string mobile;    // M
};
