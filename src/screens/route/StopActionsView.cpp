#include "screens/route/StopActionsView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/WaitCursor.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/SignDlg.h"
#include "app/document/CommandUpdate.h"
#include "app/document/DocRouteDay.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/DataFolder.h"
#include "foundation/FileSets.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "navigation/NavigationFiles.h"
#include "platform/Clock.h"
#include "platform/DeviceFile.h"
#include "route/DelNote.h"
#include "route/DelNoteNr.h"
#include "screens/route/StopPositionCapture.h"
#include "transactions/ContractTransactionMgr.h"
#include "transactions/DeliveryTransactionMgr.h"
#include "transactions/GarmentFlagMgr.h"
#include "transactions/GarmentReplaceMgr.h"
#include "transactions/InventoryMgr.h"
#include "transactions/StopWork.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTime>

#include <optional>

namespace {

constexpr int kScreen = screen::kStopActions;
constexpr int kDepartItem = 0;
// The stop transaction that names who signed the delivery notes.
constexpr const char* kSignerKind = "10";
constexpr int kUndeliverableItem = 1;
constexpr const char* kNotSet = "00:00";

// A button of the grid or the soil row: its caption, the key of the
// caption's text, and its icons (alert 0: the button has no obligation).
struct ButtonSpec {
    int id;
    int caption;
    const char* key;
    bool translated;
    int normal;
    int alert;
    int selected;
    int disabled;
};

constexpr ButtonSpec kButtons[] = {
    {CStopActionsView::kMessages, 1540, "lblMessages", true, 444, 454, 445, 446},
    {CStopActionsView::kInfo, 1541, "lblInfo", true, 447, 0, 448, 449},
    {CStopActionsView::kOpenHours, 1542, "lblOpenhrs", true, 457, 0, 458, 544},
    {CStopActionsView::kContacts, 1543, "lblContacts", true, 459, 0, 460, 459},
    {CStopActionsView::kDeliverPick, 1544, "lblDeliveryPick", true, 461, 463, 462, 551},
    {CStopActionsView::kSign, 1545, "lblSign", true, 465, 488, 466, 552},
    {CStopActionsView::kSurvey, 1546, "lblSurvey", true, 470, 0, 469, 498},
    {CStopActionsView::kContract, 1547, "lblContract", true, 472, 0, 473, 472},
    {CStopActionsView::kDue, 1548, "lblDue", true, 474, 0, 475, 474},
    {CStopActionsView::kAdjust, 1549, "lblAdjust", true, 478, 0, 479, 478},
    {CStopActionsView::kSettle, 1550, "lblSettle", true, 550, 482, 481, 550},
    {CStopActionsView::kStoreGps, 1551, "lblStoreGPS", true, 569, 571, 570, 569},
    {CStopActionsView::kGarments, 1552, "lblGarments", true, 484, 0, 485, 484},
    {CStopActionsView::kFlag, 1553, "lblFlag", true, 525, 0, 524, 525},
    {CStopActionsView::kReplace, 1555, "lblReplace", true, 528, 0, 526, 528},
    {CStopActionsView::kUnused, 1556, "No ACT", false, 0, 0, 0, 0},
    {CStopActionsView::kSoilScan, 1607, "lblSoilScan", true, 573, 574, 578, 577},
    {CStopActionsView::kSoilCount, 1608, "Soil Count", false, 573, 574, 578, 577},
};

// The grid order; which of them are shown decides the configuration.
constexpr int kGridOrder[] = {
    CStopActionsView::kMessages, CStopActionsView::kInfo,     CStopActionsView::kOpenHours,
    CStopActionsView::kContacts, CStopActionsView::kDeliverPick, CStopActionsView::kSign,
    CStopActionsView::kSurvey,   CStopActionsView::kContract, CStopActionsView::kDue,
    CStopActionsView::kAdjust,   CStopActionsView::kSettle,   CStopActionsView::kGarments,
    CStopActionsView::kFlag,     CStopActionsView::kReplace,  CStopActionsView::kStoreGps,
    CStopActionsView::kSoilScan, CStopActionsView::kSoilCount,
};

const ButtonSpec* SpecOf(int id)
{
    for (const ButtonSpec& spec : kButtons)
        if (spec.id == id)
            return &spec;
    return nullptr;
}

constexpr ColorValue kRed = CTMateDoc::Rgb(255, 0, 0);
constexpr ColorValue kWhite = CTMateDoc::Rgb(255, 255, 255);
constexpr ColorValue kBlack = CTMateDoc::Rgb(0, 0, 0);

// "00:00" and the empty text both mean that the time is not set.
bool IsTimeSet(const std::string& time)
{
    return !time.empty() && time != kNotSet;
}

}  // namespace

CStopActionsView::CStopActionsView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CStopActionsView", parent),
      m_pDoc(&doc),
      m_pRoute(&doc.m_currentRoute),
      m_pConfig(&doc.m_config),
      m_pDelStop(&doc.m_deliveryStop),
      m_pStopTrans(&doc.m_stopTrans),
      m_popup(nullptr, doc.m_language)
{
    resize(CMainFrame::kScreenWidth, CMainFrame::kPaneHeight);
    CreateControls();
    ConnectButtons();
    StyleLabel(*m_status, 16, true);
    // Children of the view, so that the frame stops them when it leaves it.
    m_blinkTimer.setParent(this);
    m_autoDepartTimer.setParent(this);
    connect(&m_blinkTimer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimer); });
    connect(&m_autoDepartTimer, &QTimer::timeout, this, [this] { OnTimer(kAutoDepartTimer); });
    // An unanswered position request of an earlier stop must not be taken
    // for this one.
    DeviceFile::Remove(NavExchangePath("gps.in"));
}

CStopActionsView::~CStopActionsView()
{
    m_blinkTimer.stop();
    m_autoDepartTimer.stop();
    if (IsFirstUpdateDone()) {
        // The stops may have been read again since: ask for the stop anew.
        m_pStop = m_pDoc->GetCurrentStop();
        UpdateWorkRecordedStatus();
    }
}

void CStopActionsView::CreateControls()
{
    AddTitle(136);
    for (const ButtonSpec& spec : kButtons) {
        m_buttons[spec.id] = AddTemplateControl<CImageButton>(this, spec.id, 0, 0, 22, 22);
        CFontStatic* caption = AddTemplateControl<CFontStatic>(this, spec.caption, 0, 0, 32, 9);
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignCenter);
        caption->SetShrinkToFit(true);
        caption->setText(QString::fromLatin1(spec.key));
        m_captions[spec.id] = caption;
    }
    AddButtonRow(128, 136, {{&m_buttons[kDepart], kDepart, 0, {451, 452, 453}},
                            {&m_buttons[kUndeliverable], kUndeliverable, 0, {422, 424, 423}},
                            {&m_buttons[kExitStop], kExitStop, 0, {416, 417, 418}}});
    m_status = ButtonStrip();
}

void CStopActionsView::ConnectButtons()
{
    const auto on = [this](int id, auto handler) { connect(m_buttons[id], &QPushButton::clicked, this, handler); };
    on(kMessages, [this] {
        m_pDoc->m_bContactOpened = true;
        SendCommand(cmd::kContact);
    });
    on(kInfo, [this] { SendCommand(cmd::kStopInstruction); });
    on(kOpenHours, [this] {
        Frame().SetOpenHoursReturnCommand(cmd::kStopActions);
        SendCommand(cmd::kOpenHours);
    });
    on(kContacts, [this] { SendCommand(cmd::kContactPerson); });
    on(kDeliverPick, [this] { OnDeliverPick(); });
    on(kSign, [this] { CaptureSignature(); });
    on(kSurvey, [this] { OnSurvey(); });
    on(kContract, [this] {
        m_pDoc->m_contractTrans.ResetLoadedKey();
        m_pDoc->m_contractLines.Reset();
        SendCommand(cmd::kContracts);
    });
    on(kDue, [this] { SendCommand(cmd::kAgingInfo); });
    on(kAdjust, [this] {
        Log("Enter Invoice Line Dialog " + StopAndCustomer() + " FROM STOP ACTION SCREEN");
        if (m_nInvoiceCount < 2) {
            SetInvoiceEditMode();
            SendCommand(cmd::kSettlement);
        } else {
            SendCommand(cmd::kInvoiceList);
        }
    });
    on(kSettle, [this] {
        Log("Enter Cash Entry Dialog " + StopAndCustomer() + " FROM STOP ACTION SCREEN");
        SendCommand(m_nInvoiceCount < 2 ? cmd::kInvoiceOk : cmd::kInvoiceList);
    });
    on(kStoreGps, [this] { OnStoreGps(); });
    on(kGarments, [this] {
        m_pDoc->m_wearerIndex.ClearAll();
        if (m_pStop)
            Log("\tSTART GARMENT ORDERING FOR CUSTOMER " + FormatDecimal(m_pStop->GetCustomerNumber(), 0) +
                ", CUSTOMER ID " + FormatDecimal(m_pStop->GetCustomerID(), 0) + " AND STOP " +
                FormatDecimal(m_pStop->GetStopNumber(), 0));
        SendCommand(cmd::kWearerList);
    });
    on(kFlag, [this] {
        m_pDoc->m_bScanMode = true;
        SendCommand(cmd::kGarmentScan);
    });
    on(kReplace, [this] {
        m_pDoc->m_bScanMode = false;
        SendCommand(cmd::kGarmentScan);
    });
    on(kSoilScan, [this] {
        if (!m_pStop || m_pStop->GetObligatedSoilScan() != 'Y')
            return;
        // The scan's own Accept marks the step done, never the opening.
        SendCommand(cmd::kSoilScan);
    });
    on(kSoilCount, [this] {
        SendCommand(cmd::kSoilCount);
    });
    on(kDepart, [this] {
        Log("DEPARTURE FROM STOP " + StopAndCustomer());
        m_buttons[kDepart]->SetNormalState();
        SendCommand(cmd::kDeparted);
    });
    on(kUndeliverable, [this] {
        Log("UNDELIVER STOP " + StopAndCustomer() + " FROM STOP ACTION SCREEN");
        SendCommand(cmd::kStopCancel);
    });
    on(kExitStop, [this] {
        Log("EXIT STOP  " + StopAndCustomer());
        SendCommand(cmd::kBack);
    });
}

// ---- Initialisation ------------------------------------------------------

void CStopActionsView::OnFirstUpdate()
{
    WaitCursor::Begin();
    TakeDocumentState();
    SetTitle(CurrentStopCaption(*m_pDoc));
    if (m_pStop && !m_pStop->GetCustomerRanking().empty())
        m_status->setText(Q(Translate("lblRanking") + " \r\n" + m_pStop->GetCustomerRanking() + " "));
    m_bPopupOpen = false;
    m_due = Obligations{};
    m_due.position = m_pStop && m_pDoc->m_bUseNavigation &&
                     (m_pStop->GetGPSWidth().empty() || m_pStop->GetGPSLength().empty());
    m_due.soilScan = IsSoilScanPending();
    m_due.soilCount = IsSoilCountPending();
    LoadStopLists();
    for (const ButtonSpec& spec : kButtons)
        m_captions[spec.id]->setText(spec.translated ? Q(Translate(spec.key)) : QString::fromLatin1(spec.key));
    ApplyButtonVisibility();
    LayoutButtonGrid();
    LayoutBottomRow();
    const bool jupSettlement = On(&CConfig::GetJUPModule) && Settles();
    if (jupSettlement) {
        SetInvoiceEditMode();
        m_buttons[kSettle]->EnableButton(m_due.settlement);
    }
    const bool delivers = m_pConfig->GetSettlementActive() == 'N' || On(&CConfig::GetPDADelPickUp);
    if (delivers)
        RefreshDeliveryAndSignature();
    if (!m_buttons[kDeliverPick]->isEnabled())
        m_pDoc->m_pCurrentDelPoint = nullptr;
    if (m_pConfig->GetLaundryCode() == "YOB") {
        m_buttons[IsDeliveryPending() ? kDeliverPick : kDepart]->setFocus();
        update();
    }
    if (delivers)
        m_pDoc->m_bSignatureDone = !m_buttons[kSign]->isEnabled();
    UpdateWorkRecordedStatus();
    RefreshActions();
    m_blinkTimer.start(kBlinkMs);
    WaitCursor::End();
    m_autoDepartTimer.start(kAutoDepartMs);
}

void CStopActionsView::TakeDocumentState()
{
    m_pStop = m_pDoc->GetCurrentStop();
    m_pDelStop->SetFolder(m_pDoc->GetStorageLocation());
}

// The delivery notes, the invoices and the calls of the stop, as the
// configuration asks for them.
void CStopActionsView::LoadStopLists()
{
    if (!m_pStop)
        return;
    const std::string storage = m_pDoc->GetStorageLocation();
    if (m_pConfig->GetSettlementActive() == 'N' || On(&CConfig::GetPDADelPickUp)) {
        m_pDelStop->Load(m_pStop->GetStopID(), RouteIdText());
        m_bDeliveryLoaded = true;
        if (m_pDelStop->GetCount() == 0)
            m_pDoc->m_pCurrentDelPoint = nullptr;
        m_due.delivery = IsDeliveryPending();
        m_due.signature = IsSignaturePending();
    }
    if (On(&CConfig::GetJUPModule) && Settles()) {
        m_pDoc->m_invoices.SetFolder(storage);
        m_pDoc->m_invoices.Load(m_pStop->GetInvoiceNumbers(), RouteIdText());
        m_nInvoiceCount = SelectFirstInvoice();
        m_due.settlement = IsSettlementPending();
    }
    if (On(&CConfig::GetContactManagerModule)) {
        m_pDoc->m_calls.SetFolder(storage);
        const auto references = m_pStop->GetCallReferences();
        m_pDoc->m_calls.Load(references, RouteIdText());
        m_due.openTextCall = m_pDoc->m_calls.HasOpenTextCall(references, m_pDoc->m_bContactOpened);
    }
}

// ---- Layout ----------------------------------------------------------------

bool CStopActionsView::IsButtonShown(int id) const
{
    const CConfig& c = *m_pConfig;
    const bool jupSettlement = c.GetJUPModule() == 'Y' && c.GetSettlementActive() == 'Y';
    const bool veq = c.GetVEQBasisModule() == 'Y' && c.GetSettlementActive() == 'N';
    const bool garments = c.GetGarmentOrderingActive() == 'Y';
    switch (id) {
    case kMessages:
        return c.GetContactManagerModule() == 'Y';
    case kInfo:
    case kOpenHours:
    case kContacts:
        return true;
    case kDeliverPick:
        return veq || c.GetPDADelPickUp() == 'Y';
    case kSign:
        return veq;
    case kSurvey:
        return m_pStop && m_pStop->GetSpecialService() == 'Y' && c.GetContactManagerModule() == 'Y';
    case kContract:
        return c.GetContractModule() == 'Y';
    case kDue:
    case kAdjust:
    case kSettle:
        return jupSettlement;
    case kStoreGps:
        return m_pDoc->m_bUseNavigation;
    case kGarments:
    case kFlag:
    case kReplace:
        return garments;
    case kSoilScan:
        return m_pStop && m_pStop->GetObligatedSoilScan() == 'Y';
    case kSoilCount:
        return jupSettlement && c.GetLaundryCode() != "ZUK";
    default:
        return false;
    }
}

void CStopActionsView::ApplyButtonVisibility()
{
    m_visibleButtons.clear();
    m_visibleCaptions.clear();
    for (int id : kGridOrder) {
        const bool shown = IsButtonShown(id);
        m_buttons[id]->setVisible(shown);
        m_captions[id]->setVisible(shown);
        if (shown) {
            m_visibleButtons.push_back(id);
            m_visibleCaptions.push_back(SpecOf(id)->caption);
        }
    }
    m_buttons[kUnused]->hide();
    m_captions[kUnused]->hide();
}

void CStopActionsView::LayoutButtonGrid()
{
    const int width = Frame().m_nScreenWidth;
    // Sixteen slots at most: what does not fit stays hidden.
    for (std::size_t slot = 0; slot < m_visibleButtons.size(); ++slot) {
        const int id = m_visibleButtons[slot];
        if (slot >= 16) {
            m_buttons[id]->hide();
            m_captions[id]->hide();
            continue;
        }
        const int row = static_cast<int>(slot) / 4;
        const int column = static_cast<int>(slot) % 4;
        LoadButtonImages(id);
        m_buttons[id]->setGeometry((width - 198) / 2 + 54 * column, 22 + 50 * row, 36, 36);
        CFontStatic* caption = m_captions[id];
        caption->setGeometry((width - 216) / 2 + 54 * column, 56 + 50 * row, 54, 15);
        StyleLabel(*caption, 11, false);
    }
    m_bBlinkPhase = false;
    update();
}

void CStopActionsView::LayoutBottomRow()
{
    LoadRowImages();
    if (IsShown())
        LayoutButtons();
}

bool CStopActionsView::AlertOf(int id) const
{
    switch (id) {
    case kMessages:
        return m_due.openTextCall;
    case kDeliverPick:
        return m_due.delivery;
    case kSign:
        return m_due.signature;
    case kSettle:
        return m_due.settlement;
    case kStoreGps:
        return m_due.position;
    case kSoilScan:
        return m_due.soilScan;
    case kSoilCount:
        return m_due.soilCount;
    default:
        return false;
    }
}

void CStopActionsView::LoadButtonImages(int id)
{
    const ButtonSpec* spec = SpecOf(id);
    if (!spec)
        return;
    int normal = AlertOf(id) ? spec->alert : spec->normal;
    if (id == kSurvey && m_pStop && m_pStop->GetShowSpecialService() == 'N')
        normal = 529;
    m_buttons[id]->LoadImages(normal, spec->selected, spec->disabled);
}

// ---- Obligations and enabling ------------------------------------------------

bool CStopActionsView::Settles() const
{
    return m_pConfig->GetSettlementActive() == 'Y';
}

bool CStopActionsView::On(char (CConfig::*get)() const) const
{
    return (m_pConfig->*get)() == 'Y';
}

bool CStopActionsView::IsDeparted() const
{
    return m_pStop && m_pStop->GetStatus() == 1;
}

bool CStopActionsView::IsDeliveryPending() const
{
    if (!m_pStop || !m_bDeliveryLoaded || m_pDelStop->GetCount() == 0 || IsDeparted())
        return false;
    const bool countsWork = m_pConfig->GetEditDelQty() != 'N' || m_pDelStop->NeedsProofOfVisit() ||
                            m_pDelStop->HasPickUpLines();
    return countsWork && !m_pDelStop->IsConfirmed() && m_pDelStop->GetStatus() != 3;
}

bool CStopActionsView::HasSignatureBitmap() const
{
    return m_pStop && m_pDelStop->FindStopFile(m_pStop->GetStopID(), RouteIdText(), "bmp");
}

// A signature counts once both its image and its signer record are on the
// device: an image whose record a crash cut off is offered for signing
// again, or the signer and the signed notes are never sent.
bool CStopActionsView::IsSigned() const
{
    if (!HasSignatureBitmap())
        return false;
    m_pStopTrans->SetRoot(m_pDoc->GetStorageLocation());
    m_pStopTrans->Load(RouteIdText(), StringToDouble(m_pStop->GetStopID()));
    return m_pStopTrans->Find(kSignerKind, RouteIdText(), m_pStop->GetStopID(), "", "", "", "") != nullptr;
}

bool CStopActionsView::IsSignaturePending() const
{
    if (!m_pStop || m_pStop->GetSignatureRequired() != 'Y' || IsSigned())
        return false;
    if (m_buttons.at(kDeliverPick)->isHidden() || IsDeliveryPending())
        return false;
    m_pStopTrans->SetRoot(m_pDoc->GetStorageLocation());
    m_pStopTrans->Load(RouteIdText(), StringToDouble(m_pStop->GetStopID()));
    return !m_pStopTrans->HasBarcodeScan();
}

bool CStopActionsView::CanSign() const
{
    if (!m_pStop || m_pStop->GetSignatureRequired() != 'Y' || IsSigned())
        return false;
    m_pStopTrans->SetRoot(m_pDoc->GetStorageLocation());
    m_pStopTrans->Load(RouteIdText(), StringToDouble(m_pStop->GetStopID()));
    return !m_pStopTrans->HasBarcodeScan();
}

bool CStopActionsView::IsSettlementPending() const
{
    if (!m_pStop)
        return false;
    const auto count = m_pStop->GetInvoiceNumbers().size();
    return count > 0 && static_cast<std::size_t>(m_pStop->GetSettledInvoiceCount()) != count;
}

int CStopActionsView::SelectFirstInvoice()
{
    if (!m_pStop || m_pStop->GetInvoiceNumbers().empty())
        return 0;
    m_pDoc->m_dCurrentInvoice = StringToDouble(m_pStop->GetInvoiceNumbers().front());
    return static_cast<int>(m_pStop->GetInvoiceNumbers().size());
}

// Done by an Accept of this visit, or by the scans in the stop's file: a
// program started again after its Accept must not owe them again.
bool CStopActionsView::IsSoilScanPending() const
{
    if (!m_pStop || m_pStop->GetObligatedSoilScan() != 'Y' || m_pDoc->m_bSoilScanOpened)
        return false;
    m_pStopTrans->SetRoot(m_pDoc->GetStorageLocation());
    m_pStopTrans->Load(RouteIdText(), StringToDouble(m_pStop->GetStopID()));
    return !m_pStopTrans->Find("13", RouteIdText(), m_pStop->GetStopID(), "", "", "", "");
}

bool CStopActionsView::HasSoilTickets() const
{
    return m_pStop && !m_pStop->GetSoilTicketIDs().empty();
}

bool CStopActionsView::IsSoilCountPending()
{
    m_pSoilCountTrans = nullptr;
    if (!m_pStop || !On(&CConfig::GetJUPModule) || !Settles() || m_pConfig->GetLaundryCode() == "ZUK")
        return false;
    m_pStopTrans->SetRoot(m_pDoc->GetStorageLocation());
    m_pStopTrans->Load(RouteIdText(), StringToDouble(m_pStop->GetStopID()));
    m_pSoilCountTrans = m_pStopTrans->Find("14", RouteIdText(), m_pStop->GetStopID(), "", "", "", "");
    return HasSoilTickets() && !m_pSoilCountTrans && !m_pDoc->m_bSoilCountOpened;
}

bool CStopActionsView::HasBusinessHours() const
{
    return m_pStop &&
           FilesExist(DataRoot() + "\\KELXmlV2\\", "BussHrs_" + m_pStop->GetStopID() + "_" + RouteIdText());
}

bool CStopActionsView::CanMarkUndeliverable() const
{
    if (!m_pStop || IsTimeSet(m_pStop->GetDepartureTime()))
        return false;
    if (m_pConfig->GetSettlementActive() != 'N')
        return m_pStop->GetStatus() == 0;
    return m_pStop->GetStatus() == 0 && !HasSignatureBitmap();
}

void CStopActionsView::RefreshDeliveryAndSignature()
{
    m_due.delivery = IsDeliveryPending();
    m_buttons[kSign]->EnableButton(CanSign());
    m_due.signature = IsSignaturePending();
    if (!m_due.signature)
        m_captions[kSign]->SetTextColor(kBlack);
    m_due.soilCount = IsSoilCountPending();
    if (m_pDelStop->GetCount() == 0) {
        m_buttons[kDeliverPick]->EnableButton(false);
        m_captions[kDeliverPick]->SetTextColor(kBlack);
        return;
    }
    const bool deliverShown = !m_buttons[kDeliverPick]->isHidden();
    if (Settles() && deliverShown)
        m_due.settlement = IsSettlementPending();
    if (deliverShown)
        m_buttons[kDeliverPick]->EnableButton(!DeliverPickBlocked());
    m_due.soilScan = IsSoilScanPending();
    update();
}

// Nothing is left to deliver or pick up at the stop, or it is over.
bool CStopActionsView::DeliverPickBlocked() const
{
    const char settlement = m_pConfig->GetSettlementActive();
    if (!m_due.delivery && m_pStop && m_pStop->GetSignatureRequired() == 'Y' && !m_due.signature &&
        settlement == 'N')
        return true;
    if (!m_due.delivery && !m_due.settlement && settlement == 'Y')
        return true;
    if (m_pStop && IsTimeSet(m_pStop->GetDepartureTime()))
        return true;
    return m_pConfig->GetEditDelQty() == 'N' && !m_pDelStop->NeedsProofOfVisit() && !m_pDelStop->HasPickUpLines();
}

void CStopActionsView::RefreshActions()
{
    const bool special = m_pStop && m_pStop->GetSpecialService() == 'Y';
    m_buttons[kSurvey]->EnableButton(special);
    m_due.survey = !m_buttons[kSurvey]->isHidden() && special && m_pStop->GetShowSpecialService() != 'N';
    m_buttons[kSoilCount]->EnableButton(HasSoilTickets());
    if (!HasSoilTickets())
        m_captions[kSoilCount]->SetTextColor(kBlack);
    const Obligations& d = m_due;
    const bool departs = Settles() ? !(d.survey || d.position || d.openTextCall || d.settlement || d.soilCount)
                                   : !(d.survey || d.position || d.openTextCall || d.delivery || d.signature);
    // A departure that a pending step would refuse (the soil scan too) is
    // offered grayed, never as a button that does nothing.
    m_pDoc->EnableAction(departs && !RefuseDeparture(), m_buttons[kDepart], kScreen, kDepartItem);
    m_pDoc->EnableAction(CanMarkUndeliverable(), m_buttons[kUndeliverable], kScreen, kUndeliverableItem);
    const bool invoicesOpen = !m_pStop || static_cast<std::size_t>(m_pStop->GetSettledInvoiceCount()) !=
                                              m_pStop->GetInvoiceNumbers().size();
    m_buttons[kExitStop]->EnableButton(m_pStop && !IsDeparted() && (!Settles() || invoicesOpen));
    m_buttons[kOpenHours]->EnableButton(HasBusinessHours());
}

bool CStopActionsView::UpdateCommand(CommandUpdate& update)
{
    if (update.GetCommand() != cmd::kBack)
        return false;
    const bool back = CanMarkUndeliverable();
    update.Enable(back);
    m_buttons[kExitStop]->EnableButton(back);
    return true;
}

// ---- Work recorded at the stop -------------------------------------------

void CStopActionsView::UpdateWorkRecordedStatus()
{
    if (!m_pStop || m_pStop->GetStatus() != 0 || !IsWorkRecorded())
        return;
    m_pStop->SetStatus(3);
    m_pRoute->SaveStops();
}

bool CStopActionsView::IsWorkRecorded() const
{
    const std::string storage = m_pDoc->GetStorageLocation();
    const std::string route = RouteIdText();
    const std::string stopId = m_pStop->GetStopID();
    const double customer = m_pStop->GetCustomerID();
    if (Settles() && m_pStop->HasInvoiceFiles(route))
        return true;
    m_pStopTrans->SetRoot(storage);
    m_pStopTrans->Load(route, StringToDouble(stopId));
    if (m_pStopTrans->HasNonArrivalTransaction())
        return true;
    CGarmentFlagMgr flags;
    flags.SetFolder(storage);
    flags.Load(customer, route, stopId);
    if (!flags.IsEmpty())
        return true;
    CDeliveryTransactionMgr deliveries;
    deliveries.SetRoot(storage);
    deliveries.Load(route, stopId);
    if (deliveries.GetCount() > 0)
        return true;
    CGarmentReplaceMgr replacements;
    replacements.SetFolder(storage);
    replacements.Load(customer, route, stopId);
    if (!replacements.IsEmpty())
        return true;
    CInventoryMgr inventory;
    inventory.SetFolder(storage);
    inventory.Load(customer, route, stopId);
    if (!inventory.IsEmpty())
        return true;
    CContractTransactionMgr contracts;
    contracts.SetFolder(storage);
    contracts.Load(customer, StringToDouble(stopId), route);
    return !contracts.IsEmpty();
}

// ---- Timers and keys ---------------------------------------------------------

void CStopActionsView::OnTimer(int timerId)
{
    if (timerId == kBlinkTimer)
        BlinkTick();
    else if (timerId == kAutoDepartTimer)
        AutoDepartTick();
}

bool CStopActionsView::IsTimerActive(int timerId) const
{
    return timerId == kBlinkTimer ? m_blinkTimer.isActive() : m_autoDepartTimer.isActive();
}

int CStopActionsView::TimerInterval(int timerId) const
{
    return timerId == kBlinkTimer ? m_blinkTimer.interval() : m_autoDepartTimer.interval();
}

void CStopActionsView::BlinkTick()
{
    const ColorValue color = m_bBlinkPhase ? kWhite : kRed;
    const bool surveyDue = m_pStop && m_pStop->GetSpecialService() == 'Y' && m_pStop->GetShowSpecialService() != 'N';
    const std::pair<int, bool> blinking[] = {
        {kMessages, m_due.openTextCall},
        {kDeliverPick, m_due.delivery},
        {kSign, m_due.signature},
        {kSettle, m_due.settlement},
        {kStoreGps, m_due.position},
        {kSurvey, surveyDue},
        {kSoilScan, m_due.soilScan},
        {kSoilCount, m_due.soilCount && m_buttons[kSoilCount]->isEnabled()},
    };
    for (const auto& [id, due] : blinking)
        if (due)
            m_captions[id]->SetTextColor(color);
    m_bBlinkPhase = !m_bBlinkPhase;
    if (m_bPopupOpen) {
        m_popup.Close();
        m_bPopupOpen = false;
    }
}

void CStopActionsView::AutoDepartTick()
{
    if (!m_pDoc->m_bAutoDeparture || !ObligationsClearForDeparture() || m_due.settlement)
        return;
    // A screen that the frame has let go of departs nothing.
    if (IsShown() && Frame().DepartCurrentStop())
        SendCommand(cmd::kStartRoute);
}

// Open text calls and a due position do not hold an automatic departure back.
bool CStopActionsView::ObligationsClearForDeparture() const
{
    const Obligations& d = m_due;
    return !(d.delivery || d.signature || d.survey || d.soilScan || d.soilCount);
}

void CStopActionsView::FocusDepartWhenClear()
{
    if (m_pConfig->GetLaundryCode() == "YOB" && ObligationsClearForDeparture())
        m_buttons[kDepart]->setFocus();
}

bool CStopActionsView::PreTranslateKey(QKeyEvent& key, QWidget& focus)
{
    return (IsEnter(key.key()) || key.key() == Qt::Key_Right) && HandleYobKey(&focus);
}

// Enter or Right on the focused Deliver/Pick or Depart button of a YOB
// laundry works the stop: deliveries first, then the departure.
bool CStopActionsView::HandleYobKey(QObject* watched)
{
    QWidget* deliver = m_buttons[kDeliverPick];
    QWidget* depart = m_buttons[kDepart];
    if ((watched != deliver && watched != depart) || !static_cast<QWidget*>(watched)->hasFocus())
        return false;
    if (m_pConfig->GetLaundryCode() != "YOB" || !Frame().CheckKeyInterval())
        return false;
    InputPanel::Instance().Hide();
    if (IsDeliveryPending())
        OnDeliverPick();
    else if (depart->isEnabled())
        m_buttons[kDepart]->click();
    return true;
}

// ---- Departure and leaving the stop --------------------------------------------

bool CStopActionsView::HasStopTime(bool arrival) const
{
    if (!m_pStop || m_pStop->GetInvoiceNumbers().empty())
        return true;
    return (arrival ? m_pStop->GetArrivalTime() : m_pStop->GetDepartureTime()) != kNotSet;
}

bool CStopActionsView::HasOpenInvoice() const
{
    if (m_pDoc->m_invoices.GetCount() == 0 || !HasStopTime(true))
        return false;
    const CInvoiceHeader* invoice = m_pDoc->m_invoices.FindByNumber(m_pDoc->m_dCurrentInvoice);
    return invoice && invoice->GetSTA() != "Settled";
}

bool CStopActionsView::RefuseDeparture() const
{
    if (m_due.openTextCall && !m_pDoc->m_bContactOpened)
        return true;
    if (m_due.survey)
        return true;
    if (m_due.soilScan && !m_pDoc->m_bSoilScanOpened)
        return true;
    return m_due.soilCount && HasSoilTickets() && !m_pDoc->m_bSoilCountOpened;
}

bool CStopActionsView::Depart()
{
    m_pStop = m_pDoc->GetCurrentStop();
    if (!m_pStop || RefuseDeparture())
        return false;
    RouteDay day = DocRouteDay(*m_pDoc);
    Departure departure;
    const StepWriteWatch watch;
    const StepResult departed = DepartStop(day, *m_pStop, m_pDoc->m_nCurrentStop, &departure);
    if (!departed) {
        WriteLog(PrefixBackslash(m_pDoc->GetStorageLocation()), departed.reason, true);
        watch.Tell(this, Language(), departed.Took());
        // Without its record the stop is not departed: the driver stays.
        if (!departed.Took())
            return false;
    }
    const std::string message = departure.time.empty() ? "" : Translate("lblDepartAt") + " " + departure.time;
    m_blinkTimer.stop();
    m_autoDepartTimer.stop();
    m_blinkTimer.start(kBlinkAfterDepartMs);
    m_strCustomerName = m_pStop->GetCustomerName();
    if (m_pConfig->GetLaundryCode() != "YOB")
        ShowDeparturePopup(message);
    UpdateActionsAfterDeparture();
    InputPanel::Instance().Hide();
    m_pDoc->m_bContactOpened = false;
    m_pDoc->m_bSoilScanOpened = false;
    m_pDoc->m_bSoilCountOpened = false;
    return true;
}

void CStopActionsView::ShowDeparturePopup(const std::string& message)
{
    m_bPopupOpen = true;
    m_popup.SetTexts(m_strCustomerName, message, "");
    m_popup.DoModal();
}

void CStopActionsView::UpdateActionsAfterDeparture()
{
    m_pDoc->EnableAction(true, m_buttons[kDepart], kScreen, kDepartItem);
    const Obligations& d = m_due;
    if (d.openTextCall || d.soilScan || d.soilCount || !HasStopTime(true) || HasStopTime(false)) {
        m_pDoc->EnableAction(false, m_buttons[kDepart], kScreen, kDepartItem);
        m_pDoc->EnableAction(CanMarkUndeliverable(), m_buttons[kUndeliverable], kScreen, kUndeliverableItem);
    } else if (Settles()) {
        const CInvoiceMgr& invoices = m_pDoc->m_invoices;
        m_pDoc->EnableAction(invoices.GetCount() == invoices.GetSettledCount(), m_buttons[kDepart], kScreen,
                             kDepartItem);
        m_pDoc->EnableAction(true, m_buttons[kUndeliverable], kScreen, kUndeliverableItem);
    }
}

void CStopActionsView::RefreshOnReturn()
{
    Log("Back in Stop actions Dialog ");
    m_pStop = m_pDoc->GetCurrentStop();
    if (!m_pStop || IsDeparted())
        return;
    WaitCursor::Begin();
    RouteDay day = DocRouteDay(*m_pDoc);
    const StepResult takenBack = TakeBackArrival(day, *m_pStop);
    if (!takenBack)
        WriteLog(PrefixBackslash(m_pDoc->GetStorageLocation()), takenBack.reason, true);
    WaitCursor::End();
}

// ---- Signature, survey, deliveries and invoices ------------------------------

std::vector<std::unique_ptr<CDelNoteNr>> CStopActionsView::BuildDeliveryNoteList(const CDeliveryStop& deliveryStop)
{
    std::vector<std::unique_ptr<CDelNoteNr>> numbers;
    numbers.reserve(10);
    for (const CDelNote* note : deliveryStop.GetNotes())
        if (note)
            numbers.push_back(std::make_unique<CDelNoteNr>(note->GetNumber()));
    return numbers;
}

// The delivery signature dialog: the name typed into its Signed By field
// when it ended with OK (its bitmap then lies in Work), nothing otherwise.
std::optional<std::string> CStopActionsView::AskSignature()
{
    CSignDlg dialog(this, *m_pDoc);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetInitials();
}

void CStopActionsView::CaptureSignature()
{
    if (m_pConfig->GetVEQBasisModule() != 'Y' || m_pConfig->GetSettlementActive() != 'N')
        return;
    m_pStop = m_pDoc->GetCurrentStop();
    if (!m_pStop)
        return;
    const std::optional<std::string> signedBy = AskSignature();
    // Without its bitmap on the device the stop is not signed, whatever the
    // dialog said.
    bool isSigned = signedBy && HasSignatureBitmap();
    if (signedBy && !isSigned)
        Log("Signature of stop " + m_pStop->GetStopID() + " not recorded: its bitmap is missing");
    CMainFrame* frame = &Frame();
    if (isSigned) {
        auto numbers = BuildDeliveryNoteList(*m_pDelStop);
        const StepWriteWatch watch;
        if (frame)
            frame->AddInitialsTransaction(kSignerKind, RouteIdText(), m_pStop->GetStopID(), *signedBy, &numbers);
        // Without its signer record the image is no signature: the stop
        // offers signing again.
        isSigned = !watch.Failed();
        if (!isSigned)
            watch.Tell(this, Language(), false);
        m_pDoc->m_bSignatureDone = isSigned;
    }
    m_buttons[kSign]->SetNormalState();
    RefreshDeliveryAndSignature();
    RefreshActions();
    if (isSigned && m_pDoc->m_bAutoDeparture && ObligationsClearForDeparture() && frame &&
        frame->DepartCurrentStop()) {
        frame->SwitchView(cmd::kStartRoute);
        return;
    }
    FocusDepartWhenClear();
}

void CStopActionsView::OnSurvey()
{
    if (!m_pStop)
        return;
    m_strCustomerName = m_pStop->GetCustomerName();
    if (m_pStop->GetSpecialService() != 'Y' || m_pStop->GetShowSpecialService() == 'N' || m_pDoc->m_bStopReopened)
        return;
    m_pStop->SetShowSpecialService('N');
    m_pStop->SaveStopData(m_pStop->GetStopID(), RouteIdText());
    m_captions[kSurvey]->SetTextColor(kBlack);
    m_buttons[kSurvey]->LoadImages(529, 469, 498);
    update();
    CMessagePopupDlg reminder(nullptr, Language());
    reminder.SetTexts(m_strCustomerName, "", Translate("lblDontForget") + "\n" + Translate("lblCustSS"));
    reminder.DoModal();
    m_buttons[kSurvey]->SetNormalState();
    m_due.survey = false;
    RefreshActions();
    FocusDepartWhenClear();
}

void CStopActionsView::OnDeliverPick()
{
    if (!m_pDelStop->IsConfirmed()) {
        SendCommand(cmd::kDelivery);
        return;
    }
    DialogSeam::MessageBox(this, Translate("msgNoProductToConfirmForStop"), Translate("msgWarning"),
                           MessageIcon::Exclamation, "msgNoProductToConfirmForStop");
}

void CStopActionsView::OnStoreGps()
{
    m_buttons[kStoreGps]->SetNormalState();
    if (m_pStop && CStopPositionCapture::ForScreen(*m_pDoc, Frame(), this).StoreGps(*m_pStop)) {
        m_due.position = false;
        m_buttons[kStoreGps]->LoadImages(569, 570, 569);
        m_captions[kStoreGps]->SetTextColor(kBlack);
    }
    RefreshActions();
    FocusDepartWhenClear();
}

void CStopActionsView::SetInvoiceEditMode()
{
    const bool open = HasOpenInvoice();
    m_pDoc->m_bInvoiceLocked = !open;
    m_pDoc->m_bInvoiceOpen = open;
    if (m_pConfig->GetAllowInvoiceAdjust() != 'Y')
        m_pDoc->m_bInvoiceLocked = true;
}

// ---- Helpers -----------------------------------------------------------------

CImageButton* CStopActionsView::Button(int id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

CFontStatic* CStopActionsView::Caption(int buttonId) const
{
    const auto found = m_captions.find(buttonId);
    return found == m_captions.end() ? nullptr : found->second;
}

void CStopActionsView::Log(const std::string& line) const
{
    if (m_pDoc->GetEnableDebugMode())
        WriteDebugLog(line, true);
}

std::string CStopActionsView::StopAndCustomer() const
{
    if (!m_pStop)
        return "";
    return FormatDecimal(m_pStop->GetStopNumber(), 0) + ", CUSTOMER " + FormatDecimal(m_pStop->GetCustomerNumber(), 0);
}

std::string CStopActionsView::RouteIdText() const
{
    return m_pRoute->GetRouteIDText();
}

std::string CStopActionsView::DataRoot() const
{
    return DocDataRoot(*m_pDoc);
}
