#pragma once
// What the driver enters in the collected-cash dialog of a settlement, and
// the call that runs that dialog. The main frame runs it through a
// replaceable prompt (CMainFrame::SetCollectedCashPrompt), so that tests can
// answer it without the dialog.
#include <functional>
#include <optional>
#include <string>

class CTMateDoc;
class QWidget;

struct CollectedCashEntry {
    double amount = 0;
    std::string initials;
    std::string checkNumber;
};

// Nothing when the dialog was not closed with OK.
using CollectedCashPrompt = std::function<std::optional<CollectedCashEntry>(QWidget* parent, CTMateDoc& doc)>;

std::optional<CollectedCashEntry> RunCollectedCashDlg(QWidget* parent, CTMateDoc& doc);
