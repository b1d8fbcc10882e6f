#include "platform/db/database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <initializer_list>
#include <string_view>

#include "platform/db/door_vfs.h"
#include "platform/db/errors.h"
#include "platform/vb/door.h"

namespace db::detail {

namespace {

// "no such table: 005分類" names the missing table or view; "no such
// column: 名称" the missing column. The name without its schema.
bool missingName(const std::string& msg, std::initializer_list<std::string_view> prefixes, std::string& name) {
    for (std::string_view prefix : prefixes) {
        if (msg.rfind(prefix, 0) == 0) {
            name = msg.substr(prefix.size());
            if (auto dot = name.find('.'); dot != std::string::npos && name.substr(0, dot) == "main")
                name = name.substr(dot + 1);
            return true;
        }
    }
    return false;
}

// What went wrong, for each of the engine's codes, in the program's words.
// `db` is "データベース '<file>'". Codes the engine never returns to a caller
// (NOTFOUND, EMPTY, FORMAT) still get a text rather than the engine's; a
// full disk is the runtime's own (engineError).
std::string wordingOf(int rc, const std::string& db) {
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return "同じキーの行がすでにあるため、" + db + " に書き込めません。";
    default: break;
    }
    switch (rc & 0xff) {
    case SQLITE_ERROR: return db + " への命令を実行できません。";
    case SQLITE_INTERNAL: return db + " の処理中に内部エラーが起きました。";
    case SQLITE_PERM: return db + " を使う権限がありません。";
    case SQLITE_ABORT: return db + " の処理が取り消されました。";
    case SQLITE_BUSY: return db + " はほかのプログラムが使用中です。";
    case SQLITE_LOCKED: return db + " のテーブルは使用中のためロックされています。";
    case SQLITE_NOMEM: return db + " を処理するためのメモリが足りません。";
    case SQLITE_INTERRUPT: return db + " の処理が中断されました。";
    case SQLITE_IOERR: return db + " の読み書きでエラーが起きました。";
    case SQLITE_CORRUPT: return db + " が壊れています。";
    case SQLITE_NOTFOUND:
        return db + " に求められた操作がありません。";
    case SQLITE_PROTOCOL: return db + " のロックを取得できません。";
    case SQLITE_EMPTY: return db + " は空です。";
    case SQLITE_SCHEMA: return db + " のテーブルの構成が処理中に変わりました。";
    case SQLITE_TOOBIG: return db + " に書く値が大きすぎます。";
    case SQLITE_CONSTRAINT: return db + " の制約に反するため、書き込めません。";
    case SQLITE_MISMATCH: return db + " の値の型が合いません。";
    case SQLITE_MISUSE: return db + " の使い方が正しくありません。";
    case SQLITE_NOLFS: return db + " は大きすぎて、このシステムでは扱えません。";
    case SQLITE_AUTH: return db + " の操作は許可されていません。";
    case SQLITE_FORMAT: return db + " の形式が正しくありません。";
    case SQLITE_RANGE: return db + " への命令の値の番号が範囲外です。";
    default: return db + " でエラーが起きました (コード " + std::to_string(rc) + ")。";
    }
}

}  // namespace

vb::PlatformError engineError(int rc, const std::string& engineText, const std::string& file, int systemErrno) {
    // A full disk is the runtime's, whatever file the engine was writing.
    if ((rc & 0xff) == SQLITE_FULL ||
        ((rc & 0xff) == SQLITE_IOERR && vb::errorFromErrno(systemErrno) == vb::err::DiskFull))
        return vb::PlatformError(vb::err::DiskFull);
    const std::string db = "データベース '" + file + "'";
    std::string name;
    // The published engine's own words for a missing table and a read-only
    // database, with the file named.
    if (missingName(engineText, {"no such table: ", "no such view: "}, name))
        return {err::NoSuchObject, "入力テーブルまたはクエリ '" + name + "' が見つかりませんでした。 (" + db + ")"};
    if ((rc & 0xff) == SQLITE_READONLY) return {err::NotUpdatable, errorText(err::NotUpdatable) + " (" + db + ")"};
    std::string text;
    if ((rc & 0xff) == SQLITE_NOTADB) text = "データベース形式 '" + file + "' を認識できません。";
    else if ((rc & 0xff) == SQLITE_CANTOPEN) text = "ファイル '" + file + "' を開けません。";
    else if (missingName(engineText, {"no such column: "}, name)) text = db + " に列 '" + name + "' がありません。";
    else text = wordingOf(rc, db);
    return {err::Unspecified, vb::errorText(err::Unspecified) + " (" + text + ")"};
}

Database::Database(const std::string& file, bool readOnly, const std::string& source, const char* vfs)
    : readOnly_(readOnly), file_(file), source_(source.empty() ? file : source) {
    // A database only read is opened so: the engine then never writes it,
    // nor plays back into it whatever stands beside it. None is opened
    // through a link at its name (the file layer keeps the name as given and
    // opens it without following one).
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW;
    forgetRefusal();
    takeReadOnlyReason();
    // outside the door: SQLite opens and writes its database and journal itself, through the door's file layer
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, vfs ? vfs : doorVfs());
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_extended_result_codes(db_, 1);
        // Pages changed are written to the file only at the commit, after
        // page 1 is in the journal: so the journal of a write stopped on the
        // way always holds the page that tells it as this database's own
        // (journal_check.h).
        if (!readOnly) rc = sqlite3_exec(db_, "PRAGMA cache_spill = OFF", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        // Reading the schema proves the file is a database and not damaged.
        rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        if (db_) rc = sqlite3_extended_errcode(db_);
        const vb::PlatformError error = errorOf(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) writeRefused_ = takeReadOnlyReason();
}

Database::~Database() {
    if (db_) sqlite3_close_v2(db_);
}

void Database::execute(const std::string& sql, const std::vector<Value>& params) {
    Statement st(*this, sql);
    st.bind(params);
    while (st.step()) {
    }
}

vb::PlatformError Database::errorOf(int rc) const {
    if (!refusal().empty()) {
        const std::string text = refusal();
        forgetRefusal();
        return {vb::err::PathFileAccessError, text};
    }
    if (rc == SQLITE_READONLY_ROLLBACK && db_) {
        // Something at the journal's name that the engine would have to play
        // back into a database it may only read.
        if (const char* journal = sqlite3_filename_journal(sqlite3_db_filename(db_, "main"))) {
            struct stat st {};
            if (vb::door::look(journal, st)) return {vb::err::PathFileAccessError, besideRefusalText(journal, st, false)};
        }
    }
    if ((rc & 0xff) == SQLITE_READONLY && !writeRefused_.empty()) return {vb::err::PathFileAccessError, writeRefused_};
    return engineError(rc, db_ ? sqlite3_errmsg(db_) : "", source_, db_ ? sqlite3_system_errno(db_) : 0);
}

void Database::fail(int rc) const {
    lastFailure_ = rc & 0xff;
    throw errorOf(rc);
}

Statement::Statement(const Database& db, const std::string& sql) : db_(db) {
    forgetRefusal();
    int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        db.fail(rc);
    }
}

Statement::Statement(const Database& db, const std::string& sql, std::nothrow_t) : db_(db) {
    forgetRefusal();
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::bind(const std::vector<Value>& params) {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    const int expected = sqlite3_bind_parameter_count(stmt_);
    if (static_cast<int>(params.size()) != expected)
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (データベース '" + db_.source() + "' への命令に値が " +
                                    std::to_string(expected) + " 個要りますが、" + std::to_string(params.size()) +
                                    " 個渡されました。)");
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[static_cast<size_t>(i)];
        int rc;
        if (v.isNull()) rc = sqlite3_bind_null(stmt_, i + 1);
        else if (v.isInteger()) rc = sqlite3_bind_int64(stmt_, i + 1, v.integer());
        else if (v.isDouble()) rc = sqlite3_bind_double(stmt_, i + 1, v.real());
        else rc = sqlite3_bind_text(stmt_, i + 1, v.text().data(), static_cast<int>(v.text().size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) db_.fail(rc);
    }
}

bool Statement::step() {
    forgetRefusal();
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail(rc);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

Value Statement::column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return Value(static_cast<int64_t>(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, i));
    case SQLITE_NULL: return Value();
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return Value(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, i))));
    }
    }
}

}  // namespace db::detail
