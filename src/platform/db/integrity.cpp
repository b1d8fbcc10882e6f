#include "platform/db/integrity.h"

#include <sqlite3.h>

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/file_stamp.h"
#include "platform/db/sql_text.h"
#include "platform/db/state.h"

namespace db::detail {

namespace {

// The kept verdict on `file` as it is now: a fresh one (nothing proven)
// when the file changed since the last, or when it cannot be stamped.
State::Verdict& verdictOn(const std::string& file) {
    const std::optional<FileStamp> now = stampOf(file);
    State::Verdict& v = state().verdicts[file];
    if (!now || !v.stamp || *v.stamp != *now) {
        v = State::Verdict{};
        v.stamp = now;
    }
    return v;
}

std::string damagedText(const Database& database) {
    return vb::errorText(err::Unspecified) + " (データベース '" + database.source() + "' が壊れています。)";
}

}  // namespace

void prove(const Database& database, const std::vector<std::string>& sources) {
    State::Verdict& v = verdictOn(database.file());
    if (!v.pagesChecked) {
        if (state().checking) state().checking(database.file());
        // One row "ok" for a sound file; otherwise one row per fault found,
        // or the engine's failure on a page it cannot walk. Any other
        // failure (a lock, a read error) is no verdict on the file.
        Statement check(database, "PRAGMA quick_check");
        int rc, rows = 0;
        bool firstOk = false;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
            if (++rows == 1) firstOk = check.column(0).text() == "ok";
        const int kind = rc & 0xff;
        if (rc != SQLITE_DONE && kind != SQLITE_CORRUPT && kind != SQLITE_NOTADB) database.fail(rc);
        const bool sound = rc == SQLITE_DONE && rows == 1 && firstOk;
        v.pagesChecked = true;
        v.damage = sound ? std::string() : damagedText(database);
    }
    if (!v.damage.empty()) raise(err::Unspecified, v.damage);
    for (const std::string& source : sources) {
        if (v.read.count(source)) continue;
        // Every value of every row decoded by the engine (its type asked),
        // none copied out: a row the engine cannot read fails here.
        Statement read(database, "SELECT * FROM " + quoteName(source));
        const int columns = read.columnCount();
        while (read.step())
            for (int i = 0; i < columns; ++i) sqlite3_column_type(read.get(), i);
        v.read.insert(source);
    }
}

}  // namespace db::detail
