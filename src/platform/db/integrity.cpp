#include "platform/db/integrity.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/file_stamp.h"
#include "platform/db/sql_text.h"
#include "platform/db/state.h"
#include "platform/db/verdict_store.h"
#include "platform/db/watched_reads.h"
#include "platform/vb/interaction.h"
#include "platform/vb/pacer.h"

namespace db::detail {

namespace {

using Clock = std::chrono::steady_clock;

std::string damagedText(const Database& database) {
    return vb::errorText(err::Unspecified) + " (データベース '" + database.source() + "' が壊れています。)";
}

[[noreturn]] void raiseStopped(const Database& database) {
    raise(vb::err::UserInterrupt,
          vb::errorText(vb::err::UserInterrupt) + " (データベース '" + database.source() + "' の確認を中止しました。)");
}

// One check of a file as it runs: a connection of its own to the file,
// through the file layer that tells it each read (watched_reads.h), so that
// the check, which the engine runs without returning, can show how far it
// is and be stopped. Once it has run state().checkWindowAfter, a progress
// window says which file is checked, with a gauge of the pages read and
// 中止; 中止 interrupts the connection and fails its further reads.
class CheckRun final : public ReadWatch {
public:
    // `pages` whether every page is checked, `sources` how many tables and
    // queries are read whole after (the gauge's share of each).
    CheckRun(const Database& database, bool pages, size_t sources)
        : database_(database), rounds_((pages ? 1 : 0) + (sources > 0 ? 1 : 0)), started_(Clock::now()) {}

    void open() {
        WatchOpenings watching(*this);
        db_.emplace(database_.file(), database_.readOnly(), database_.source(), watchedVfs());
        Statement count(*db_, "PRAGMA page_count");
        if (count.step()) pages_ = std::max<int64_t>(1, count.column(0).toLong());
    }

    // True when every page is sound, false when the engine found damage;
    // any other failure (a lock, a read error, a stop) raises.
    bool pagesSound() {
        Statement check(*db_, "PRAGMA quick_check");
        int rc, rows = 0;
        bool firstOk = false;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
            if (++rows == 1) firstOk = check.column(0).text() == "ok";
        const int kind = rc & 0xff;
        if (stopped_ || (rc != SQLITE_DONE && kind != SQLITE_CORRUPT && kind != SQLITE_NOTADB)) db_->fail(rc);
        return rc == SQLITE_DONE && rows == 1 && firstOk;
    }

    // Every value of every row of `source` decoded by the engine (its type
    // asked), none copied out: a row the engine cannot read fails here.
    void readRows(const std::string& source) {
        Statement read(*db_, "SELECT * FROM " + quoteName(source));
        const int columns = read.columnCount();
        while (read.step())
            for (int i = 0; i < columns; ++i) sqlite3_column_type(read.get(), i);
    }

    bool stopped() const { return stopped_; }

    bool read(int) override {
        if (stopped_) return false;
        ++reads_;
        if (!window_) {
            if (Clock::now() - started_ < state().checkWindowAfter) return true;
            const std::string name = std::filesystem::path(database_.source()).filename().string();
            window_.emplace("データベースの確認 : " + name,
                            "データベース '" + database_.source() +
                                "' が壊れていないか、すべてのページと行を読んで確かめています。");
        }
        if (!pacer_.due()) return true;
        if (window_->update(percent())) return true;
        stopped_ = true;
        if (db_) sqlite3_interrupt(db_->handle());  // none yet while the connection opens
        return false;
    }

private:
    // The pages read of the pages the check and the reading of the tables
    // read together (at most the whole file each), short of the end.
    int percent() const {
        const int64_t whole = pages_ * std::max(rounds_, 1);
        return static_cast<int>(std::min<int64_t>(99, reads_ * 100 / whole));
    }

    const Database& database_;
    const int rounds_;
    const Clock::time_point started_;
    std::optional<Database> db_;
    int64_t pages_ = 1;
    int64_t reads_ = 0;
    bool stopped_ = false;
    vb::Pacer pacer_;
    std::optional<vb::ProgressWindow> window_;
};

}  // namespace

void prove(const Database& database, const std::vector<std::string>& sources) {
    const std::string& file = database.file();
    takeKeptVerdicts();
    const std::optional<FileStamp> now = stampOf(file);
    // A verdict is trusted only on a file that is as it was and lies where
    // its stamp changes with it.
    const bool kept = now && onLocalFileSystem(file);
    State::Verdict v;
    if (const auto known = state().verdicts.find(file); kept && known != state().verdicts.end() && known->second.stamp == now)
        v = known->second;
    v.stamp = now;
    if (!v.damage.empty()) raise(err::Unspecified, v.damage);
    std::vector<std::string> unread;
    for (const std::string& source : sources)
        if (!v.read.count(source)) unread.push_back(source);
    if (v.pagesChecked && unread.empty()) return;

    const auto record = [&] {
        if (!kept) {
            state().verdicts.erase(file);
            return;
        }
        state().verdicts[file] = v;
        if (v.pagesChecked && v.damage.empty()) keepVerdicts();
    };
    CheckRun run(database, !v.pagesChecked, unread.size());
    try {
        run.open();
        if (!v.pagesChecked) {
            if (state().checking) state().checking(file);
            const bool sound = run.pagesSound();
            v.pagesChecked = true;
            v.damage = sound ? std::string() : damagedText(database);
        }
        if (v.damage.empty())
            for (const std::string& source : unread) {
                run.readRows(source);
                v.read.insert(source);
            }
    } catch (const vb::PlatformError&) {
        record();
        if (run.stopped()) raiseStopped(database);
        throw;
    }
    record();
    if (!v.damage.empty()) raise(err::Unspecified, v.damage);
}

}  // namespace db::detail
