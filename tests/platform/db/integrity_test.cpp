// The check of a whole database file before a window relies on it, and the
// words of the engine's failures: a damaged page, a file cut short and a
// file that is no database are refused in Japanese, naming the file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/integrity.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "platform/vb/interaction.h"
#include "platform/vb/pacer.h"
#include "platform/vb/reset_registry.h"
#include "priced_database.h"
#include "support/quiet_interaction.h"
#include "support/scratch.h"

namespace integrity_test {

struct Failure {
    int number = 0;
    std::string text;
};

Failure failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::PlatformError& e) {
        return {e.number(), e.text()};
    }
    return {};
}

class Integrity : public ::testing::Test {
protected:
    void SetUp() override {
        vb::resetSharedState();
        dbtest::writePricedDatabase(dir.file("sound.db"));
        vb::resetSharedState();
        sound = bytesOf("sound.db");
    }
    void TearDown() override { vb::resetSharedState(); }

    std::string bytesOf(const std::string& name) const {
        const auto b = dir.readBytes(name);
        return {b.begin(), b.end()};
    }
    std::string copy(const std::string& name, const std::string& bytes) const {
        dir.writeBytes(name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        return dir.file(name);
    }
    static Failure checked(const std::string& path, const std::vector<std::string>& sources) {
        return failureOf([&] {
            db::Connection c;
            c.open(path, sources);
        });
    }

    testsupport::ScratchDir dir;
    std::string sound;
};

TEST_F(Integrity, ASoundFileAndItsTablesPass) {
    ASSERT_GT(sound.size(), 20u * 4096);
    const Failure f = checked(dir.file("sound.db"), {"分類", "単価"});
    EXPECT_EQ(f.number, 0) << f.text;
}

// Each damaged copy is refused as damaged, naming the file, whether the
// damage shows when the file opens or only when its pages are read.
TEST_F(Integrity, ADamagedOrCutFileIsRefusedNamingTheFile) {
    std::string lastPageZeroed = sound;
    std::fill(lastPageZeroed.end() - 4096, lastPageZeroed.end(), '\0');
    std::string catalogueZeroed = sound;
    std::fill_n(catalogueZeroed.begin() + 100, 4096 - 100, '\0');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"zeroed.db", lastPageZeroed},
        {"cut.db", sound.substr(0, sound.size() / 2)},
        {"cut-in-page.db", sound.substr(0, sound.size() / 2 + 1000)},
        {"catalogue.db", catalogueZeroed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = copy(c.name, c.bytes);
        const Failure f = checked(path, {"分類", "単価"});
        EXPECT_EQ(f.number, db::err::Unspecified);
        EXPECT_EQ(f.text, "エラーを特定できません (データベース '" + path + "' が壊れています。)");
    }
}

// A file damaged while it is open (its price page zeroed by another
// program): the class table alone still reads, and a statement that meets
// the page says so as the check does, not in the engine's English.
TEST_F(Integrity, AStatementOnADamagedPageSaysSoInJapanese) {
    const std::string path = copy("zeroed.db", sound);
    db::Connection c;
    c.open(path);
    std::string zeroed = sound;
    std::fill(zeroed.end() - 4096, zeroed.end(), '\0');
    ++zeroed[27];  // the header's change counter, as any writer moves it
    copy("zeroed.db", zeroed);
    db::Recordset rs;
    rs.open("SELECT * FROM 分類", c);
    EXPECT_EQ(rs.recordCount(), 1);
    const Failure f = failureOf([&] { rs.open("SELECT * FROM 単価 WHERE コード = 400", c); });
    EXPECT_EQ(f.number, db::err::Unspecified);
    EXPECT_EQ(f.text, "エラーを特定できません (データベース '" + path + "' が壊れています。)");
}

TEST_F(Integrity, AMissingTableIsNamedAsAStatementNamesIt) {
    const Failure f = checked(dir.file("sound.db"), {"分類", "損料"});
    EXPECT_EQ(f.number, -2147217865);
    EXPECT_EQ(f.text, "入力テーブルまたはクエリ '損料' が見つかりませんでした。 (データベース '" + dir.file("sound.db") + "')");
}

// Writes `bytes` over the file at `path` in place (the same inode, as cp
// and synchronising tools write) and sets its modification time back to
// what it was, to the nanosecond (cp -p).
void rewriteKeepingTime(const std::string& path, const std::string& bytes) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        std::ofstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// The check reads a file whole at its first opening and again only once
// the file changed: its time, its size, which file it is (the same bytes
// put in its place with the same time), or what it holds though its size
// and time were put back (its change time tells). A damaged file is
// refused again from its verdict without being read. The checks are
// counted through the layer's hook, not timed.
TEST_F(Integrity, AFileIsCheckedAgainOnlyOnceItChanged) {
    namespace fs = std::filesystem;
    std::vector<std::string> checks;
    db::state().checking = [&](const std::string& file) { checks.push_back(file); };
    const std::string path = copy("kept.db", sound);
    std::string lastPageZeroed = sound;
    std::fill(lastPageZeroed.end() - 4096, lastPageZeroed.end(), '\0');
    const std::string damaged = copy("damaged.db", lastPageZeroed);

    const auto time = fs::last_write_time(path);
    struct Case {
        const char* what;
        std::string file;
        std::function<void()> change;
        size_t checked;  // how many times the file is read whole
        bool refused;
    };
    const Case cases[] = {
        {"first opening", path, [] {}, 1, false},
        {"unchanged", path, [] {}, 0, false},
        {"unchanged, every handle gone", path, [] { db::state().open.clear(); }, 0, false},
        {"its time", path, [&] { fs::last_write_time(path, time + std::chrono::seconds(5)); }, 1, false},
        {"its time put back", path, [&] { fs::last_write_time(path, time); }, 1, false},
        {"its size (a page more, the time kept)", path,
         [&] {
             copy("kept.db", sound + std::string(4096, '\0'));
             fs::last_write_time(path, time);
         },
         1, false},
        {"another file of the same size and time in its place", path,
         [&] {
             copy("replacement.db", sound + std::string(4096, '\0'));
             fs::last_write_time(dir.file("replacement.db"), time);
             fs::rename(dir.file("replacement.db"), path);
         },
         1, false},
        {"rewritten in place with a damaged page, its size and time put back (cp -p)", path,
         [&] {
             std::string zeroedAgain = sound + std::string(4096, '\0');
             std::fill_n(zeroedAgain.end() - 2 * 4096, 4096, '\0');
             rewriteKeepingTime(path, zeroedAgain);
         },
         1, true},
        {"rewritten in place sound again, its size and time put back", path,
         [&] { rewriteKeepingTime(path, sound + std::string(4096, '\0')); }, 1, false},
        {"damaged, first opening", damaged, [] {}, 1, true},
        {"damaged, unchanged", damaged, [] {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        checks.clear();
        const Failure f = checked(c.file, {"分類", "単価"});
        EXPECT_EQ(checks.size(), c.checked);
        EXPECT_EQ(f.number, c.refused ? db::err::Unspecified : 0) << f.text;
        if (c.refused) {
            EXPECT_EQ(f.text, "エラーを特定できません (データベース '" + c.file + "' が壊れています。)");
        }
    }
}

}  // namespace integrity_test

namespace integrity_test {

// A price database of `rows` rows written in one statement: a class table,
// and a price table of `columns` columns (the first fifteen filled), so
// that its rows are as long and as many a page as the published ones, or
// wider and fewer a page.
void writeSizeableDatabase(const std::string& path, int rows, int columns) {
    db::createDatabase(path);
    db::Connection c;
    c.open(path);
    c.execute("CREATE TABLE 分類 (no2 TEXT, name TEXT)");
    c.execute("INSERT INTO 分類 VALUES ('1', '土木資材')");
    std::string create = "CREATE TABLE 単価 (コード INTEGER";
    for (int k = 2; k <= columns; ++k) create += ", c" + std::to_string(k);
    c.execute(create + ")");
    std::string values = "i";
    for (int k = 2; k <= 15; ++k)
        values += k % 3 == 0 ? ", i * 7.25" : ", '普通ポルトランドセメント ' || (i % " + std::to_string(40 + k) + ")";
    std::string names = "コード";
    for (int k = 2; k <= 15; ++k) names += ", c" + std::to_string(k);
    c.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
              ") INSERT INTO 単価 (" + names + ") SELECT " + values + " FROM n");
    c.close();
}

// The gauge of a long check follows the work done, not the pages read: the
// engine's check of every page reads them twice, quickly, and the reading
// of the tables that follows decodes every value of every row, which takes
// most of the time. Counted by pages, the gauge stood at 99 % from about a
// third of the check to its end. Here each step of the gauge is set beside
// the processor time the check had used (the work done, which a busy
// machine does not stretch as it stretches the time on the clock): the
// gauge never goes back, stands between 20 and 80 % when half the work is
// done, and comes near its end only near the end of the work.
TEST_F(Integrity, TheGaugeOfALongCheckFollowsTheWorkDone) {
    struct Recording : testsupport::QuietInteraction {
        bool progress(int percent) override {
            timespec used{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
            steps.push_back({static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9, percent});
            return true;
        }
        std::vector<std::pair<double, int>> steps;  // processor time, percent
    };
    struct Shape {
        const char* what;
        int rows, columns;
    } shapes[] = {{"30 columns, as the published prices", 250000, 30}, {"60 columns, fewer rows a page", 120000, 60}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const std::string path = dir.file(std::string("sizeable") + std::to_string(shape.columns) + ".db");
        writeSizeableDatabase(path, shape.rows, shape.columns);
        vb::resetSharedState();
        db::state().checkWindowAfter = std::chrono::milliseconds(0);
        vb::setProgressInterval(std::chrono::milliseconds(0));
        Recording recording;
        vb::Interaction* before = vb::installInteraction(&recording);
        const Failure failure = checked(path, {"分類", "単価"});
        vb::installInteraction(before);
        vb::setProgressInterval(std::chrono::milliseconds(100));
        EXPECT_EQ(failure.number, 0) << failure.text;
        const auto& steps = recording.steps;
        ASSERT_GT(steps.size(), 1000u);
        const double first = steps.front().first, whole = steps.back().first - first;
        const auto percentAt = [&](double share) {
            for (const auto& [used, percent] : steps)
                if (used - first >= share * whole) return percent;
            return steps.back().second;
        };
        int shown = 0, wentBack = 0;
        for (const auto& [used, percent] : steps) {
            wentBack += percent < shown ? 1 : 0;
            shown = percent;
        }
        EXPECT_EQ(wentBack, 0);
        EXPECT_GE(percentAt(0.5), 20);
        EXPECT_LE(percentAt(0.5), 80);
        EXPECT_LT(percentAt(0.8), 95);
        EXPECT_GE(steps.back().second, 90);
        RecordProperty(std::string("percentAtHalf") + std::to_string(shape.columns), percentAt(0.5));
    }
}

}  // namespace integrity_test
