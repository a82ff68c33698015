#pragma once
// Pending contract changes shown in a customer's contract lines: every
// detail of a change becomes one extra line carrying the type of its
// change; the loaded lines are never changed by that. The changes are
// transactions, so this lives above the contract lines it fills.
#include "data/ContractLineMgr.h"
#include "data/ProdGroupMgr.h"
#include "transactions/ContractTransactionMgr.h"

namespace ContractLineChanges {

// Applies every transaction of the list in list order.
void ApplyChangeList(CContractLineMgr& lines, const CContractTransactionMgr& changes, const CProdGroupMgr& catalogue);
// Shows exactly the changes of the list: the lines of earlier changes go,
// then the list is applied. A change taken back or not written since the
// last visit leaves no line behind.
void ShowChangeList(CContractLineMgr& lines, const CContractTransactionMgr& changes, const CProdGroupMgr& catalogue);
// Adds one line per detail of the transaction, unless a line of that change
// is there already, so applying the same changes twice adds nothing. A new
// product's texts come from the catalogue, a changed line's from that line.
void ApplyChanges(CContractLineMgr& lines, const CContractTransaction& change, const CProdGroupMgr& catalogue);

}  // namespace ContractLineChanges
