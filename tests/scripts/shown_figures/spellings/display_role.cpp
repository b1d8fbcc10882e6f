#include "platform/ui/controls.h"
double amount(const QModelIndex& index) {
    return index.data().toDouble();  // spelling: an index's display role as a number
}
int code(const QAbstractItemModel& m, const QModelIndex& index) {
    return m.data(index, Qt::DisplayRole).toString().toInt();  // spelling: a model's display role named
}
