#include "platform/ui/controls.h"
double rate(QLineEdit& e) {
    return QLocale().toDouble(e.text());  // spelling: QLocale::toDouble of a line edit's text
}
