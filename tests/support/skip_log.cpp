/*
 * Records skipped tests as they end and turns a run of nothing but skips into a status of its own.
 * The two parts are independent: the listener has to be installed before RUN_ALL_TESTS, while
 * runStatus reads the counts GoogleTest holds afterwards.
 */
#include "support/skip_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/append_line.h"

namespace testsupport {

namespace {

class SkipLog : public ::testing::EmptyTestEventListener {
public:
    SkipLog(std::string path, std::string program) : path_(std::move(path)), program_(std::move(program)) {}

    void OnTestEnd(const ::testing::TestInfo& info) override {
        const ::testing::TestResult* result = info.result();
        if (!result->Skipped()) return;
        std::string reason;
        // A test may hold several skip messages; the last one is kept.
        for (int i = 0; i < result->total_part_count(); ++i)
            if (result->GetTestPartResult(i).skipped()) reason = result->GetTestPartResult(i).message();
        // A reason of several lines would break the rule of one line per test.
        for (char& c : reason)
            if (c == '\n') c = ' ';
        const std::string line =
            program_ + " " + info.test_suite_name() + "." + info.name() + ": " + (reason.empty() ? "-" : reason) + "\n";
        appendWholeLine(path_, line);
    }

private:
    std::string path_, program_;
};

}  // namespace

int runStatus(int result) {
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    // A failure keeps its status, and so does a filter that selects nothing. With 3 tests to run,
    // 2 skipped return `result`, 3 skipped go on below.
    if (result != 0 || run.test_to_run_count() == 0 || run.skipped_test_count() != run.test_to_run_count())
        return result;
    const char* ci = std::getenv("CI");
    if (ci && std::string(ci) == "true") {
        std::fprintf(stderr, "CI=true, and every test of this run was skipped\n");
        return 1;
    }
    return 77;
}

// The listener list takes ownership of the SkipLog and deletes it.
void logSkippedTests(const char* program) {
    const char* path = std::getenv("VARNEL_SKIP_LOG");
    if (!path || !*path) return;
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new SkipLog(path, std::filesystem::path(program).filename().string()));
}

}  // namespace testsupport
