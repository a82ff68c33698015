/*
 * Lists the contact persons of the current stop and shows the details of one of them below the
 * list. OnFirstUpdate fills the list through FillList, which also selects and shows the first
 * person. After that a click or a key press in the list leads to ShowContactPerson, which takes
 * the row number as the index into the stop's own collection. The rows must therefore stay in the
 * order of that collection.
 */
#include "screens/account/ContactPersonView.h"

#include "app/controls/ControlStyles.h"
#include "app/controls/FontStatic.h"
#include "app/controls/ImageButton.h"
#include "app/controls/ListViewHelpers.h"
#include "app/dialogs/DialogGeometry.h"
#include "app/document/ScreenIds.h"
#include "app/document/SettlementTexts.h"
#include "app/document/TMateDoc.h"
#include "app/frame/MainFrame.h"
#include "route/Stop.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

#include <array>

namespace {

// Up to this many rows fit without a scroll bar.
constexpr std::size_t kRowsWithoutScrollBar = 11;

// The height passed is the font height, and it also picks the control's height in form units: 15
// for the name gives 12, while 13 for the phone numbers gives 10. Plain text format shows a name
// with markup characters in it as typed.
CFontStatic* Detail(QWidget* view, int id, int y, int height)
{
    auto* control = AddTemplateControl<CFontStatic>(view, id, 1, y, 135, height == 15 ? 12 : 10);
    StyleLabelColors(*control, height, CTMateDoc::Rgb(255, 255, 255), CTMateDoc::Rgb(0, 0, 0), true);
    control->setTextFormat(Qt::PlainText);
    return control;
}

}  // namespace

CContactPersonView::CContactPersonView(CTMateDoc& doc, CMainFrame& frame, QWidget* parent)
    : CScreenView(doc, frame, "CContactPersonView", parent)
{
    ResizeToTemplate(*this, 137, 152);
    AddTitle(137);
    m_list = AddTemplateControl<QTreeWidget>(this, 1225, 0, 13, 137, 62);
    m_list->setRootIsDecorated(false);
    // Headers that cannot be clicked offer no sorting, which would break the match between rows
    // and the stop's persons.
    m_list->header()->setSectionsClickable(false);
    m_name = Detail(this, 1597, 78, 15);
    m_phoneLabel = AddTemplateControl<QLabel>(this, 1598, 1, 93, 40, 10);
    m_phone = Detail(this, 1599, 93, 13);
    // Detail makes each field 135 units wide from x = 1, which would cover the caption. The number
    // is moved to x = 42, just right of the caption that ends at 41; the mobile number below is
    // treated the same way.
    m_phone->setGeometry(FormUnitsToPixels(this, 42, 93, 94, 10));
    m_mobileLabel = AddTemplateControl<QLabel>(this, 1591, 1, 105, 40, 10);
    m_mobile = Detail(this, 1600, 105, 13);
    m_mobile->setGeometry(FormUnitsToPixels(this, 42, 105, 94, 10));
    AddButtonRow(128, 137, {{&m_btnBack, 1223, cmd::kBack, {416, 417, 418}}});
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowContactPerson(m_list->indexOfTopLevelItem(item)); });
    // itemClicked reports no keyboard moves, so the keys are watched through the event filter.
    m_list->installEventFilter(this);
}

void CContactPersonView::OnFirstUpdate()
{
    m_list->setGeometry(1, 22, Frame().GetScreenLayout().GetScreenWidth() - 2, m_list->height());
    LayoutButtons();
    SetTitle(CurrentStopCaption(Doc()));
    m_phoneLabel->setText(Q(Translate("lblCPPhone")));
    m_mobileLabel->setText(Q(Translate("lblCPMobile")));
    FillList();
    m_list->setFocus();
}

void CContactPersonView::FillList()
{
    const CStop* stop = Doc().GetCurrentStop();
    const std::size_t count = stop ? stop->GetContactPersons().size() : 0;
    // With 11 persons the columns take the wide shares; with 12 they take 0.53 and 0.46, which
    // leaves room for the scroll bar.
    const bool wide = count <= kRowsWithoutScrollBar;
    SetUpListColumns(*m_list, {{"lblContactPerson", wide ? 0.55 : 0.53}, {"lblFunction", wide ? 0.50 : 0.46}});
    m_list->clear();
    if (!stop)
        return;
    for (const auto& person : stop->GetContactPersons())
        m_list->addTopLevelItem(new QTreeWidgetItem({Q(person->name), Q(person->function)}));
    // Selecting a row from code sends no itemClicked, so the first person's details are shown
    // explicitly.
    if (count > 0) {
        SelectListItem(*m_list, 0);
        ShowContactPerson(0);
    }
}

void CContactPersonView::ShowContactPerson(int index)
{
    const CStop* stop = Doc().GetCurrentStop();
    // An index outside the collection, such as the -1 that indexOfTopLevelItem gives for an
    // unknown item, leaves the details as they are.
    if (!stop || index < 0 || index >= static_cast<int>(stop->GetContactPersons().size()))
        return;
    const CContactPerson& person = *stop->GetContactPersons()[static_cast<std::size_t>(index)];
    m_name->setText(Q(person.name));
    m_phone->setText(Q(person.phone));
    m_mobile->setText(Q(person.mobile));
}

bool CContactPersonView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // The filter runs before the list handles the key, so the row is worked out ahead of the
        // list's own move. The event is then passed on and not consumed here.
        const int row = GetSelectionAfterKeyDown(*m_list, *static_cast<QKeyEvent*>(event));
        if (row >= 0)
            ShowContactPerson(row);
    }
    return CScreenView::eventFilter(watched, event);
}
