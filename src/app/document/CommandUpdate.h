#pragma once
// The question "is this command available now?" as it passes from the shown
// screen to the document and the frame while a soft-key menu opens. The
// first handler that decides calls Enable; nobody deciding leaves it open.
#include <optional>

class CommandUpdate {
public:
    explicit CommandUpdate(int command) : command_(command) {}

    int GetCommand() const { return command_; }
    void Enable(bool on) { enabled_ = on; }
    bool IsDecided() const { return enabled_.has_value(); }
    bool IsEnabled() const { return enabled_.value_or(false); }

private:
    int command_;
    std::optional<bool> enabled_;
};
