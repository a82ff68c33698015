#include "screens/wearer/AddProductView.h"
#include "screens/wearer/DigitsOnly.h"
#include "screens/wearer/FormFonts.h"
#include "screens/wearer/ProductChoiceLists.h"

#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PriceField.h"
#include "data/EmblemTmp.h"
#include "data/FinishingMethod.h"
#include "data/ProdPerCust.h"
#include "data/Product.h"
#include "data/Wearer.h"
#include "foundation/InputCheck.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Utf8.h"
#include "route/Stop.h"
#include "transactions/Inventory.h"
#include "transactions/ProductLineEntry.h"
#include "transactions/QuantityChange.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kNextItem = 0;
constexpr int kNewWearer = 1;
constexpr int kAddProductCode = 3;
constexpr int kLongLabel = 10;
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
    // Escape leaves as the Back button does; Enter only lowers the input
    // panel.
    TakeEnterAndEscape([this] { m_btnBack->click(); });
}

void CAddProductView::CreateControls()
{
    AddTitle(139, 10);
    m_wearerLine = AddTemplateControl<QLabel>(this, 1292, 1, 12, 136, 8);
    m_productLabel = AddTemplateControl<QLabel>(this, 1380, 1, 21, 37, 8);
    m_product = AddTemplateControl<QComboBox>(this, 1216, 41, 20, 90, 12);
    m_sizeLabel = AddTemplateControl<QLabel>(this, 1381, 0, 34, 37, 8);
    m_size = AddTemplateControl<QComboBox>(this, 1293, 41, 33, 67, 12);
    m_quantityLabel = AddTemplateControl<QLabel>(this, 1073, 0, 47, 36, 8);
    m_quantity = AddTemplateControl<QLineEdit>(this, 1082, 41, 46, 30, 14);
    m_changesLabel = AddTemplateControl<QLabel>(this, 1315, 73, 47, 29, 8);
    m_changes = AddTemplateControl<QLineEdit>(this, 1117, 104, 46, 29, 14);
    m_templateLabel = AddTemplateControl<QLabel>(this, 1382, 0, 60, 36, 8);
    m_template = AddTemplateControl<QComboBox>(this, 1294, 41, 60, 90, 12);
    m_methodLabel = AddTemplateControl<QLabel>(this, 1383, 0, 74, 40, 12);
    m_method = AddTemplateControl<QComboBox>(this, 1330, 41, 73, 90, 12);
    m_priceLabel = AddTemplateControl<QLabel>(this, 1074, 0, 89, 33, 8);
    m_price = AddTemplateControl<QLineEdit>(this, 1118, 41, 86, 53, 14);
    m_productLine = AddTemplateControl<QLabel>(this, 1328, 0, 103, 137, 20);
    AddButtonRow(127, 137, {{&m_btnBack, 1295, 0, {416, 417, 418}}, {&m_btnNext, 1296, 0, {413, 411, 412}}});
    for (QLabel* text : {m_wearerLine, m_productLine})
        text->setTextFormat(Qt::PlainText);
    m_productLine->setWordWrap(true);
    m_quantity->setMaxLength(3);
    m_changes->setMaxLength(3);
    AcceptDigitsOnly(*m_quantity);
    AcceptDigitsOnly(*m_changes);
    for (QLineEdit* field : {m_quantity, m_changes, m_price})
        TakeArrowKeysWhileFocused(field);

    connect(m_product, &QComboBox::currentIndexChanged, this, [this] { OnProductChosen(); });
    connect(m_size, &QComboBox::currentIndexChanged, this, [this] { UpdateNextState(); });
    connect(m_template, &QComboBox::currentIndexChanged, this, [this] { UpdateNextState(); });
    connect(m_method, &QComboBox::currentIndexChanged, this, [this] { UpdateNextState(); });
    connect(m_quantity, &QLineEdit::textEdited, this, [this] { OnQuantityChanged(); });
    connect(m_changes, &QLineEdit::textEdited, this, [this] { OnChangesChanged(); });
    connect(m_price, &QLineEdit::textEdited, this, [this] { OnPriceEdited(); });
    connect(m_btnBack, &QPushButton::clicked, this, [this] {
        m_btnBack->SetNormalState();
        WriteDebugLog("\t Pressed back button in Add Product view !", true);
        SendCommand(cmd::kBack);
    });
    connect(m_btnNext, &QPushButton::clicked, this, [this] {
        m_btnNext->SetNormalState();
        WriteDebugLog("\t\tPressed next button in Add Product View! ", true);
        SendCommand(cmd::kAddProductSave);
    });
}

void CAddProductView::OnFirstUpdate()
{
    LayoutButtons();
    LoadProductChoiceLists(Doc());
    SetTitle(Translate("lblAddProduct"));
    FillProductList();
    FillTemplateList();
    FillFinishingMethods(nullptr);
    m_product->setFocus();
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

void CAddProductView::FillProductList()
{
    CTMateDoc& doc = Doc();
    const bool byCode = doc.m_config.GetProductSelect() == 1;
    const QSignalBlocker quiet(m_product);
    for (const auto& customerProduct : doc.m_prodPerCust) {
        const CProduct* product = doc.m_products.FindById(customerProduct->GetId());
        if (!product)
            continue;
        m_product->addItem(Q(byCode ? product->GetCode() : product->GetDescription()));
        m_entries.push_back(customerProduct.get());
    }
    m_product->setCurrentIndex(-1);
}

void CAddProductView::FillTemplateList()
{
    const QSignalBlocker quiet(m_template);
    for (const auto& emblem : Doc().m_emblems) {
        if (emblem->GetActive() != 'Y')
            continue;
        if (m_template->count() == 0)
            m_template->addItem(QString());
        m_template->addItem(Q(emblem->GetDescription()));
    }
    m_template->setEnabled(m_template->count() > 0);
    m_template->setCurrentIndex(m_template->count() > 0 ? 0 : -1);
}

// The customer's own finishing methods for the product, or every method
// when the customer names none.
void CAddProductView::FillFinishingMethods(const CProdPerCust* customerProduct)
{
    const CTMateDoc& doc = Doc();
    const QSignalBlocker quiet(m_method);
    m_method->clear();
    if (!customerProduct || customerProduct->GetFmIds().empty()) {
        for (const auto& method : doc.m_finishingMethods)
            m_method->addItem(Q(method->GetDescription()));
    } else {
        for (const double id : customerProduct->GetFmIds()) {
            if (const CFinishingMethod* method = doc.m_finishingMethods.FindById(id))
                m_method->addItem(Q(method->GetDescription()));
        }
    }
    m_method->setCurrentIndex(m_method->count() > 0 ? 0 : -1);
}

void CAddProductView::ShowWearerLine()
{
    const CTMateDoc& doc = Doc();
    const CInventory* pending = doc.m_pPendingInventory.get();
    const CInventory* change = nullptr;
    if (pending && pending->GetNr() > 0 && pending->GetCode() == kNewWearer)
        change = pending;
    else if (doc.m_pSelTrans)
        change = doc.m_pSelTrans;
    if (change) {
        m_wearerLine->setText(Q(FormatDecimal(change->GetNr(), 0) + " " + change->GetFName()));
        m_wid = change->GetWID();
    } else if (const CWearer* wearer = doc.m_pCurrentWearer) {
        m_wearerLine->setText(Q(FormatDecimal(wearer->GetNr(), 0) + " " + wearer->GetFamilyName()));
        m_wid = wearer->GetId();
    }
}

void CAddProductView::ApplyLaundryCode()
{
    const std::string code = Doc().m_config.GetLaundryCode();
    if (code == kQuv) {
        m_changes->hide();
        m_changesLabel->hide();
    } else if (code == kXaf) {
        m_changes->setEnabled(false);
    }
}

void CAddProductView::SetLabels()
{
    m_productLabel->setText(Q(Translate("lblProd")));
    m_sizeLabel->setText(Q(Translate("lblSize")));
    const std::string method = Translate("lblFM");
    m_methodLabel->setText(Q(method));
    m_quantityLabel->setText(Q(Translate("lblQty")));
    m_changesLabel->setText(Q(Translate("lblChanges")));
    m_templateLabel->setText(Q(Translate("lblTemplate")));
    m_priceLabel->setText(Q(Translate("lblPrice")));
    if (static_cast<int>(utf8::Length(method)) > kLongLabel) {
        // Two lines for a long caption.
        m_methodLabel->setWordWrap(true);
        QRect area = m_methodLabel->geometry();
        area.setTop(area.top() - kLabelRaise);
        m_methodLabel->setGeometry(area);
    }
}

const CProduct* CAddProductView::ChosenProduct() const
{
    const int index = m_product->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return nullptr;
    return Doc().m_products.FindById(m_entries[static_cast<std::size_t>(index)]->GetId());
}

void CAddProductView::OnProductChosen()
{
    if (const CProduct* product = ChosenProduct()) {
        m_productLine->setText(Q(product->GetCode() + " " + product->GetDescription()));
        {
            const QSignalBlocker quiet(m_size);
            m_size->clear();
            for (const ProductSize& size : product->GetSizes())
                m_size->addItem(Q(size.code));
            m_size->setCurrentIndex(-1);
        }
        if (const CProdPerCust* customerProduct = Doc().m_prodPerCust.FindById(product->GetId()))
            FillFinishingMethods(customerProduct);
    }
    if (m_template->count() > 0) {
        const QSignalBlocker quiet(m_template);
        m_template->setCurrentIndex(0);
    }
    UpdateNextState();
}

void CAddProductView::OnQuantityChanged()
{
    if (!m_bChangesEntered) {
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
    entry.changeHasLines = pending && !pending->GetProducts().empty();
    entry.product = m_product->currentText().toStdString();
    entry.size = m_size->currentText().toStdString();
    entry.finishingMethod = m_method->currentText().toStdString();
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
    if ((!pending || pending->GetCode() == kAddProductCode) && doc.m_pCurrentWearer &&
        doc.m_pCurrentWearer->HasGarment(pid, sid))
        return true;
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
    m_product->setFocus();
    return true;
}

int CAddProductView::AddProduct()
{
    CTMateDoc& doc = Doc();
    const std::string productText = m_product->currentText().toStdString();
    const std::string sizeText = m_size->currentText().toStdString();
    double pid = -1;
    double sid = -1;
    if (const CProduct* product = ChosenProduct()) {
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
    if (!doc.m_pPendingInventory) {
        doc.m_pPendingInventory = std::make_unique<CInventory>();
        doc.m_pPendingInventory->SetCode(kAddProductCode);
        if (doc.m_pSelTrans)
            doc.m_pPendingInventory->SetWID(doc.m_pSelTrans->GetWID());
        else if (doc.m_pCurrentWearer)
            doc.m_pPendingInventory->SetWID(doc.m_pCurrentWearer->GetId());
    }
    double tid = 0;
    if (!m_template->currentText().isEmpty()) {
        if (const CEmblemTmp* emblem = doc.m_emblems.FindByDescription(m_template->currentText().toStdString()))
            tid = emblem->GetId();
    }
    double fid = 0;
    if (const CFinishingMethod* method = doc.m_finishingMethods.FindByDescription(m_method->currentText().toStdString()))
        fid = method->GetId();
    const std::string changes = doc.m_config.GetLaundryCode() == kQuv ? "" : m_changes->text().toStdString();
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
    if (question.DoModal() == 1) {
        m_product->setFocus();
        WriteDebugLog("ADD ANOTHER PRODUCT? YES", true);
        return 0;
    }
    WriteDebugLog("ADD ANOTHER PRODUCT? NO", true);
    return 1;
}
