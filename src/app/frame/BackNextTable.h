#pragma once
// Back and Next as data: per screen, the command that each key resolves to.
// A screen without a row for a key leaves the key unresolved: it does
// nothing there.
#include <span>

class CMainFrame;

// A check or action of a key's row: nonzero to go on with the row's command,
// 0 for its other command.
using BackNextCheck = int (*)(CMainFrame&);

// When a row applies at all.
enum class BackNextGate { Always, FirstActionEnabled };

struct BackNextRow {
    static constexpr int kUnresolved = -1;   // the key stays unresolved
    static constexpr int kCheckAnswers = -2;  // the check's answer is the command
    int screen = 0;
    int key = 0;  // Back or Next
    BackNextCheck check = nullptr;  // none: goes on
    int command = kUnresolved;      // 0: the key does nothing
    int otherwise = kUnresolved;
    BackNextGate gate = BackNextGate::Always;
};

class BackNextTable {
public:
    static std::span<const BackNextRow> Rows();
};
