#pragma once
// Collects the failures the dialog seam reports instead of failing the
// test, for the cases where a failure is the expected outcome.
#include "app/dialogs/DialogSeam.h"

#include <string>
#include <vector>

class FailureCollector {
public:
    FailureCollector()
        : previous_(DialogSeam::SetFailureHook(
              [this](const std::string& message) { messages.push_back(message); }))
    {
    }
    ~FailureCollector() { DialogSeam::SetFailureHook(previous_); }
    FailureCollector(const FailureCollector&) = delete;
    FailureCollector& operator=(const FailureCollector&) = delete;

    std::vector<std::string> messages;

private:
    DialogSeam::FailureHook previous_;
};
