#pragma once
// Presses 中止 of the database check's progress window as soon as the window
// is up, for as long as the object lives; the check shows its window at
// once (db::state().checkWindowAfter 0), so that the check of any file,
// however small, can be stopped as a user stops a long one.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <string>
#include <vector>

#include "platform/db/state.h"
#include "platform/ui/progress_window.h"

namespace pricedbtest {

class StopTheCheck {
public:
    StopTheCheck() {
        db::state().checkWindowAfter = std::chrono::milliseconds(0);
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* p = dynamic_cast<ui::ProgressWindow*>(w);
                if (!p || !p->isVisible() || p->stopRequested()) continue;
                titles.push_back(p->windowTitle().toStdString());
                p->stopButton()->click();
            }
        });
        timer_.start();
    }
    ~StopTheCheck() { db::state().checkWindowAfter = std::chrono::milliseconds(500); }
    StopTheCheck(const StopTheCheck&) = delete;
    StopTheCheck& operator=(const StopTheCheck&) = delete;

    std::vector<std::string> titles;  // of each window stopped

private:
    QTimer timer_;
};

}  // namespace pricedbtest
