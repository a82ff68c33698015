/*
 * Builds the arrival screen of a stop and carries out the arrival when the frame asks for it. The
 * constructor only creates and connects controls; OnFirstUpdate then loads the stop and fills the
 * texts and the product list, so LoadStop has to come before the steps that read m_pStop or the
 * document's m_deliveryStop. The enlarged block is kept in m_nPage alone, changed by the arrows
 * and the bar and turned into geometry by LayoutPage. Buttons and keys merely log and send a
 * command; Arrive does the recording and starts the timer that closes the pop-up.
 */
#include "screens/route/StopsArrivalview.h"

#include "app/controls/ButtonIcons.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/DocRouteDay.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/Captions.h"
#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "platform/Clock.h"
#include "transactions/StopWork.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <vector>

namespace {

constexpr int kCancelItem = 1;
constexpr int kBarHeight = 20;
constexpr int kArrowWidth = 14;
constexpr int kUpBitmap = 401;
constexpr int kDownBitmap = 400;
constexpr const char* kLineBreak = "\r\n";

// Adds a line to a text of lines joined by CR LF.
void AddLine(std::string& text, const std::string& line)
{
    // An empty text gets no break, so adding "A" and then "B" gives "A", CR LF, "B", without a
    // blank line at the top.
    if (!text.empty())
        text += kLineBreak;
    text += line;
}

}  // namespace

CStopsArrivalview::CStopsArrivalview(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CStopsArrivalview", parent),
      m_pDoc(&doc),
      m_popup(nullptr, doc.m_language)
{
    ResizeToTemplate(*this, 160, 165);
    CreateControls();
    m_popupTimer = new QTimer(this);
    m_popupTimer->setInterval(kPopupMs);
    connect(m_popupTimer, &QTimer::timeout, this, [this] { OnPopupTimer(); });
    // CreateControls must have run, as the filter goes on m_bar. Presses on the bar then arrive in
    // eventFilter.
    m_bar->installEventFilter(this);
}

CStopsArrivalview::~CStopsArrivalview() = default;

void CStopsArrivalview::CreateControls()
{
    AddTitle(160);
    m_instructions = AddTemplateControl<QPlainTextEdit>(this, 1116, 0, 13, 160, 46);
    m_instructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_bar = AddTemplateControl<CFontStatic>(this, 1519, 9, 60, 142, 12);
    m_bar->setTextFormat(Qt::PlainText);
    m_bar->setAlignment(Qt::AlignCenter);
    StyleTitle(*m_bar);
    m_productList = AddTemplateControl<QTreeWidget>(this, 1283, 0, 73, 160, 43);
    m_productList->setRootIsDecorated(false);
    m_productList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_productList, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowProductCodes(m_productList->indexOfTopLevelItem(item)); });
    m_code = AddTemplateControl<QLabel>(this, 1521, 1, 117, 66, 9);
    m_tube = AddTemplateControl<QLabel>(this, 1523, 68, 117, 46, 9);
    m_frequency = AddTemplateControl<QLabel>(this, 1377, 115, 117, 44, 9);
    // Product data is shown as plain text, since a QLabel would otherwise guess the format and
    // could read a "<" as markup.
    for (QLabel* label : {m_code, m_tube, m_frequency})
        label->setTextFormat(Qt::PlainText);
    CreateArrows();
    CreateButtons();
}

void CStopsArrivalview::CreateArrows()
{
    m_upRight = AddTemplateControl<QPushButton>(this, 1520, 151, 60, 9, 12);
    m_upLeft = AddTemplateControl<QPushButton>(this, 1326, 0, 60, 9, 12);
    m_downLeft = AddTemplateControl<QPushButton>(this, 1522, 0, 60, 9, 12);
    m_downRight = AddTemplateControl<QPushButton>(this, 1524, 151, 60, 9, 12);
    m_upRight->setText(QStringLiteral("Up"));
    m_upLeft->setText(QStringLiteral("Up"));
    m_downLeft->setText(QStringLiteral("Down"));
    m_downRight->setText(QStringLiteral("Down"));
    // The right-hand arrows lead to the enlarged products (page 1), the left-hand ones to the
    // enlarged instructions (page 2).
    for (QPushButton* arrow : {m_upRight, m_downRight})
        connect(arrow, &QPushButton::clicked, this, [this] { TogglePage(1); });
    for (QPushButton* arrow : {m_downLeft, m_upLeft})
        connect(arrow, &QPushButton::clicked, this, [this] { TogglePage(2); });
}

void CStopsArrivalview::CreateButtons()
{
    AddButtonRow(140, 160, {{&m_btnArrive, 1517, 0, {440, 441, 442}},
                            {&m_btnCancel, 1515, 0, {416, 417, 418}}});
    m_notes = ButtonStrip();
    StyleLabel(*m_notes, 16, true);
    connect(m_btnArrive, &QPushButton::clicked, this, [this] { OnStopArrival(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

// ---- First activation -------------------------------------------------------

void CStopsArrivalview::OnFirstUpdate()
{
    m_pDoc->ResetCurrentInvoice();
    m_nPage = 0;
    AttachBitmapButton(*this, 1520, LoadButtonBitmap(kUpBitmap), LoadButtonBitmap(kUpBitmap),
                       LoadButtonBitmap(kUpBitmap));
    AttachBitmapButton(*this, 1326, LoadButtonBitmap(kUpBitmap), LoadButtonBitmap(kUpBitmap),
                       LoadButtonBitmap(kUpBitmap));
    AttachBitmapButton(*this, 1522, LoadButtonBitmap(kDownBitmap), LoadButtonBitmap(kDownBitmap),
                       LoadButtonBitmap(kDownBitmap));
    AttachBitmapButton(*this, 1524, LoadButtonBitmap(kDownBitmap), LoadButtonBitmap(kDownBitmap),
                       LoadButtonBitmap(kDownBitmap));
    LayoutButtons();
    LayoutPage();
    LoadStop();
    m_pDoc->EnableAction(true, m_btnCancel, screen::kStopsArrival, kCancelItem);
    if (m_pStop)
        SetTitle(" " + FormatDecimal(m_pStop->GetCustomerNumber(), 0) + " " + m_pStop->GetCustomerName());
    FillProductList();
    FillInstructions();
}

// Refreshes the document's current stop and its delivery stop from storage for the current route.
// m_pStop points at the document's stop and is not owned here; it is null when no stop is current,
// and then nothing is loaded.
void CStopsArrivalview::LoadStop()
{
    m_pStop = m_pDoc->GetCurrentStop();
    if (!m_pStop)
        return;
    const std::string root = m_pDoc->GetStorageLocation();
    const CCurrentRoute& route = m_pDoc->m_currentRoute;
    const std::string routeId = route.GetRouteIDText();
    m_pStop->SetFolder(root);
    m_pStop->LoadStopData(m_pStop->GetStopID(), routeId, static_cast<int>(route.GetRouteNumber()), route.GetDate());
    m_pStop->LoadBusinessHours(m_pStop->GetStopID(), routeId);
    m_pDoc->m_deliveryStop.SetFolder(root);
    m_pDoc->m_deliveryStop.Load(m_pStop->GetStopID(), routeId);
}

// ---- Pages --------------------------------------------------------------------

void CStopsArrivalview::LayoutPage()
{
    const int w = width();
    const bool yob = m_pDoc->m_config.GetLaundryCode() == "YOB";
    // Page 1 hides the instructions and page 2 the products with their labels; the split page 0
    // shows both. The tube label needs laundry code YOB as well.
    m_instructions->setVisible(m_nPage != 1);
    for (QWidget* control : {static_cast<QWidget*>(m_productList), static_cast<QWidget*>(m_code),
                             static_cast<QWidget*>(m_frequency)})
        control->setVisible(m_nPage != 2);
    m_tube->setVisible(m_nPage != 2 && yob);
    switch (m_nPage) {
    case 0:
        // Split page, in pixels from the top: instructions 21 to 96, bar 97 to 117, products 118
        // to 188.
        m_instructions->setGeometry(-1, 21, w, 75);
        m_bar->setGeometry(kArrowWidth, 97, w - 2 * kArrowWidth, kBarHeight);
        m_upRight->setGeometry(w - kArrowWidth, 97, kArrowWidth, kBarHeight);
        m_downLeft->setGeometry(0, 97, kArrowWidth, kBarHeight);
        m_upRight->show();
        m_downLeft->show();
        m_upLeft->hide();
        m_downRight->hide();
        m_productList->setGeometry(-1, 118, w, 70);
        break;
    case 1:
        // The bar moves up to 20 and the list starts right below it at 40. It still ends at 188 as
        // on the split page, so it grows from 70 to 148 pixels.
        m_bar->setGeometry(kArrowWidth, 20, w - 2 * kArrowWidth, kBarHeight);
        m_downLeft->setGeometry(0, 20, kArrowWidth, kBarHeight);
        m_downRight->setGeometry(w - kArrowWidth, 20, kArrowWidth, kBarHeight);
        m_downLeft->show();
        m_downRight->show();
        m_upLeft->hide();
        m_productList->setGeometry(-1, 40, w, 148);
        break;
    default:
        // The instructions grow from 75 to 184 pixels and end at 205, and the bar follows at 206.
        m_instructions->setGeometry(-1, 21, w, 184);
        m_bar->setGeometry(kArrowWidth, 206, w - 2 * kArrowWidth, kBarHeight);
        m_upRight->setGeometry(w - kArrowWidth, 206, kArrowWidth, kBarHeight);
        m_upLeft->setGeometry(0, 206, kArrowWidth, kBarHeight);
        m_upRight->show();
        m_upLeft->show();
        m_downLeft->hide();
        m_downRight->hide();
        break;
    }
}

void CStopsArrivalview::TogglePage(int page)
{
    // An arrow opens its page only from the split page. On page 1 or 2 the argument is ignored and
    // the split page returns: TogglePage(2) on page 1 gives 0, not 2.
    m_nPage = m_nPage == 0 ? page : 0;
    LayoutPage();
}

void CStopsArrivalview::ClickBar(int x)
{
    // On the split page the clicked half decides: with a bar 212 pixels wide, x = 150 enlarges the
    // products, while x = 106, the exact middle, enlarges the instructions. On an enlarged page a
    // click anywhere on the bar restores the split.
    if (m_nPage == 0)
        m_nPage = x > m_bar->width() / 2 ? 1 : 2;
    else
        m_nPage = 0;
    LayoutPage();
}

// ---- Texts --------------------------------------------------------------------

void CStopsArrivalview::FillInstructions()
{
    if (!m_pStop)
        return;
    const CStop& stop = *m_pStop;
    const std::string delivery = CollapseSpaces(stop.GetDeliveryInstructions());
    std::string text =
        stop.GetOpeningHoursText(Translate("lblOpen"), Translate("lblBreak"), m_pDoc->m_currentRoute.GetDate());
    if (stop.GetStopType() != 3)
        AddLine(text, GetStopTypeText(stop.GetStopType(), Language()));
    if (!delivery.empty())
        AddLine(text, delivery);
    // The notes repeat only the signature, payment and visit remarks, for the strip in the button
    // row; the instructions field gets them together with the other lines.
    std::string notes;
    if (stop.GetSignatureRequired() == 'Y') {
        notes = Translate("lblSignReq") + " ";
        AddLine(text, Translate("lblSignReq"));
    }
    const char settlement = m_pDoc->m_config.GetSettlementActive();
    const char* note = nullptr;
    // At most one of these two notes appears, since the settlement setting picks which one is
    // tested. With Y and payment method 1 it is cash on delivery; with N the delivery stop decides
    // about proof of visit; another setting value gives neither.
    if (settlement == 'Y' && stop.GetPaymentMethod() == 1)
        note = "lblCashOnDelivery";
    else if (settlement == 'N' && m_pDoc->m_deliveryStop.NeedsProofOfVisit())
        note = "lblProofVisit";
    if (note) {
        if (!notes.empty())
            notes += kLineBreak;
        notes += Translate(note) + " ";
        AddLine(text, Translate(note));
    }
    m_strInstructions = text;
    m_notes->setText(Q(notes));
    m_instructions->setPlainText(Q(text));
    m_bar->setText(Q(Translate("lblTitleProd")));
}

void CStopsArrivalview::FillProductList()
{
    SetUpListColumns(*m_productList, {{"lblProduct", 0.59, kColumnLeft},
                                      {"lblDeliv", 0.17, kColumnRight},
                                      {"lblPickUp", 0.23, kColumnRight}});
    m_productList->clear();
    // The rows keep the order of GetProductTotals, because ShowProductCodes uses the row number as
    // an index into the same list. Sorting or leaving out rows here would show the codes of
    // another product.
    for (const auto& line : m_pDoc->m_deliveryStop.GetProductTotals()) {
        const std::string size = line->GetSize() == "-" ? std::string() : line->GetSize();
        auto* item = new QTreeWidgetItem(m_productList);
        item->setText(0, Q(size + " " + line->GetDescription()));
        item->setText(1, Q(line->GetToDeliverQty()));
        item->setText(2, Q(line->GetToPickUpQty()));
    }
    SelectListItem(*m_productList, 0);
    m_productList->setFocus();
    // Called directly because selecting a row from code does not raise itemClicked. With no
    // products, row 0 is out of range and the labels stay as they are.
    ShowProductCodes(0);
}

void CStopsArrivalview::ShowProductCodes(int row)
{
    const auto& lines = m_pDoc->m_deliveryStop.GetProductTotals();
    if (row < 0 || row >= static_cast<int>(lines.size()))
        return;
    const auto& line = *lines[static_cast<std::size_t>(row)];
    m_code->setText(Q(Translate("lblCode") + " " + line.GetCode()));
    m_tube->setText(Q(Translate("lblTube") + " " + line.GetTube()));
    m_strFrequency = Translate("lblFreq") + " " + line.GetFrequency();
    m_frequency->setText(Q(m_strFrequency));
}

// ---- Arrival ------------------------------------------------------------------

// The time of day as the arrival message shows it: the locale's short time
// (no seconds), empty when it is longer than 9 characters.
std::string CStopsArrivalview::ArrivalTimeText()
{
    constexpr int kMaxTimeTextLength = 9;
    const QString text = QLocale::system().toString(Clock::Now().time(), QLocale::ShortFormat);
    // For example "10:45 AM" has 8 characters and is shown, while a text of 10 characters is
    // dropped and the pop-up shows its caption without a time.
    return text.size() > kMaxTimeTextLength ? std::string() : text.toStdString();
}

// Returns false only when the arrival did not take place, which keeps the driver on this screen.
// No current stop, a refused step and a step that took effect in spite of an error all return
// true.
bool CStopsArrivalview::Arrive()
{
    CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return true;
    RouteDay day = DocRouteDay(*m_pDoc);
    const StepWriteWatch watch;
    const StepResult arrived = ArriveAtStop(day, *stop);
    if (arrived.outcome == StepResult::Outcome::Refused)
        return true;
    // An error does not always mean that the arrival was lost. It is logged and passed to the
    // watch in either case, and Took decides whether to go on or to stop here.
    if (!arrived) {
        WriteLog(PrefixBackslash(m_pDoc->GetStorageLocation()), arrived.reason, true);
        watch.Tell(this, Language(), arrived.Took());
        // Not arrived: the driver stays here and may try again.
        if (!arrived.Took())
            return false;
    }
    m_strCustomerName = stop->GetCustomerName();
    if (stop->GetSpecialService() == 'Y')
        return true;
    // Started before DoModal, which does not return until the pop-up is closed: the timer fires
    // inside the dialog's own event loop and closes it after kPopupMs, 1000 ms. Started
    // afterwards, it would come too late.
    m_popupTimer->start();
    if (m_pDoc->m_config.GetLaundryCode() == "YOB")
        return true;
    m_popup.SetTexts(m_strCustomerName, Translate("lblArrivalT") + " " + ArrivalTimeText(), "");
    m_popup.DoModal();
    return true;
}

void CStopsArrivalview::OnPopupTimer()
{
    m_popup.Close();
    // A QTimer repeats until it is stopped, so it is ended on its first tick.
    m_popupTimer->stop();
}

bool CStopsArrivalview::IsPopupTimerRunning() const
{
    return m_popupTimer->isActive();
}

// ---- Commands and keys ----------------------------------------------------------

std::string CStopsArrivalview::StopLogText() const
{
    const CStop* stop = m_pDoc->GetCurrentStop();
    if (!stop)
        return {};
    return FormatDecimal(stop->GetStopNumber(), 0) + ", CUSTOMER " + FormatDecimal(stop->GetCustomerNumber(), 0);
}

void CStopsArrivalview::OnStopArrival()
{
    WriteDebugLog("ARRIVED AT STOP " + StopLogText(), true);
    SendCommand(cmd::kStopArrival);
}

void CStopsArrivalview::OnCancel()
{
    WriteDebugLog("BACK FROM STOP ACTIONS FROM STOP " + StopLogText(), true);
    SendCommand(cmd::kArrivalCancel);
}

bool CStopsArrivalview::eventFilter(QObject* watched, QEvent* event)
{
    // Only a press on the bar is taken, and returning true keeps it from the bar itself. Other
    // events go on to the base class.
    if (watched == m_bar && event->type() == QEvent::MouseButtonPress) {
        ClickBar(static_cast<QMouseEvent*>(event)->position().toPoint().x());
        return true;
    }
    return CScreenView::eventFilter(watched, event);
}

bool CStopsArrivalview::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    if (HandleKey(key.key()))
        return true;
    // The list has not handled the key yet, so the row it will move to is worked out in advance to
    // show the right codes. Returning false lets the list make the move itself.
    if (&focus == m_productList)
        ShowProductCodes(GetSelectionAfterKey(*m_productList, key.key()));
    return false;
}

bool CStopsArrivalview::HandleKey(int key)
{
    return HandleOkCancelKey(key, true, [this] { OnStopArrival(); }, [this] { OnCancel(); });
}
