/*
 * Takes the remaining terms of the product chosen on the wizard's first page and files the
 * finished change for the stop. The constructor builds the fields, and OnFirstUpdate then fills
 * them in from the document's pending contract record, which the first page must have built. As
 * the user types, a handler per field corrects the text, shows a message where needed and ends in
 * UpdateSave, which asks CanSave whether Save may be offered. SaveTransaction checks again,
 * completes a copy of the pending detail, records it in the document's contract changes and drops
 * the pending record once that has succeeded.
 */
#include "screens/account/AddContractProd_Pg2View.h"

#include "app/controls/ColorEdit.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/PriceField.h"
#include "foundation/InputCheck.h"
#include "foundation/PriceEntry.h"
#include "foundation/TextConvert.h"
#include "platform/Clock.h"
#include "platform/Utf8.h"
#include "screens/account/ContractChangeForm.h"
#include "screens/account/ContractDateField.h"
#include "transactions/ContractChangeWork.h"
#include "transactions/ContractDateRules.h"

#include <QDateEdit>

#include <array>

namespace {

constexpr int kSaveItem = 0;
// Five digits before the point and six after it. OnPriceChange limits the decimals to the same
// six, so the two must change together.
constexpr double kMaxPrice = 99999.999999;

// One row of the form in template units: y is the top of the edit field, and its label sits 2
// lower. The caption is a translation key, looked up in OnFirstUpdate.
struct EditPlace {
    int id;
    int labelId;
    const char* caption;
    int y;
};

// Rows are 18 units apart (32, 50, 68, 86), and the start date, placed by hand in the constructor,
// continues the series at 104. A row added here needs that field and the button row moved down.
constexpr std::array<EditPlace, 4> kEdits{{
    {CAddContractProd_Pg2View::kCircInventoryId, 1442, "lblCircInventory", 32},
    {CAddContractProd_Pg2View::kFixedQtyId, 1443, "lblFixedQty", 50},
    {CAddContractProd_Pg2View::kPriceId, 1444, "lblPrice", 68},
    {CAddContractProd_Pg2View::kMinPercentageId, 1446, "lblMinPercentage", 86},
}};

std::string Text(const CColorEdit& edit)
{
    return edit.text().toStdString();
}

// One price rule for the message and for Save: 0 to 99999.999999 (an empty
// field counts as 0).
bool IsPriceInRange(const std::string& price)
{
    return CheckDecimalEntry(price, kMaxPrice, 0) == kEntryValid;
}

}  // namespace

CAddContractProd_Pg2View::CAddContractProd_Pg2View(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CAddContractProd_Pg2View", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    m_product = AddTemplateControl<CFontStatic>(this, kProductId, 2, 15, 133, 12);
    StyleLabel(*m_product, 13, true);
    for (const EditPlace& place : kEdits) {
        auto* label = AddTemplateControl<CFontStatic>(this, place.labelId, 2, place.y + 2, 70, 10);
        StyleLabel(*label, 12, false);
        auto* edit = AddTemplateControl<CColorEdit>(this, place.id, 74, place.y, 61, 14);
        TakeArrowKeysWhileFocused(edit);
        TypeOver::Attach(*edit);
    }
    auto* startLabel = AddTemplateControl<CFontStatic>(this, 1445, 2, 106, 60, 10);
    StyleLabel(*startLabel, 12, false);
    m_dateStart = new CContractDateField(this, kStartId);
    m_dateStart->setGeometry(FormUnitsToPixels(this, 62, 104, 73, 14));
    // Tomorrow is the earliest date that counts as after today. It is computed when asked for, so
    // a screen left open past midnight still proposes a valid day.
    m_dateStart->SetDefaultDate([] { return Clock::Now().date().addDays(1); });
    m_editCircInventory = Edit(kCircInventoryId);
    m_editFixedQty = Edit(kFixedQtyId);
    m_editPrice = Edit(kPriceId);
    m_editMinPercentage = Edit(kMinPercentageId);
    AddButtonRow(125, 137, {{&m_btnSave, kSaveId, cmd::kContractPg2Save, {425, 427, 426}},
                            {&m_btnBack, kBackId, cmd::kBack, {416, 417, 418}}});
    // Named here: the stop actions' grid uses some of these ids for others.
    m_btnSave->setToolTip(QStringLiteral("Save"));
    m_btnSave->setAccessibleName(m_btnSave->toolTip());
    m_btnBack->setToolTip(QStringLiteral("Back"));
    m_btnBack->setAccessibleName(m_btnBack->toolTip());
    // textEdited is sent for the user's own edits and not for setText, so the handlers below can
    // write corrected text back without being called again.
    connect(m_editCircInventory, &QLineEdit::textEdited, this, [this] { OnQuantityChange(*m_editCircInventory, 4); });
    connect(m_editFixedQty, &QLineEdit::textEdited, this, [this] { OnQuantityChange(*m_editFixedQty, 4); });
    connect(m_editMinPercentage, &QLineEdit::textEdited, this, [this] { OnMinPercentageChange(); });
    connect(m_editPrice, &QLineEdit::textEdited, this, [this] { OnPriceChange(); });
    // A change of the date just refreshes Save; the message about an invalid date waits until the
    // date is committed.
    m_dateStart->onChanged = [this] { UpdateSave(); };
    m_dateStart->onCommitted = [this] { OnStartDateCommitted(); };
}

// Finds the field by its object name, "c" followed by the id, so 1118 is looked up as "c1118".
// Gives null if this screen has no CColorEdit of that name.
CColorEdit* CAddContractProd_Pg2View::Edit(int id) const
{
    return findChild<CColorEdit*>(QStringLiteral("c%1").arg(id));
}

void CAddContractProd_Pg2View::OnFirstUpdate()
{
    LayoutButtons({kSaveId, kBackId});
    SetTitle(Translate("lblAddProdContrPg") + " 2/2");
    for (const EditPlace& place : kEdits) {
        if (auto* label = findChild<CFontStatic*>(QStringLiteral("c%1").arg(place.labelId)))
            label->setText(Q(Translate(place.caption)));
    }
    if (auto* label = findChild<CFontStatic*>(QStringLiteral("c1445")))
        label->setText(Q(Translate("lblStartDate")));
    // The page opens without a start date, which Save accepts as it stands.
    m_dateStart->SetNoDate();
    // The minimum percentage belongs to the second billing method only.
    m_editMinPercentage->setEnabled(m_pDoc->m_nContractBillMethodSel == 1);
    const CContractTransaction* record = m_pDoc->m_pPendingContractTrans.get();
    if (record)
        m_product->setText(Q(record->GetProductText() + " " + record->GetDescription()));
    // Fixed quantity can be entered just when the pending detail has a DSI above 0. With no record
    // or no detail 1 the field is disabled and grey as well.
    const CContractTransactionDetail* detail = record ? record->FindDetail(1) : nullptr;
    const bool scheme = detail && detail->GetDSI() > 0;
    m_editFixedQty->setEnabled(scheme);
    m_editFixedQty->SetBkColor(scheme ? ColorRgb(255, 255, 255) : ColorRgb(211, 211, 211));
    UpdateSave();
    m_editCircInventory->setFocus();
}

void CAddContractProd_Pg2View::Tell(const std::string& text, const std::string& key)
{
    DialogSeam::MessageBox(this, text, Translate("msgInvData"), MessageIcon::Exclamation, key);
}

// Compares the text with its cleaned form and touches the field only if they differ, so the cursor
// stays put while valid digits are typed. The corrected text goes in before the message, so the
// field already shows it when the user returns to retype.
bool CAddContractProd_Pg2View::CleanWholeNumber(CColorEdit& edit)
{
    const std::string typed = Text(edit);
    const std::string cleaned = CleanIntegerEntry(typed, false);
    if (cleaned == typed)
        return true;
    edit.setText(Q(cleaned));
    edit.end(false);
    Tell(Translate("msgCharAllow"), "msgCharAllow");
    FocusForRetyping(edit);
    return false;
}

void CAddContractProd_Pg2View::CutTo(CColorEdit& edit, int limit)
{
    const std::string typed = Text(edit);
    // The length is counted in characters, not in UTF-8 bytes. With a limit of 4, "12345" becomes
    // "1234" and the message names the 4.
    if (static_cast<int>(utf8::Length(typed)) <= limit)
        return;
    edit.setText(Q(utf8::Substr(typed, 0, static_cast<std::size_t>(limit))));
    Tell(Translate("msgMaxLength") + " " + std::to_string(limit) + "!", "msgMaxLength");
    FocusForRetyping(edit);
}

void CAddContractProd_Pg2View::OnQuantityChange(CColorEdit& edit, int limit)
{
    // The length is looked at only if no character had to be removed, so one edit brings one
    // message at most. Save is refreshed in both cases.
    if (CleanWholeNumber(edit))
        CutTo(edit, limit);
    UpdateSave();
}

void CAddContractProd_Pg2View::OnMinPercentageChange()
{
    const std::string typed = Text(*m_editMinPercentage);
    if (CleanWholeNumber(*m_editMinPercentage)) {
        CutTo(*m_editMinPercentage, 3);
        // The range is checked on the text as it was before the cut above. An entry such as 101
        // fits the three characters but exceeds 100, so it gets the range message and is selected,
        // ready to be typed over.
        if (CheckIntegerEntry(typed, 100, 0) != kEntryValid) {
            Tell(Translate("msgEnterValidNr100"), "msgEnterValidNr100");
            m_editMinPercentage->setFocus();
            m_editMinPercentage->selectAll();
        }
    }
    UpdateSave();
}

void CAddContractProd_Pg2View::OnPriceChange()
{
    // The decimal point and leading zeros are put in order before the check, and the branches
    // below write this tidied text back, not the raw entry.
    const std::string text = TrimLeadingZeros(WithDecimalPoint(Text(*m_editPrice)));
    switch (CheckDecimalEntry(text, kMaxPrice, 0)) {
    case kEntryBadCharacter:
        m_editPrice->setText(Q(FilterNumberText(text)));
        m_editPrice->end(false);
        Tell(Translate("msgCharAllow"), "msgCharAllow");
        FocusForRetyping(*m_editPrice);
        break;
    case kEntryDecimalOutOfRange:
        // The too large price, say 100000, stays in the field for the user to correct. CanSave
        // applies the same limit, so Save is off until then.
        m_editPrice->setText(Q(text));
        Tell(Translate("msgMaxPrice"), "msgMaxPrice");
        FocusForRetyping(*m_editPrice);
        break;
    default:
        // Text that begins with the point is put back unchanged; other text is limited to six
        // decimals.
        m_editPrice->setText(Q(!text.empty() && text[0] == '.' ? text : LimitDecimalDigits(text, 6)));
        break;
    }
    UpdateSave();
}

void CAddContractProd_Pg2View::OnStartDateCommitted()
{
    if (!ContractDateRules::IsProductStartValid(m_dateStart->Text()))
        Tell(Translate("lblStartDate") + " " + Translate("msgValidFutureDate"), "msgValidFutureDate");
    UpdateSave();
}

// Reads the fields afresh, so it holds no state that could go stale. The two quantities have no
// say here: their handlers limit them while they are typed.
bool CAddContractProd_Pg2View::CanSave() const
{
    const int minPercentage = StringToInt(Text(*m_editMinPercentage));
    return IsPriceInRange(Text(*m_editPrice)) && minPercentage >= 0 && minPercentage <= 100 &&
           ContractDateRules::IsProductStartValid(m_dateStart->Text());
}

void CAddContractProd_Pg2View::UpdateSave()
{
    m_pDoc->EnableAction(CanSave(), m_btnSave, screen::kAddContractProdPg2, kSaveItem);
}

bool CAddContractProd_Pg2View::SaveTransaction()
{
    m_btnSave->SetNormalState();
    CTMateDoc& doc = *m_pDoc;
    const CContractTransaction* record = doc.m_pPendingContractTrans.get();
    const CContractTransactionDetail* pendingDetail = record ? record->FindDetail(1) : nullptr;
    // Without a pending record and its detail 1 there is nothing to complete, so the save ends
    // here without a message.
    if (!pendingDetail)
        return false;
    // The day may have changed since the date was picked.
    if (!CanSave()) {
        // Shows the date message if the date is what fails, and brings the Save button up to date.
        OnStartDateCommitted();
        return false;
    }
    // The entries go into a copy, so the pending detail stays as the first page made it if
    // recording fails and the user tries again.
    auto detail = std::make_unique<CContractTransactionDetail>(*pendingDetail);
    detail->SetDA(m_dateStart->Text());
    detail->SetCQ(StringToInt(Text(*m_editCircInventory)));
    detail->SetFQ(StringToInt(Text(*m_editFixedQty)));
    detail->SetMP(StringToInt(Text(*m_editMinPercentage)));
    detail->SetPR(StringToDouble(Text(*m_editPrice)));
    // The key is taken from the pending record, so it has to be made before that record is
    // released below. Key and detail are then handed over to Record and must not be used
    // afterwards.
    auto key = ContractChangeWork::KeyForProduct(doc.m_contractTrans, record->GetPI(), record->GetSZI(),
                                                 record->GetFI());
    const StepResult result = ContractChangeWork::Record(doc.m_contractTrans, std::move(key), std::move(detail));
    if (!result.Succeeded()) {
        ReportChangeResult(*this, result, m_editCircInventory);
        return false;
    }
    // Released only after success: on failure the page stays usable with the same pending record.
    // The pointers record and pendingDetail are invalid from here on.
    doc.m_pPendingContractTrans.reset();
    return true;
}
