#pragma once
// The program's application object: an exception that a handler run by the
// window system lets out without a guard of its own (ui::runGuarded) stops
// at the delivery of the event that ran it, never in Qt's event loop, which
// cannot carry one. A runtime error goes to the unhandled-error handler
// (the event is not delivered again), anything else to the fault handler,
// named by the window the event was for (unhandled_error.h).
#include <QApplication>

namespace ui {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
