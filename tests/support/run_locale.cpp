/*
 * Takes the locale from the environment, applies it to the process and logs how many tests ran
 * under it. askedLocale supplies the name for the error message, the printed line and the log. The
 * log line is written by a listener once the test program ends, when the counts are final.
 */
#include "support/run_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/append_line.h"

namespace testsupport {

namespace {

// The name the C library reads the locale of LC_CTYPE from, as it does.
std::string askedLocale() {
    // LC_ALL outranks LC_CTYPE, which outranks LANG. An empty variable is passed over: LC_ALL=""
    // with LANG=ja_JP.UTF-8 gives ja_JP.UTF-8.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    return "C";
}

class RunLocaleLog : public ::testing::EmptyTestEventListener {
public:
    RunLocaleLog(std::string path, std::string program) : path_(std::move(path)), program_(std::move(program)) {}

    void OnTestProgramEnd(const ::testing::UnitTest& run) override {
        // Skipped tests are in neither count: 10 selected with 3 skipped logs 7.
        const int ran = run.successful_test_count() + run.failed_test_count();
        const std::string line = askedLocale() + " " + program_ + " " + std::to_string(ran) + "\n";
        appendWholeLine(path_, line);
    }

private:
    std::string path_, program_;
};

}  // namespace

void enterTheAskedLocale() {
    const std::string asked = askedLocale();
    if (std::setlocale(LC_ALL, "") == nullptr) {
        // ja_JP.UTF-8 gives ja_JP; without a dot, find returns npos and the whole name is kept.
        const std::string language = asked.substr(0, asked.find('.'));
        std::fprintf(stderr,
                     "The locale %s the tests are to run in is not installed on this machine; scripts/setup.sh "
                     "generates it (localedef -i %s -f UTF-8 %s).\n",
                     asked.c_str(), language.c_str(), asked.c_str());
        std::exit(1);
    }
    std::printf("Locale: %s\n", asked.c_str());
    std::fflush(stdout);
}

void logTestsRunInLocale(const char* program) {
    const char* path = std::getenv("VARNEL_RUN_LOG");
    if (!path || !*path) return;
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new RunLocaleLog(path, std::filesystem::path(program).filename().string()));
}

}  // namespace testsupport
