/*
 * Lets the driver swap one product line for another. The constructor builds the controls,
 * OnFirstUpdate fills them from the document's m_pCurrentEntry, and the edit handlers end in
 * UpdateWorkOrder, which decides whether the work order button can be pressed. SaveExchange turns
 * the choices back into ids, has them checked against the line, and leaves the recorded exchange
 * in the document's m_pPendingInventory. The current entry may be null, in which case the form
 * opens with no product chosen and nothing can be saved.
 */
#include "screens/wearer/ExchangeProdView.h"
#include "screens/wearer/ChangeWearer.h"
#include "screens/wearer/FormFonts.h"
#include "screens/wearer/ProductChoiceLists.h"

#include "app/controls/ImageButton.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PriceField.h"
#include "data/ProdPerCust.h"
#include "data/Product.h"
#include "foundation/InputCheck.h"
#include "foundation/Log.h"
#include "foundation/PriceEntry.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/Inventory.h"
#include "transactions/ProductExchange.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kWorkOrderItem = 0;
constexpr int kLabelRaise = 12;

}  // namespace

CExchangeProdView::CExchangeProdView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CExchangeProdView", parent)
{
    ResizeToTemplate(*this, 136, 152);
    CreateControls();
    UseFormFonts(*this);
    EscapePresses(*m_btnBack);
}

void CExchangeProdView::CreateControls()
{
    AddTitle(139, 11);
    m_wearerLine = AddTemplateControl<QLabel>(this, 1292, 0, 12, 139, 8);
    m_rowLine = AddTemplateControl<QLabel>(this, 1293, 0, 21, 139, 8);
    ProductChoice::Controls lists;
    lists.productLabel = AddTemplateControl<QLabel>(this, 1410, 0, 32, 33, 8);
    lists.product = AddTemplateControl<QComboBox>(this, 1312, 38, 29, 93, 12);
    lists.sizeLabel = AddTemplateControl<QLabel>(this, 1411, 0, 45, 32, 8);
    lists.size = AddTemplateControl<QComboBox>(this, 1294, 38, 42, 67, 12);
    lists.templateLabel = AddTemplateControl<QLabel>(this, 1412, 0, 58, 35, 8);
    lists.emblem = AddTemplateControl<QComboBox>(this, 1295, 38, 55, 93, 12);
    lists.methodLabel = AddTemplateControl<QLabel>(this, 1383, 0, 71, 36, 8);
    lists.method = AddTemplateControl<QComboBox>(this, 1330, 38, 68, 93, 12);
    m_priceLabel = AddTemplateControl<QLabel>(this, 1319, 0, 85, 35, 8);
    m_price = AddTemplateControl<QLineEdit>(this, 1313, 38, 82, 67, 14);
    TypeOver::Attach(*m_price);
    lists.productLine = AddTemplateControl<QLabel>(this, 1328, 0, 99, 134, 23);
    // The lists helper needs finished controls, so it is an optional that stays empty until here.
    // The other methods use m_lists without testing it and rely on this step.
    m_lists.emplace(Doc(), lists);
    AddButtonRow(127, 136,
                 {{&m_btnBack, 1310, cmd::kBack, {416, 417, 418}, "\tPressed back button in Exchange Product View !"},
                  {&m_btnWorkOrder, 1311, cmd::kExchangeWorkOrder, {413, 411, 412},
                   "\tPressed work order button in Exchange Product View !"}});
    for (QLabel* text : {m_wearerLine, m_rowLine})
        text->setTextFormat(Qt::PlainText);
    TakeArrowKeysWhileFocused(m_price, [this] { UpdateWorkOrder(); });

    // A new product changes the sizes and methods on offer, so it has a handler of its own; the
    // other lists only affect the button.
    m_lists->Connect(*this, [this] { OnProductChosen(); }, [this] { UpdateWorkOrder(); });
    connect(m_price, &QLineEdit::textEdited, this, [this] { OnPriceEdited(); });
}

void CExchangeProdView::OnFirstUpdate()
{
    LayoutButtons();
    LoadProductChoiceLists(Doc());
    CTMateDoc& doc = Doc();
    // Must be known before FillProductList, which formats the line's price with it; the initial 0
    // would drop the decimals.
    m_priceDecimals = doc.m_config.GetPriceDecimals();
    SetTitle(Translate("lblExchangeProduct"));
    FillProductList();
    // The description is kept so that OnProductChosen can select the line's template again later.
    m_lineTemplate = m_lists->FillTemplates(LineTemplateId());
    m_lists->SelectTemplate(m_lineTemplate);
    m_lists->Get().product->setFocus();
    const ChangeWearer wearer = FindChangeWearer(doc);
    m_wearerLine->setText(Q(wearer.line));
    m_wid = wearer.wid;
    const std::string row = doc.m_strCurrentProduct;
    // The first character of the row text is not shown. The empty case is kept apart because
    // substr(1) on an empty string throws.
    m_rowLine->setText(Q(row.empty() ? row : row.substr(1)));
    const bool priceEntry = doc.m_config.GetWearerInventoryPrice() == 'Y';
    m_price->setVisible(priceEntry);
    m_priceLabel->setVisible(priceEntry);
    m_lists->SetLabels(kLabelRaise);
    m_priceLabel->setText(Q(Translate("lblPrice")));
    // The lists were filled with their signals blocked, so no handler has set the button yet.
    UpdateWorkOrder();
}

// Gives -1 without a line, the same value FillTemplates takes as its default.
double CExchangeProdView::LineTemplateId() const
{
    const SelectedProduct* line = Doc().m_pCurrentEntry.get();
    return line ? line->templateId : -1;
}

// The customer's products; the line being exchanged comes chosen, with its
// sizes, methods and price.
void CExchangeProdView::FillProductList()
{
    const SelectedProduct* line = Doc().m_pCurrentEntry.get();
    // Without a line no id is passed and the result is -1, so this return also guards the use of
    // line->price below. A line whose product is not among the customer's leaves here too, with no
    // price filled in.
    if (m_lists->FillProducts(line ? std::optional<double>(line->productId) : std::nullopt) < 0)
        return;
    ShowSizesAndMethods();
    // A zero price leaves the field blank. Setting the text from code does not emit textEdited, so
    // OnPriceEdited does not run and the previous price has to be stored here, as the text shown.
    if (line->price != 0) {
        m_price->setText(Q(FormatDecimal(line->price, m_priceDecimals)));
        m_previousPrice = m_price->text().toStdString();
    }
}

// Sizes of the chosen product, none chosen; the customer's finishing
// methods for it (every method when the customer names none), the line's
// own method chosen where offered.
void CExchangeProdView::ShowSizesAndMethods()
{
    const CTMateDoc& doc = Doc();
    const CProduct* product = m_lists->ChosenProduct();
    if (!product)
        return;
    m_lists->ShowProduct(*product);
    const CProdPerCust* customerProduct = doc.m_prodPerCust.FindById(product->GetId());
    if (!customerProduct) {
        // Methods of the product chosen before must not stay on offer. With the list empty,
        // UpdateWorkOrder finds no method text and keeps the button off.
        m_lists->ClearMethods();
        return;
    }
    m_lists->FillMethods(customerProduct, doc.m_pCurrentEntry ? doc.m_pCurrentEntry->fmId : -1);
}

void CExchangeProdView::OnProductChosen()
{
    ShowSizesAndMethods();
    const CProduct* product = m_lists->ChosenProduct();
    const SelectedProduct* line = Doc().m_pCurrentEntry.get();
    const QComboBox& emblems = *m_lists->Get().emblem;
    // Returning to the line's own product brings its template back, while another product starts
    // on the empty first item. With a line for product 5, choosing 7 clears the template and
    // choosing 5 again restores it.
    if (product && line && product->GetId() == line->productId) {
        m_lists->SelectTemplate(m_lineTemplate);
    } else if (emblems.count() > 0 && emblems.isEnabled()) {
        m_lineTemplate = m_lists->FillTemplates(LineTemplateId());
        m_lists->SelectTemplate({});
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
    // Where prices are not entered the field is hidden and its text is not looked at, so it cannot
    // hold the button back.
    const bool priceInvalid = doc.m_config.GetWearerInventoryPrice() == 'Y' &&
                              IsInvalidEnteredPrice(StringToDouble(m_price->text().toStdString()));
    const ProductChoice::Controls& lists = m_lists->Get();
    const bool chosen = !lists.product->currentText().isEmpty() && !lists.size->currentText().isEmpty() &&
                        !lists.method->currentText().isEmpty();
    // Testing the current entry here matches the early return in SaveExchange.
    doc.EnableAction(chosen && !priceInvalid && doc.m_pCurrentEntry, m_btnWorkOrder, screen::kExchangeProd,
                     kWorkOrderItem);
}

int CExchangeProdView::SaveExchange()
{
    CTMateDoc& doc = Doc();
    const SelectedProduct* line = doc.m_pCurrentEntry.get();
    // Without the line being exchanged there is nothing to give back.
    if (!line)
        return -1;
    ExchangeChoice choice;
    const ProductChoice::Controls& lists = m_lists->Get();
    const std::string sizeText = lists.size->currentText().toStdString();
    if (const CProduct* product = m_lists->ChosenProduct()) {
        choice.productId = product->GetId();
        // The size is looked up by its code within the chosen product alone. If the product or the
        // size is not found, the id keeps the default ExchangeChoice gives it.
        if (const ProductSize* size = product->FindSizeByCode(sizeText))
            choice.sizeId = size->id;
    }
    WriteDebugLog("\t\tExchange to " + lists.product->currentText().toStdString() + ", size " + sizeText, true);
    // At this point the choice holds only product and size. Template, method and price are filled
    // in afterwards, so a new value in one of those does not influence the check.
    if (ProductExchange::IsRefused(choice, *line, doc.m_pCurrentWearer, doc.m_inventoryChanges, m_wid)) {
        DialogSeam::MessageBox(this, Translate("msgExchangeProdSize"), Translate("msgInvData"),
                               MessageIcon::Exclamation, "msgExchangeProdSize");
        lists.product->setFocus();
        return -1;
    }
    choice.templateId = m_lists->ChosenTemplateId();
    choice.fmId = m_lists->ChosenMethodId();
    // A hidden price field keeps the garment's own price.
    choice.price = doc.m_config.GetWearerInventoryPrice() == 'Y' ? StringToDouble(m_price->text().toStdString())
                                                                  : line->price;
    // Reached only after the check has passed; a refusal leaves the pending inventory as it was.
    doc.m_pPendingInventory = ProductExchange::Record(choice, *line, m_wid);
    return 1;
}
