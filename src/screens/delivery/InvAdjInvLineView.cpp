/*
 * Builds and fills the screen that adjusts one invoice line, and hands the result to the frame.
 * The constructor creates and connects the controls; OnFirstUpdate then fills them from the row
 * that Item() looks up, derives m_rules and loads the working numbers into m_values. After that
 * the edits work on m_values while the row stays untouched, and the tabs switch ranges of control
 * ids on and off. OK and Cancel just send a command; the adjustment is then read through
 * GetLineAdjustment and checked through CheckAndRecalcLine.
 */
#include "screens/delivery/InvAdjInvLineView.h"

#include "app/controls/AmountField.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "transactions/ChargeType.h"
#include "transactions/InvoiceItem.h"
#include "transactions/InvoiceLineEntry.h"
#include "transactions/InvoiceRowRules.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kSoftKeyOk = 0;
constexpr int kRowHeight = 17;
constexpr int kDetailsTop = 50;
constexpr int kLabelWidth = 100;
// The labels' pixel height: the columns of the Adjust tab fit the screen.
constexpr int kLabelFont = 10;
// The translation of "lblPrebilled" from this length on takes two lines.
constexpr int kLongPrebilled = 11;

// The whole part of a stored quantity, held within the int range.
int WholeOf(double value)
{
    // NaN compares false with both bounds, so clamp would hand it on, and converting it to int is
    // undefined.
    if (std::isnan(value))
        return 0;
    // trunc cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2. The clamp works on the double,
    // before the cast, because a value outside the int range must not reach the conversion.
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

// Decides whether the delivered-quantity controls 1242, 1243, 1245 and 1246 belong to the line.
// FillAdjustTab keeps the answer in m_rules.delQtyGroup, and ShowTabControls reads it there
// whenever the Adjust tab comes back.
bool IsDelQtyType(int type)
{
    return type == charge_type::kRent || type == charge_type::kWash || type == 5;
}

// Gives a translation key, not a text. Numbers outside 0 to 2, negative ones included, end at the
// default key, so the tax label is never without a key.
std::string TaxKey(int type)
{
    switch (type) {
    case 0: return "lblNonTaxable";
    case 1: return "lblSalesTax";
    case 2: return "lblRentTax";
    default: return "lblMisTax";
    }
}

// "" for a billing method without a text.
std::string BillingMethodKey(int method)
{
    // Method 0 alone gives the empty key, which FillDetailsTab shows as an empty label without
    // asking for a translation. An unlisted number such as 5 falls to the default.
    switch (method) {
    case 0: return "";
    case 1: return "lblFlatRatedRent";
    case 2: return "lblMinimumBased";
    case 3: return "lblCircInv";
    case 4: return "lblPieceRate";
    case 9: return "lblBillMeth9";
    default: return "lblLease";
    }
}

// An unlisted frequency gives the empty key, which FillMinimumRow takes as the sign to leave label
// 1098 blank.
std::string FrequencyKey(int frequency)
{
    switch (frequency) {
    case 1: return "lblWeek";
    case 2: return "lblVisit";
    case 3: return "lblMonth";
    case 4: return "lblDelivery";
    default: return "";
    }
}

}  // namespace

CInvAdjInvLineView::CInvAdjInvLineView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CInvAdjInvLineView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    // ConnectControls uses the widget pointers set here, so it has to come second. Texts and
    // values wait for OnFirstUpdate.
    CreateControls();
    ConnectControls();
}

CInvAdjInvLineView::~CInvAdjInvLineView() = default;

// Enter in the tab control or in the quantity, delivered-quantity or
// picked-up edit is the screen's OK; elsewhere it goes on to the frame,
// whose Next on this screen is the OK command.
bool CInvAdjInvLineView::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    if (!IsEnter(key.key()))
        return false;
    // The amount edit is not in this list, so Enter there is left to the frame.
    if (&focus != m_tabPages && &focus != m_edtQtyAdj && &focus != m_edtDelQtyAdj && &focus != m_edtPickedUp)
        return false;
    InputPanel::Instance().Hide();
    OnOkButton();
    return true;
}

// ---- Controls ---------------------------------------------------------

CFontStatic* CInvAdjInvLineView::AddStatic(int id, int x, int y, int width, int height, bool right)
{
    auto* label = AddTemplateControl<CFontStatic>(this, id, x, y, width, height);
    // Translations and invoice texts are shown literally; without this, a text that looks like
    // markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    StyleLabel(*label, kLabelFont, false);
    if (right)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The map is an index for SetText and for later restyling. A second label with the same id
    // would replace the first one here.
    m_statics[id] = label;
    return label;
}

void CInvAdjInvLineView::AddSeparator(int id, int y)
{
    auto* line = AddTemplateControl<QFrame>(this, id, 1, y, 135, 1);
    line->setFrameShape(QFrame::HLine);
}

QLineEdit* CInvAdjInvLineView::AddEdit(int id, int x, int y, int width, int height)
{
    auto* edit = AddTemplateControl<QLineEdit>(this, id, x, y, width, height);
    edit->setAlignment(Qt::AlignRight);
    // The adjustment edits start closed; OnReasonSelChange opens them once a reason stands.
    edit->setEnabled(false);
    TakeArrowKeysWhileFocused(edit);
    TypeOver::Attach(*edit);
    return edit;
}

void CInvAdjInvLineView::CreateControls()
{
    AddTitle(137);
    // Id 1069, like the tab bar's 1067 and the two button ids, lies outside the ranges that
    // ShowTabControls switches, so the line's description stays visible on every tab.
    AddStatic(1069, 1, 13, 135, 9);
    AddSeparator(-1, 22);
    CreateAdjustTab();
    CreateDetailsTab();
    CreatePickUpTab();
    m_tabPages = AddTemplateControl<QTabBar>(this, 1067, 0, 112, 137, 13);
    AddButtonRow(128, 137, {{&m_btnOK, 1136, 0, {425, 427, 426}}, {&m_btnCancel, 1137, 0, {422, 424, 423}}});
    // The buttons draw no words: they say what they do to a tool tip and a
    // screen reader (their ids name other buttons on other screens).
    for (const auto& [button, caption] : {std::pair{m_btnOK, "Ok"}, std::pair{m_btnCancel, "Cancel"}}) {
        button->setToolTip(QString::fromLatin1(caption));
        button->setAccessibleName(QString::fromLatin1(caption));
    }
}

// Lays out the original figures (1076 to 1080), the edits below them (1081 to 1083), the adjusted
// result (1084 to 1086) and, under the separator, the delivered quantities. ShowTabControls
// switches this tab by the id ranges 1071 to 1086 and 1239 to 1246, so a new control with an id
// outside them would stay visible on the other tabs.
void CInvAdjInvLineView::CreateAdjustTab()
{
    AddStatic(1072, 1, 28, 34, 9);
    m_cboReason = AddTemplateControl<QComboBox>(this, 1071, 36, 26, 99, 12);
    AddStatic(1073, 36, 40, 30, 9, true);
    AddStatic(1074, 68, 40, 30, 9, true);
    AddStatic(1075, 100, 40, 35, 9, true);
    AddStatic(1076, 1, 50, 40, 9);
    AddStatic(1077, 42, 50, 22, 9, true);
    AddStatic(1078, 65, 50, 4, 9)->setText(QStringLiteral("x"));
    AddStatic(1079, 70, 50, 28, 9, true);
    AddStatic(1080, 100, 50, 35, 9, true);
    AddStatic(1081, 1, 61, 40, 9);
    m_edtQtyAdj = AddEdit(1082, 42, 60, 24, 11);
    m_edtAmountAdj = AddEdit(1083, 100, 60, 35, 11);
    SetUpAmountField(*m_edtAmountAdj);
    AddStatic(1084, 1, 73, 40, 9);
    AddStatic(1085, 42, 73, 22, 9, true);
    AddStatic(1086, 95, 72, 40, 10, true);
    StyleLabel(*m_statics[1086], 14, true);
    AddSeparator(1239, 84);
    AddStatic(1240, 1, 88, 30, 9);
    AddStatic(1241, 31, 88, 30, 9, true);
    AddStatic(1242, 62, 88, 40, 9, true);
    AddStatic(1243, 103, 88, 32, 9, true);
    AddStatic(1244, 31, 99, 30, 9, true);
    m_edtDelQtyAdj = AddEdit(1245, 70, 98, 30, 11);
    AddStatic(1246, 103, 99, 32, 9, true);
}

void CInvAdjInvLineView::CreateDetailsTab()
{
    // The rows are placed by LayoutDetailsTab; they start hidden.
    for (const int id : {1087, 1088, 1089, 1090, 1091, 1093, 1101, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1102,
                         1106, 1103, 1104})
        AddStatic(id, 0, 0, 10, 9)->hide();
}

void CInvAdjInvLineView::CreatePickUpTab()
{
    StyleLabel(*AddStatic(1322, 1, 32, 135, 12), 16, true);
    StyleLabel(*AddStatic(1323, 1, 52, 50, 12), 16, true);
    m_statics[1323]->setText(QStringLiteral("Picked Up"));
    m_edtPickedUp = AddTemplateControl<QLineEdit>(this, 1324, 54, 51, 30, 13);
    // The limit also cuts texts that setText puts in, not just typed ones.
    m_edtPickedUp->setMaxLength(4);
    TakeArrowKeysWhileFocused(m_edtPickedUp);
    TypeOver::Attach(*m_edtPickedUp);
    m_btnPlus = AddTemplateControl<QPushButton>(this, 1325, 88, 51, 20, 13);
    m_btnPlus->setText(QStringLiteral("+"));
    m_btnMinus = AddTemplateControl<QPushButton>(this, 1326, 112, 51, 20, 13);
    m_btnMinus->setText(QStringLiteral("-"));
}

void CInvAdjInvLineView::ConnectControls()
{
    // The bar reports tab changes made by code too, which is why FillScreen blocks its signals
    // while it adds tabs.
    connect(m_tabPages, &QTabBar::currentChanged, this, [this](int tab) { OnTabSelChange(tab); });
    connect(m_cboReason, &QComboBox::currentIndexChanged, this, [this] { OnReasonSelChange(); });
    // textEdited fires for typing but not for setText. PushValues and SetEditText can therefore
    // rewrite these edits without starting another recalculation.
    for (QLineEdit* edit : {m_edtQtyAdj, m_edtAmountAdj, m_edtDelQtyAdj}) {
        // The id is worked out here and captured by value, since the loop variable is gone when
        // the handler runs.
        const int id = edit == m_edtQtyAdj ? line_edit::kQuantity
                                           : edit == m_edtAmountAdj ? line_edit::kAmount : line_edit::kDelQty;
        connect(edit, &QLineEdit::textEdited, this, [this, id] { OnAdjustTextEdited(id); });
    }
    connect(m_edtPickedUp, &QLineEdit::textEdited, this, [this] { OnPickUpChange(); });
    connect(m_btnPlus, &QPushButton::clicked, this, [this] { OnPickUpStep(1); });
    connect(m_btnMinus, &QPushButton::clicked, this, [this] { OnPickUpStep(-1); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        m_btnOK->SetNormalState();
        OnOkButton();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] {
        m_btnCancel->SetNormalState();
        OnCancelButton();
    });
}

// ---- Fill -------------------------------------------------------------

CInvoiceItem* CInvAdjInvLineView::Item() const
{
    // A null result means there is no line. FillScreen checks for it once and returns early; the
    // Fill methods it calls afterwards dereference the row without a check and depend on that.
    return m_pDoc->m_invoice.GetRow(m_pDoc->m_nInvoiceLine);
}

void CInvAdjInvLineView::OnFirstUpdate()
{
    FillScreen();
}

// Meant to run once per view, because the tabs are appended and a second run would add them again.
// The steps depend on each other: rules before values, values before the edits, the lock before
// the reason handler, and the tab choice after the controls are filled.
void CInvAdjInvLineView::FillScreen()
{
    CTMateDoc& doc = *m_pDoc;
    SetupButtons();
    m_bLocked = doc.m_bInvoiceLocked;
    {
        // The first tab added becomes the current one and would emit currentChanged, running
        // OnTabSelChange before anything is filled.
        const QSignalBlocker quiet(m_tabPages);
        m_tabPages->addTab(Q(Translate("lblAdjust")));
        m_tabPages->addTab(Q(Translate("lblDetails")));
    }
    const CInvoiceItem* item = Item();
    if (!item) {
        // Nothing to adjust: the screen shows no line and offers only Cancel.
        m_bLocked = true;
        ApplyLock();
        // Pick Up goes first: its branch hides 1244, and the Adjust branch after it shows that
        // label again.
        ShowTabControls(kPickUpTab, false);
        ShowTabControls(kAdjustTab, true);
        SetCaptions();
        return;
    }
    const CConfig& config = doc.m_config;
    // This replaces the whole rule set, so it must stand before FillAdjustTab, which reads
    // laundryXAF and writes delQtyGroup, and before minimumPerDelivery is set below.
    m_rules = LineAdjustRules::Of(*item, config.GetPDADelPickUp(), config.GetAllowAdjustDelQty(),
                                  config.GetLaundryCode());
    // The tab needs both a non-zero SER and the setting 'N'. FillPickUpTab further down asks for
    // the setting alone, so m_values.pickedUp is loaded even for a line without the tab.
    if (item->GetSER() != 0 && config.GetPDADelPickUp() == 'N') {
        const QSignalBlocker quiet(m_tabPages);
        m_tabPages->addTab(Q(Translate("lblPickUp")));
    }
    FillTitle();
    FillReasons();
    FillAdjustTab();
    FillDetailsTab();
    if (config.GetPDADelPickUp() == 'N')
        FillPickUpTab();
    // Comes after FillDetailsTab because it may replace the billing method that was written to
    // label 1098.
    FillMinimumRow();
    // Puts the loaded values into the edits and also seeds m_lastAccepted, which the first typed
    // character is compared with.
    PushValues();
    Frame().m_bArrowNavigation = true;
    m_cboReason->setFocus();
    // Follows FillPickUpTab, whose plus and minus states it narrows, and precedes
    // OnReasonSelChange, because it closes the three adjustment edits which that handler opens.
    ApplyLock();
    const int type = item->GetT();
    // True for a rent line with BM 2 whose MF is 2 or 4, the two values FrequencyKey maps to
    // lblVisit and lblDelivery. With MF 3, the monthly one, it stays false.
    m_rules.minimumPerDelivery = type == charge_type::kRent && item->GetBM() == 2 &&
                                 (item->GetMF() == 2 || item->GetMF() == 4);
    CommitAdjustments(m_values, m_rules.allowAdjustDelQty);
    // FillReasons preselected the stored reason with signals blocked, so the handler has not run
    // yet and is called by hand to open the edits.
    if (m_cboReason->currentIndex() >= 0)
        OnReasonSelChange();
    ShowTabControls(kPickUpTab, false);
    SelectTab(kAdjustTab);
    // ApplyLock enables the list on any open invoice; here a line whose reason may not be chosen
    // loses it again. GetLineAdjustment then sends no reason code, since it asks whether the list
    // is enabled.
    if (!m_bLocked && !ReasonMayBeChosen())
        m_cboReason->setEnabled(false);
    SetCaptions();
    LayoutDetailsTab();
}

void CInvAdjInvLineView::FillTitle()
{
    const CInvoiceItem& line = *Item();
    // An empty TDS falls back to the name of the charge type, so the title still ends with a name.
    const std::string name = line.GetTDS().empty() ? line.GetChargeTypeName() : line.GetTDS();
    SetTitle(" " + FormatDecimal(m_pDoc->m_dCurrentInvoice, 0) + " " + Translate("lblLine") + " " +
             std::to_string(line.GetN()) + " " + name);
    std::string description = DoubleAmpersands(line.GetDSC());
    // An SC of "-" or "*" is left out together with its blank, while WM is appended in either
    // case.
    if (line.GetSC() != "-" && line.GetSC() != "*")
        description += " " + DoubleAmpersands(line.GetSC());
    description += " " + DoubleAmpersands(line.GetWM());
    SetText(1069, description);
}

void CInvAdjInvLineView::FillReasons()
{
    // The first addItem makes entry 0 current, and setCurrentIndex may change it again. Neither
    // may run OnReasonSelChange while the screen is half filled.
    const QSignalBlocker quiet(m_cboReason);
    m_cboReason->clear();
    const CInvoiceItem& line = *Item();
    // The list and the combo box keep the same order, so a combo index is also an index into
    // m_lstReasons; GetLineAdjustment relies on that. Sorting or filtering one without the other
    // would save the wrong reason.
    m_lstReasons = OfferedReasons(line, m_pDoc->m_adjReasons);
    int preselected = -1;
    // With the offered codes A, B, A and a stored code A, preselected ends as 2.
    for (std::size_t i = 0; i < m_lstReasons.size(); ++i) {
        m_cboReason->addItem(Q(m_lstReasons[i]->GetReasonDescription()));
        // The last reason with the line's code is the one shown.
        if (m_lstReasons[i]->GetReasonCode() == line.GetARC())
            preselected = static_cast<int>(i);
    }
    // Needed for -1 as well: it clears the entry 0 that addItem selected, so a line without a
    // matching reason shows none.
    m_cboReason->setCurrentIndex(preselected);
}

void CInvAdjInvLineView::FillAdjustTab()
{
    const CInvoiceItem& line = *Item();
    m_rules.delQtyGroup = IsDelQtyType(line.GetT());
    for (const int id : {1242, 1245, 1243, 1246})
        Find(id)->setVisible(m_rules.delQtyGroup);
    // The price of a line billed without one is shown, not written: the line
    // takes it only when the adjustment is saved.
    const double price = AdjustmentPrice(line, m_rules.laundryXAF);
    SetText(1077, FormatDecimal(line.GetPBQ(), 0));
    SetText(1079, FormatDecimal(price, m_pDoc->m_config.GetPriceDecimals()));
    SetText(1080, FormatDecimal(line.GetPA(), 2));
    // The quantities are edited as whole numbers, so a stored AQ of 2.75 enters the screen as 2,
    // and the adjusted quantity below is summed with that 2.
    m_values.adjQty = WholeOf(line.GetAQ());
    m_values.adjAmount = line.GetAA();
    m_values.adjDelQty = WholeOf(line.GetADQ());
    // With a PBQ of 10 and an adjustment of -3 this shows 7. The amount below works alike, with
    // the adjustment rounded to two decimals before it is added: 12.50 and -2.00 give 10.50.
    SetText(1085, FormatDecimal(line.GetPBQ() + m_values.adjQty, 0));
    SetText(1086, FormatDecimal(line.GetPA() + RoundDecimal(m_values.adjAmount, 2), 2));
    SetText(1244, FormatDecimal(line.GetDQ(), 0));
    SetText(1246, FormatDecimal(line.GetDQ() + m_values.adjDelQty, 0));
}

// Writes the value labels only. Their captions come from SetCaptions, their places from
// LayoutDetailsTab, and the minimum in 1106 from FillMinimumRow.
void CInvAdjInvLineView::FillDetailsTab()
{
    const CInvoiceItem& line = *Item();
    SetText(1096, line.GetC());
    SetText(1097, Translate(TaxKey(line.GetTT())));
    const std::string method = BillingMethodKey(line.GetBM());
    SetText(1098, method.empty() ? std::string() : Translate(method));
    SetText(1099, line.GetFC());
    SetText(1100, line.GetFM());
    SetText(1102, FormatDecimal(line.GetIQ(), 0));
    SetText(1103, line.GetWN());
    SetText(1104, DoubleAmpersands(line.GetWL()));
}

void CInvAdjInvLineView::FillPickUpTab()
{
    const std::string toPickUp = Translate("lblToPickUp");
    // Measured on the QString, so an accented letter counts as one character and not as its UTF-8
    // bytes. A caption of 10 characters is padded with a width of 30.
    const int length = static_cast<int>(QString::fromStdString(toPickUp).size());
    const CInvoiceItem& line = *Item();
    // Only kept here; SetCaptions writes it to label 1322 at the end of the fill.
    m_strToPickUp = PadRightBlanks(toPickUp, length + 20) + FormatDecimal(line.GetQTP(), 0);
    m_values.pickedUp = line.GetPQ();
    // A prefilled pick-up is only shown: the line keeps its PQ until a save.
    if (line.GetSER() == 2 && m_values.pickedUp.empty())
        m_values.pickedUp = FormatDecimal(line.GetQTP(), 0);
    UpdatePickUpButtons();
}

void CInvAdjInvLineView::FillMinimumRow()
{
    const CInvoiceItem& line = *Item();
    if (line.GetT() != charge_type::kRent || line.GetBM() != 2)
        return;
    std::string minimum = FormatDecimal(line.GetMQ(), 0);
    // An MQ of 50 with an MP of 80 reads "50 (80%)"; with an MP of 0 it is just "50".
    if (line.GetMP() != 0)
        minimum += " (" + FormatDecimal(line.GetMP(), 0) + "%)";
    SetText(1106, minimum);
    const std::string frequency = FrequencyKey(line.GetMF());
    // Overwrites the billing method from FillDetailsTab with the minimum text followed by its
    // frequency, or clears it when the frequency has no key.
    SetText(1098, frequency.empty() ? std::string() : Translate("lblMinimumBased") + Translate(frequency));
}

void CInvAdjInvLineView::ApplyLock()
{
    const bool open = !m_bLocked;
    m_cboReason->setEnabled(open);
    // The present state is part of the condition, so an open invoice does not switch on a button
    // that UpdatePickUpButtons turned off.
    m_btnPlus->setEnabled(open && m_btnPlus->isEnabled());
    m_btnMinus->setEnabled(open && m_btnMinus->isEnabled());
    m_edtPickedUp->setEnabled(open);
    m_pDoc->EnableAction(open, m_btnOK, screen::kInvAdjInvLine, kSoftKeyOk);
    // Closed even on an open invoice: without a reason there is no adjustment to type.
    for (QLineEdit* edit : {m_edtQtyAdj, m_edtAmountAdj, m_edtDelQtyAdj})
        edit->setEnabled(false);
}

void CInvAdjInvLineView::SetCaptions()
{
    const struct {
        int id;
        const char* key;
    } captions[] = {{1072, "lblReason"},     {1087, "lblCode"},         {1076, "lblPrebilled"},
                    {1073, "lblQty"},        {1241, "lblQty"},          {1093, "lblInvQty"},
                    {1101, "lblMinQty"},     {1074, "lblPrice"},        {1075, "lblAmount"},
                    {1095, "lblLocker"},     {1089, "lblBillMethod"},   {1094, "lblWearer#"},
                    {1090, "lblFrequency"},  {1240, "lblDel"},          {1242, "lblAdjustment"},
                    {1081, "lblAdjustment"}, {1243, "lblAdjusted"},     {1084, "lblAdjusted"},
                    {1088, "lblTax"},        {1091, "lblFinishingMethod"}};
    for (const auto& caption : captions)
        SetText(caption.id, Translate(caption.key));
    const std::string prebilled = Translate("lblPrebilled");
    // The length is counted in characters, so a translation of 10 stays on one line and one of 11
    // makes the label grow upward.
    if (QString::fromStdString(prebilled).size() >= kLongPrebilled && IsShown())
        Frame().ExtendControlUp(1076, 9);
    // Without a run of FillPickUpTab the string is still empty, and so is the label.
    SetText(1322, m_strToPickUp);
}

// Stacks the rows in pixels, 17 apart from y 50. A skipped minimum row leaves no gap, because top
// advances only for placed rows: the last row stands at 50 + 8 * 17 = 186 with it and at 169
// without it. FillScreen calls this once the line is known, since the line decides about that row.
void CInvAdjInvLineView::LayoutDetailsTab()
{
    const CInvoiceItem* line = Item();
    const bool minimumRow = line && line->GetT() == charge_type::kRent && line->GetBM() == 2;
    const int valueWidth = width() - kLabelWidth;
    int top = kDetailsTop;
    const std::pair<int, int> rows[] = {{1087, 1096}, {1088, 1097}, {1089, 1098}, {1090, 1099}, {1091, 1100},
                                        {1093, 1102}, {1101, 1106}, {1094, 1103}, {1095, 1104}};
    for (const auto& [label, value] : rows) {
        if (label == 1101 && !minimumRow)
            continue;
        Find(label)->setGeometry(1, top, kLabelWidth, kRowHeight);
        Find(value)->setGeometry(kLabelWidth + 4, top, valueWidth, kRowHeight);
        top += kRowHeight;
    }
}

void CInvAdjInvLineView::SetupButtons()
{
    LayoutButtons({1136, 1137});
    // The tabs stand right above the frame's button row.
    const int height = m_tabPages->height();
    // Taking the height away from the button row's top puts the lower edge of the tabs 2 pixels
    // above that row, whatever height the template gave the bar.
    m_tabPages->setGeometry(0, CMainFrame::kScreenHeight - CMainFrame::kButtonRowOffset - height - 2,
                            CMainFrame::kScreenWidth - 2, height);
}

// ---- Tabs and reasons -------------------------------------------------

void CInvAdjInvLineView::ShowTabControls(int tab, bool show)
{
    // The ranges contain ids without a control, such as 1092 and 1105; Find returns null for them
    // and they are passed over.
    const auto apply = [this](int first, int last, bool visible) {
        for (int id = first; id <= last; ++id) {
            if (QWidget* control = Find(id))
                control->setVisible(visible);
        }
    };
    // Moves the focus off the edits first. Hiding a focused edit would otherwise let Qt pick the
    // next widget to receive it.
    m_tabPages->setFocus();
    const CInvoiceItem* line = Item();
    const bool minimumRow = line && line->GetT() == charge_type::kRent && line->GetBM() == 2;
    switch (tab) {
    case kAdjustTab:
        apply(1071, 1086, show);
        apply(1239, 1241, show);
        apply(1242, 1246, show && m_rules.delQtyGroup);
        // Shown whatever the arguments say, so leaving the Adjust tab turns 1244 on as well. The
        // Details and Pick Up branches hide it, which works because the old tab is switched off
        // before the new one is switched on.
        Find(1244)->show();
        break;
    case kDetailsTab:
        apply(1087, 1106, show);
        Find(1244)->hide();
        // The range above has just switched 1106 and 1101 with the rest, so the minimum row is
        // decided after it.
        Find(1106)->setVisible(show && minimumRow);
        Find(1101)->setVisible(show && minimumRow);
        break;
    case kPickUpTab:
        Find(1244)->hide();
        apply(1322, 1326, show);
        if (show)
            FocusEdit(line_edit::kPickedUp);
        break;
    default:
        break;
    }
}

void CInvAdjInvLineView::SelectTab(int tab)
{
    // QTabBar emits no currentChanged when the index stays the same, so the handler is called
    // directly. Otherwise the first selection of the Adjust tab would do nothing.
    if (m_tabPages->currentIndex() == tab) {
        OnTabSelChange(tab);
        return;
    }
    m_tabPages->setCurrentIndex(tab);
}

void CInvAdjInvLineView::OnTabSelChange(int tab)
{
    // QTabBar reports -1 when it has no current tab.
    if (tab < 0)
        return;
    // m_currentTab still names the tab being left. It has to be switched off before the new one,
    // or label 1244 would end up in the wrong state.
    ShowTabControls(m_currentTab, false);
    m_currentTab = tab;
    ShowTabControls(tab, true);
}

bool CInvAdjInvLineView::ReasonMayBeChosen() const
{
    const CInvoiceItem* line = Item();
    return line && CanChooseReason(*line) && !m_lstReasons.empty();
}

void CInvAdjInvLineView::OnReasonSelChange()
{
    // A stored reason on a line that may not be adjusted is shown only.
    if (m_cboReason->currentIndex() < 0 || m_bLocked || !ReasonMayBeChosen())
        return;
    // The one place that opens the adjustment edits. The delivered quantity needs the rule as
    // well, so it can stay closed while the other two are open.
    m_edtQtyAdj->setEnabled(true);
    m_edtAmountAdj->setEnabled(true);
    if (m_rules.allowAdjustDelQty)
        m_edtDelQtyAdj->setEnabled(true);
    FocusEdit(line_edit::kQuantity);
}

// ---- The frame's save -------------------------------------------------

bool CInvAdjInvLineView::GetLineAdjustment(LineAdjustmentEntry& entry)
{
    if (!Item())
        return false;
    // The numbers come from m_values and not from the texts in the edits.
    entry.amount = m_values.adjAmount;
    entry.adjustedQty = m_values.adjQty;
    entry.adjustedDelQty = m_values.adjDelQty;
    entry.pickUpQty = m_values.pickedUp;
    // The code stays unset unless a listed reason is selected in an enabled list, so a stored
    // reason that is merely displayed is not handed over as the driver's choice.
    entry.reasonCode.reset();
    const int reason = m_cboReason->currentIndex();
    if (reason >= 0 && reason < static_cast<int>(m_lstReasons.size()) && m_cboReason->isEnabled())
        entry.reasonCode = m_lstReasons[static_cast<std::size_t>(reason)]->GetReasonCode();
    return true;
}

bool CInvAdjInvLineView::CheckAndRecalcLine(bool quiet)
{
    // kSave makes Recalc apply the minimum rule at the end. The answer is false without a line,
    // after a refused recalculation, or when the minimum rule does not let the line pass.
    return Recalc(line_edit::kSave, quiet);
}

void CInvAdjInvLineView::FocusAdjustedQuantity()
{
    // The billed quantity wants its amount: the driver is taken there.
    FocusEdit(line_edit::kAmount);
}

void CInvAdjInvLineView::OnOkButton()
{
    if (m_pDoc->GetEnableDebugMode() != 0)
        WriteDebugLog("=====Press OK Button in adjust invoice line", true);
    // The minimum rule is part of the save's check, whichever key led there.
    SendCommand(cmd::kAdjustOk);
}

void CInvAdjInvLineView::OnCancelButton()
{
    if (m_pDoc->GetEnableDebugMode() != 0)
        WriteDebugLog("=====Press Cancel button  in adjust invoice line", true);
    SendCommand(cmd::kAdjustCancel);
}

// ---- Helpers ----------------------------------------------------------

QLineEdit* CInvAdjInvLineView::Edit(int id) const
{
    // FocusEdit copes with the null for an unknown id. SetEditText and the typing handlers use the
    // result unchecked, so they must be given one of these four ids.
    switch (id) {
    case line_edit::kQuantity: return m_edtQtyAdj;
    case line_edit::kAmount: return m_edtAmountAdj;
    case line_edit::kDelQty: return m_edtDelQtyAdj;
    case line_edit::kPickedUp: return m_edtPickedUp;
    default: return nullptr;
    }
}

QWidget* CInvAdjInvLineView::Find(int id) const
{
    // Controls are found by object name, the letter c and the id: 1244 is looked up as "c1244".
    // Null means that no child has that name.
    return findChild<QWidget*>(QStringLiteral("c%1").arg(id));
}

void CInvAdjInvLineView::SetText(int id, const std::string& text)
{
    // Reaches labels made by AddStatic; another id is ignored without a message.
    const auto found = m_statics.find(id);
    if (found != m_statics.end())
        found->second->setText(Q(text));
}

void CInvAdjInvLineView::FocusEdit(int id)
{
    QLineEdit* edit = Edit(id);
    if (!edit)
        return;
    edit->setFocus();
    // The selected text is replaced by the next key typed.
    edit->selectAll();
}
