/*
 * Lets the driver answer each safety check as OK or as needing maintenance, through a small window
 * of rows scrolled over the document's list. The scroll bar value is the index of the check in the
 * top row, and both drawing and ticking start from it. A tick is written straight into the
 * document's check, so unsaved answers already live there; SaveChecks puts them in storage and
 * ReloadChecks reads the stored ones again. m_bChanged records that something was ticked since the
 * screen opened and, with AllChecked, governs OK and Back.
 */
#include "screens/route/SafetyView.h"

#include "app/controls/ColorButton.h"
#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ScrollKeys.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/CommandUpdate.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "screens/route/RouteChoice.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kOkItem = 0;
constexpr int kCancelItem = 1;
constexpr int kRemarksItem = 2;
// Control IDs count up by row from these bases: row 2 has OK mark 129 and maintenance mark 133.
// The bases are 4 apart, so a fifth row would make the two ranges overlap.
constexpr int kFirstOkMark = 127;
constexpr int kFirstNmMark = 131;
constexpr int kFirstDescription = 1195;
constexpr const char* kTick = "V";
// Row r starts here (dialog units) and the rows are this far apart.
constexpr int kFirstRowTop = 24;
// Row 2 starts at 24 + 2 * 26 = 76. The descriptions are 24 high, which leaves a gap of 2 between
// rows.
constexpr int kRowPitch = 26;

// The button's text is the only record of a tick on screen; ShowRows sets it again from the check
// whenever the rows move.
bool IsTicked(const QAbstractButton* mark)
{
    return !mark->text().isEmpty();
}

void SetTicked(QAbstractButton* mark, bool on)
{
    mark->setText(on ? QString::fromLatin1(kTick) : QString());
}

}  // namespace

CSafetyView::CSafetyView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CSafetyView", parent),
      m_pDoc(&doc),
      m_pChecks(&doc.m_safetyChecks)
{
    ResizeToTemplate(*this, 136, 153);
    CreateControls();
}

CSafetyView::~CSafetyView() = default;

void CSafetyView::CreateControls()
{
    AddTitle(136);
    m_columnHeader = AddTemplateControl<QLabel>(this, 1008, 2, 13, 120, 9);
    m_columnHeader->setTextFormat(Qt::PlainText);
    for (int r = 0; r < kRows; ++r) {
        const int top = kFirstRowTop + r * kRowPitch;
        m_okMarks[r] = AddTemplateControl<CColorButton>(this, kFirstOkMark + r, 4, top + 4, 14, 14);
        m_nmMarks[r] = AddTemplateControl<CColorButton>(this, kFirstNmMark + r, 22, top + 4, 14, 14);
        m_descriptions[r] = AddTemplateControl<QLabel>(this, kFirstDescription + r, 38, top, 91, 24);
        m_descriptions[r]->setTextFormat(Qt::PlainText);
        m_descriptions[r]->setWordWrap(true);
        for (CColorButton* mark : {m_okMarks[r], m_nmMarks[r]}) {
            mark->SetBkColor(CTMateDoc::Rgb(255, 255, 255));
            QFont bold = mark->font();
            bold.setBold(true);
            mark->setFont(bold);
        }
        connect(m_okMarks[r], &QPushButton::clicked, this, [this, r] { TickOk(r); });
        connect(m_nmMarks[r], &QPushButton::clicked, this, [this, r] { TickNeedsMaintenance(r); });
    }
    m_scrollBar = AddTemplateControl<QScrollBar>(this, 1194, 129, kFirstRowTop, 7, kRows * kRowPitch);
    m_scrollBar->setOrientation(Qt::Vertical);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int position) { ShowRows(position, position + 3); });
    AddButtonRow(128, 136, {{&m_btnOk, 1156, cmd::kSafetySave, {425, 427, 426}},
                            {&m_btnCancel, 1157, cmd::kSafetyCancel, {422, 424, 423}},
                            {&m_btnRemarks, 1158, 0, {434, 435, 436}}});
    // Remarks has command 0 in the row above and sends its command from OnRemarks, which also
    // resets the button and moves the focus.
    connect(m_btnRemarks, &QPushButton::clicked, this, [this] { OnRemarks(); });
}

void CSafetyView::OnFirstUpdate()
{
    m_bChanged = false;
    LayoutButtons();
    // A plain-text label shows "&" as it is; no doubling is needed.
    SetTitle(Translate("lblSafetyCheck") + " " + TruckCodeOfChosenRoute());
    m_strColumnHeader = "  " + Translate("btnOK") + " " + Translate("lblNeedMain");
    m_columnHeader->setText(Q(m_strColumnHeader));
    ShowRows(0, kRows - 1);
    m_scrollBar->setVisible(m_pChecks->GetCount() > kRows);
    m_pDoc->EnableAction(m_bChanged, m_btnOk, screen::kSafety, kOkItem);
    m_pDoc->EnableAction(true, m_btnCancel, screen::kSafety, kCancelItem);
    m_pDoc->EnableAction(true, m_btnRemarks, screen::kSafety, kRemarksItem);
    // The rows are already drawn, so the scroll bar is set up without triggering another ShowRows.
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setRange(0, std::max(0, m_pChecks->GetCount() - 1));
    m_scrollBar->setPageStep(kRows);
    m_scrollBar->setValue(0);
}

// The title shows the truck of the route whose checks these are.
std::string CSafetyView::TruckCodeOfChosenRoute() const
{
    const CRouteHeader* entry = route_choice::ChosenRouteEntry(*m_pDoc);
    return entry ? entry->GetTruckCode() : std::string();
}

// Fills the rows from check `first` on and stops at `last`, at the last row or at the first
// missing check. Rows left over are hidden, and the other methods take a hidden row to have no
// check: with 6 checks and first = 4, two rows show and the rest disappear.
void CSafetyView::ShowRows(int first, int last)
{
    int row = 0;
    for (int index = std::max(first, 0); index <= last && row < kRows; ++index, ++row) {
        const CSafetyCheck* check = m_pChecks->GetAt(index);
        if (!check)
            break;
        SetTicked(m_okMarks[row], check->GetOk() == 'Y');
        SetTicked(m_nmMarks[row], check->GetNM() == 'Y');
        m_descriptions[row]->setText(Q(check->GetDes()));
        for (QWidget* control : {static_cast<QWidget*>(m_okMarks[row]), static_cast<QWidget*>(m_nmMarks[row]),
                                 static_cast<QWidget*>(m_descriptions[row])})
            control->show();
    }
    for (; row < kRows; ++row) {
        m_okMarks[row]->hide();
        m_nmMarks[row]->hide();
        m_descriptions[row]->hide();
    }
}

int CSafetyView::GetPosition() const
{
    return m_scrollBar->value();
}

void CSafetyView::ScrollTo(int position)
{
    const int clamped = std::clamp(position, 0, m_scrollBar->maximum());
    // setValue signals only a real change, so the signal is blocked and the rows are drawn
    // directly; they are then refreshed exactly once, even when the position stays the same.
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setValue(clamped);
    ShowRows(clamped, clamped + 3);
}

// The item is the one shown in the tapped row, so that two items with the
// same description are each ticked in their own row.
void CSafetyView::Tick(int row, bool okMark)
{
    // isHidden tells whether the row itself was hidden, whatever the state of the screen around
    // it.
    if (row < 0 || row >= kRows || m_okMarks[row]->isHidden())
        return;
    CSafetyCheck* check = m_pChecks->GetAt(GetPosition() + row);
    if (!check)
        return;
    QAbstractButton* mark = okMark ? m_okMarks[row] : m_nmMarks[row];
    QAbstractButton* other = okMark ? m_nmMarks[row] : m_okMarks[row];
    const bool ticked = !IsTicked(mark);
    SetTicked(mark, ticked);
    // Ticking one mark clears the other, in the check and on screen. Unticking resets only its own
    // flag, which leaves the check unanswered. The check is updated before advancing, because
    // scrolling redraws the rows from the checks.
    if (ticked) {
        check->SetOk(okMark ? 'Y' : 'N');
        check->SetNM(okMark ? 'N' : 'Y');
        SetTicked(other, false);
        AdvancePastAnsweredRows();
    } else if (okMark) {
        check->SetOk('N');
    } else {
        check->SetNM('N');
    }
    m_bChanged = true;
    UpdateButtons();
}

// Hidden rows do not count against the result, so a window without checks is answered too.
bool CSafetyView::AllVisibleRowsAnswered() const
{
    for (int r = 0; r < kRows; ++r) {
        if (!m_okMarks[r]->isHidden() && !IsTicked(m_okMarks[r]) && !IsTicked(m_nmMarks[r]))
            return false;
    }
    return true;
}

void CSafetyView::AdvancePastAnsweredRows()
{
    // The maximum is the index of the last check, so scrolling stops once that check is in view.
    // With 6 checks, all of the first four answered, position 0 gives 3 < 5 and moves on; if the
    // rows that follow are answered as well, it ends at position 2, where 5 < 5 fails. An
    // unanswered row coming into view stops it earlier.
    while (AllVisibleRowsAnswered() && GetPosition() + 3 < m_scrollBar->maximum())
        ScrollTo(GetPosition() + 1);
}

void CSafetyView::UpdateButtons()
{
    m_pDoc->EnableAction(m_pChecks->AllChecked() && m_bChanged, m_btnOk, screen::kSafety, kOkItem);
    m_pDoc->EnableAction(m_bChanged, m_btnCancel, screen::kSafety, kCancelItem);
}

bool CSafetyView::UpdateCommand(CommandUpdate& update)
{
    switch (update.GetCommand()) {
    case cmd::kBack:
        // Back is offered only when all checks are answered, the done flag is set and nothing was
        // ticked here; otherwise the driver leaves by OK or Cancel.
        update.Enable(m_pChecks->AllChecked() && m_pDoc->m_bSafetyDone && !m_bChanged);
        return true;
    case cmd::kSafetySave:
        update.Enable(m_pChecks->AllChecked() && m_bChanged);
        return true;
    case cmd::kSafetyCancel:
    case cmd::kSafetyRemarks:
        update.Enable(true);
        return true;
    default:
        return false;
    }
}

void CSafetyView::SaveChecks()
{
    const CRouteHeader* entry = route_choice::ChosenRouteEntry(*m_pDoc);
    if (!entry)
        return;
    // A check that could not be written is not done: the route end asks for
    // it again rather than sending a route without its safety file.
    const StepWriteWatch watch;
    // The file is saved under the chosen list entry's route ID; without such an entry the method
    // returns early and leaves the done flag as it was.
    const bool saved = m_pChecks->Save(route_choice::RouteIdText(*entry));
    m_pDoc->m_bSafetyDone = saved && m_pChecks->AllChecked();
    if (!saved)
        watch.Report(this, Language());
}

void CSafetyView::ReloadChecks()
{
    // The root is set first, so that the load uses the document's current storage location.
    m_pChecks->SetRoot(m_pDoc->GetStorageLocation());
    m_pChecks->Load(m_pDoc->m_currentRoute.GetRouteIDText());
}

void CSafetyView::OnRemarks()
{
    SendCommand(cmd::kSafetyRemarks);
    m_btnRemarks->SetNormalState();
    m_okMarks[0]->setFocus();
}

bool CSafetyView::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    return HandleKey(key.key());
}

bool CSafetyView::HandleKey(int key)
{
    // No position means the key is not a scroll key; false then leaves it to be handled elsewhere.
    const std::optional<int> position = PositionAfterScrollKey(key, GetPosition(), m_scrollBar->maximum());
    if (!position)
        return false;
    ScrollTo(*position);
    m_okMarks[0]->setFocus();
    return true;
}
