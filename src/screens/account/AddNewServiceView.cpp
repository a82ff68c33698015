/*
 * Lets the driver compose one flat-goods service and adds it to the current customer's services.
 * The constructor builds the controls and connects them; OnFirstUpdate then loads the catalogue
 * and the customer's services into the document and fills the group and frequency lists. Choosing
 * a group refills the products, and choosing a product or frequency looks up the price. These
 * handlers, like those for typed quantity and price, end by letting CanSave decide whether Save is
 * offered. SaveService repeats that check, builds the record and turns the outcome into 0 or -1
 * for the frame.
 */
#include "screens/account/AddNewServiceView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/PriceField.h"
#include "app/frame/StepWriteWatch.h"
#include "data/FlatProdGroupMgr.h"
#include "data/Frequency.h"
#include "foundation/InputCheck.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/FlatGoodServices.h"
#include "transactions/FlatGoodTrans.h"
#include "transactions/FlatGoodTransMgr.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <memory>

namespace {

constexpr int kSaveItem = 0;
// Five digits reach exactly kMaxQuantity, 99999, so the two belong together.
constexpr int kQuantityLength = 5;

// A caption's id, its translation key and its row in template units; the caption is drawn 2 units
// below y.
struct FieldLabel {
    int id;
    const char* key;
    int y;
};

// This table places the captions alone. The fields beside them have their own positions in
// CreateControls, so moving a row means changing both places.
constexpr std::array<FieldLabel, 5> kLabels{{
    {1376, "lblProdGrp", 34},
    {1293, "lblProd", 50},
    {1377, "lblFrequency", 66},
    {1073, "lblQty", 82},
    {1074, "lblPrice", 98},
}};

std::string Text(const QComboBox& box)
{
    return box.currentText().toStdString();
}

std::string Text(const QLineEdit& edit)
{
    return edit.text().toStdString();
}

}  // namespace

CAddNewServiceView::CAddNewServiceView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CAddNewServiceView", parent)
{
    ResizeToTemplate(*this, 137, 152);
    CreateControls();
    // Escape cancels; the frame's Back does nothing on this screen.
    TakeEnterAndEscape(cmd::kServiceCancel);
}

void CAddNewServiceView::CreateControls()
{
    AddTitle(137);
    m_subtitle = AddTemplateControl<QLabel>(this, kSubtitleId, 2, 13, 133, 10);
    // The template's line below the subtitle has no id of its own. It is
    // drawn as a line where its underscores stood, so that it ends at the
    // form's edge in any font.
    auto* rule = new QFrame(this);
    const QRect ruleArea = FormUnitsToPixels(this, 2, 18, 133, 10);
    rule->setGeometry(ruleArea.left(), ruleArea.bottom() - 3, ruleArea.width(), 3);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    // Plain text keeps Qt from reading a translation that contains angle brackets as rich text.
    m_subtitle->setTextFormat(Qt::PlainText);
    for (const FieldLabel& label : kLabels) {
        auto* caption = AddTemplateControl<CFontStatic>(this, label.id, 2, label.y + 2, 52, 10);
        StyleLabel(*caption, 12, false);
        caption->setTextFormat(Qt::PlainText);
    }
    m_group = AddTemplateControl<QComboBox>(this, kGroupId, 54, 33, 82, 12);
    m_product = AddTemplateControl<QComboBox>(this, kProductId, 54, 49, 82, 12);
    m_frequency = AddTemplateControl<QComboBox>(this, kFrequencyId, 54, 65, 82, 12);
    m_quantity = AddTemplateControl<QLineEdit>(this, kQuantityId, 54, 80, 40, 14);
    m_price = AddTemplateControl<QLineEdit>(this, kPriceId, 54, 96, 40, 14);
    m_quantity->setMaxLength(kQuantityLength);
    for (QLineEdit* field : {m_quantity, m_price}) {
        TakeArrowKeysWhileFocused(field);
        TypeOver::Attach(*field);
    }
    AddButtonRow(125, 137, {{&m_btnSave, kSaveId, cmd::kServiceSave, {425, 427, 426}},
                            {&m_btnCancel, kCancelId, cmd::kServiceCancel, {422, 424, 423}}});

    // These signals, and textChanged below, are also sent when the code itself changes a control.
    // That is why the fills and corrections in this class hold a QSignalBlocker while they write.
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] { OnGroupChange(); });
    connect(m_product, &QComboBox::currentIndexChanged, this, [this] { OnProductOrFrequencyChange(); });
    connect(m_frequency, &QComboBox::currentIndexChanged, this, [this] { OnProductOrFrequencyChange(); });
    connect(m_quantity, &QLineEdit::textChanged, this, [this] { OnQtyChange(); });
    connect(m_price, &QLineEdit::textChanged, this, [this] { OnPriceChange(); });
}

// Gives 0 when there is no current stop. Loading and saving both take the customer from here, so a
// new service joins the list that was loaded.
double CAddNewServiceView::CustomerId() const
{
    const CStop* stop = Doc().GetCurrentStop();
    return stop ? stop->GetCustomerID() : 0;
}

void CAddNewServiceView::OnFirstUpdate()
{
    CTMateDoc& doc = Doc();
    LayoutButtons();
    // Read before a price can be shown or checked, because both use this number of decimals.
    m_nPriceDecimals = doc.m_config.GetPriceDecimals();
    // The list screen loaded both for this customer; a start on this screen
    // finds them here all the same.
    doc.m_flatProdGroups.SetFolder(doc.GetStorageLocation());
    // The catalogue is loaded only if the document has none yet, while the services below are
    // loaded on each first update, as they depend on the customer.
    if (doc.m_flatProdGroups.IsEmpty())
        doc.m_flatProdGroups.Load();
    doc.m_flatGoodTrans.SetFolder(doc.GetStorageLocation());
    doc.m_flatGoodTrans.Load(CustomerId());
    FillGroups();
    FillFrequencies();
    SetLabels();
    // The fills above run with signals blocked, so no handler has set the state of Save yet; it is
    // turned off here explicitly.
    doc.EnableAction(false, m_btnSave, screen::kAddNewService, kSaveItem);
    m_group->setFocus();
}

void CAddNewServiceView::FillGroups()
{
    const QSignalBlocker quiet(m_group);
    for (const auto& group : Doc().m_flatProdGroups)
        m_group->addItem(Q(group->GetDescription()));
    // A combo box selects its first item by itself when it is filled from empty. Going back to -1
    // makes the driver choose a group deliberately.
    m_group->setCurrentIndex(-1);
}

void CAddNewServiceView::FillFrequencies()
{
    CTMateDoc& doc = Doc();
    doc.m_frequencies.SetFolder(doc.GetStorageLocation());
    if (doc.m_frequencies.IsEmpty())
        doc.m_frequencies.Load();
    const QSignalBlocker quiet(m_frequency);
    for (const auto& frequency : doc.m_frequencies)
        m_frequency->addItem(Q(frequency->GetDescription()));
    // Unlike group and product, the frequency starts on its first entry, or on none if the list is
    // empty. The signal is blocked, so no price is looked up yet.
    m_frequency->setCurrentIndex(m_frequency->count() > 0 ? 0 : -1);
}

void CAddNewServiceView::SetLabels()
{
    const std::string title = Translate("lblTAddNewSrv");
    SetTitle(title);
    m_subtitle->setText(Q(title));
    for (const FieldLabel& label : kLabels) {
        if (auto* caption = findChild<CFontStatic*>(QStringLiteral("c%1").arg(label.id)))
            caption->setText(Q(Translate(label.key)));
    }
}

// The group is found again by the text shown in the list, so that text must remain the catalogue's
// description unaltered. Callers have to allow for null, as when nothing is selected.
const CProdGroup* CAddNewServiceView::ChosenGroup() const
{
    return Doc().m_flatProdGroups.FindByDescription(Text(*m_group));
}

void CAddNewServiceView::OnGroupChange()
{
    if (const CProdGroup* group = ChosenGroup()) {
        const QSignalBlocker quiet(m_product);
        m_product->clear();
        for (const auto& product : group->GetProducts())
            m_product->addItem(Q(product->GetDescription()));
        // With no product selected the combo's text is empty, which CanSave counts as missing. A
        // change of group therefore turns Save off until a product of the new group is chosen.
        m_product->setCurrentIndex(-1);
    }
    UpdateSaveState();
}

void CAddNewServiceView::OnProductOrFrequencyChange()
{
    UpdatePrice();
    UpdateSaveState();
}

// Needs both product and frequency; until then the price field keeps its text. After that, a new
// choice of either replaces the price, including one the driver typed. m_strPrice is set along
// with the field, so the check of later typing starts from the catalogue's price.
void CAddNewServiceView::UpdatePrice()
{
    if (Text(*m_product).empty() || Text(*m_frequency).empty())
        return;
    const CFrequency* frequency = Doc().m_frequencies.FindByDescription(Text(*m_frequency));
    const CProdGroup* group = ChosenGroup();
    if (!frequency || !group)
        return;
    // The screen's own fill is no typing: it is not checked as typed text.
    m_strPrice = FormatDecimal(group->GetPrice(Text(*m_product), frequency->GetCode()), m_nPriceDecimals);
    const QSignalBlocker quiet(m_price);
    m_price->setText(Q(m_strPrice));
}

void CAddNewServiceView::OnQtyChange()
{
    const std::string typed = Text(*m_quantity);
    const std::string cleaned = CleanIntegerEntry(typed, false);
    if (cleaned != typed) {
        {
            // Without the blocker setText would call this handler again from within itself. The
            // inner block ends the blocking before the message is shown, so later typing is
            // noticed again.
            const QSignalBlocker quiet(m_quantity);
            m_quantity->setText(Q(cleaned));
        }
        m_quantity->end(false);
        Tell(Translate("msgCharAllow"), "msgCharAllow", false);
        FocusForRetyping(*m_quantity);
    }
    UpdateSaveState();
}

void CAddNewServiceView::OnPriceChange()
{
    CheckTypedPrice(*this, *m_price, m_strPrice, m_nPriceDecimals, " ");
    UpdateSaveState();
}

// The quantity must be above 0 and at most 99999, so an entry of 0 is refused. The price only has
// to be present here: "0.00" passes, an empty field does not.
bool CAddNewServiceView::CanSave() const
{
    const double quantity = StringToDouble(Text(*m_quantity));
    return !Text(*m_group).empty() && !Text(*m_product).empty() && !Text(*m_frequency).empty() && quantity > 0 &&
           quantity <= kMaxQuantity && !Text(*m_price).empty();
}

void CAddNewServiceView::UpdateSaveState()
{
    Doc().EnableAction(CanSave(), m_btnSave, screen::kAddNewService, kSaveItem);
}

void CAddNewServiceView::Tell(const std::string& text, const std::string& key, bool exclamation)
{
    DialogSeam::MessageBox(this, text, Translate("msgInvData"),
                           exclamation ? MessageIcon::Exclamation : MessageIcon::None, key);
}

int CAddNewServiceView::SaveService()
{
    m_btnSave->SetNormalState();
    // Save may come from the soft key while the entries are incomplete.
    if (!CanSave())
        return -1;
    CTMateDoc& doc = Doc();
    const CProdGroup* group = ChosenGroup();
    const CFrequency* frequency = doc.m_frequencies.FindByDescription(Text(*m_frequency));
    // Both are looked up anew by their texts; if either is not found, nothing is built and the
    // screen stays.
    if (!group || !frequency)
        return -1;
    auto record = std::make_unique<CFlatGoodTrans>();
    // The record stores codes, not the descriptions shown in the lists, so the product's text is
    // translated through its group.
    record->SetProdcode(group->GetProductCodeByDescription(Text(*m_product)));
    record->SetFreqcode(frequency->GetCode());
    record->SetQty(StringToDouble(Text(*m_quantity)));
    record->SetPrice(StringToDouble(Text(*m_price)));
    // Set up before the service is added, so that it is in place during the write and can report a
    // failure of it below.
    const StepWriteWatch watch;
    // The record is handed over here and must not be used afterwards. Saved is the one result that
    // gives 0; the others give -1 and leave the entries on the screen.
    switch (AddFlatGoodService(doc.m_flatGoodTrans, std::move(record), CustomerId(), m_nPriceDecimals)) {
    case ServiceChange::Saved:
        return 0;
    // The customer already has this product with this frequency. The message says so, and the
    // focus returns to the group, where a new choice begins.
    case ServiceChange::SameProductAndFrequency:
        Tell(Translate("msgProdFreq"), "msgProdFreq");
        m_group->setFocus();
        return -1;
    case ServiceChange::WriteFailed:
        watch.Tell(this, doc.m_language, false);
        return -1;
    // These two refusals end without a message of their own.
    case ServiceChange::NoRecord:
    case ServiceChange::BadQuantity:
        break;
    }
    return -1;
}
