#pragma once
// Reads the frame's two tables: resolves Back and Next on the shown screen
// into a command, and runs a command's check to find the screen it opens.
#include "app/frame/BackNextTable.h"
#include "app/frame/CommandTable.h"

#include <optional>
#include <span>

class CommandEngine {
public:
    CommandEngine(std::span<const CommandRow> commands, std::span<const BackNextRow> keys)
        : commands_(commands), keys_(keys)
    {
    }

    // The command that Back or Next resolves to on the screen; 0 to do
    // nothing; BackNextRow::kUnresolved where the screen has no resolution.
    int Resolve(CMainFrame& frame, int screenIndex, int key) const;
    // Runs the command's check; the branch its answer takes, none to stay
    // (also for a command without a row).
    std::optional<CommandBranch> Run(CommandRun& run, int command) const;

private:
    std::span<const CommandRow> commands_;
    std::span<const BackNextRow> keys_;
};
