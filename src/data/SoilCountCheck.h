#pragma once
// Whether a count typed into a soil ticket row is taken at once, needs the
// inventory warning, or needs the deviation question. No value counts as 0.
#include "data/SoilTicketRow.h"

// The columns of the soil count list; soil, abuse and loss are editable.
constexpr int kSoilColumnProduct = 0;
constexpr int kSoilColumnSize = 1;
constexpr int kSoilColumnSoil = 2;
constexpr int kSoilColumnAbuse = 3;
constexpr int kSoilColumnLoss = 4;

enum class SoilCountCheck {
    Take,
    InventoryWarning,   // "msgSoilCountInventory": the old value stays
    DeviationQuestion,  // "msgSoilCountDeviation": Yes takes it, No keeps the old value
};

// A row of code 4 takes any count. Otherwise the row's three counts with the
// column's one replaced by the value must not exceed the inventory, and
// their share of it (whole percent, truncated) must not exceed the
// deviation percentage; each question comes once per value, so nothing is
// asked again while warningShown is set.
SoilCountCheck CheckSoilCount(const CSoilTicketRow& row, int column, int value, double deviationPercent,
                              bool warningShown);
// The row's field that a column edits; null for another column.
int* SoilCountField(CSoilTicketRow& row, int column);
// A count as the list shows it: no value shows as "0".
std::string SoilCountText(int value);
