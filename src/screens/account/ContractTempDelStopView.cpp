/*
 * Collects the start, the end and the rent choice of a temporary stop and records them as a change
 * of the line chosen in the document. Each change of a date field is judged silently and sets
 * Save; a committed field is judged again with a message. SaveTempStop judges both fields once
 * more before it builds the detail and hands it to RecordLineChange. The date rules themselves are
 * in ContractDateRules; this screen only turns their verdicts into messages, focus and button
 * state.
 */
#include "screens/account/ContractTempDelStopView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "data/ContractLine.h"
#include "platform/Clock.h"
#include "screens/account/ContractChangeForm.h"
#include "screens/account/ContractDateField.h"
#include "transactions/ContractDateRules.h"

#include <QCheckBox>
#include <QDateEdit>

namespace {

// The position of Save among this screen's actions, passed to EnableAction along with the button.
constexpr int kSaveItem = 0;
using Verdict = ContractDateRules::Verdict;

}  // namespace

CContractTempDelStopView::CContractTempDelStopView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CContractTempDelStopView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 135, 152);
    AddTitle(135);
    m_product = AddTemplateControl<CFontStatic>(this, kProductId, 4, 16, 128, 11);
    m_qtyLabel = AddTemplateControl<CFontStatic>(this, 1442, 4, 30, 80, 10);
    m_qty = AddTemplateControl<CFontStatic>(this, kQtyId, 86, 30, 46, 10);
    m_startLabel = AddTemplateControl<CFontStatic>(this, 1445, 4, 44, 128, 10);
    m_endLabel = AddTemplateControl<CFontStatic>(this, 1446, 4, 72, 128, 10);
    for (CFontStatic* label : {m_product, m_qtyLabel, m_qty, m_startLabel, m_endLabel})
        StyleLabel(*label, 13, label == m_product);
    m_dateStart = new CContractDateField(this, kStartId);
    m_dateStart->setGeometry(FormUnitsToPixels(this, 4, 55, 128, 14));
    // Tomorrow for the start and the day after for the end, so ticking both boxes gives a pair in
    // order: on the 10th, the 11th and the 12th. The functions run at each tick, so a screen left
    // open past midnight still counts from the current day.
    m_dateStart->SetDefaultDate([] { return Clock::Now().date().addDays(1); });
    m_dateEnd = new CContractDateField(this, kEndId);
    m_dateEnd->setGeometry(FormUnitsToPixels(this, 4, 83, 128, 14));
    m_dateEnd->SetDefaultDate([] { return Clock::Now().date().addDays(2); });
    m_chkStopRent = AddTemplateControl<QCheckBox>(this, kStopRentId, 4, 102, 128, 12);
    m_chkStopRent->setLayoutDirection(Qt::RightToLeft);
    AddButtonRow(125, 135, {{&m_btnSave, kSaveId, cmd::kTempDelStopSave, {425, 427, 426}},
                            {&m_btnBack, kBackId, cmd::kBack, {416, 417, 418}}});
    // Named here: the stop actions' grid uses some of these ids for others.
    m_btnSave->setToolTip(QStringLiteral("Save"));
    m_btnSave->setAccessibleName(m_btnSave->toolTip());
    m_btnBack->setToolTip(QStringLiteral("Back"));
    m_btnBack->setAccessibleName(m_btnBack->toolTip());
    // Only the field that changed is judged; Save follows the last verdict.
    m_dateStart->onChanged = [this] { EnableSave(CheckStartDate(false)); };
    m_dateEnd->onChanged = [this] { EnableSave(CheckEndDate(false)); };
    // The message waits until the driver is done with the field; while a date is still being
    // picked, only the Save button reacts.
    m_dateStart->onCommitted = [this] { EnableSave(CheckStartDate(true)); };
    m_dateEnd->onCommitted = [this] { EnableSave(CheckEndDate(true)); };
}

void CContractTempDelStopView::OnFirstUpdate()
{
    LayoutButtons({kSaveId, kBackId});
    SetTitle(Translate("lblAddTempDelStop"));
    m_product->setText(Q(ChosenProductText(*m_pDoc)));
    // This text is the contract quantity of the chosen row, put into the document by the contract
    // products screen.
    m_qty->setText(Q(m_pDoc->m_strContractText1));
    m_qtyLabel->setText(Q(Translate("lblCircInventory")));
    m_startLabel->setText(Q(Translate("lblStartDate")));
    m_endLabel->setText(Q(Translate("lblEndDate")));
    m_chkStopRent->setText(Q(Translate("lblStopRent")));
    m_chkStopRent->setChecked(false);
    m_dateStart->SetNoDate();
    m_dateEnd->SetNoDate();
    // Clearing the fields above does not call onChanged, so Save has to be turned off here
    // explicitly.
    EnableSave(false);
}

bool CContractTempDelStopView::CheckStartDate(bool showMessage)
{
    return Tell(ContractDateRules::CheckStartDate(m_dateStart->Text(), m_dateEnd->Text()),
                "lblStartDate", showMessage);
}

bool CContractTempDelStopView::CheckEndDate(bool showMessage)
{
    return Tell(ContractDateRules::CheckEndDate(m_dateStart->Text(), m_dateEnd->Text()),
                "lblEndDate", showMessage);
}

// A refused date keeps what the driver picked; only the message says why.
bool CContractTempDelStopView::Tell(Verdict result, const std::string& fieldKey, bool showMessage)
{
    if (result == Verdict::Valid)
        return true;
    if (!showMessage)
        return false;
    // The order message names both dates and needs no field caption; every other refusal is told
    // as the future date message with the caption of the judged field in front.
    if (result == Verdict::StartNotBeforeEnd)
        DialogSeam::MessageBox(this, Translate("msgValidStartEndDate"), Translate("msgInvData"),
                               MessageIcon::Exclamation, "msgValidStartEndDate");
    else
        DialogSeam::MessageBox(this, Translate(fieldKey) + " " + Translate("msgValidFutureDate"),
                               Translate("msgInvData"), MessageIcon::Exclamation, "msgValidFutureDate");
    return false;
}

void CContractTempDelStopView::EnableSave(bool enable)
{
    m_pDoc->EnableAction(enable, m_btnSave, screen::kContractTempDelStop, kSaveItem);
}

bool CContractTempDelStopView::SaveTempStop()
{
    m_btnSave->SetNormalState();
    // The chosen line may be gone from the document's list; then nothing is recorded and no
    // message appears.
    const CContractLine* line = ChosenContractLine(*m_pDoc);
    if (!line)
        return false;
    // Save can be enabled on the verdict of one field alone, so both are judged again here. The
    // first refusal ends the save, turns the button off and puts the focus in the field to
    // correct.
    if (!CheckStartDate(true)) {
        EnableSave(false);
        m_dateStart->Edit()->setFocus();
        return false;
    }
    if (!CheckEndDate(true)) {
        EnableSave(false);
        m_dateEnd->Edit()->setFocus();
        return false;
    }
    // Type 4 is the temporary stop: the contract products screen shows such a change in blue and
    // looks for a detail of this type to switch its temporary stop action off.
    auto detail = NewLineChange(*m_pDoc, *line, 4);
    detail->SetSD(m_dateStart->Text());
    detail->SetED(m_dateEnd->Text());
    detail->SetDA(line->GetDateActive());
    detail->SetSR(m_chkStopRent->isChecked() ? "Y" : "N");
    // True only when the change was recorded; otherwise the driver has been told and the start
    // date takes the focus.
    return RecordLineChange(*this, *m_pDoc, *line, std::move(detail), m_dateStart->Edit());
}
