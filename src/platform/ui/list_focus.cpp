/*
 * Runs a list's focus handling as it is, or with the list muted and the resulting choice undone.
 */
#include "platform/ui/list_focus.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QSignalBlocker>

namespace ui {

void focusInChoosingNothingByTab(QAbstractItemView& list, QFocusEvent* event, const std::function<void()>& handle) {
    const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (!byTab || list.currentIndex().isValid() || !list.selectionModel()) {
        handle();
        return;
    }
    // Holds until the function returns, so the clearing below is covered too.
    const QSignalBlocker quiet(&list);
    handle();
    // Clear drops the selection along with the current entry.
    if (list.currentIndex().isValid()) list.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
}

}  // namespace ui
