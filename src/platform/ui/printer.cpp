#include "platform/ui/printer.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <optional>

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

}  // namespace ui
