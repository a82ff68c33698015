/*
 * Shows the flat-goods services held in the document for the current stop's customer and lets the
 * driver choose one to delete. The first update loads the records and fills the list; a delete
 * goes through the document's manager and then fills it again. Row numbers double as record
 * indexes, so the list has to keep the manager's order, and m_nSelected carries the choice from
 * the event filter to the delete.
 */
#include "screens/account/NewServicesView.h"

#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StepWriteWatch.h"
#include "foundation/TextConvert.h"
#include "route/Stop.h"
#include "transactions/FlatGoodServices.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

#include <array>

namespace {

constexpr int kDeleteItem = 1;

}  // namespace

CNewServicesView::CNewServicesView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CNewServicesView", parent), m_pDoc(&doc)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    m_list = AddTemplateControl<QTreeWidget>(this, kListId, 0, 12, 137, 112);
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionsClickable(false);
    AddButtonRow(127, 137, {{&m_btnAdd, kAddId, cmd::kAddService, {490, 492, 491}},
                            {&m_btnDelete, kDeleteId, cmd::kDeleteService, {422, 424, 423}},
                            {&m_btnBack, kBackId, cmd::kBack, {416, 417, 418}}});
    // Qt sends mouse presses to the viewport and key presses to the list itself, so the filter has
    // to sit on both.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
}

double CNewServicesView::CustomerId() const
{
    // Without a current stop the customer number is 0, and loading and deleting go on with that
    // value.
    const CStop* stop = m_pDoc->GetCurrentStop();
    return stop ? stop->GetCustomerID() : 0;
}

void CNewServicesView::OnFirstUpdate()
{
    CTMateDoc& doc = *m_pDoc;
    LayoutButtons();
    SetTitle(CurrentStopCaption(doc));
    doc.m_flatGoodTrans.SetFolder(doc.GetStorageLocation());
    doc.m_flatGoodTrans.Load(CustomerId());
    doc.m_flatProdGroups.SetFolder(doc.GetStorageLocation());
    // The product groups are loaded only while the document has none, whereas the customer's
    // services are loaded again at every first update.
    if (doc.m_flatProdGroups.IsEmpty())
        doc.m_flatProdGroups.Load();
    SetUpListColumns(*m_list, {{"lblProd#", 0.25, kColumnLeft},
                               {"lblDesc", 0.45, kColumnLeft},
                               {"lblFreq", 0.18, kColumnLeft},
                               {"lblQtyW", 0.15, kColumnRight},
                               {"lblPrice", 0.25, kColumnRight}});
    FillList();
}

void CNewServicesView::FillList()
{
    CTMateDoc& doc = *m_pDoc;
    m_list->clear();
    // Delete is switched off first and back on only when a record exists, so an empty list leaves
    // it off.
    doc.EnableAction(false, m_btnDelete, screen::kNewServices, kDeleteItem);
    const int decimals = doc.m_config.GetPriceDecimals();
    const CFlatGoodTransMgr& services = doc.m_flatGoodTrans;
    for (int i = 0; i < services.GetCount(); ++i) {
        const CFlatGoodTrans& service = *services.GetAt(i);
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {Q(service.GetProdcode()), Q(doc.m_flatProdGroups.GetProductDescriptionByCode(service.GetProdcode())),
             Q(service.GetFreqcode()), Q(FormatDecimal(service.GetQty(), 0)),
             Q(FormatDecimal(service.GetPrice(), decimals))}));
    }
    // Each refill falls back to the first row, because the old index may lie past the end after a
    // delete.
    m_nSelected = -1;
    if (services.GetCount() > 0) {
        SelectListItem(*m_list, 0);
        doc.EnableAction(true, m_btnDelete, screen::kNewServices, kDeleteItem);
        m_nSelected = 0;
    }
    m_list->setFocus();
}

void CNewServicesView::DeleteSelectedService()
{
    CTMateDoc& doc = *m_pDoc;
    // Set up before the delete, so that it spans the write whose failure Tell reports.
    const StepWriteWatch watch;
    const ServiceChange deleted = DeleteFlatGoodService(doc.m_flatGoodTrans, m_nSelected, CustomerId(),
                                                        doc.m_config.GetPriceDecimals());
    if (deleted == ServiceChange::NoRecord)
        return;
    if (deleted == ServiceChange::WriteFailed)
        watch.Tell(this, doc.m_language, false);
    // Reached after a failed write too, so the rows show what the manager holds then.
    FillList();
}

void CNewServicesView::FocusServiceList()
{
    m_list->setFocus();
}

bool CNewServicesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        QTreeWidgetItem* item = m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // A press beside the rows gives -1, and the highlight is cleared to match.
        m_nSelected = item ? m_list->indexOfTopLevelItem(item) : -1;
        if (!item)
            m_list->clearSelection();
    } else if (watched == m_list && event->type() == QEvent::KeyPress) {
        // The filter runs before the list handles the key, so the row is worked out in advance; a
        // negative result keeps the present choice.
        const int row = GetSelectionAfterKeyDown(*m_list, *static_cast<QKeyEvent*>(event));
        if (row >= 0)
            m_nSelected = row;
    }
    return CScreenView::eventFilter(watched, event);
}
