/*
 * Keeps a list's columns at fixed shares of its width by watching the viewport for resizes. The
 * watcher is a child of the list and goes with it.
 */
#include "app/ListColumnFit.h"

#include <QResizeEvent>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {
constexpr const char* kObjectName = "listColumnFit";
}

ListColumnFit::ListColumnFit(QTreeWidget& list, std::vector<double> fractions, int reserve)
    : QObject(&list), list_(list), viewport_(list.viewport()), fractions_(std::move(fractions)), reserve_(reserve)
{
    setObjectName(QLatin1String(kObjectName));
    viewport_->installEventFilter(this);
}

void ListColumnFit::Keep(QTreeWidget& list, std::vector<double> fractions, int reserve)
{
    // Removes the watcher of an earlier call, so that two sets of fractions never compete;
    // deleting null is harmless when there was none.
    delete list.findChild<ListColumnFit*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    new ListColumnFit(list, std::move(fractions), reserve);
}

bool ListColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    // The list itself is not asked: the viewport also reports while the list
    // is being destroyed.
    if (event->type() == QEvent::Resize && watched == viewport_) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // A change of height alone leaves the column widths as they are.
        if (resize->size().width() != resize->oldSize().width())
            Apply(resize->size().width());
    }
    return QObject::eventFilter(watched, event);
}

void ListColumnFit::Apply(int clientWidth) const
{
    const int usable = clientWidth - reserve_;
    const int n = std::min(static_cast<int>(fractions_.size()), list_.columnCount());
    // With 240 pixels, a reserve of 20 and a share of 0.5 the column gets 110. Fractions of pixels
    // are dropped, and a list narrower than the reserve gives 0 instead of a negative width.
    for (int k = 0; k < n; ++k)
        list_.setColumnWidth(k, std::max(0, static_cast<int>(usable * fractions_[static_cast<std::size_t>(k)])));
}
