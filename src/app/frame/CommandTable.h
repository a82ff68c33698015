#pragma once
// The screen commands as data: for each command id the check or action that
// runs and, by its answer, the screen that opens and the command recorded in
// its place. An answer that no branch names keeps the shown screen and
// records nothing, so the command can be given again at once.
#include "app/frame/ScreenClass.h"

#include <climits>
#include <span>

class CMainFrame;
class CTMateDoc;
class ScreenOperations;

// What runs on the screen a command opened, once it is shown.
enum class AfterSwitch { None, Depart, CaptureSignature };

// A command's check as it runs: the frame, the shown screen, and the
// settlement result that the switch acts on afterwards.
struct CommandRun {
    CMainFrame& frame;
    ScreenOperations& shown;
    int settlementResult = 0;
};

using CommandCheck = int (*)(CommandRun&);

// One answer of a check and where it leads.
struct CommandBranch {
    static constexpr int kNever = INT_MIN;
    int answer = kNever;
    ScreenClass opens = ScreenClass::TMateView;
    int records = 0;  // 0: the command itself
    AfterSwitch after = AfterSwitch::None;
};

struct CommandRow {
    static constexpr int kPass = 1;  // the answer of a row without a check
    int command = 0;
    CommandCheck check = nullptr;
    CommandBranch branches[3]{};
};

class CommandTable {
public:
    static std::span<const CommandRow> Rows();
    // Whether the command may be given again while the screen it opened
    // shows; the switch drops any other repeat.
    static bool MayRepeat(int command);
    // The debug-log line written before a command's check; null for none.
    static const char* LogLine(int command);
    // Writes that line when the document's debug mode is on.
    static void Log(const CTMateDoc& doc, int command);
};
