#include "platform/ui/controls.h"
int code(const QTableWidgetItem* item) {
    return vb::Val(item->text().toStdString());  // spelling: Val of an item's text made a std::string
}
