/*
 * Turns the contract row remembered in the document into a change of that line and records it. The
 * row reaches these helpers only through the document's contract fields. A screen builds its
 * detail with NewLineChange, adds its own values and hands it to RecordLineChange, which reports
 * whatever kept the change from being recorded.
 */
#include "screens/account/ContractChangeForm.h"

#include "app/dialogs/DialogSeam.h"
#include "app/document/TMateDoc.h"
#include "app/frame/ScreenView.h"
#include "app/frame/StepWriteWatch.h"
#include "data/ContractLine.h"
#include "transactions/ContractChangeWork.h"

#include <QWidget>

CContractLine* ChosenContractLine(const CTMateDoc& doc)
{
    return doc.m_contractLines.FindByLineId(doc.m_nContractLineId);
}

std::string ChosenProductText(const CTMateDoc& doc)
{
    if (doc.m_config.GetProductSelect() != 1)
        return doc.m_strContractText2;
    // A line id that finds no line falls back to the list's description, so the screen still names
    // the product.
    const CContractLine* line = ChosenContractLine(doc);
    return line ? line->GetProductCode() : doc.m_strContractText2;
}

std::unique_ptr<CContractTransactionDetail> NewLineChange(const CTMateDoc& doc, const CContractLine& line, int tt)
{
    auto detail = std::make_unique<CContractTransactionDetail>();
    detail->SetTT(tt);
    detail->SetBM(line.GetBillingMethod());
    detail->SetCQ(line.GetContractQty());
    detail->SetFQ(doc.m_nContractSecondId);
    // The row holds the scheme's code and not its id, so the lookup goes by code, with -1 in the
    // id's place.
    const CDelScheme* scheme = doc.m_delSchemes.FindByIdOrCode(doc.m_strContractText3, -1);
    detail->SetDSI(scheme ? scheme->GetID() : -1);
    return detail;
}

bool RecordLineChange(CScreenView& view, CTMateDoc& doc, const CContractLine& line,
                      std::unique_ptr<CContractTransactionDetail> detail, QWidget* focus)
{
    // The detail is given away here even when recording fails; another try needs a newly built
    // one.
    const StepResult result =
        ContractChangeWork::Record(doc.m_contractTrans, ContractChangeWork::KeyForLine(doc.m_contractTrans, line),
                                   std::move(detail));
    if (!result.Succeeded())
        ReportChangeResult(view, result, focus);
    return result.Succeeded();
}

void ReportChangeResult(CScreenView& view, const StepResult& result, QWidget* focus)
{
    if (result.outcome == StepResult::Outcome::Refused) {
        DialogSeam::MessageBox(&view, view.Translate("msgExistTransactionProduct"), view.Translate("msgInvData"),
                               MessageIcon::Exclamation, "msgExistTransactionProduct");
    } else {
        ShowWriteFailure(&view, view.Doc().m_language, result.failure, result.Took());
    }
    if (focus)
        focus->setFocus();
}
