#include "platform/ui/controls.h"
int count(QLineEdit& e) {
    return e.text().toInt();  // spelling: a QString conversion of a line edit's text
}
