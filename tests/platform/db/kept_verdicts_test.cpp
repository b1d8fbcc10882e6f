// The verdicts of the database check kept across sessions in the program
// folder, their file's own damage, files that count as lying on a network
// share, and the progress window of a long check with its 中止.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/file_stamp.h"
#include "platform/db/state.h"
#include "platform/db/verdict_store.h"
#include "platform/ui/progress_window.h"
#include "platform/vb/interaction.h"
#include "platform/vb/reset_registry.h"
#include "priced_database.h"
#include "support/quiet_interaction.h"
#include "support/scratch.h"

namespace kept_verdicts_test {

namespace fs = std::filesystem;

struct Failure {
    int number = 0;
    std::string text;
};

const std::vector<std::string> kTables = {"分類", "単価"};

// The seal of the verdict file, computed here on its own: FNV-1a over 64 bits.
std::string sealOf(const std::string& body) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : body) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

class KeptVerdicts : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        fs::create_directories(program());
        dbtest::writePricedDatabase(dir.file("sound.db"));
        const auto b = dir.readBytes("sound.db");
        sound.assign(b.begin(), b.end());
        std::string zeroed = sound;
        std::fill(zeroed.end() - 4096, zeroed.end(), '\0');
        dir.writeBytes("damaged.db", {zeroed.begin(), zeroed.end()});
        newSession();
    }
    void TearDown() override { vb::resetSharedState(); }

    // What the program holds in memory goes; what it keeps on disk stays.
    void newSession() {
        vb::resetSharedState();
        db::state().verdictFolder = program().string();
        db::state().checking = [this](const std::string&) { ++checks; };
    }
    fs::path program() const { return dir.path() / "prog"; }
    std::string verdictFile() const { return (program() / std::string(db::kVerdictFile)).string(); }
    std::string verdictText() const {
        std::ifstream in(verdictFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Opens `name` proven with its two tables: the pages checked (0 or 1)
    // and the failure.
    std::pair<int, Failure> open(const std::string& name) {
        checks = 0;
        Failure f;
        try {
            db::Connection c;
            c.open(dir.file(name), kTables);
        } catch (const vb::PlatformError& e) {
            f = {e.number(), e.text()};
        }
        return {checks, f};
    }

    // The verdict line the file should hold for `name`, from stat(2).
    std::string lineFor(const std::string& name) const {
        struct stat st {};
        EXPECT_EQ(::stat(dir.file(name).c_str(), &st), 0);
        return dir.file(name) + "\t" + std::to_string(st.st_dev) + "\t" + std::to_string(st.st_ino) + "\t" +
               std::to_string(st.st_size) + "\t" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + "\t" + std::to_string(st.st_ctim.tv_sec) + "." +
               std::to_string(st.st_ctim.tv_nsec) + "\t分類\t単価\n";
    }

    testsupport::ScratchDir dir;
    std::string sound;
    int checks = 0;
};

// A sound file's verdict is written to the program folder with the file's
// whole stamp, and a later session opens the file without reading it; a
// damaged file is checked again in every session. A rewrite in place that
// puts the size and the time back is a changed file in the next session too.
TEST_F(KeptVerdicts, ASoundVerdictOutlivesTheSessionAndADamagedOneDoesNot) {
    EXPECT_EQ(open("sound.db").first, 1);
    EXPECT_EQ(open("damaged.db").second.number, db::err::Unspecified);
    const std::string body = "varnel-db-verdicts 1\n" + lineFor("sound.db");
    EXPECT_EQ(verdictText(), body + "end\t1\t" + sealOf(body) + "\n");

    newSession();
    const auto [soundChecks, soundFailure] = open("sound.db");
    EXPECT_EQ(soundChecks, 0);
    EXPECT_EQ(soundFailure.number, 0) << soundFailure.text;
    const auto [damagedChecks, damagedFailure] = open("damaged.db");
    EXPECT_EQ(damagedChecks, 1);
    EXPECT_EQ(damagedFailure.text, "エラーを特定できません (データベース '" + dir.file("damaged.db") + "' が壊れています。)");

    // The price table's last page zeroed in place, the time put back.
    struct stat before {};
    ASSERT_EQ(::stat(dir.file("sound.db").c_str(), &before), 0);
    {
        std::fstream f(dir.file("sound.db"), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(static_cast<std::streamoff>(sound.size() - 4096));
        f.write(std::string(4096, '\0').data(), 4096);
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.file("sound.db").c_str(), times, 0), 0);
    newSession();
    const auto [rewrittenChecks, rewrittenFailure] = open("sound.db");
    EXPECT_EQ(rewrittenChecks, 1);
    EXPECT_EQ(rewrittenFailure.number, db::err::Unspecified);
}

// A file on a network share changes under other machines' clocks: no
// verdict on it is kept, in the session or on disk, and every opening
// checks it again. The decision itself reads the file system: the test's
// folder lies on a local one, /proc on none that keeps stamps.
TEST_F(KeptVerdicts, AFileCountedAsRemoteKeepsNoVerdict) {
    EXPECT_TRUE(db::onLocalFileSystem(dir.file("sound.db")));
    EXPECT_FALSE(db::onLocalFileSystem("/proc/self/status"));
    std::vector<std::string> asked;
    const auto remote = [&asked](const std::string& path) {
        asked.push_back(path);
        return false;
    };
    db::state().localFileSystem = remote;
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        const auto [checked, failure] = open("sound.db");
        EXPECT_EQ(checked, 1);
        EXPECT_EQ(failure.number, 0) << failure.text;
    }
    EXPECT_FALSE(asked.empty());
    EXPECT_TRUE(db::state().verdicts.empty());
    EXPECT_FALSE(fs::exists(verdictFile()));
    newSession();
    db::state().localFileSystem = remote;
    EXPECT_EQ(open("sound.db").first, 1);
}

// A verdict file that is cut, overwritten, forged or unreadable holds no
// verdict: the file is checked again, nothing fails, and the verdict file
// is written whole again where it can be.
TEST_F(KeptVerdicts, ADamagedVerdictFileMeansCheckAgain) {
    ASSERT_EQ(open("sound.db").first, 1);
    const std::string good = verdictText();
    const std::string line = lineFor("sound.db");
    const std::string header = "varnel-db-verdicts 1\n";
    // A verdict whose change time is a nanosecond off, sealed as ours are.
    std::string forgedLine = line;
    {
        const size_t ctimeEnd = forgedLine.find("\t分類");
        const size_t lastDigit = ctimeEnd - 1;
        forgedLine[lastDigit] = forgedLine[lastDigit] == '9' ? '8' : static_cast<char>(forgedLine[lastDigit] + 1);
    }
    const auto sealed = [&](const std::string& lines, int count) {
        const std::string body = header + lines;
        return body + "end\t" + std::to_string(count) + "\t" + sealOf(body) + "\n";
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool rewritten;  // the next session finds a sound verdict file again
    };
    const Case cases[] = {
        {"cut in half", [&] { testsupport::Folder(program()).writeText(std::string(db::kVerdictFile), good.substr(0, good.size() / 2)); }, true},
        {"its seal cut off", [&] { testsupport::Folder(program()).writeText(std::string(db::kVerdictFile), header + line); }, true},
        {"empty", [&] { testsupport::Folder(program()).writeText(std::string(db::kVerdictFile), ""); }, true},
        {"garbage", [&] {
             std::string garbage;
             for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 7919) % 256);
             testsupport::Folder(program()).writeText(std::string(db::kVerdictFile), garbage);
         }, true},
        {"a digit of the stamp changed", [&] {
             std::string changed = good;
             changed[header.size() + dir.file("sound.db").size() + 1] ^= 1;
             testsupport::Folder(program()).writeText(std::string(db::kVerdictFile), changed);
         }, true},
        {"a count that does not match, sealed", [&] { testsupport::Folder(program()).writeText(std::string(db::kVerdictFile), sealed(line, 2)); }, true},
        {"a verdict on the file's change time a nanosecond off, sealed", [&] {
             testsupport::Folder(program()).writeText(std::string(db::kVerdictFile), sealed(forgedLine, 1));
         }, true},
        {"a folder in its place", [&] {
             fs::remove(verdictFile());
             fs::create_directories(fs::path(verdictFile()) / "x");
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        newSession();
        const auto [checked, failure] = open("sound.db");
        EXPECT_EQ(checked, 1);
        EXPECT_EQ(failure.number, 0) << failure.text;
        newSession();
        EXPECT_EQ(open("sound.db").first, c.rewritten ? 0 : 1);
    }
}

// The check of a file that takes longer than the set time shows a window
// naming the file, with a gauge and 中止; 中止, Esc and the close box each
// stop the check: the opening fails with 18 naming the file, nothing is
// opened or kept, no window stays up, and the next opening checks the file
// again and opens it.
TEST_F(KeptVerdicts, ALongCheckShowsItsWindowAndItsStopOpensNothing) {
    struct Case {
        const char* what;
        std::function<void(ui::ProgressWindow&)> stop;
    };
    const Case cases[] = {
        {"中止", [](ui::ProgressWindow& w) { w.stopButton()->click(); }},
        {"Esc", [](ui::ProgressWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"the close box", [](ui::ProgressWindow& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        newSession();
        db::state().checkWindowAfter = std::chrono::milliseconds(0);
        std::string title, text;
        int windows = 0;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* p = dynamic_cast<ui::ProgressWindow*>(w);
                if (!p || !p->isVisible() || p->stopRequested()) continue;
                ++windows;
                title = p->windowTitle().toStdString();
                text = p->text();
                c.stop(*p);
            }
        });
        watch.start();
        const auto [checked, failure] = open("sound.db");
        watch.stop();
        EXPECT_EQ(windows, 1);
        EXPECT_EQ(title, "データベースの確認 : sound.db");
        EXPECT_EQ(text, "データベース '" + dir.file("sound.db") + "' が壊れていないか、すべてのページと行を読んで確かめています。");
        EXPECT_EQ(failure.number, 18);
        EXPECT_EQ(failure.text, "ユーザーによる割り込みが発生しました。 (データベース '" + dir.file("sound.db") + "' の確認を中止しました。)");
        EXPECT_TRUE(db::state().open.empty());
        EXPECT_FALSE(fs::exists(verdictFile()));
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(dynamic_cast<ui::ProgressWindow*>(w) != nullptr && w->isVisible());

        const auto [again, againFailure] = open("sound.db");
        EXPECT_EQ(again, 1);
        EXPECT_EQ(againFailure.number, 0) << againFailure.text;
        fs::remove(verdictFile());
    }
}

// A check shorter than the set time shows no window; a longer one shows
// one, whatever window layer is installed.
TEST_F(KeptVerdicts, OnlyACheckLongerThanTheSetTimeShowsAWindow) {
    class Recording : public testsupport::QuietInteraction {
    public:
        void beginProgress(const std::string& caption, const std::string&) override { shown.push_back(caption); }
        std::vector<std::string> shown;
    } recording;
    vb::Interaction* before = vb::installInteraction(&recording);
    db::state().checkWindowAfter = std::chrono::seconds(30);
    EXPECT_EQ(open("sound.db").first, 1);
    EXPECT_TRUE(recording.shown.empty());
    newSession();
    fs::remove(verdictFile());
    db::state().checkWindowAfter = std::chrono::milliseconds(0);
    EXPECT_EQ(open("sound.db").first, 1);
    EXPECT_EQ(recording.shown, std::vector<std::string>{"データベースの確認 : sound.db"});
    vb::installInteraction(before);
}

}  // namespace kept_verdicts_test
