#include "platform/ui/printer.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <optional>

#include "platform/vb/reset_registry.h"

namespace ui {

namespace {

std::optional<PrinterInfo>& current() {
    static std::optional<PrinterInfo> info;
    return info;
}

}  // namespace

PrinterInfo& printer() {
    if (!current()) {
        PrinterInfo info;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            info.DeviceName = QPrinterInfo::defaultPrinterName().toStdString();
        current() = info;
    }
    return *current();
}

void resetPrinter() { current().reset(); }

namespace {
// No printer or paper chosen: the next use takes the system's default.
const vb::ResetRegistration resetPrinterChoice{[] { resetPrinter(); }};
}  // namespace

}  // namespace ui
