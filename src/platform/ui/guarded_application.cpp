/*
 * Wraps Qt's event delivery in a try block, so that an exception is reported and the event still
 * counts as handled.
 */
#include "platform/ui/guarded_application.h"

#include <QPointer>
#include <QWidget>

#include "platform/ui/command_name.h"
#include "platform/ui/unhandled_error.h"

namespace ui {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // A handler may delete the receiver before it throws; the pointer then reads null and the
    // active window names the fault.
    QPointer<QObject> target(receiver);
    try {
        return QApplication::notify(receiver, event);
    } catch (const vb::PlatformError& e) {
        reportUnhandledError(e);
    } catch (...) {
        reportFault([target] {
            auto* widget = qobject_cast<QWidget*>(target.data());
            return commandNameOf(widget ? widget : QApplication::activeWindow());
        });
    }
    return true;
}

}  // namespace ui
