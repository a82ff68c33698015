#pragma once
// A test seam in the file layer: every primitive file step (create, write,
// flush, rename, delete, ...) counts as one operation. A test can make the
// N-th operation fail, or stop the "process" right after it (SimulatedCrash),
// and then check that the files on disk still hold every piece of data.
#include <stdexcept>

struct SimulatedCrash : std::runtime_error {
    SimulatedCrash() : std::runtime_error("simulated crash") {}
};

class FaultInjection {
public:
    // Operation numbers count from 1 after the call; 0 switches the fault off.
    static void FailOperation(int n);
    static void CrashAfterOperation(int n);
    static void Reset();
    static int OperationCount();

    // Called by the file layer before a step: true when this step must fail.
    static bool BeforeStep();
    // Called after a step that took effect: throws SimulatedCrash when due.
    static void AfterStep();
};
