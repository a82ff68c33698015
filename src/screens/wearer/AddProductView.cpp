/*
 * Lets the driver build up product lines for a wearer's pending inventory change. OnFirstUpdate
 * loads the choice lists and works out the wearer, whose id in m_wid is needed later by
 * IsDuplicate. Each edit ends in UpdateNextState, which judges the fields together to decide
 * whether Next is available. Next only sends the save command; AddProduct does the checking and
 * storing, and its result says whether another line is to follow. The pending change belongs to
 * the document, so it gathers lines over several calls.
 */
#include "screens/wearer/AddProductView.h"
#include "screens/wearer/ChangeWearer.h"
#include "screens/wearer/DigitsOnly.h"
#include "screens/wearer/FormFonts.h"
#include "screens/wearer/ProductChoice.h"
#include "screens/wearer/ProductChoiceLists.h"

#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PriceField.h"
#include "data/ProdPerCust.h"
#include "data/Product.h"
#include "foundation/InputCheck.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/Inventory.h"
#include "transactions/ProductLineEntry.h"
#include "transactions/QuantityChange.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kNextItem = 0;
// Codes of a pending change: 1 for one that adds a new wearer, 3 for one that adds products to a
// wearer, set when AddProduct starts the change itself.
constexpr int kNewWearer = 1;
constexpr int kAddProductCode = 3;
constexpr int kLabelRaise = 9;
const char kQuv[] = "QUV";
const char kXaf[] = "XAF";

}  // namespace

CAddProductView::CAddProductView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CAddProductView", parent)
{
    ResizeToTemplate(*this, 137, 151);
    CreateControls();
    UseFormFonts(*this);
    EscapePresses(*m_btnBack);
}

void CAddProductView::CreateControls()
{
    AddTitle(139, 10);
    m_wearerLine = AddTemplateControl<QLabel>(this, 1292, 1, 12, 136, 8);
    ProductChoice::Controls lists;
    lists.productLabel = AddTemplateControl<QLabel>(this, 1380, 1, 21, 37, 8);
    lists.product = AddTemplateControl<QComboBox>(this, 1216, 41, 20, 90, 12);
    lists.sizeLabel = AddTemplateControl<QLabel>(this, 1381, 0, 34, 37, 8);
    lists.size = AddTemplateControl<QComboBox>(this, 1293, 41, 33, 67, 12);
    m_quantityLabel = AddTemplateControl<QLabel>(this, 1073, 0, 47, 36, 8);
    m_quantity = AddTemplateControl<QLineEdit>(this, 1082, 41, 46, 30, 14);
    m_changesLabel = AddTemplateControl<QLabel>(this, 1315, 73, 47, 29, 8);
    m_changes = AddTemplateControl<QLineEdit>(this, 1117, 104, 46, 29, 14);
    lists.templateLabel = AddTemplateControl<QLabel>(this, 1382, 0, 60, 36, 8);
    lists.emblem = AddTemplateControl<QComboBox>(this, 1294, 41, 60, 90, 12);
    lists.methodLabel = AddTemplateControl<QLabel>(this, 1383, 0, 74, 40, 12);
    lists.method = AddTemplateControl<QComboBox>(this, 1330, 41, 73, 90, 12);
    m_priceLabel = AddTemplateControl<QLabel>(this, 1074, 0, 89, 33, 8);
    m_price = AddTemplateControl<QLineEdit>(this, 1118, 41, 86, 53, 14);
    TypeOver::Attach(*m_price);
    lists.productLine = AddTemplateControl<QLabel>(this, 1328, 0, 103, 137, 20);
    // Created only once its controls exist, since it is given their pointers; whatever uses
    // m_lists has to come after this line.
    m_lists.emplace(Doc(), lists);
    AddButtonRow(127, 137,
                 {{&m_btnBack, 1295, cmd::kBack, {416, 417, 418}, "\t Pressed back button in Add Product view !"},
                  {&m_btnNext, 1296, cmd::kAddProductSave, {413, 411, 412},
                   "\t\tPressed next button in Add Product View! "}});
    m_wearerLine->setTextFormat(Qt::PlainText);
    SetUpCountFields(*m_quantity, *m_changes);
    for (QLineEdit* field : {m_quantity, m_changes, m_price})
        TakeArrowKeysWhileFocused(field);

    m_lists->Connect(*this, [this] { OnProductChosen(); }, [this] { UpdateNextState(); });
    connect(m_quantity, &QLineEdit::textEdited, this, [this] { OnQuantityChanged(); });
    connect(m_changes, &QLineEdit::textEdited, this, [this] { OnChangesChanged(); });
    connect(m_price, &QLineEdit::textEdited, this, [this] { OnPriceEdited(); });
}

void CAddProductView::OnFirstUpdate()
{
    LayoutButtons();
    // The lists have to be loaded into the document before the fill calls below use them.
    LoadProductChoiceLists(Doc());
    SetTitle(Translate("lblAddProduct"));
    m_lists->FillProducts();
    m_lists->FillTemplates();
    m_lists->SelectTemplate({});
    // No product is chosen yet, so the methods are filled without a customer product;
    // OnProductChosen fills them again for the customer's product.
    m_lists->FillMethods(nullptr);
    m_lists->Get().product->setFocus();
    ShowWearerLine();
    CTMateDoc& doc = Doc();
    const bool priceEntry = doc.m_config.GetWearerInventoryPrice() == 'Y';
    m_price->setVisible(priceEntry);
    m_priceLabel->setVisible(priceEntry);
    m_priceDecimals = doc.m_config.GetPriceDecimals();
    m_bChangesEntered = !m_changes->text().isEmpty();
    ApplyLaundryCode();
    SetLabels();
    UpdateNextState();
}

void CAddProductView::ShowWearerLine()
{
    const CInventory* pending = Doc().m_pPendingInventory.get();
    // Only a pending change with code 1 and a number above 0 counts as a new wearer. Otherwise
    // null is passed and the wearer is found from the document alone.
    const bool newWearer = pending && pending->GetNr() > 0 && pending->GetCode() == kNewWearer;
    const ChangeWearer wearer = FindChangeWearer(Doc(), newWearer ? pending : nullptr);
    m_wearerLine->setText(Q(wearer.line));
    m_wid = wearer.wid;
}

void CAddProductView::ApplyLaundryCode()
{
    const std::string code = Doc().m_config.GetLaundryCode();
    // With QUV the count of changes is hidden, and AddProduct leaves it out of the line. With XAF
    // the driver sees the count but cannot edit it; the value filled in from the quantity is still
    // stored.
    if (code == kQuv) {
        m_changes->hide();
        m_changesLabel->hide();
    } else if (code == kXaf) {
        m_changes->setEnabled(false);
    }
}

void CAddProductView::SetLabels()
{
    m_lists->SetLabels(kLabelRaise);
    m_quantityLabel->setText(Q(Translate("lblQty")));
    m_changesLabel->setText(Q(Translate("lblChanges")));
    m_priceLabel->setText(Q(Translate("lblPrice")));
}

void CAddProductView::OnProductChosen()
{
    if (const CProduct* product = m_lists->ChosenProduct()) {
        m_lists->ShowProduct(*product);
        if (const CProdPerCust* customerProduct = Doc().m_prodPerCust.FindById(product->GetId()))
            m_lists->FillMethods(customerProduct);
    }
    // A template picked for the previous product is dropped with every new choice.
    m_lists->SelectTemplate({});
    UpdateNextState();
}

void CAddProductView::OnQuantityChanged()
{
    // The count of changes is filled from the quantity only while its field is empty. Typing 12
    // fills it at the first digit, from 1, and the 2 then leaves it alone; emptying the field lets
    // the next edit of the quantity fill it again.
    if (!m_bChangesEntered) {
        // setText does not raise textEdited, so OnChangesChanged has to be called by hand to set
        // the flag.
        m_changes->setText(QString::number(QuantityChange::ChangesFor(StringToInt(m_quantity->text().toStdString()))));
        // The screen's own fill counts as a change of the field.
        OnChangesChanged();
    }
    UpdateNextState();
}

void CAddProductView::OnChangesChanged()
{
    m_bChangesEntered = !m_changes->text().isEmpty();
    UpdateNextState();
}

void CAddProductView::OnPriceEdited()
{
    CheckTypedPrice(*this, *m_price, m_previousPrice, m_priceDecimals);
    UpdateNextState();
}

void CAddProductView::UpdateNextState()
{
    const CTMateDoc& doc = Doc();
    ProductLineEntry entry;
    const CInventory* pending = doc.m_pPendingInventory.get();
    // The decision also takes in whether the change already holds lines, not just what stands in
    // the fields.
    entry.changeHasLines = pending && !pending->GetProducts().empty();
    const ProductChoice::Controls& lists = m_lists->Get();
    entry.product = lists.product->currentText().toStdString();
    entry.size = lists.size->currentText().toStdString();
    entry.finishingMethod = lists.method->currentText().toStdString();
    entry.quantity = StringToDouble(m_quantity->text().toStdString());
    entry.changes = StringToDouble(m_changes->text().toStdString());
    entry.priceEntryOn = doc.m_config.GetWearerInventoryPrice() == 'Y';
    entry.price = StringToDouble(m_price->text().toStdString());
    entry.changesHidden = doc.m_config.GetLaundryCode() == kQuv;
    Doc().EnableAction(CanAddProductLine(entry), m_btnNext, screen::kAddProduct, kNextItem);
}

// The wearer has the product in that size already: in the change being
// built, among the stored wearer's garments, or in a change recorded at
// this stop.
bool CAddProductView::IsDuplicate(double pid, double sid) const
{
    const CTMateDoc& doc = Doc();
    const CInventory* pending = doc.m_pPendingInventory.get();
    if (pending && pending->HasProduct(pid, sid))
        return true;
    // The stored garments count only when the change adds products to that wearer, code 3, or has
    // not been started yet. For a new wearer, code 1, the document's current wearer is not the one
    // being built up.
    if ((!pending || pending->GetCode() == kAddProductCode) && doc.m_pCurrentWearer &&
        doc.m_pCurrentWearer->HasGarment(pid, sid))
        return true;
    // Without an id the recorded changes cannot be matched to this wearer; comparing anyway would
    // hit changes whose own id is empty.
    if (m_wid.empty())
        return false;
    for (const auto& change : doc.m_inventoryChanges) {
        if (change->GetWID() == m_wid && change->HasProduct(pid, sid))
            return true;
    }
    return false;
}

bool CAddProductView::RefuseDuplicate()
{
    DialogSeam::MessageBox(this, Translate("msgProdSize"), Translate("msgInvData"), MessageIcon::Exclamation,
                           "msgProdSize");
    m_lists->Get().product->setFocus();
    return true;
}

// Returns -1 for a duplicate, with nothing stored, 0 when the driver wants to add another product
// and 1 when no other is to follow.
int CAddProductView::AddProduct()
{
    CTMateDoc& doc = Doc();
    const std::string productText = m_lists->Get().product->currentText().toStdString();
    const std::string sizeText = m_lists->Get().size->currentText().toStdString();
    // The value -1 marks a product or size that was not found. The size is looked up only within
    // the chosen product, so sid stays -1 whenever pid does.
    double pid = -1;
    double sid = -1;
    if (const CProduct* product = m_lists->ChosenProduct()) {
        pid = product->GetId();
        if (const ProductSize* size = product->FindSizeByCode(sizeText))
            sid = size->id;
    }
    WriteDebugLog("\t\t\tThis is the selected product in Add Product View: " + productText + ", size: " + sizeText +
                      "! ",
                  true);
    if (pid == -1)
        WriteDebugLog("\t\t\t\tThere is a product id -1 from product code " + productText + ", and size " + sizeText +
                          "! ",
                      true);
    const bool identified = pid != -1 && sid != -1;
    if (identified && IsDuplicate(pid, sid)) {
        RefuseDuplicate();
        return -1;
    }
    // The first line starts the change and later lines join it. This comes after the duplicate
    // test, so a refusal leaves no empty change behind. The wearer id is taken from the selected
    // transaction if there is one, else from the current wearer.
    if (!doc.m_pPendingInventory) {
        doc.m_pPendingInventory = std::make_unique<CInventory>();
        doc.m_pPendingInventory->SetCode(kAddProductCode);
        if (doc.m_pSelTrans)
            doc.m_pPendingInventory->SetWID(doc.m_pSelTrans->GetWID());
        else if (doc.m_pCurrentWearer)
            doc.m_pPendingInventory->SetWID(doc.m_pCurrentWearer->GetId());
    }
    const double tid = m_lists->ChosenTemplateId();
    const double fid = m_lists->ChosenMethodId();
    const std::string changes = doc.m_config.GetLaundryCode() == kQuv ? "" : m_changes->text().toStdString();
    // Without both ids no line is added, yet the question below is still asked.
    if (identified) {
        // A hidden price field stands for no price.
        const bool priceEntry = doc.m_config.GetWearerInventoryPrice() == 'Y';
        const double price = priceEntry ? StringToDouble(m_price->text().toStdString()) : 0;
        doc.m_pPendingInventory->AddProduct(pid, sid, StringToDouble(m_quantity->text().toStdString()),
                                            StringToDouble(changes), tid, fid, price, 0, 0, "", "");
    }
    InputPanel::Instance().Hide();
    CMessageDlg question(this, 2);
    question.SetTexts(Translate("msgAddProd"), Translate("lblTitleQuesMsg"), Translate("lblYes"), Translate("lblNo"));
    // A result of 1 is the Yes answer. The fields are not cleared here, and the pending change
    // stays in the document for the next line.
    if (question.DoModal() == 1) {
        m_lists->Get().product->setFocus();
        WriteDebugLog("ADD ANOTHER PRODUCT? YES", true);
        return 0;
    }
    WriteDebugLog("ADD ANOTHER PRODUCT? NO", true);
    return 1;
}
