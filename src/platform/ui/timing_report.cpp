/*
 * Prints a timestamped line as each window is shown, exposed and drawn, from an event filter on
 * the whole application. The filter writes the first two lines at once and queues the exposed
 * names in exposed_; when the event loop is about to wait, a drawn line is written for each queued
 * name and the queue is emptied.
 */
#include "platform/ui/timing_report.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/ui/focus_report.h"

namespace ui {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

namespace {

void writeLine(const char* kind, const std::string& name, long long at) {
    std::printf("%s %s %lld\n", kind, name.c_str(), at);
    // Output into a pipe is buffered, so without the flush a reading process would get the lines
    // late.
    std::fflush(stdout);
}

// The widget whose window `window` is (null for a window of no widget).
const QWidget* widgetOf(const QWindow* window) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window) return w;
    return nullptr;
}

class WindowTimes : public QObject {
public:
    WindowTimes() : QObject(qApp) {
        qApp->installEventFilter(this);
        // The exposure is handled (the window painted and its picture handed
        // to the window system) before the event loop comes round to wait
        // again.
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (exposed_.empty()) return;
            // Read once before any line is written, so the writing does not count in the times.
            const long long at = monotonicNs();
            for (const std::string& name : exposed_) writeLine("drawn", name, at);
            exposed_.clear();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous show events come from the window system, not from the program's own showing.
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            writeLine("shown", reportedWindowName(static_cast<QWidget*>(watched)), monotonicNs());
        } else if (event->type() == QEvent::Expose && watched->isWindowType() &&
                   static_cast<QWindow*>(watched)->isExposed()) {
            // An Expose event also arrives when a window stops being exposed; isExposed has kept
            // those out.
            const std::string name = reportedWindowName(widgetOf(static_cast<QWindow*>(watched)));
            writeLine("exposed", name, monotonicNs());
            exposed_.push_back(name);
        }
        // False passes the event on to its receiver.
        return false;
    }

private:
    std::vector<std::string> exposed_;
};

}  // namespace

void reportWindowTimes() {
    if (!qApp) return;
    // Owned by qApp, its parent.
    new WindowTimes;
}

}  // namespace ui
