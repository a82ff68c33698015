/*
 * Searches each table from the top and stops at the first fitting row, so a second row for the
 * same command or key has no effect. Resolve turns a key into a command; Run turns a command into
 * the branch to take.
 */
#include "app/frame/CommandEngine.h"

#include "app/frame/MainFrame.h"

int CommandEngine::Resolve(CMainFrame& frame, int screenIndex, int key) const
{
    for (const BackNextRow& row : keys_) {
        if (row.screen != screenIndex || row.key != key)
            continue;
        if (row.gate == BackNextGate::FirstActionEnabled && !frame.IsFirstActionEnabled())
            return BackNextRow::kUnresolved;
        const int answer = row.check != nullptr ? row.check(frame) : 1;
        if (row.command == BackNextRow::kCheckAnswers)
            return answer;
        return answer != 0 ? row.command : row.otherwise;
    }
    return BackNextRow::kUnresolved;
}

std::optional<CommandBranch> CommandEngine::Run(CommandRun& run, int command) const
{
    // Logged before the check, so a command that is then refused is in the log as well.
    CommandTable::Log(*run.frame.m_pDoc, command);
    for (const CommandRow& row : commands_) {
        if (row.command != command)
            continue;
        const int answer = row.check != nullptr ? row.check(run) : CommandRow::kPass;
        for (const CommandBranch& branch : row.branches) {
            if (branch.answer == answer)
                return branch;
        }
        // An answer that no branch lists keeps the screen.
        return std::nullopt;
    }
    return std::nullopt;
}
