/*
 * Shows the lines of the current consumption point with expected and counted quantities and lets
 * the driver confirm them one by one or all together. OnFirstUpdate loads the stop's transactions
 * and builds m_count, which owns the counting rules; the view passes it texts and redraws rows
 * from the lines it returns. m_row is the line that the quantity fields belong to. ConfirmLine
 * stores that line and goes to the next uncounted one, whereas choosing a line with the arrows or
 * a click only shows it. Several methods can run without m_count and test it, while the helpers
 * that dereference a line directly rely on their callers for that.
 */
#include "screens/delivery/DelProductsView.h"

#include "app/controls/FontEdit.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/controls/TypeOver.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/MessageDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/InputCheck.h"
#include "foundation/TextConvert.h"
#include "route/ConsPoint.h"
#include "route/DelNoteLine.h"
#include "route/Stop.h"
#include "transactions/DeliveryCount.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <array>

namespace {

// Item number of the OK action, passed with the screen id wherever OK is switched on or off.
constexpr int kOkItem = 0;

// The field's text for an expected quantity: the number, "0" for none.
std::string ExpectedText(const std::string& quantity)
{
    const double value = StringToDouble(quantity);
    // Zero and negative values both become "0", so an expected "-3" shows as "0".
    return value > 0 ? FormatDecimal(value, 0) : "0";
}

// What the quantity fields show for a line until the driver types: the
// counted quantity, else the expected one; no pick-up text when nothing is
// to be picked up.
std::string DeliveredShown(const CDelNoteLine& line)
{
    return line.GetDeliveredQty().empty() ? ExpectedText(line.GetToDeliverQty()) : line.GetDeliveredQty();
}

std::string PickedUpShown(const CDelNoteLine& line)
{
    // Nothing expected gives the counted text, which may be empty. With "5" expected the field
    // shows "5" until something is counted, and then a counted "2" replaces it.
    if (!line.GetPickedUpQty().empty() || line.GetToPickUpQty().empty())
        return line.GetPickedUpQty();
    return ExpectedText(line.GetToPickUpQty());
}

std::string ProductText(const CDelNoteLine& line)
{
    // A size of "-" means no size and is left out: "-" and "Mat" give "Mat", while "60x90" and
    // "Mat" give "60x90 Mat".
    return line.GetSize() == "-" ? line.GetDescription() : line.GetSize() + " " + line.GetDescription();
}

// For the list columns. The expected text is taken as it is, so an empty one stays blank here,
// where the delivered field would show "0".
std::string Shown(const std::string& counted, const std::string& expected)
{
    return counted.empty() ? expected : counted;
}

QColor ToQColor(ColorValue colour)
{
    // Red is in the lowest byte, then green, then blue: 0x0000FF gives red 255 with green and blue
    // 0. Passing the number to QColor directly would swap red and blue.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

CDelProductsView::CDelProductsView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CDelProductsView", parent)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    m_list = AddTemplateControl<QTreeWidget>(this, 1283, 0, 13, 137, 52);
    m_list->setRootIsDecorated(false);
    m_description = AddTemplateControl<QLabel>(this, 1574, 1, 66, 135, 9);
    m_toDeliverLabel = AddTemplateControl<QLabel>(this, 1530, 1, 76, 42, 9);
    m_toDeliver = AddTemplateControl<QLabel>(this, 1537, 43, 76, 18, 9);
    m_toPickUpLabel = AddTemplateControl<QLabel>(this, 1531, 70, 76, 42, 9);
    m_toPickUp = AddTemplateControl<QLabel>(this, 1538, 112, 76, 18, 9);
    for (QLabel* number : {m_toDeliver, m_toPickUp})
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_deliveredLabel = AddTemplateControl<QLabel>(this, 1240, 1, 89, 38, 9);
    m_delivered = AddTemplateControl<CFontEdit>(this, 1116, 40, 87, 24, 13);
    m_deliveredPlus = AddTemplateControl<QPushButton>(this, 1423, 65, 87, 11, 13);
    m_deliveredMinus = AddTemplateControl<QPushButton>(this, 1424, 77, 87, 11, 13);
    m_pickedUpLabel = AddTemplateControl<QLabel>(this, 1532, 1, 104, 38, 9);
    m_pickedUp = AddTemplateControl<CFontEdit>(this, 1117, 40, 102, 24, 13);
    m_pickedUpPlus = AddTemplateControl<QPushButton>(this, 1425, 65, 102, 11, 13);
    m_pickedUpMinus = AddTemplateControl<QPushButton>(this, 1426, 77, 102, 11, 13);
    m_code = AddTemplateControl<QLabel>(this, 1521, 90, 88, 46, 9);
    m_tube = AddTemplateControl<QLabel>(this, 1523, 90, 98, 46, 9);
    m_frequency = AddTemplateControl<QLabel>(this, 1377, 90, 108, 46, 9);
    for (CFontEdit* field : {m_delivered, m_pickedUp}) {
        field->SetFontStyle(CFontEdit::kBold, 0, 16);
        // Four characters go with the upper limit of 9999 that the buttons and the number check
        // use.
        field->setMaxLength(4);
        field->setAlignment(Qt::AlignRight);
        // This also fires when the code fills a field, so the plus and minus buttons follow every
        // change of the text.
        connect(field, &QLineEdit::textChanged, this, [this, field] { OnQuantityChange(field); });
        TakeArrowKeysWhileFocused(field);
        TypeOver::Attach(*field);
    }
    for (QPushButton* button : {m_deliveredPlus, m_pickedUpPlus})
        button->setText(QStringLiteral("+"));
    for (QPushButton* button : {m_deliveredMinus, m_pickedUpMinus})
        button->setText(QStringLiteral("-"));
    connect(m_deliveredPlus, &QPushButton::clicked, this, [this] { Step(true, 1); });
    connect(m_deliveredMinus, &QPushButton::clicked, this, [this] { Step(true, -1); });
    connect(m_pickedUpPlus, &QPushButton::clicked, this, [this] { Step(false, 1); });
    connect(m_pickedUpMinus, &QPushButton::clicked, this, [this] { Step(false, -1); });
    AddButtonRow(128, 137, {{&m_btnNext, 1528, 0, {413, 411, 412}},
                            {&m_btnOk, 1529, 0, {425, 427, 426}},
                            {&m_btnBack, 1526, 0, {416, 417, 418}}});
    connect(m_btnOk, &QPushButton::clicked, this, [this] {
        m_btnOk->SetNormalState();
        SendCommand(cmd::kDelProductsOk);
    });
    connect(m_btnNext, &QPushButton::clicked, this, [this] {
        for (CImageButton* button : {m_btnNext, m_btnOk, m_btnBack})
            button->SetNormalState();
        SendCommand(cmd::kNext);
    });
    connect(m_btnBack, &QPushButton::clicked, this, [this] {
        m_btnBack->SetNormalState();
        SendCommand(cmd::kBack);
    });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowLine(m_list->indexOfTopLevelItem(item)); });
    // The filter only watches for the focus coming in, which has to take the selection off OK.
    for (QWidget* field : {static_cast<QWidget*>(m_delivered), static_cast<QWidget*>(m_pickedUp)})
        field->installEventFilter(this);
}

CDelProductsView::~CDelProductsView() = default;

// This setting decides whether the delivered fields are shown, how m_count counts, how rows are
// coloured and which pick-up text is stored.
bool CDelProductsView::EditsDelivered() const
{
    return Doc().m_config.GetEditDelQty() == 'Y';
}

void CDelProductsView::OnFirstUpdate()
{
    CTMateDoc& doc = Doc();
    // With a single delivery point there is nothing to choose, so it becomes the current one.
    if (doc.m_deliveryStop.GetCount() == 1)
        doc.m_pCurrentDelPoint = doc.m_deliveryStop.GetAt(0);
    const CStop* stop = doc.GetCurrentStop();
    doc.m_deliveryTrans.SetRoot(doc.GetStorageLocation());
    // The transactions are loaded before m_count is made from them. Without a current stop the
    // stop id is empty.
    doc.m_deliveryTrans.Load(doc.m_currentRoute.GetRouteIDText(), stop ? stop->GetStopID() : "");
    m_count = std::make_unique<DeliveryCount>(doc.m_pCurrentConsPoint, doc.m_deliveryTrans, EditsDelivered());

    LayoutButtons({1528, 1529, 1526});
    const ScreenLayout& layout = Frame().GetScreenLayout();
    m_list->setGeometry(0, 21, layout.GetScreenWidth() - 1, m_list->height());
    SetTitle(CurrentStopCaption(doc));
    // Must come before FillList: that shows a line, and FocusQtyEdit then picks the field by
    // whether the delivered one is hidden.
    ShowConfiguredFields();
    FillList();
    SetCaptions();
    // ShowLine normally sets the state of OK, but it never runs for an empty list.
    if (m_count->Count() == 0)
        doc.EnableAction(false, m_btnOk, screen::kDelProducts, kOkItem);
}

void CDelProductsView::ShowConfiguredFields()
{
    const bool edits = EditsDelivered();
    for (QWidget* control : std::initializer_list<QWidget*>{m_deliveredLabel, m_delivered, m_deliveredPlus,
                                                             m_deliveredMinus})
        control->setVisible(edits);
    m_tube->setVisible(Doc().m_config.GetLaundryCode() == "YOB");
}

void CDelProductsView::SetCaptions()
{
    m_toDeliverLabel->setText(Q(Translate("lblToDeliver")));
    m_deliveredLabel->setText(Q(Translate("lblDel")));
    m_toPickUpLabel->setText(Q(Translate("lblToPickUp")));
    m_pickedUpLabel->setText(Q(Translate("lblPickedUp")));
}

void CDelProductsView::FillList()
{
    SetUpListColumns(*m_list, {{"lblProduct", 0.53, kColumnLeft},
                               {"lblDeliv", 0.23, kColumnRight},
                               {"lblPickUp", 0.23, kColumnRight}});
    m_list->clear();
    for (int row = 0; row < m_count->Count(); ++row) {
        // The row goes in with blank quantities, because UpdateRow looks it up in the list to fill
        // and colour it.
        m_list->addTopLevelItem(new QTreeWidgetItem({Q(ProductText(*m_count->Line(row))), {}, {}}));
        UpdateRow(row);
    }
    if (m_count->Count() == 0)
        return;
    // The screen opens on the line that m_count proposes as next to count, which need not be the
    // first.
    m_row = m_count->NextUncountedLine(0);
    ShowLine(m_row);
}

// Two questions choose among four colours: whether the line is counted, and whether DeliveryCount
// calls it plain under the current edit setting. A row without a line gets the uncounted plain
// colour.
ColorValue CDelProductsView::RowColour(int row) const
{
    const CDelNoteLine* line = m_count ? m_count->Line(row) : nullptr;
    if (!line)
        return kUncountedPlain;
    const bool plain = DeliveryCount::IsPlainLine(*line, EditsDelivered());
    if (line->IsCounted())
        return plain ? kCountedPlain : kCountedOther;
    return plain ? kUncountedPlain : kUncountedOpen;
}

void CDelProductsView::UpdateRow(int row)
{
    const CDelNoteLine* line = m_count->Line(row);
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!line || !item)
        return;
    item->setText(1, Q(Shown(line->GetDeliveredQty(), line->GetToDeliverQty())));
    item->setText(2, Q(Shown(line->GetPickedUpQty(), line->GetToPickUpQty())));
    const QColor colour = ToQColor(RowColour(row));
    for (int column = 0; column < 3; ++column)
        item->setForeground(column, colour);
}

// Makes a row the current one and refills everything that depends on it. A quantity typed on the
// line being left is not stored here but replaced, so a caller who wants to keep it has to run
// StoreShownLine first. An invalid row changes nothing.
void CDelProductsView::ShowLine(int row)
{
    const CDelNoteLine* line = m_count ? m_count->Line(row) : nullptr;
    if (!line)
        return;
    SelectListItem(*m_list, row);
    m_description->setText(Q(line->GetDescription()));
    m_toDeliver->setText(Q(line->GetToDeliverQty()));
    m_delivered->setText(Q(DeliveredShown(*line)));
    // Set before ShowPickUpFields, which reads its line through m_row. The delivered text above
    // was still set under the old row, but FocusQtyEdit below brings the buttons up to date.
    m_row = row;
    ShowPickUpFields();
    m_code->setText(Q(Translate("lblCode") + " " + line->GetCode()));
    m_tube->setText(Q(Translate("lblTube") + " " + line->GetTube()));
    m_frequency->setText(Q(Translate("lblFreq") + " " + line->GetFrequency()));
    const std::string id = line->GetLineID();
    const bool fixed = line->GetOG() == "13";
    // A '*' or '-' in the line id locks the delivered quantity only: with id "12-1" the pick-up
    // field stays open. An OG of "13" locks both fields.
    m_delivered->setEnabled(id.find('*') == std::string::npos && id.find('-') == std::string::npos && !fixed);
    m_pickedUp->setEnabled(!fixed);
    // Has to follow the two setEnabled calls, because the choice of field and the state of the
    // buttons depend on them.
    FocusQtyEdit();
    // Asked again for each line shown, since storing a line may have changed the answer.
    const bool acceptable = m_count->CanAcceptAll();
    Doc().EnableAction(acceptable, m_btnOk, screen::kDelProducts, kOkItem);
    if (acceptable)
        m_btnOk->SetNormalState();
}

void CDelProductsView::ShowPickUpFields()
{
    // Dereferenced without a test; ShowLine and RestoreQtyEdit have both made sure that the line
    // exists.
    const CDelNoteLine& line = *m_count->Line(m_row);
    const std::string expected = line.GetToPickUpQty();
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_toPickUp, m_pickedUp, m_pickedUpPlus, m_pickedUpMinus, m_pickedUpLabel})
        control->setVisible(!expected.empty());
    m_toPickUp->setText(Q(expected));
    // The text is set even when the fields are hidden, because StoreShownLine can still read it in
    // that state.
    m_pickedUp->setText(Q(PickedUpShown(line)));
}

void CDelProductsView::FocusQtyEdit()
{
    // isHidden tells whether the field itself was hidden, and so also works while the screen is
    // not yet visible; isVisible would be false then. A hidden or locked delivered field passes
    // the focus to the pick-up field.
    CFontEdit* target = !m_delivered->isHidden() && m_delivered->isEnabled() ? m_delivered : m_pickedUp;
    target->setFocus();
    target->selectAll();
    UpdatePickUpButtons();
    UpdateDeliverButtons();
}

void CDelProductsView::UpdateDeliverButtons()
{
    const CDelNoteLine* line = m_count ? m_count->Line(m_row) : nullptr;
    const bool open = line && line->GetOG() != "13" && m_delivered->isEnabled();
    const double value = StringToDouble(m_delivered->text().toStdString());
    // The buttons stop at the ends of the range: at 0 only plus is on, at 9999 only minus, and on
    // a locked line neither.
    m_deliveredPlus->setEnabled(open && value < 9999);
    m_deliveredMinus->setEnabled(open && value > 0);
}

void CDelProductsView::UpdatePickUpButtons()
{
    const CDelNoteLine* line = m_count ? m_count->Line(m_row) : nullptr;
    // The field's own enabled state needs no test here: ShowLine disables the pick-up field for
    // "13" alone, which this covers.
    const bool open = line && line->GetOG() != "13";
    const double value = StringToDouble(m_pickedUp->text().toStdString());
    m_pickedUpPlus->setEnabled(open && value < 9999);
    m_pickedUpMinus->setEnabled(open && value > 0);
}

void CDelProductsView::OnQuantityChange(CFontEdit* field)
{
    if (!CheckNumberUpTo9999(field->text().toStdString(), Language())) {
        field->selectAll();
        // Clearing raises textChanged again, so this method runs once more on the empty text.
        // Clearing an empty field changes nothing, so it cannot go on repeating.
        field->clear();
        return;
    }
    if (field == m_delivered)
        UpdateDeliverButtons();
    else
        UpdatePickUpButtons();
}

void CDelProductsView::Step(bool delivered, int delta)
{
    CFontEdit* field = delivered ? m_delivered : m_pickedUp;
    // The text in the field goes along, so the step works from what the driver sees, even if it is
    // not stored yet. When m_count refuses the step, the row and the field stay as they are.
    if (!m_count || !m_count->Step(m_row, delivered, field->text().toStdString(), delta))
        return;
    const CDelNoteLine& line = *m_count->Line(m_row);
    UpdateRow(m_row);
    // Read back from the line, so the field shows what was really stored. IsLineTyped then finds
    // field and line alike and does not take the step for unsaved typing.
    field->setText(Q(delivered ? line.GetDeliveredQty() : line.GetPickedUpQty()));
    field->setFocus();
    if (delivered)
        field->selectAll();
}

std::string CDelProductsView::DeliveredText() const
{
    return TrimLeadingZeros(m_delivered->text().toStdString());
}

std::string CDelProductsView::PickedUpText() const
{
    return TrimLeadingZeros(m_pickedUp->text().toStdString());
}

// Counts the current line with the texts in the fields. An untouched field holds the expected
// quantity, so a line expecting "10" is confirmed with "10" by Enter alone. The callers have made
// sure that m_count and the line exist.
void CDelProductsView::StoreShownLine()
{
    const CDelNoteLine& line = *m_count->Line(m_row);
    // The field's text is used if deliveries are not edited or the pick-up field is showing.
    // Otherwise the line's expected pick-up is passed, which is empty, because an empty one is
    // what hides the field.
    const std::string pickedUp = !EditsDelivered() || !m_pickedUp->isHidden() ? PickedUpText()
                                                                              : line.GetToPickUpQty();
    m_count->Confirm(m_row, DeliveredText(), pickedUp);
    UpdateRow(m_row);
}

// Compares the fields with what ShowLine would put there, so typing the same number again does not
// count as typed. A hidden pick-up field is left out.
bool CDelProductsView::IsLineTyped() const
{
    const CDelNoteLine* line = m_count ? m_count->Line(m_row) : nullptr;
    return line && (m_delivered->text() != Q(DeliveredShown(*line)) ||
                    (!m_pickedUp->isHidden() && m_pickedUp->text() != Q(PickedUpShown(*line))));
}

void CDelProductsView::ConfirmLine()
{
    if (!m_count || m_count->Count() == 0)
        return;
    // A selected OK means the last line was already confirmed, so this Enter sends the command
    // instead of storing the line once more.
    if (m_btnOk->GetState() == CImageButton::kSelected) {
        m_btnOk->SetNormalState();
        SendCommand(cmd::kDelProductsOk);
        return;
    }
    StoreShownLine();
    // Looked up only after storing, so the line just confirmed already counts as done.
    const int next = m_count->NextUncountedLine(m_row);
    ShowLine(next);
    // m_row is now the row just shown. In a list of three, reaching row 2 with OK enabled selects
    // the button, and the next Enter accepts. This must follow ShowLine, whose focus on a quantity
    // field sets OK back to normal.
    if (m_btnOk->isEnabled() && m_row == m_count->Count() - 1) {
        m_btnOk->setFocus();
        m_btnOk->SetSelectedState();
    }
}

bool CDelProductsView::SaveAll()
{
    CTMateDoc& doc = Doc();
    const CStop* stop = doc.GetCurrentStop();
    // Created before the write, since it is what reports on it if the result is a failure.
    const StepWriteWatch watch;
    const StepResult saved = DeliveryCount::SaveFiles(doc.m_deliveryStop, doc.m_deliveryTrans,
                                                      doc.m_currentRoute.GetRouteIDText(),
                                                      stop ? stop->GetStopID() : "");
    if (saved)
        return true;
    watch.Tell(this, Language(), false);
    return false;
}

// Returns true with nothing written if there are no lines. The question comes up only while a line
// is uncounted; false means the driver said no or the files could not be written.
bool CDelProductsView::ConfirmAllCounted()
{
    if (!m_count || m_count->Count() == 0)
        return true;
    if (m_count->HasUncountedLine()) {
        CMessageDlg question(this, 0);
        question.SetTexts(Translate("msgAllProdCountedDept") + "\r\n" + Translate("msgAllProdCounted_2"),
                          Translate("msgWarning"), Translate("lblYes"), Translate("lblNo"));
        if (question.DoModal() != IDOK)
            return false;
    }
    return SaveAll();
}

// Returns the stop state that m_count reports, or 0 if the counts could not be written. It needs
// the m_count that OnFirstUpdate makes.
int CDelProductsView::AcceptAll()
{
    // A quantity typed into the shown line is the driver's count, not the
    // expected one: the line takes it first, as Enter would.
    if (IsLineTyped())
        StoreShownLine();
    CTMateDoc& doc = Doc();
    const CStop* stop = doc.GetCurrentStop();
    const StepWriteWatch watch;
    // A signature is asked for only if there is a current stop and its flag is 'Y'.
    const DeliveryCount::Accepted accepted =
        m_count->AcceptAll(doc.m_deliveryStop, doc.m_currentRoute.GetRouteIDText(), stop ? stop->GetStopID() : "",
                           stop && stop->GetSignatureRequired() == 'Y');
    if (accepted.result)
        return accepted.stopState;
    // The counts are not on disk: no signature, no departure on them.
    for (int row = 0; row < m_count->Count(); ++row)
        UpdateRow(row);
    watch.Tell(this, Language(), false);
    return 0;
}

void CDelProductsView::RestoreQtyEdit(CFontEdit* field)
{
    const CDelNoteLine* line = m_count ? m_count->Line(m_row) : nullptr;
    // Also protects ShowPickUpFields, which dereferences the line without asking.
    if (!line)
        return;
    if (field == m_delivered)
        field->setText(Q(DeliveredShown(*line)));
    else
        ShowPickUpFields();
    field->selectAll();
}

// Every key of the screen's is used up here, wherever the focus is: a quick
// Enter-Enter confirms two lines.
bool CDelProductsView::HandleKey(QObject* watched, int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ConfirmLine();
        return true;
    case Qt::Key_Escape:
        // In a quantity field Escape only puts back the quantity the line would show; anywhere
        // else it works as the Back button. The cast holds because watched was just compared with
        // the two fields.
        if (watched == m_delivered || watched == m_pickedUp)
            RestoreQtyEdit(static_cast<CFontEdit*>(watched));
        else
            m_btnBack->click();
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Left and Right are used up without effect, so they do not move the caret in a quantity
        // field.
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int row = GetSelectionAfterKey(*m_list, key);
        // A negative row means there is no line to go to, and the current one stays as it is.
        if (row >= 0)
            ShowLine(row);
        return true;
    }
    default:
        return false;
    }
}

bool CDelProductsView::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    return HandleKey(&focus, key.key());
}

bool CDelProductsView::eventFilter(QObject* watched, QEvent* event)
{
    // A field that takes the focus deselects OK, so the next Enter stores the line instead of
    // accepting everything. The event itself is passed on, and the field still receives it.
    if (event->type() == QEvent::FocusIn && (watched == m_delivered || watched == m_pickedUp))
        m_btnOk->SetNormalState();
    return CScreenView::eventFilter(watched, event);
}
