// A write of the package table editors stopped at every point in turn: before
// each write, flush and removal the database engine makes to the package
// database and its journal, as a kill there would stop it. After each, the
// package database opens whole (every page checked, every table as before
// the write or as after it), its own journal played back and gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "pack_db_fixture.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "pricedb/pack_db.h"
#include "pricedb/pack_tables.h"
#include "shell/state.h"
#include "support/data_area.h"
#include "support/stopped_writes.h"

namespace pack_db_stopped_write_test {

namespace fs = std::filesystem;
using testsupport::bytesAt;

class PackDbStoppedWrite : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        shell::state().PackDbPath = (root.path() / "h31packA.mdb").string();
        pricedbtest::makeSamplePackDb(shell::state().PackDbPath);
    }
    void TearDown() override {
        pricedb::ClosePackDb();
        DataArea::TearDown();
    }

    // Every row of every table of the package database, opened as the
    // package windows open it (and so proven whole).
    static std::string tables() {
        db::state().open.clear();
        pricedb::OpenPackDb();
        const db::Connection& c = pricedb::PackDbConnection();
        std::string out;
        db::Recordset names;
        names.open("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", c);
        for (; !names.eof(); names.moveNext()) {
            const std::string table = names.field("name").toText();
            db::Recordset rows;
            rows.open("SELECT * FROM \"" + table + "\" ORDER BY rowid", c);
            out += table + "\n";
            for (; !rows.eof(); rows.moveNext()) {
                for (int f = 0; f < rows.fieldCount(); ++f)
                    out += (rows.field(rows.fieldName(f)).isNull() ? "<null>" : rows.field(rows.fieldName(f)).toText()) +
                           "|";
                out += "\n";
            }
        }
        pricedb::ClosePackDb();
        return out;
    }
};

TEST_F(PackDbStoppedWrite, EveryStopLeavesTheDatabaseWhole) {
    const struct {
        const char* what;
        std::function<void(const db::Connection&)> write;
    } writes[] = {
        {"a new work type", [](const db::Connection& c) { pricedb::StoreWorkTypeCell(c, 0, "12", 1, "12"); }},
        {"a work type's name changed",
         [](const db::Connection& c) { pricedb::StoreWorkTypeCell(c, 187, "187", 3, "ＢＬ積工（改）"); }},
    };
    const std::string path = shell::state().PackDbPath;
    const std::string journal = path + "-journal";
    const std::string original = bytesAt(path);
    const std::string before = tables();
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        const auto write = [&] {
            db::state().checkFiles = false;  // the writer's own opening is not what is tried
            pricedb::OpenPackDb();
            w.write(pricedb::PackDbConnection());
        };
        ASSERT_FALSE(testsupport::stoppedWrite(write, [](const std::string&) { return false; }));
        const std::string after = tables();
        ASSERT_NE(after, before);
        int stops = 0, playedBack = 0;
        for (int point = 1;; ++point) {
            SCOPED_TRACE("stopped before change " + std::to_string(point));
            std::error_code ec;
            fs::remove(journal, ec);
            testsupport::Folder(root.path()).writeText("h31packA.mdb", original);
            int changes = 0;
            if (!testsupport::stoppedWrite(write, [&](const std::string&) { return ++changes == point; })) break;
            ++stops;
            if (bytesAt(path) != original) ++playedBack;
            const std::string now = tables();
            EXPECT_TRUE(now == before || now == after) << "neither before nor after the write";
            const std::string left = bytesAt(journal);
            EXPECT_TRUE(left.empty() || left.substr(0, 8) == std::string(8, '\0')) << left.size();
            if (stops > 200) break;
        }
        EXPECT_GT(stops, 5);
        EXPECT_GT(playedBack, 0) << "no stop left the database half written";
        testsupport::Folder(root.path()).writeText("h31packA.mdb", original);
    }
}

}  // namespace pack_db_stopped_write_test
