#include "platform/db/integrity.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <new>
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

// What the steps of a check cost, in units of one value the engine decodes,
// so that the gauge follows the work rather than the pages alone: the
// engine's check of every page reads each page for its structure and then
// the pages of every table again for their rows (a page costs about as much
// as decoding kPageUnits values, a row checked kRowCheckUnits), and the
// reading of a table or query whole decodes each value of each row (its
// columns, and kRowUnits for the row itself). Measured on price databases
// of 100 and 150 MB (30 columns, 34 rows a page; 21 columns, 15 rows a
// page) in the system's page cache: counted by pages alone, the check's
// pages read stood for less than a third of its time, and the gauge stood
// at 99 % for the rest of it.
constexpr int64_t kPageUnits = 130;
constexpr int64_t kRowCheckUnits = 10;
constexpr int64_t kRowUnits = 8;

// One check of a file as it runs: a connection of its own to the file,
// through the file layer that tells it each read (watched_reads.h), so that
// the check, which the engine runs without returning, can show how far it
// is and be stopped. Once it has run state().checkWindowAfter, a progress
// window says which file is checked, with a gauge of the work done and
// 中止; 中止 interrupts the connection and fails its further reads.
class CheckRun final : public ReadWatch {
public:
    // `pages` whether every page is checked, `sources` the tables and
    // queries read whole after.
    CheckRun(const Database& database, bool pages, const std::vector<std::string>& sources)
        : database_(database), checksPages_(pages), sources_(sources), started_(Clock::now()) {}

    // The connection opened, and the work of each step estimated from the
    // file's pages and the rows of its tables (the largest row number of
    // each, found without reading the table; nothing where it cannot be
    // found, so that an estimate never fails the check).
    void open() {
        WatchOpenings watching(*this);
        db_.emplace(database_.file(), database_.readOnly(), database_.source(), watchedVfs());
        Statement count(*db_, "PRAGMA page_count");
        if (count.step()) pages_ = std::max<int64_t>(1, count.column(0).toLong());
        if (checksPages_) {
            int64_t rows = 0;
            for (const std::string& table : tableNames()) rows += rowsOf(table);
            checkUnits_ = pages_ * kPageUnits + rows * kRowCheckUnits;
        }
        for (const std::string& source : sources_) {
            const int64_t columns = columnsOf(source);
            readUnits_ += rowsOf(source) * (columns + kRowUnits);
        }
    }

    // True when every page is sound, false when the engine found damage;
    // any other failure (a lock, a read error, a stop) raises.
    bool pagesSound() {
        checking_ = true;
        Statement check(*db_, "PRAGMA quick_check");
        int rc, rows = 0;
        bool firstOk = false;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
            if (++rows == 1) firstOk = check.column(0).text() == "ok";
        checking_ = false;
        checkDone_ = checkUnits_;
        const int kind = rc & 0xff;
        if (stopped_ || (rc != SQLITE_DONE && kind != SQLITE_CORRUPT && kind != SQLITE_NOTADB)) db_->fail(rc);
        return rc == SQLITE_DONE && rows == 1 && firstOk;
    }

    // Every value of every row of `source` decoded by the engine (its type
    // asked), none copied out: a row the engine cannot read fails here.
    void readRows(const std::string& source) {
        Statement read(*db_, "SELECT * FROM " + quoteName(source));
        const int columns = read.columnCount();
        while (read.step()) {
            for (int i = 0; i < columns; ++i) sqlite3_column_type(read.get(), i);
            readDone_ += columns + kRowUnits;
        }
    }

    bool stopped() const { return stopped_; }

    bool read(int) override {
        if (stopped_) return false;
        // Inside the engine's check the reads are what moves on: every page
        // once for its structure, the tables' pages once more for their rows.
        if (checking_) ++checkReads_;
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
    // The names of the file's tables; none when the schema cannot be read
    // (the check says why).
    std::vector<std::string> tableNames() const {
        std::vector<std::string> names;
        Statement list(*db_, "SELECT name FROM sqlite_schema WHERE type = 'table'", std::nothrow);
        while (list.valid() && sqlite3_step(list.get()) == SQLITE_ROW)
            if (const unsigned char* name = sqlite3_column_text(list.get(), 0))
                names.emplace_back(reinterpret_cast<const char*>(name));
        return names;
    }

    // The rows of a table by its largest row number (a query or a table
    // without row numbers counts none).
    int64_t rowsOf(const std::string& table) const {
        Statement last(*db_, "SELECT max(rowid) FROM " + quoteName(table), std::nothrow);
        if (!last.valid() || sqlite3_step(last.get()) != SQLITE_ROW) return 0;
        return std::max<int64_t>(0, sqlite3_column_int64(last.get(), 0));
    }

    int64_t columnsOf(const std::string& source) const {
        Statement read(*db_, "SELECT * FROM " + quoteName(source), std::nothrow);
        return read.valid() ? sqlite3_column_count(read.get()) : 0;
    }

    // The work done of the whole, short of the end. The engine's check is
    // followed by its reads (each of its two passes reads about every page),
    // the reading of the tables by the values decoded; each step counts up
    // to its estimate at most.
    int percent() const {
        const int64_t check = checking_ ? std::min(checkUnits_, checkReads_ * checkUnits_ / (2 * pages_)) : checkDone_;
        const int64_t whole = std::max<int64_t>(1, checkUnits_ + readUnits_);
        const int64_t done = check + std::min(readDone_, readUnits_);
        return static_cast<int>(std::min<int64_t>(99, done * 100 / whole));
    }

    const Database& database_;
    const bool checksPages_;
    const std::vector<std::string>& sources_;
    const Clock::time_point started_;
    std::optional<Database> db_;
    int64_t pages_ = 1;
    int64_t checkUnits_ = 0, readUnits_ = 0;  // the estimates of the two steps
    int64_t checkReads_ = 0, checkDone_ = 0, readDone_ = 0;
    bool checking_ = false;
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
    CheckRun run(database, !v.pagesChecked, unread);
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
