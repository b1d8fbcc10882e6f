#include "support/left_behind.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

namespace testsupport {

namespace {

class LeftBehind : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        // Qt posts a call that has no context object to the thread's own
        // QThread object, which lives as long as the program.
        if (QCoreApplication::instance())
            QCoreApplication::removePostedEvents(QThread::currentThread(), QEvent::MetaCall);
    }
};

}  // namespace

void dropWhatEachTestLeavesBehind() { ::testing::UnitTest::GetInstance()->listeners().Append(new LeftBehind); }

}  // namespace testsupport
