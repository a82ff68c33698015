#include "screens/wearer/ExchangeProdView.h"
#include "screens/wearer/FormFonts.h"
#include "screens/wearer/ProductChoiceLists.h"

#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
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
#include "foundation/PriceEntry.h"
#include "foundation/TextConvert.h"
#include "platform/Utf8.h"
#include "route/Stop.h"
#include "transactions/Inventory.h"
#include "transactions/ProductExchange.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kWorkOrderItem = 0;
constexpr int kLongLabel = 10;
constexpr int kLabelRaise = 12;

}  // namespace

CExchangeProdView::CExchangeProdView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CExchangeProdView", parent)
{
    ResizeToTemplate(*this, 136, 152);
    CreateControls();
    UseFormFonts(*this);
    // Escape leaves as the Back button does; Enter only lowers the input
    // panel.
    TakeEnterAndEscape([this] { m_btnBack->click(); });
}

void CExchangeProdView::CreateControls()
{
    AddTitle(139, 11);
    m_wearerLine = AddTemplateControl<QLabel>(this, 1292, 0, 12, 139, 8);
    m_rowLine = AddTemplateControl<QLabel>(this, 1293, 0, 21, 139, 8);
    m_productLabel = AddTemplateControl<QLabel>(this, 1410, 0, 32, 33, 8);
    m_product = AddTemplateControl<QComboBox>(this, 1312, 38, 29, 93, 12);
    m_sizeLabel = AddTemplateControl<QLabel>(this, 1411, 0, 45, 32, 8);
    m_size = AddTemplateControl<QComboBox>(this, 1294, 38, 42, 67, 12);
    m_templateLabel = AddTemplateControl<QLabel>(this, 1412, 0, 58, 35, 8);
    m_template = AddTemplateControl<QComboBox>(this, 1295, 38, 55, 93, 12);
    m_methodLabel = AddTemplateControl<QLabel>(this, 1383, 0, 71, 36, 8);
    m_method = AddTemplateControl<QComboBox>(this, 1330, 38, 68, 93, 12);
    m_priceLabel = AddTemplateControl<QLabel>(this, 1319, 0, 85, 35, 8);
    m_price = AddTemplateControl<QLineEdit>(this, 1313, 38, 82, 67, 14);
    m_productLine = AddTemplateControl<QLabel>(this, 1328, 0, 99, 134, 23);
    AddButtonRow(127, 136, {{&m_btnBack, 1310, 0, {416, 417, 418}}, {&m_btnWorkOrder, 1311, 0, {413, 411, 412}}});
    for (QLabel* text : {m_wearerLine, m_rowLine, m_productLine})
        text->setTextFormat(Qt::PlainText);
    m_productLine->setWordWrap(true);
    TakeArrowKeysWhileFocused(m_price);

    connect(m_product, &QComboBox::currentIndexChanged, this, [this] { OnProductChosen(); });
    connect(m_size, &QComboBox::currentIndexChanged, this, [this] { UpdateWorkOrder(); });
    connect(m_template, &QComboBox::currentIndexChanged, this, [this] { UpdateWorkOrder(); });
    connect(m_method, &QComboBox::currentIndexChanged, this, [this] { UpdateWorkOrder(); });
    connect(m_price, &QLineEdit::textEdited, this, [this] { OnPriceEdited(); });
    connect(m_btnBack, &QPushButton::clicked, this, [this] {
        m_btnBack->SetNormalState();
        WriteDebugLog("\tPressed back button in Exchange Product View !", true);
        SendCommand(cmd::kBack);
    });
    connect(m_btnWorkOrder, &QPushButton::clicked, this, [this] {
        m_btnWorkOrder->SetNormalState();
        WriteDebugLog("\tPressed work order button in Exchange Product View !", true);
        SendCommand(cmd::kExchangeWorkOrder);
    });
}

bool CExchangeProdView::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = CScreenView::eventFilter(watched, event);
    if (watched == m_price && event->type() == QEvent::FocusOut)
        UpdateWorkOrder();
    return handled;
}

void CExchangeProdView::OnFirstUpdate()
{
    LayoutButtons();
    LoadProductChoiceLists(Doc());
    CTMateDoc& doc = Doc();
    m_priceDecimals = doc.m_config.GetPriceDecimals();
    SetTitle(Translate("lblExchangeProduct"));
    FillProductList();
    FillTemplateList();
    SelectLineTemplate();
    m_product->setFocus();
    ShowWearerLine();
    const std::string row = doc.m_strCurrentProduct;
    m_rowLine->setText(Q(row.empty() ? row : row.substr(1)));
    const bool priceEntry = doc.m_config.GetWearerInventoryPrice() == 'Y';
    m_price->setVisible(priceEntry);
    m_priceLabel->setVisible(priceEntry);
    SetLabels();
    UpdateWorkOrder();
}

// The customer's products; the line being exchanged comes chosen, with its
// sizes, methods and price.
void CExchangeProdView::FillProductList()
{
    CTMateDoc& doc = Doc();
    const SelectedProduct* line = doc.m_pCurrentEntry.get();
    const bool byCode = doc.m_config.GetProductSelect() == 1;
    int lineEntry = -1;
    {
        const QSignalBlocker quiet(m_product);
        for (const auto& customerProduct : doc.m_prodPerCust) {
            const CProduct* product = doc.m_products.FindById(customerProduct->GetId());
            if (!product)
                continue;
            if (line && customerProduct->GetId() == line->productId)
                lineEntry = m_product->count();
            m_product->addItem(Q(byCode ? product->GetCode() : product->GetDescription()));
            m_entries.push_back(customerProduct.get());
        }
        m_product->setCurrentIndex(lineEntry);
    }
    if (lineEntry < 0)
        return;
    ShowSizesAndMethods();
    if (line->price != 0) {
        m_price->setText(Q(FormatDecimal(line->price, m_priceDecimals)));
        m_previousPrice = m_price->text().toStdString();
    }
}

void CExchangeProdView::FillTemplateList()
{
    const SelectedProduct* line = Doc().m_pCurrentEntry.get();
    const QSignalBlocker quiet(m_template);
    m_template->clear();
    for (const auto& emblem : Doc().m_emblems) {
        if (emblem->GetActive() != 'Y')
            continue;
        if (m_template->count() == 0)
            m_template->addItem(QString());
        m_template->addItem(Q(emblem->GetDescription()));
        if (line && emblem->GetId() == line->templateId)
            m_lineTemplate = emblem->GetDescription();
    }
    m_template->setEnabled(m_template->count() > 0);
}

void CExchangeProdView::SelectLineTemplate()
{
    const QSignalBlocker quiet(m_template);
    if (!m_lineTemplate.empty() && m_template->count() > 1)
        m_template->setCurrentIndex(m_template->findText(Q(m_lineTemplate), Qt::MatchExactly));
    else if (m_lineTemplate.empty() && m_template->count() > 0)
        m_template->setCurrentIndex(0);
}

void CExchangeProdView::ShowWearerLine()
{
    const CTMateDoc& doc = Doc();
    if (const CInventory* change = doc.m_pSelTrans) {
        m_wearerLine->setText(Q(FormatDecimal(change->GetNr(), 0) + " " + change->GetFName()));
        m_wid = change->GetWID();
    } else if (const CWearer* wearer = doc.m_pCurrentWearer) {
        m_wearerLine->setText(Q(FormatDecimal(wearer->GetNr(), 0) + " " + wearer->GetFamilyName()));
        m_wid = wearer->GetId();
    }
}

void CExchangeProdView::SetLabels()
{
    m_priceLabel->setText(Q(Translate("lblPrice")));
    m_productLabel->setText(Q(Translate("lblProd")));
    m_sizeLabel->setText(Q(Translate("lblSize")));
    m_templateLabel->setText(Q(Translate("lblTemplate")));
    const std::string method = Translate("lblFM");
    m_methodLabel->setText(Q(method));
    if (static_cast<int>(utf8::Length(method)) > kLongLabel) {
        // Two lines for a long caption.
        m_methodLabel->setWordWrap(true);
        QRect area = m_methodLabel->geometry();
        area.setTop(area.top() - kLabelRaise);
        m_methodLabel->setGeometry(area);
    }
}

const CProduct* CExchangeProdView::ChosenProduct() const
{
    const int index = m_product->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return nullptr;
    return Doc().m_products.FindById(m_entries[static_cast<std::size_t>(index)]->GetId());
}

// Sizes of the chosen product, none chosen; the customer's finishing
// methods for it (every method when the customer names none), the line's
// own method chosen where offered.
void CExchangeProdView::ShowSizesAndMethods()
{
    const CTMateDoc& doc = Doc();
    const CProduct* product = ChosenProduct();
    if (!product)
        return;
    m_productLine->setText(Q(product->GetCode() + " " + product->GetDescription()));
    {
        const QSignalBlocker quiet(m_size);
        m_size->clear();
        for (const ProductSize& size : product->GetSizes())
            m_size->addItem(Q(size.code));
        m_size->setCurrentIndex(-1);
    }
    const QSignalBlocker quiet(m_method);
    m_method->clear();
    const CProdPerCust* customerProduct = doc.m_prodPerCust.FindById(product->GetId());
    if (!customerProduct)
        return;
    const double lineMethod = doc.m_pCurrentEntry ? doc.m_pCurrentEntry->fmId : -1;
    int chosen = 0;
    const auto offer = [&](const CFinishingMethod& method) {
        if (method.GetId() == lineMethod)
            chosen = m_method->count();
        m_method->addItem(Q(method.GetDescription()));
    };
    if (customerProduct->GetFmIds().empty()) {
        for (const auto& method : doc.m_finishingMethods)
            offer(*method);
    } else {
        for (const double id : customerProduct->GetFmIds()) {
            if (const CFinishingMethod* method = doc.m_finishingMethods.FindById(id))
                offer(*method);
        }
    }
    m_method->setCurrentIndex(m_method->count() > 0 ? chosen : -1);
}

void CExchangeProdView::OnProductChosen()
{
    ShowSizesAndMethods();
    const CProduct* product = ChosenProduct();
    const SelectedProduct* line = Doc().m_pCurrentEntry.get();
    if (product && line && product->GetId() == line->productId) {
        SelectLineTemplate();
    } else if (m_template->count() > 0 && m_template->isEnabled()) {
        FillTemplateList();
        const QSignalBlocker quiet(m_template);
        m_template->setCurrentIndex(0);
    }
    UpdateWorkOrder();
}

void CExchangeProdView::OnPriceEdited()
{
    CheckTypedPrice(*this, *m_price, m_previousPrice, m_priceDecimals);
    UpdateWorkOrder();
}

// Work Order needs a product, a size and a finishing method, a price where
// prices are entered, and the line being exchanged.
void CExchangeProdView::UpdateWorkOrder()
{
    CTMateDoc& doc = Doc();
    const bool priceInvalid = doc.m_config.GetWearerInventoryPrice() == 'Y' &&
                              IsInvalidEnteredPrice(StringToDouble(m_price->text().toStdString()));
    const bool chosen = !m_product->currentText().isEmpty() && !m_size->currentText().isEmpty() &&
                        !m_method->currentText().isEmpty();
    doc.EnableAction(chosen && !priceInvalid && doc.m_pCurrentEntry, m_btnWorkOrder, screen::kExchangeProd,
                     kWorkOrderItem);
}

double CExchangeProdView::ChosenTemplateId() const
{
    const std::string text = m_template->currentText().toStdString();
    const CEmblemTmp* emblem = text.empty() ? nullptr : Doc().m_emblems.FindByDescription(text);
    return emblem ? emblem->GetId() : 0;
}

double CExchangeProdView::ChosenMethodId() const
{
    const std::string text = m_method->currentText().toStdString();
    const CFinishingMethod* method = text.empty() ? nullptr : Doc().m_finishingMethods.FindByDescription(text);
    return method ? method->GetId() : 0;
}

int CExchangeProdView::SaveExchange()
{
    CTMateDoc& doc = Doc();
    const SelectedProduct* line = doc.m_pCurrentEntry.get();
    // Without the line being exchanged there is nothing to give back.
    if (!line)
        return -1;
    ExchangeChoice choice;
    const std::string sizeText = m_size->currentText().toStdString();
    if (const CProduct* product = ChosenProduct()) {
        choice.productId = product->GetId();
        if (const ProductSize* size = product->FindSizeByCode(sizeText))
            choice.sizeId = size->id;
    }
    WriteDebugLog("\t\tExchange to " + m_product->currentText().toStdString() + ", size " + sizeText, true);
    if (ProductExchange::IsRefused(choice, *line, doc.m_pCurrentWearer, doc.m_inventoryChanges, m_wid)) {
        DialogSeam::MessageBox(this, Translate("msgExchangeProdSize"), Translate("msgInvData"),
                               MessageIcon::Exclamation, "msgExchangeProdSize");
        m_product->setFocus();
        return -1;
    }
    choice.templateId = ChosenTemplateId();
    choice.fmId = ChosenMethodId();
    // A hidden price field keeps the garment's own price.
    choice.price = doc.m_config.GetWearerInventoryPrice() == 'Y' ? StringToDouble(m_price->text().toStdString())
                                                                  : line->price;
    doc.m_pPendingInventory = ProductExchange::Record(choice, *line, m_wid);
    return 1;
}
