#pragma once
// What the quit and temporary stop screens share: the chosen contract line
// and its texts, the detail they start from, and recording it with the
// driver told about a refusal or a failed write.
#include <memory>
#include <string>

class CContractLine;
class CContractTransactionDetail;
class CScreenView;
class CTMateDoc;
struct StepResult;
class QWidget;

// The contract line chosen on the contract products screen; null when the
// document names none.
CContractLine* ChosenContractLine(const CTMateDoc& doc);
// The product as the laundry wants it named: its code with ProductSelect 1,
// else the description shown in the list.
std::string ChosenProductText(const CTMateDoc& doc);
// A change of the chosen line: its type, the line's billing method and
// contract quantity, the row's fixed quantity and delivery scheme (-1 when
// the catalogue has no scheme of the row's code).
std::unique_ptr<CContractTransactionDetail> NewLineChange(const CTMateDoc& doc, const CContractLine& line, int tt);
// Records the change of the line in the stop's file. False when it was
// refused or not written: the driver was told why and `focus` takes the
// focus after a refusal.
bool RecordLineChange(CScreenView& view, CTMateDoc& doc, const CContractLine& line,
                      std::unique_ptr<CContractTransactionDetail> detail, QWidget* focus);
// Tells the driver why a recorded change did not land: a refusal's
// message, or the failed write in the words every step uses.
void ReportChangeResult(CScreenView& view, const StepResult& result, QWidget* focus);
