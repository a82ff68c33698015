/*
 * Builds the form for the last step of a wearer or product change and passes its entries to the
 * pending change. The constructor creates the controls, OnFirstUpdate fills them from the
 * document, and OnReasonChange offers Save only while a reason is chosen. FinishWorkOrder then
 * copies reason, reference and remark onto the document's pending inventory and leaves the writing
 * to the frame, so nothing typed here is stored before that call.
 */
#include "screens/wearer/WorkOrderView.h"
#include "screens/wearer/ChangeWearer.h"
#include "screens/wearer/RemarkField.h"
#include "screens/wearer/FormFonts.h"

#include "app/controls/ImageButton.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "transactions/Inventory.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int kSaveItem = 0;
constexpr int kMaxReferenceLength = 15;
const char kQuv[] = "QUV";

}  // namespace

CWorkOrderView::CWorkOrderView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CWorkOrderView", parent)
{
    ResizeToTemplate(*this, 136, 152);
    // Must come before the fonts and EscapePresses, since m_btnBack is null until the button row
    // exists.
    CreateControls();
    UseFormFonts(*this);
    // Enter goes on to the frame, whose Next on this screen is Save while
    // Save is offered.
    EscapePresses(*m_btnBack, true);
}

void CWorkOrderView::CreateControls()
{
    AddTitle(139, 11);
    m_wearerCaption = AddTemplateControl<QLabel>(this, 1292, 0, 14, 133, 8);
    m_reasonLabel = AddTemplateControl<QLabel>(this, 1267, 0, 28, 32, 8);
    m_reason = AddTemplateControl<QComboBox>(this, 1298, 33, 26, 98, 14);
    m_referenceLabel = AddTemplateControl<QLabel>(this, 1331, 0, 44, 32, 8);
    m_reference = AddTemplateControl<QLineEdit>(this, 1118, 33, 42, 98, 14);
    m_remarkLabel = AddTemplateControl<QLabel>(this, 1268, 0, 60, 32, 8);
    m_remark = AddTemplateControl<QPlainTextEdit>(this, 1275, 33, 58, 98, 40);
    AddButtonRow(127, 136,
                 {{&m_btnBack, 1299, cmd::kBack, {416, 417, 418},
                   "\tPressed back button in Finalize Work Order View !"},
                  {&m_btnSave, 1300, cmd::kWorkOrderSave, {413, 411, 412},
                   "\tPressed save button in Finalize Work Order View !"}});
    // A QLabel guesses its text format by default, so a name that looks like markup would
    // otherwise be rendered as rich text.
    m_wearerCaption->setTextFormat(Qt::PlainText);
    m_reference->setMaxLength(kMaxReferenceLength);
    TakeArrowKeysWhileFocused(m_reference);
    TakeArrowKeysWhileFocused(m_remark);
    connect(m_reason, &QComboBox::currentIndexChanged, this, [this] { OnReasonChange(); });
    LimitRemarkLength(*m_remark, kMaxRemarkLength);
}

void CWorkOrderView::OnFirstUpdate()
{
    LayoutButtons();
    CTMateDoc& doc = Doc();
    // The stop list reads the route's reasons; read again, the same key
    // reads nothing.
    doc.m_adjReasons.SetFolder(doc.GetStorageLocation());
    doc.m_adjReasons.Load(doc.m_currentRoute.GetRouteIDText());
    FilterAdjReasons(doc.m_adjReasons.GetRecords(), m_reasons);
    {
        // The first item added to an empty combo box becomes current and signals it, which would
        // run OnReasonChange and offer Save before the driver has chosen. Index -1 leaves the box
        // without a choice.
        const QSignalBlocker quiet(m_reason);
        for (const CAdjReason* reason : m_reasons)
            m_reason->addItem(Q(reason->GetReasonDescription()));
        m_reason->setCurrentIndex(-1);
    }
    ShowWearerCaption();
    SetTitle(Translate("titleWorkOrder"));
    doc.EnableAction(false, m_btnSave, screen::kWorkOrder, kSaveItem);
    if (doc.m_config.GetLaundryCode() == kQuv) {
        // Hidden fields are still read by FinishWorkOrder, so they must stay valid objects.
        for (QWidget* hidden : std::initializer_list<QWidget*>{m_referenceLabel, m_remarkLabel, m_reference, m_remark})
            hidden->hide();
    }
    m_remarkLabel->setText(Q(Translate("lblRemark")));
    m_referenceLabel->setText(Q(Translate("lblReference") + " #"));
    m_reasonLabel->setText(Q(Translate("lblReason")));
    m_reason->setFocus();
}

void CWorkOrderView::ShowWearerCaption()
{
    const CInventory* change = Doc().m_pPendingInventory.get();
    // Without a first name on the pending change, FindChangeWearer gets null and finds the wearer
    // from the document alone.
    const bool named = change && !change->GetFName().empty();
    m_wearerCaption->setText(Q(FindChangeWearer(Doc(), named ? change : nullptr).line));
}

void CWorkOrderView::OnReasonChange()
{
    // No selection (index -1) reads as empty text, so Save goes off again with it.
    Doc().EnableAction(!m_reason->currentText().isEmpty(), m_btnSave, screen::kWorkOrder, kSaveItem);
}

bool CWorkOrderView::FinishWorkOrder()
{
    CTMateDoc& doc = Doc();
    CInventory* change = doc.m_pPendingInventory.get();
    // With no pending change there is nothing to write, which counts as success.
    if (!change)
        return true;
    // The combo box holds only descriptions, so the code is looked up again by text; when none
    // matches, the change keeps the reason code it had.
    if (const CAdjReason* reason = doc.m_adjReasons.FindByDescription(m_reason->currentText().toStdString()))
        change->SetReasonCode(reason->GetReasonCode());
    change->SetRef(m_reference->text().toStdString());
    change->SetRem(m_remark->toPlainText().toStdString());
    // The frame tells the driver why a change was not written.
    return Frame().CommitPendingInventory();
}
