#pragma once
// What the driver enters in the collected-cash dialog of a settlement, and
// the call that runs that dialog (through the dialog seam, where tests
// answer it).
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
std::optional<CollectedCashEntry> RunCollectedCashDlg(QWidget* parent, CTMateDoc& doc);
