/*
 * Lets the user choose a product to add to a contract and turns the choice into the document's
 * pending contract transaction. The combos depend on each other: the group decides the products,
 * the product decides sizes and finishings, and these decide whether Next is available. Each
 * refill runs with m_filling set, so the combos' change signals do nothing until the list is
 * complete, and the next step is then called directly. Entries are sorted for display, so choices
 * are looked up by text, not by index. OnFirstUpdate restores the choices from a pending record,
 * and CreateTransaction replaces that record.
 */
#include "screens/account/AddContractProd_Pg1View.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "data/ContractProd.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/ContractChangeWork.h"

#include <QComboBox>

#include <algorithm>
#include <array>

namespace {

// The item number under which EnableAction switches this screen's Next button.
constexpr int kNextItem = 0;

// One combo with its label: the control ids, the translation key of the label and the top edge in
// template units. Rows are 18 units apart, and the label sits 2 units lower than its combo.
struct ComboPlace {
    int id;
    int labelId;
    const char* caption;
    int y;
};

// The six combos top to bottom with their labels.
constexpr std::array<ComboPlace, 6> kCombos{{
    {CAddContractProd_Pg1View::kGroupId, 1427, "lblProdGroup", 16},
    {CAddContractProd_Pg1View::kProductId, 1430, "lblProduct", 34},
    {CAddContractProd_Pg1View::kSizeId, 1431, "lblSize", 52},
    {CAddContractProd_Pg1View::kFmId, 1433, "lblFM", 70},
    {CAddContractProd_Pg1View::kBillMethodId, 1435, "lblBillMeth", 88},
    {CAddContractProd_Pg1View::kFrequencyId, 1437, "lblFrequency", 106},
}};

// The text shown, including typed text in the two editable combos; empty when a fixed list has
// nothing chosen.
std::string Text(const QComboBox* combo)
{
    return combo->currentText().toStdString();
}

}  // namespace

CAddContractProd_Pg1View::CAddContractProd_Pg1View(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CAddContractProd_Pg1View", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    for (const ComboPlace& place : kCombos) {
        auto* label = AddTemplateControl<CFontStatic>(this, place.labelId, 2, place.y + 2, 50, 10);
        StyleLabel(*label, 12, false);
        auto* combo = AddTemplateControl<QComboBox>(this, place.id, 53, place.y, 82, 14);
        // Billing method and frequency take typed text too.
        combo->setEditable(place.id == kBillMethodId || place.id == kFrequencyId);
    }
    // The members can only be set after the loop above, which creates the controls that Combo
    // looks up.
    m_cbGroup = Combo(kGroupId);
    m_cbProduct = Combo(kProductId);
    m_cbSize = Combo(kSizeId);
    m_cbFm = Combo(kFmId);
    m_cbBillMethod = Combo(kBillMethodId);
    m_cbFrequency = Combo(kFrequencyId);
    AddButtonRow(125, 137, {{&m_btnNext, kNextId, cmd::kContractPg1Next, {413, 411, 412}},
                            {&m_btnBack, kBackId, cmd::kBack, {416, 417, 418}}});
    // Named here: the stop actions' grid uses some of these ids for others.
    m_btnNext->setToolTip(QStringLiteral("Next"));
    m_btnNext->setAccessibleName(m_btnNext->toolTip());
    m_btnBack->setToolTip(QStringLiteral("Back"));
    m_btnBack->setAccessibleName(m_btnBack->toolTip());
    // currentIndexChanged also fires when code changes the index, which is why the handlers test
    // m_filling.
    connect(m_cbGroup, &QComboBox::currentIndexChanged, this, [this] { OnGroupChange(); });
    connect(m_cbProduct, &QComboBox::currentIndexChanged, this, [this] { OnProductChange(); });
    connect(m_cbSize, &QComboBox::currentIndexChanged, this, [this] { UpdateNext(); });
    connect(m_cbFm, &QComboBox::currentIndexChanged, this, [this] { UpdateNext(); });
    // activated fires only on a choice by the user, so filling the list in OnFirstUpdate does not
    // overwrite the selection kept in the document.
    connect(m_cbBillMethod, &QComboBox::activated, this,
            [this](int index) { m_pDoc->m_nContractBillMethodSel = index; });
}

// Finds a combo by its object name, "c" followed by the control id, so id 1427 would be "c1427".
// The result is null when no such combo exists.
QComboBox* CAddContractProd_Pg1View::Combo(int id) const
{
    return findChild<QComboBox*>(QStringLiteral("c%1").arg(id));
}

// Fills the lists from the document and selects what an earlier pending record holds, so coming
// back to the page shows the former choices. Without a record the first entries are taken, except
// for the billing method, which stays unchosen.
void CAddContractProd_Pg1View::OnFirstUpdate()
{
    LayoutButtons({kNextId, kBackId});
    SetTitle(Translate("lblAddProdContrPg") + " 1/2");
    const CContractTransaction* record = m_pDoc->m_pPendingContractTrans.get();
    const CContractTransactionDetail* detail = record ? record->FindDetail(1) : nullptr;

    QStringList groups;
    for (const auto& group : m_pDoc->m_contractProducts)
        groups << Q(group->GetCode() + " " + group->GetDescription());
    // The group's change signal is held back while the list is built; the direct OnGroupChange
    // call below then fills products, sizes and finishings once.
    m_filling = true;
    FillSorted(*m_cbGroup, groups, record ? record->GetProductGroupText() : std::string());
    m_filling = false;
    OnGroupChange();

    m_cbFrequency->clear();
    const std::string storage = m_pDoc->GetStorageLocation();
    if (detail && !m_pDoc->m_delSchemes.IsEmpty())
        WriteLog(storage, " trans->GetDelSchemeID() = " + FormatDecimal(detail->GetDSI(), 0), true);
    int counter = 0;
    for (const auto& scheme : m_pDoc->m_delSchemes) {
        m_cbFrequency->addItem(Q(scheme->GetDescription()));
        WriteLog(storage,
                 scheme->GetDescription() + FormatDecimal(counter++, 0) + " id= " + FormatDecimal(scheme->GetID(), 0),
                 false);
    }
    const int scheme = detail ? m_cbFrequency->findText(Q(detail->GetSchemeText()), Qt::MatchExactly) : -1;
    // An unknown or missing scheme gives -1, which max raises to 0, the first entry. With no
    // schemes at all the index stays -1.
    m_cbFrequency->setCurrentIndex(m_cbFrequency->count() > 0 ? std::max(scheme, 0) : -1);

    m_cbBillMethod->clear();
    // Entries are added in number order and not sorted, because CreateTransaction derives the
    // method number from the index: index 0 is method 1.
    for (int method = 1; method <= 4; ++method)
        m_cbBillMethod->addItem(Q(Translate("lblBillMethod" + std::to_string(method))));
    const int method = detail && !detail->GetBillMethodText().empty()
                           ? m_cbBillMethod->findText(Q(detail->GetBillMethodText()), Qt::MatchExactly)
                           : -1;
    // No fallback to the first entry here: -1 leaves the billing method open until the user picks
    // one.
    m_cbBillMethod->setCurrentIndex(method);
    UpdateNext();
    for (const ComboPlace& place : kCombos) {
        if (auto* label = findChild<CFontStatic*>(QStringLiteral("c%1").arg(place.labelId)))
            label->setText(Q(Translate(place.caption)));
    }
}

// The hand-held's sorted combos: the texts in order, then the wanted text
// chosen when it is there, else the first.
void CAddContractProd_Pg1View::FillSorted(QComboBox& combo, QStringList texts, const std::string& wanted)
{
    texts.sort();
    combo.clear();
    combo.addItems(texts);
    const int found = wanted.empty() ? -1 : combo.findText(Q(wanted), Qt::MatchExactly);
    // A wanted text at index 3 selects 3, one that is not found gives -1 and so selects 0, and an
    // empty list keeps -1.
    combo.setCurrentIndex(combo.count() > 0 ? std::max(found, 0) : -1);
}

// Rebuilds the product list for the chosen group and passes on to OnProductChange. When no group
// matches, the earlier products stay.
void CAddContractProd_Pg1View::OnGroupChange()
{
    if (m_filling)
        return;
    // The lookup text must have the form OnFirstUpdate gave the entries: code, a blank,
    // description.
    const CContractProdGroup* group = m_pDoc->m_contractProducts.FindGroupByDisplayText(Text(m_cbGroup));
    if (!group)
        return;
    // Only a pointer into the document's group, not a copy; it holds as long as that group does.
    m_pGroupProducts = &group->GetProducts();
    const CContractLineMgr& lines = m_pDoc->m_contractLines;
    // The setting decides whether products are listed by code or by description. ChosenProduct has
    // to test it the same way, or it would search for a code among descriptions.
    const bool byCode = m_pDoc->m_config.GetProductSelect() == 1;
    QStringList products;
    for (const auto& product : *m_pGroupProducts) {
        // A product the customer has, with no other size or finishing to
        // choose, cannot be added again.
        if (!lines.IsEmpty() && lines.FindByProductId(product->GetId()) && product->GetSizes().size() <= 1 &&
            product->GetFinishingMethods().size() <= 1)
            continue;
        products << Q(byCode ? product->GetCode() : product->GetDescription());
    }
    const CContractTransaction* record = m_pDoc->m_pPendingContractTrans.get();
    m_filling = true;
    FillSorted(*m_cbProduct, products, record ? record->GetProductText() : std::string());
    m_filling = false;
    OnProductChange();
}

// Gives the product behind the shown text, or null when the text is empty, no group was loaded yet
// or nothing matches. The product belongs to the document's group.
CContractProd* CAddContractProd_Pg1View::ChosenProduct() const
{
    const std::string text = Text(m_cbProduct);
    if (text.empty() || !m_pGroupProducts)
        return nullptr;
    if (m_pDoc->m_config.GetProductSelect() == 1)
        return CProdGroupMgr::FindProductByCode(*m_pGroupProducts, text);
    return CProdGroupMgr::FindProductByDescription(*m_pGroupProducts, text);
}

void CAddContractProd_Pg1View::OnProductChange()
{
    if (m_filling)
        return;
    // Without a product the size and finishing lists stay as they were; UpdateNext still runs and
    // switches Next off when the product text is empty.
    if (const CContractProd* product = ChosenProduct()) {
        const CContractTransaction* record = m_pDoc->m_pPendingContractTrans.get();
        QStringList sizes;
        for (const auto& size : product->GetSizes())
            sizes << Q(size->GetCode());
        QStringList finishings;
        for (const auto& finishing : product->GetFinishingMethods())
            finishings << Q(finishing->GetCode());
        m_filling = true;
        FillSorted(*m_cbSize, sizes, record ? record->GetSizeText() : std::string());
        FillSorted(*m_cbFm, finishings, record ? record->GetFinishingText() : std::string());
        m_filling = false;
        // With exactly one size FillSorted has already selected it, so the combo is locked. The
        // finishing below follows the same rule.
        m_cbSize->setEnabled(sizes.size() != 1);
        m_cbFm->setEnabled(finishings.size() != 1);
    }
    UpdateNext();
}

// Next needs a product, a size and a finishing. Billing method and frequency may stay empty, since
// CreateTransaction stores -1 for them.
void CAddContractProd_Pg1View::UpdateNext()
{
    if (m_filling)
        return;
    const bool available = !Text(m_cbProduct).empty() && !Text(m_cbSize).empty() && !Text(m_cbFm).empty();
    m_pDoc->EnableAction(available, m_btnNext, screen::kAddContractProdPg1, kNextItem);
}

// Builds the pending record from the choices and returns true when it is complete. False means no
// product was found or the combination exists already; in the second case the new record is
// already in the document, but this function has not added its detail.
bool CAddContractProd_Pg1View::CreateTransaction()
{
    m_btnNext->SetNormalState();
    CTMateDoc& doc = *m_pDoc;
    const CContractProd* product = ChosenProduct();
    if (!product)
        return false;
    const std::string sizeText = Text(m_cbSize);
    const std::string fmText = Text(m_cbFm);
    const CContractProdSize* size = product->FindSize(sizeText, 0);
    const CContractProdFm* finishing = product->FindFinishingMethod(fmText, 0);
    // -1 marks a size or finishing the product does not know, and goes in that form into the key
    // and the duplicate check.
    const int sizeId = size ? static_cast<int>(size->GetId()) : -1;
    const int fmId = finishing ? finishing->GetId() : -1;
    // Next again after Back replaces the earlier record.
    doc.m_pPendingContractTrans =
        ContractChangeWork::KeyForProduct(doc.m_contractTrans, product->GetId(), sizeId, fmId);
    CContractTransaction& record = *doc.m_pPendingContractTrans;
    record.SetProductGroupText(Text(m_cbGroup));
    record.SetProductText(Text(m_cbProduct));
    record.SetDescription(product->GetDescription());
    record.SetSizeText(sizeText);
    record.SetFinishingText(fmText);

    // Two places can already hold the combination: a stored transaction, which counts only if it
    // has detail 1, and the customer's contract lines.
    const CContractTransaction* pending = doc.m_contractTrans.FindMatching(record);
    if ((pending && pending->FindDetail(1)) || doc.m_contractLines.HasProductSizeFm(product->GetId(), sizeId, fmId)) {
        DialogSeam::MessageBox(this, Translate("msgExistTransactionProduct"), Translate("msgInvData"),
                               MessageIcon::Exclamation, "msgExistTransactionProduct");
        m_cbProduct->setFocus();
        return false;
    }
    auto detail = std::make_unique<CContractTransactionDetail>();
    detail->SetTT(1);
    detail->SetBM(-1);
    if (m_cbBillMethod->currentIndex() >= 0 && !Text(m_cbBillMethod).empty()) {
        // The list starts at 0 and the methods at 1, so the third entry, index 2, is stored as 3.
        // With no entry chosen BM stays -1.
        detail->SetBM(m_cbBillMethod->currentIndex() + 1);
        detail->SetBillMethodText(Text(m_cbBillMethod));
    }
    // A typed frequency that names no scheme counts as none.
    detail->SetDSI(-1);
    // The id -1 leaves the description as the search key, and the second condition keeps an empty
    // text from choosing a scheme. The scheme's own description is stored, which OnFirstUpdate can
    // later find by exact match.
    if (const CDelScheme* scheme = doc.m_delSchemes.FindByIdOrDescription(Text(m_cbFrequency), -1);
        scheme && !Text(m_cbFrequency).empty()) {
        detail->SetDSI(scheme->GetID());
        detail->SetSchemeText(scheme->GetDescription());
    }
    // The record takes ownership of the detail, so it must be filled completely before this call.
    record.AddDetail(std::move(detail));
    return true;
}
