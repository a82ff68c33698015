/*
 * Shows the current quantity, changes and price of a wearer's product beside fields for the future
 * values, and records the difference in the pending change. Entry gathers the form into one value
 * that the Next button, the menu wording and SaveChange share, so they judge the same data. The
 * decisions themselves are left to QuantityChange. OnFirstUpdate must show the current values
 * before it evaluates the form, because Entry reads the current quantity back from its label.
 */
#include "screens/wearer/ChangeQtyView.h"
#include "screens/wearer/ChangeWearer.h"
#include "screens/wearer/DigitsOnly.h"
#include "screens/wearer/FormFonts.h"

#include "app/controls/ImageButton.h"
#include "app/controls/SoftKeyBar.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/CommandUpdate.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/PriceField.h"
#include "data/Product.h"
#include "foundation/InputCheck.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "transactions/Inventory.h"
#include "transactions/QuantityChange.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

constexpr int kNextItem = 0;
const char kXaf[] = "XAF";

}  // namespace

// Escape is tied to Back, but Enter is not tied to Next here.
CChangeQtyView::CChangeQtyView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CChangeQtyView", parent)
{
    ResizeToTemplate(*this, 136, 152);
    CreateControls();
    UseFormFonts(*this);
    EscapePresses(*m_btnBack);
}

void CChangeQtyView::CreateControls()
{
    AddTitle(139, 13);
    m_wearerLine = AddTemplateControl<QLabel>(this, 1292, 0, 12, 136, 8);
    m_rowLine = AddTemplateControl<QLabel>(this, 1293, 0, 21, 136, 8);
    m_header = AddTemplateControl<QLabel>(this, 1314, 0, 33, 133, 8);
    m_underline = AddTemplateControl<QLabel>(this, 0, 26, 36, 93, 8);
    m_quantityLabel = AddTemplateControl<QLabel>(this, 1394, 0, 52, 33, 8);
    m_changesLabel = AddTemplateControl<QLabel>(this, 1395, 0, 68, 33, 8);
    m_priceLabel = AddTemplateControl<QLabel>(this, 1319, 0, 84, 31, 8);
    m_curQuantity = AddTemplateControl<QLabel>(this, 1073, 40, 52, 18, 8);
    m_curChanges = AddTemplateControl<QLabel>(this, 1315, 40, 68, 18, 8);
    m_curPriceWhole = AddTemplateControl<QLabel>(this, 1320, 40, 84, 18, 8);
    m_curPriceDecimals = AddTemplateControl<QLabel>(this, 1321, 59, 84, 19, 8);
    m_quantity = AddTemplateControl<QLineEdit>(this, 1082, 82, 51, 34, 14);
    m_changes = AddTemplateControl<QLineEdit>(this, 1117, 82, 67, 33, 14);
    m_price = AddTemplateControl<QLineEdit>(this, 1318, 82, 83, 44, 14);
    TypeOver::Attach(*m_price);
    AddButtonRow(127, 136,
                 {{&m_btnBack, 1316, cmd::kBack, {416, 417, 418}, "\tPressed back button in Change Quantity View !"},
                  {&m_btnNext, 1317, cmd::kChangeQtyNext, {413, 411, 412},
                   "\tPressed next button in Change Quantity View !"}});
    for (QLabel* text : {m_wearerLine, m_rowLine})
        text->setTextFormat(Qt::PlainText);
    m_header->setAlignment(Qt::AlignCenter);
    m_underline->setAlignment(Qt::AlignCenter);
    m_underline->setText(QStringLiteral("____________________"));
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    for (QLabel* number : {m_curQuantity, m_curChanges, m_curPriceWhole})
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The price's decimals go on where its whole part ends, so that the two
    // read as one number.
    m_curPriceDecimals->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // QRect::right() is the last pixel inside the rectangle, so the decimals start one pixel after
    // it. If the whole part ends at 115 and the decimals end at 155, they start at 116 and get a
    // width of 155 - 115 = 40, which keeps their right edge at 155.
    const QRect whole = m_curPriceWhole->geometry();
    const QRect decimals = m_curPriceDecimals->geometry();
    m_curPriceDecimals->setGeometry(whole.right() + 1, decimals.top(), decimals.right() - whole.right(),
                                    decimals.height());
    SetUpCountFields(*m_quantity, *m_changes);
    // The comparison with the current quantity is kept out of OnQuantityEdited. Run on every
    // keystroke, it would wipe an intended 12 at its first digit when the current quantity is 1.
    TakeArrowKeysWhileFocused(m_quantity, [this] { CheckEqualQuantity(); });
    for (QLineEdit* field : {m_changes, m_price})
        TakeArrowKeysWhileFocused(field);

    connect(m_quantity, &QLineEdit::textEdited, this, [this] { OnQuantityEdited(); });
    connect(m_changes, &QLineEdit::textEdited, this, [this] { UpdateNextState(); });
    connect(m_price, &QLineEdit::textEdited, this, [this] { OnPriceEdited(); });
}

void CChangeQtyView::OnFirstUpdate()
{
    LayoutButtons();
    CTMateDoc& doc = Doc();
    SetTitle(Translate("lblChangeQty"));
    m_wearerLine->setText(Q(FindChangeWearer(doc).line));
    const std::string row = doc.m_strCurrentProduct;
    // The first character of the product row is not displayed. The test for an empty row is needed
    // because substr(1) throws on an empty string.
    m_rowLine->setText(Q(row.empty() ? row : row.substr(1)));
    const bool priceEntry = doc.m_config.GetWearerInventoryPrice() == 'Y';
    for (QWidget* price : std::initializer_list<QWidget*>{m_price, m_curPriceWhole, m_curPriceDecimals, m_priceLabel})
        price->setVisible(priceEntry);
    // The driver cannot type changes here, yet the field is still filled by OnQuantityEdited and
    // read by Entry.
    if (doc.m_config.GetLaundryCode() == kXaf)
        m_changes->setEnabled(false);
    // Needed before the next two calls, which format prices with it.
    m_priceDecimals = doc.m_config.GetPriceDecimals();
    ShowCurrentValues();
    RestoreRecordedLine();
    CheckProductKnown();
    m_quantity->setFocus();
    SetLabels();
    UpdateNextState();
}


// Without a selected product the labels stay empty, and Entry then passes on an empty current
// quantity.
void CChangeQtyView::ShowCurrentValues()
{
    const SelectedProduct* product = Doc().m_pCurrentEntry.get();
    if (!product)
        return;
    m_curQuantity->setText(Q(FormatDecimal(product->quantity, 0)));
    m_curChanges->setText(Q(FormatDecimal(product->changes, 0)));
    const std::string price = FormatDecimal(product->price, m_priceDecimals);
    // The text is split at the point, which stays with the decimals: "12.50" becomes "12" and
    // ".50". Without a point the whole text goes to the left label and the right one is emptied.
    const std::size_t point = price.find('.');
    m_curPriceWhole->setText(Q(price.substr(0, point)));
    m_curPriceDecimals->setText(point == std::string::npos ? QString() : Q(price.substr(point)));
}

// The way back from the work order: the values recorded before come back
// and the line leaves the change, so that Next records it once again.
void CChangeQtyView::RestoreRecordedLine()
{
    CInventory* change = Doc().m_pPendingInventory.get();
    const CInventoryProduct* line = change ? change->GetFirstProduct() : nullptr;
    if (!line)
        return;
    m_quantity->setText(Q(FormatDecimal(line->Qty, 0)));
    m_changes->setText(Q(FormatDecimal(line->Chg, 0)));
    m_price->setText(Q(FormatDecimal(line->Price, m_priceDecimals)));
    // Later edits are checked against this text, so it has to start from the restored price and
    // not from an empty one.
    m_previousPrice = m_price->text().toStdString();
    // Comes last because the line read above belongs to the change and must not be used once its
    // products are deleted.
    change->DeleteAllProducts();
}

// Reloads the route's products and notes whether both the selected product and its size are among
// them. A known product with an unknown size counts as not known. The answer reaches the Next
// decision through Entry.
void CChangeQtyView::CheckProductKnown()
{
    CTMateDoc& doc = Doc();
    doc.m_products.SetFolder(doc.GetStorageLocation());
    doc.m_products.Load(doc.m_currentRoute.GetRouteIDText());
    const SelectedProduct* selected = doc.m_pCurrentEntry.get();
    const CProduct* product = selected ? doc.m_products.FindById(selected->productId) : nullptr;
    m_bProductKnown = product && product->FindSizeById(selected->sizeId);
}

void CChangeQtyView::SetLabels()
{
    m_header->setText(Q(Translate("lblCurrFuture")));
    m_changesLabel->setText(Q(Translate("lblChanges")));
    m_quantityLabel->setText(Q(Translate("lblQty")));
    m_priceLabel->setText(Q(Translate("lblPrice")));
}

// A changes value typed by the driver gives way whenever the quantity
// changes.
void CChangeQtyView::OnQuantityEdited()
{
    const int quantity = StringToInt(m_quantity->text().toStdString());
    // Filling the field by code sends no textEdited, so the Next state is updated explicitly
    // below.
    m_changes->setText(QString::number(QuantityChange::ChangesFor(quantity)));
    UpdateNextState();
}

void CChangeQtyView::OnPriceEdited()
{
    CheckTypedPrice(*this, *m_price, m_previousPrice, m_priceDecimals);
    UpdateNextState();
}

// Refuses a future quantity equal to the current one. The fields are emptied before the message
// appears, so if the check runs again meanwhile it finds no quantity and returns without a second
// message.
void CChangeQtyView::CheckEqualQuantity()
{
    const std::string future = m_quantity->text().toStdString();
    if (future.empty() || !QuantityChange::IsSameQuantity(m_curQuantity->text().toStdString(), future))
        return;
    m_quantity->clear();
    m_changes->clear();
    Warn("msgQtyDiff");
    m_quantity->setFocus();
    UpdateNextState();
}

void CChangeQtyView::Warn(const std::string& key)
{
    DialogSeam::MessageBox(this, Translate(key), Translate("msgInvData"), MessageIcon::Exclamation, key);
}

QuantityChangeEntry CChangeQtyView::Entry() const
{
    QuantityChangeEntry entry;
    entry.currentQuantity = m_curQuantity->text().toStdString();
    entry.futureQuantity = m_quantity->text().toStdString();
    entry.futureChanges = m_changes->text().toStdString();
    entry.futurePrice = m_price->text().toStdString();
    entry.priceEntryOn = Doc().m_config.GetWearerInventoryPrice() == 'Y';
    entry.productKnown = m_bProductKnown;
    return entry;
}

// More than a button update: a refused increase also empties quantity and changes and warns the
// driver. The result obtained before the clearing is still used below, so Next ends up disabled.
void CChangeQtyView::UpdateNextState()
{
    QuantityChange::Next next = QuantityChange::Evaluate(Entry());
    if (next == QuantityChange::Next::IncreaseRefused) {
        m_quantity->clear();
        m_changes->clear();
        Warn("msgWearerInvQtyInc");
    }
    Doc().EnableAction(next == QuantityChange::Next::Enabled, m_btnNext, screen::kChangeQty, kNextItem);
}

// The Actions item says what Next will do: save a reduction, or go on to
// the work order.
void CChangeQtyView::RelabelNext()
{
    const QuantityChangeEntry entry = Entry();
    const bool increase = QuantityChange::IsIncrease(entry.currentQuantity, entry.futureQuantity);
    if (QAction* item = FindMenuCommand(Frame().GetActionsMenu(), cmd::kChangeQtyNext))
        item->setText(Q(Translate(increase ? "lblWorkOrder" : "miSave")));
}

// Rewords the menu item when its command is being updated, so the text fits the quantity typed by
// then. It returns false for every command.
bool CChangeQtyView::UpdateCommand(CommandUpdate& update)
{
    if (update.GetCommand() == cmd::kChangeQtyNext)
        RelabelNext();
    return false;
}

// Records the form in the pending change, creating one if needed, and returns 1 for an increase
// and 2 for anything else. The code is read after Record has run, so the result describes the
// change just recorded and not an earlier one.
int CChangeQtyView::SaveChange()
{
    CTMateDoc& doc = Doc();
    if (!doc.m_pPendingInventory)
        doc.m_pPendingInventory = std::make_unique<CInventory>();
    CInventory& change = *doc.m_pPendingInventory;
    QuantityChange::Record(change, FindChangeWearer(doc).wid, doc.m_pCurrentEntry.get(), Entry());
    WriteDebugLog("\t\tChange quantity recorded with code " + std::to_string(change.GetCode()), true);
    return change.GetCode() == QuantityChange::kIncrease ? 1 : 2;
}
