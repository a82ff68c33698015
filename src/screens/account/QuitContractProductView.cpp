/*
 * Lets a chosen contract line be given a quit date and records that date as a change of the line.
 * The constructor builds the controls and wires the date field; OnFirstUpdate fills them from the
 * document and opens on today. Each edit of the date runs the rule silently and switches Save on
 * or off, while a committed date runs it with a message. SaveQuit runs the rule once more before
 * it builds the change, so the state of the button is never the only guard.
 */
#include "screens/account/QuitContractProductView.h"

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

#include <QDateEdit>

namespace {

constexpr int kSaveItem = 0;

}  // namespace

CQuitContractProductView::CQuitContractProductView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CQuitContractProductView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 133, 152);
    AddTitle(133);
    m_product = AddTemplateControl<CFontStatic>(this, kProductId, 4, 18, 126, 12);
    m_qtyLabel = AddTemplateControl<CFontStatic>(this, 1442, 4, 36, 80, 10);
    m_qty = AddTemplateControl<CFontStatic>(this, kQtyId, 86, 36, 44, 10);
    m_dateLabel = AddTemplateControl<CFontStatic>(this, 1452, 4, 54, 126, 10);
    for (CFontStatic* label : {m_product, m_qtyLabel, m_qty, m_dateLabel})
        StyleLabel(*label, 13, label == m_product);
    m_dateQuit = new CContractDateField(this, kDateId);
    m_dateQuit->setGeometry(FormUnitsToPixels(this, 4, 66, 126, 14));
    // Passed as a function, not a value, so the clock is read when the field asks for its default
    // and not when the screen is built.
    m_dateQuit->SetDefaultDate([] { return Clock::Now().date(); });
    AddButtonRow(125, 133, {{&m_btnSave, kSaveId, cmd::kQuitContractSave, {425, 427, 426}},
                            {&m_btnBack, kBackId, cmd::kBack, {416, 417, 418}}});
    // Named here: the stop actions' grid uses some of these ids for others.
    m_btnSave->setToolTip(QStringLiteral("Save"));
    m_btnSave->setAccessibleName(m_btnSave->toolTip());
    m_btnBack->setToolTip(QStringLiteral("Back"));
    m_btnBack->setAccessibleName(m_btnBack->toolTip());
    m_dateQuit->onChanged = [this] { OnQuitDateChange(); };
    // Only a committed date may bring up the message; the change handler above stays silent, so a
    // half-entered date does not interrupt the driver.
    m_dateQuit->onCommitted = [this] { EnableSave(CheckQuitDate(true)); };
}

void CQuitContractProductView::OnFirstUpdate()
{
    LayoutButtons({kSaveId, kBackId});
    SetTitle(Translate("lblQuitProdContr"));
    m_product->setText(Q(ChosenProductText(*m_pDoc)));
    m_qty->setText(Q(m_pDoc->m_strContractText1));
    m_qtyLabel->setText(Q(Translate("lblCircInventory")));
    m_dateLabel->setText(Q(Translate("lblQuitDate")));
    // The field opens on today, ticked, as the device's date picker does.
    m_dateQuit->SetDate(Clock::Now().date());
    EnableSave(CheckQuitDate(false));
}

bool CQuitContractProductView::CheckQuitDate(bool showMessage)
{
    const bool valid = ContractDateRules::CheckQuitDate(m_dateQuit->Text()) == ContractDateRules::Verdict::Valid;
    if (!valid && showMessage)
        DialogSeam::MessageBox(this, Translate("lblQuitDate") + " " + Translate("msgValidFutureTodayDate"),
                               Translate("msgInvData"), MessageIcon::Exclamation, "msgValidFutureTodayDate");
    return valid;
}

void CQuitContractProductView::OnQuitDateChange()
{
    // A field without a date switches Save off before the rule is asked at all.
    EnableSave(m_dateQuit->HasDate() && CheckQuitDate(false));
}

void CQuitContractProductView::EnableSave(bool enable)
{
    m_pDoc->EnableAction(enable, m_btnSave, screen::kQuitContractProduct, kSaveItem);
}

bool CQuitContractProductView::SaveQuit()
{
    // The button is reset first, so it does not stay pressed on the early returns below.
    m_btnSave->SetNormalState();
    const CContractLine* line = ChosenContractLine(*m_pDoc);
    if (!line)
        return false;
    // The day may have changed since the date was picked.
    if (!CheckQuitDate(true)) {
        // A refused date also switches Save off and takes the driver back to the field; the next
        // accepted date switches it on again through the field's callbacks.
        EnableSave(false);
        m_dateQuit->Edit()->setFocus();
        return false;
    }
    auto detail = NewLineChange(*m_pDoc, *line, 2);
    detail->SetQD(m_dateQuit->Text());
    // The date editor goes along as the last argument, and the result of the recording is the
    // result of the save.
    return RecordLineChange(*this, *m_pDoc, *line, std::move(detail), m_dateQuit->Edit());
}
