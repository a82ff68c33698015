/*
 * Lets the driver pick a consumption point of the current stop and checks the code entered for its
 * location. Choosing a delivery point refills the list through FillConsPoints, and the row it
 * returns goes to SelectConsPoint, which sets the document's current points and decides whether a
 * code must be entered before OK. List rows, m_proofOfVisit and GetConsPointAt share one numbering
 * that runs on across the departments, so all three must keep the same order. OK and Cancel end in
 * commands; CheckLocationScan, ConfirmAllCounted and the scan getters are overrides that work on
 * the state left by the last selection and entry.
 */
#include "screens/delivery/DeliveryDeptSelView.h"

#include "app/controls/FontEdit.h"
#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/controls/ListViewHelpers.h"
#include "app/controls/ScanEntryTiming.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/dialogs/DialogSeam.h"
#include "app/dialogs/MessageDlg.h"
#include "app/dialogs/TextEntryDlg.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "foundation/DataFolder.h"
#include "foundation/Log.h"
#include "route/ConsPoint.h"
#include "route/DelDept.h"
#include "route/DelPoint.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

#include <array>

namespace {

// Item numbers that EnableAction takes together with the screen id to tell the two buttons apart.
constexpr int kOkItem = 0;
constexpr int kCancelItem = 1;

// Column 1: the department, then the consumption point unless it has no
// description of its own ("-").
std::string PointName(const CDelDept& dept, const CConsPoint& point)
{
    std::string name = dept.GetDescription();
    // With department "Surgery", a point described as "Ward 2" gives "Surgery Ward 2", and one
    // described as "-" gives just "Surgery".
    if (point.GetDescription() != "-")
        name += " " + point.GetDescription();
    return name;
}

}  // namespace

CDeliveryDeptSelView::CDeliveryDeptSelView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CDeliveryDeptSelView", parent)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    m_delPointLabel = AddTemplateControl<QLabel>(this, 1526, 1, 14, 135, 9);
    m_delPoints = AddTemplateControl<QComboBox>(this, 1216, 1, 23, 135, 12);
    m_list = AddTemplateControl<QTreeWidget>(this, 1283, 0, 36, 137, 60);
    m_list->setRootIsDecorated(false);
    m_locationLabel = AddTemplateControl<QLabel>(this, 1527, 1, 100, 135, 9);
    m_location = AddTemplateControl<CFontEdit>(this, 1122, 1, 110, 135, 14);
    m_location->SetFontStyle(CFontEdit::kBold, 0, 16);
    m_location->SetBkColor(kEmptyColour);
    m_timing = new CScanEntryTiming(*m_location);
    AddButtonRow(128, 137, {{&m_btnOk, 1125, 0, {425, 427, 426}}, {&m_btnCancel, 1525, 0, {416, 417, 418}}});

    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Qt emits activated only for a choice by the user, so the setCurrentIndex calls in this class
    // do not come back here and refill the list twice.
    connect(m_delPoints, &QComboBox::activated, this, [this](int index) { ChooseDelPoint(index); });
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { SelectConsPoint(m_list->indexOfTopLevelItem(item)); });
    connect(m_location, &QLineEdit::textChanged, this, [this] { OnLocationChange(); });
    TakeArrowKeysWhileFocused(m_location);
}

void CDeliveryDeptSelView::OnFirstUpdate()
{
    const ScreenLayout& layout = Frame().GetScreenLayout();
    LayoutButtons();
    // Replaces the template position with one that follows the screen width: on a 240 pixel screen
    // the list is 238 wide, leaving one pixel free on each side.
    m_list->setGeometry(1, 53, layout.GetScreenWidth() - 2, 95);
    // OK starts disabled; SelectConsPoint at the end of this method decides whether the first row
    // may enable it.
    Doc().EnableAction(false, m_btnOk, screen::kDeliveryDeptSel, kOkItem);
    Doc().EnableAction(true, m_btnCancel, screen::kDeliveryDeptSel, kCancelItem);

    SetUpListColumns(*m_list, {{"lblDept#", 0.25}, {"lblName", 0.53}, {"lblStatus", 0.2}});
    SetTitle(CurrentStopCaption(Doc()));
    m_delPointLabel->setText(Q(Translate("lblDelPoint")));
    m_locationLabel->setText(Q(Translate("lblScanLocation")));
    Doc().m_pCurrentConsPoint = nullptr;

    FillDeliveryPoints();
    // Must follow FillDeliveryPoints, because it reads the combo box's current index to know whose
    // consumption points to list.
    const int row = FillConsPoints();
    m_timing->Reset();
    m_strScanFlag = "N";
    SelectConsPoint(row);
}

void CDeliveryDeptSelView::FillDeliveryPoints()
{
    const CDeliveryStop& stop = Doc().m_deliveryStop;
    m_delPoints->clear();
    int open = -1;
    for (int i = 0; i < stop.GetCount(); ++i) {
        const CDelPoint* point = stop.GetAt(i);
        m_delPoints->addItem(Q(point->GetDescription()));
        // Remembers the first delivery point whose status is not 3 (done). Statuses 3, 3, 1
        // preselect index 2; when all are done the first one is shown.
        if (open < 0 && point->GetStatus() != 3)
            open = i;
    }
    m_delPoints->setCurrentIndex(open < 0 ? 0 : open);
}

// Rebuilds the list for the delivery point chosen in the combo box and returns the first row that
// is not done, or -1 when there is none. The caller passes that row on to SelectConsPoint, which
// makes the point current.
int CDeliveryDeptSelView::FillConsPoints()
{
    CTMateDoc& doc = Doc();
    const int index = m_delPoints->currentIndex();
    // Cleared before the early returns, so that the document does not keep a consumption point of
    // the previous delivery point.
    doc.m_pCurrentConsPoint = nullptr;
    if (index < 0 || doc.m_deliveryStop.GetCount() == 0)
        return -1;
    m_pDelPoint = doc.m_deliveryStop.GetAt(index);
    doc.m_pCurrentDelPoint = m_pDelPoint;
    if (!m_pDelPoint)
        return -1;
    // Emptied and refilled together with the list, since SelectConsPoint looks up the expected
    // code by row number.
    m_proofOfVisit.clear();
    m_list->clear();
    int open = -1;
    for (const auto& dept : m_pDelPoint->GetDepts()) {
        for (const auto& point : dept->GetConsPoints()) {
            const int status = point->GetStatus();
            const std::string key = StatusKey(status);
            m_list->addTopLevelItem(new QTreeWidgetItem({Q(dept->GetCode() + "-" + point->GetCode()),
                                                         Q(PointName(*dept, *point)),
                                                         Q(key.empty() ? key : Translate(key))}));
            m_proofOfVisit.push_back(point->GetProofOfVisit());
            // The row number counts over all departments: if the first department has two finished
            // points, the first point of the second department is row 2.
            if (open < 0 && status != 3)
                open = m_list->topLevelItemCount() - 1;
        }
    }
    if (open >= 0)
        SelectListItem(*m_list, open);
    return open;
}

std::string CDeliveryDeptSelView::StatusKey(int status)
{
    switch (status) {
    case 1:
        return "lblStatusToDo";
    case 2:
        return "lblStatusInProgress";
    case 3:
        return "lblStatusDone";
    default:
        return {};
    }
}

void CDeliveryDeptSelView::ChooseDelPoint(int index)
{
    // The combo box has already moved when its own signal leads here; a direct call with another
    // index still has to move it, as FillConsPoints reads the index from there.
    if (index != m_delPoints->currentIndex())
        m_delPoints->setCurrentIndex(index);
    SelectConsPoint(FillConsPoints());
}

void CDeliveryDeptSelView::SelectConsPoint(int row)
{
    m_strExpected.clear();
    // FillConsPoints returns -1 when every point is done; the first row is then taken, so a
    // finished point can still be opened.
    if (row < 0 && m_list->topLevelItemCount() > 0)
        row = 0;
    // An empty list keeps row at -1 and the expected code empty, which hides the location field
    // below.
    if (row >= 0 && row < static_cast<int>(m_proofOfVisit.size()))
        m_strExpected = m_proofOfVisit[static_cast<std::size_t>(row)];
    CTMateDoc& doc = Doc();
    // GetConsPointAt gets the list row, so it has to number the points across departments just as
    // FillConsPoints adds them.
    doc.m_pCurrentConsPoint = m_pDelPoint ? m_pDelPoint->GetConsPointAt(row) : nullptr;
    doc.m_pCurrentDelPoint = m_pDelPoint;
    const bool expects = !m_strExpected.empty();
    m_location->setVisible(expects);
    m_locationLabel->setVisible(expects);
    // Without a consumption point the products screen has nothing to show.
    EnableOk(!expects && doc.m_pCurrentConsPoint);
    SelectListItem(*m_list, row);
    // The list takes the focus with its row; a code to scan wants the field.
    if (expects) {
        m_location->setFocus();
        if (doc.m_bKeyActive)
            InputPanel::Instance().Show();
    }
}

// Runs on each change of the field's text, typed, scanned or set by code. While "A12" is expected,
// "A" colours the field yellow and the full "A12" turns it green.
void CDeliveryDeptSelView::OnLocationChange()
{
    m_strScanned = m_location->text().toStdString();
    if (m_strScanned.empty())
        return EnableOk(false);
    if (m_location->text().size() == 1 && !m_timing->IsTiming())
        Log(" INIT timer -1");
    SetLocationColour(m_strScanned == m_strExpected ? kMatchColour : kMismatchColour);
    // A code that differs enables OK too, because the driver may still accept it in
    // CheckLocationScan's question.
    EnableOk(Doc().m_pCurrentConsPoint != nullptr);
}

void CDeliveryDeptSelView::SetLocationColour(ColorValue colour)
{
    m_locationColour = colour;
    m_location->SetBkColor(colour);
}

void CDeliveryDeptSelView::EnableOk(bool enable)
{
    Doc().EnableAction(enable, m_btnOk, screen::kDeliveryDeptSel, kOkItem);
}

// Returns true when the screen may be left: the codes match, or the driver accepts the difference.
// False means that a new entry has begun. A point without an expected code passes unasked when the
// field is empty, as both strings are then equal.
bool CDeliveryDeptSelView::CheckLocationScan()
{
    InputPanel::Instance().Hide();
    m_strScanFlag = m_timing->Flag();
    EnableOk(true);
    m_strScanned = m_location->text().toStdString();
    if (m_strScanned == m_strExpected) {
        SetLocationColour(kMatchColour);
        ShowInstructions();
        return true;
    }
    CMessageDlg question(this, 2);
    question.SetTexts(Translate("msgScanLoc"), Translate("msgWarning"), Translate("btnAccept"),
                      Translate("btnTryAgain"));
    // Accepting keeps the differing code in m_strScanned, so GetScannedLocation reports what was
    // entered and not what was expected.
    if (question.DoModal() == IDOK) {
        SetLocationColour(kMismatchColour);
        ShowInstructions();
        return true;
    }
    // A new entry: the field, its timing and its flag start afresh.
    EnableOk(false);
    m_location->clear();
    m_strScanned.clear();
    m_strScanFlag = "N";
    m_timing->Reset();
    // Needed besides clear(), because OnLocationChange returns on an empty text before it sets a
    // colour.
    SetLocationColour(kEmptyColour);
    m_location->setFocus();
    if (Doc().m_bKeyActive)
        InputPanel::Instance().Show();
    return false;
}

// Gives the time of this call; the moment of the entry itself is not stored.
std::string CDeliveryDeptSelView::GetScanTime()
{
    return GetTimestamp();
}

std::string CDeliveryDeptSelView::GetScanFlag()
{
    // Asks the timing object afresh; m_strScanFlag holds the value taken at the check and goes
    // into the log line.
    return m_timing->Flag();
}

// Ends both accepted paths of CheckLocationScan. The dialog is modal, so the check returns only
// after the driver has closed the instructions; the log line is written with or without them.
void CDeliveryDeptSelView::ShowInstructions()
{
    InputPanel::Instance().Hide();
    const CConsPoint* point = Doc().m_pCurrentConsPoint;
    if (point && !point->GetInstructions().empty()) {
        CTextEntryDlg instructions(this, Language());
        instructions.SetTexts(Translate("lblInstr"), point->GetInstructions());
        instructions.DoModal();
    }
    Log(" timer ENTER " + m_strScanFlag);
}

bool CDeliveryDeptSelView::ConfirmAllCounted()
{
    bool counted = true;
    // Looks at the chosen delivery point only, over all its departments; with no delivery point
    // nothing counts as open and no question is asked.
    if (m_pDelPoint)
        for (const auto& dept : m_pDelPoint->GetDepts())
            for (const auto& point : dept->GetConsPoints())
                counted = counted && point->GetStatus() == 3;
    if (counted)
        return true;
    CMessageDlg question(this, 0);
    question.SetTexts(Translate("msgAllProdCounted_1") + " " + Translate("msgAllProdCounted_2"),
                      Translate("msgWarning"), Translate("lblYes"), Translate("lblNo"));
    if (question.DoModal() == IDOK)
        return true;
    (m_location->isVisible() ? static_cast<QWidget*>(m_location) : m_list)->setFocus();
    return false;
}

// True only if there is at least one line and each has "2" as its confirmed value. Lines "2", "2"
// give true and "2", "1" give false; a point without lines gives false, so OnOk does not refuse
// it.
bool CDeliveryDeptSelView::IsConsPointConfirmed() const
{
    const CConsPoint* point = Doc().m_pCurrentConsPoint;
    if (!point)
        return false;
    bool any = false;
    for (const auto& note : point->GetNotes())
        for (const auto& line : note->GetLines()) {
            if (line->GetConfirmed() != "2")
                return false;
            any = true;
        }
    return any;
}

void CDeliveryDeptSelView::OnOk()
{
    m_btnOk->SetNormalState();
    if (IsConsPointConfirmed()) {
        DialogSeam::MessageBox(this, Translate("msgNoProductToConfirmForConsumptionPoint"), Translate("msgWarning"),
                               MessageIcon::Exclamation, "msgNoProductToConfirmForConsumptionPoint");
        return;
    }
    SendCommand(cmd::kDeptSelOk);
}

void CDeliveryDeptSelView::OnCancel()
{
    m_btnCancel->SetNormalState();
    SendCommand(cmd::kDeptSelCancel);
}

// The location field's Enter and Escape are the screen's OK and Cancel, used
// up even when OK is disabled; outside the field they go on to the frame.
bool CDeliveryDeptSelView::PreTranslateKey(QKeyEvent& event, QWidget& focus)
{
    // Other controls, such as the combo box, keep their own key handling.
    if (&focus != m_location && &focus != m_list)
        return false;
    const int key = event.key();
    // The arrows move the list row even while the location field has the focus, and are used up
    // when there is no row to move to.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const int row = GetSelectionAfterKey(*m_list, key);
        if (row >= 0)
            SelectConsPoint(row);
        return true;
    }
    if (&focus != m_location)
        return false;
    if (IsEnter(key)) {
        InputPanel::Instance().Hide();
        if (m_btnOk->isEnabled())
            SendCommand(cmd::kDeptSelOk);
        return true;
    }
    if (key == Qt::Key_Escape) {
        OnCancel();
        return true;
    }
    return false;
}

void CDeliveryDeptSelView::Log(const std::string& line) const
{
    if (Doc().GetEnableDebugMode())
        WriteDebugLog(line, true);
}
