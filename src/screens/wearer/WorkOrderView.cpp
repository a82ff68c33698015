#include "screens/wearer/WorkOrderView.h"
#include "screens/wearer/FormFonts.h"

#include "app/controls/ImageButton.h"
#include "app/controls/InputPanel.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "data/Wearer.h"
#include "foundation/Log.h"
#include "foundation/TextConvert.h"
#include "transactions/Inventory.h"

#include <QComboBox>
#include <QKeyEvent>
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
    CreateControls();
    UseFormFonts(*this);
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
    AddButtonRow(127, 136, {{&m_btnBack, 1299, 0, {416, 417, 418}}, {&m_btnSave, 1300, 0, {413, 411, 412}}});
    m_wearerCaption->setTextFormat(Qt::PlainText);
    m_reference->setMaxLength(kMaxReferenceLength);
    TakeArrowKeysWhileFocused(m_reference);
    TakeArrowKeysWhileFocused(m_remark);
    connect(m_reason, &QComboBox::currentIndexChanged, this, [this] { OnReasonChange(); });
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] { LimitRemark(); });
    connect(m_btnBack, &QPushButton::clicked, this, [this] {
        m_btnBack->SetNormalState();
        WriteDebugLog("\tPressed back button in Finalize Work Order View !", true);
        SendCommand(cmd::kBack);
    });
    connect(m_btnSave, &QPushButton::clicked, this, [this] {
        WriteDebugLog("\tPressed save button in Finalize Work Order View !", true);
        SendCommand(cmd::kWorkOrderSave);
    });
}

// Escape is the Back button; Enter only lowers the input panel and goes on
// to the frame, whose Next on this screen is Save while Save is offered.
bool CWorkOrderView::PreTranslateKey(QKeyEvent& key, QWidget& /*focus*/)
{
    if (key.key() == Qt::Key_Escape) {
        m_btnBack->click();
        return true;
    }
    if (IsEnter(key.key()))
        InputPanel::Instance().Hide();
    return false;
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
        const QSignalBlocker quiet(m_reason);
        for (const CAdjReason* reason : m_reasons)
            m_reason->addItem(Q(reason->GetReasonDescription()));
        m_reason->setCurrentIndex(-1);
    }
    ShowWearerCaption();
    SetTitle(Translate("titleWorkOrder"));
    doc.EnableAction(false, m_btnSave, screen::kWorkOrder, kSaveItem);
    if (doc.m_config.GetLaundryCode() == kQuv) {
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
    const CTMateDoc& doc = Doc();
    const CInventory* change = doc.m_pPendingInventory.get();
    if (change && !change->GetFName().empty())
        m_wearerCaption->setText(Q(FormatDecimal(change->GetNr(), 0) + " " + change->GetFName()));
    else if (doc.m_pSelTrans)
        m_wearerCaption->setText(Q(FormatDecimal(doc.m_pSelTrans->GetNr(), 0) + " " + doc.m_pSelTrans->GetFName()));
    else if (doc.m_pCurrentWearer)
        m_wearerCaption->setText(
            Q(FormatDecimal(doc.m_pCurrentWearer->GetNr(), 0) + " " + doc.m_pCurrentWearer->GetFamilyName()));
}

void CWorkOrderView::OnReasonChange()
{
    Doc().EnableAction(!m_reason->currentText().isEmpty(), m_btnSave, screen::kWorkOrder, kSaveItem);
}

void CWorkOrderView::LimitRemark()
{
    const QString text = m_remark->toPlainText();
    if (text.size() <= kMaxRemarkLength)
        return;
    const QSignalBlocker quiet(m_remark);
    m_remark->setPlainText(text.left(kMaxRemarkLength));
    m_remark->moveCursor(QTextCursor::End);
}

bool CWorkOrderView::FinishWorkOrder()
{
    CTMateDoc& doc = Doc();
    CInventory* change = doc.m_pPendingInventory.get();
    if (!change)
        return true;
    if (const CAdjReason* reason = doc.m_adjReasons.FindByDescription(m_reason->currentText().toStdString()))
        change->SetReasonCode(reason->GetReasonCode());
    change->SetRef(m_reference->text().toStdString());
    change->SetRem(m_remark->toPlainText().toStdString());
    // The frame tells the driver why a change was not written.
    return Frame().CommitPendingInventory();
}
