/*
 * Watches the list's viewport and header to keep column widths and headings in step. A new
 * viewport width makes Apply set the columns to their shares; each width that really changes makes
 * the header report it, which leads to FitTitle shortening that heading again. The header item
 * itself stores the whole and the last shown heading, so the static methods work without an
 * instance.
 */
#include "app/controls/ListColumnFit.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kObjectName = "listColumnFit";
// The whole heading, and the heading as last shown, beside the shown one.
constexpr int kWholeTitleRole = Qt::UserRole + 0x71;
constexpr int kShownTitleRole = Qt::UserRole + 0x72;

}  // namespace

ListColumnFit::ListColumnFit(QTreeWidget& list, std::vector<double> fractions, int reserve)
    : QObject(&list), list_(list), viewport_(list.viewport()), fractions_(std::move(fractions)), reserve_(reserve)
{
    // Keep finds the earlier instance by this name.
    setObjectName(QLatin1String(kObjectName));
    viewport_->installEventFilter(this);
    connect(list.header(), &QHeaderView::sectionResized, this, [this](int column) { FitTitle(list_, column); });
    for (int column = 0; column < list.columnCount(); ++column)
        FitTitle(list, column);
}

QVariant ListColumnFit::WholeTitle(const QTreeWidget& list, int column)
{
    const QTreeWidgetItem* header = list.headerItem();
    const QVariant shown = header->data(column, Qt::DisplayRole);
    // A heading set since it was last shortened is whole.
    if (shown != header->data(column, kShownTitleRole))
        return shown;
    // With "Total" shown as "To…", both shown values match and "Total" comes from here. On the
    // first call nothing is stored yet, so the heading counts as whole.
    return header->data(column, kWholeTitleRole);
}

void ListColumnFit::FitTitle(QTreeWidget& list, int column)
{
    if (column < 0 || column >= list.columnCount())
        return;
    const QVariant whole = WholeTitle(list, column);
    const QHeaderView* header = list.header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int room = header->sectionSize(column) - 2 * margin - 2;
    const QString shown =
        header->fontMetrics().elidedText(whole.toString(), Qt::ElideRight, std::max(0, room));
    QTreeWidgetItem* item = list.headerItem();
    item->setData(column, kWholeTitleRole, whole);
    // An empty value removes the tool tip once the heading fits again.
    item->setData(column, Qt::ToolTipRole, shown == whole.toString() ? QVariant() : whole);
    item->setData(column, kShownTitleRole, shown);
    item->setData(column, Qt::DisplayRole, shown);
}

void ListColumnFit::Keep(QTreeWidget& list, std::vector<double> fractions, int reserve)
{
    // The old instance goes first, taking its event filter and connection along; otherwise two
    // sets of shares would compete for the widths. The list owns the new one as its parent.
    delete list.findChild<ListColumnFit*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    new ListColumnFit(list, std::move(fractions), reserve);
}

bool ListColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    // The list itself is not asked: the viewport also reports while the list
    // is being destroyed.
    if (event->type() == QEvent::Resize && watched == viewport_) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().width() != resize->oldSize().width())
            Apply(resize->size().width());
    }
    return QObject::eventFilter(watched, event);
}

void ListColumnFit::Apply(int clientWidth) const
{
    // With a client width of 213 and a reserve of 13, a share of 0.25 gives 50 pixels. Columns
    // beyond the given shares keep their width.
    const int usable = clientWidth - reserve_;
    const int n = std::min(static_cast<int>(fractions_.size()), list_.columnCount());
    for (int k = 0; k < n; ++k)
        list_.setColumnWidth(k, std::max(0, static_cast<int>(usable * fractions_[static_cast<std::size_t>(k)])));
}
