#include "platform/db/database.h"

#include <sqlite3.h>

#include <string_view>

#include "platform/db/errors.h"

namespace db::detail {

namespace {

// "no such table: 005分類" names the missing table; Jet's own wording is kept.
bool missingObject(const std::string& msg, std::string& name) {
    for (std::string_view prefix : {"no such table: ", "no such view: "}) {
        if (msg.rfind(prefix, 0) == 0) {
            name = msg.substr(prefix.size());
            if (auto dot = name.find('.'); dot != std::string::npos && name.substr(0, dot) == "main")
                name = name.substr(dot + 1);
            return true;
        }
    }
    return false;
}

// The engine's own words for a file it cannot use, in the program's words
// naming the file: a damaged page, a file that is no database, one that
// cannot be opened. Other failures keep the engine's text.
std::string failureText(int rc, const std::string& engineText, const std::string& file) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
            return "データベース '" + file + "' が壊れています。";
        case SQLITE_NOTADB:
            return "データベース形式 '" + file + "' を認識できません。";
        case SQLITE_CANTOPEN:
            return "ファイル '" + file + "' を開けません。";
        default:
            return file + ": " + engineText;
    }
}

}  // namespace

Database::Database(const std::string& file, bool readOnly, const std::string& source)
    : readOnly_(readOnly), file_(file), source_(source.empty() ? file : source) {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (" + failureText(rc, msg, source_) + ")");
    }
    sqlite3_busy_timeout(db_, 5000);
    sqlite3_extended_result_codes(db_, 1);
    // Reading the schema proves the file is a database and not damaged.
    rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        rc = sqlite3_extended_errcode(db_);
        std::string msg = sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (" + failureText(rc, msg, source_) + ")");
    }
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

void Database::fail(int rc) const {
    const std::string msg = sqlite3_errmsg(db_);
    std::string name;
    if (missingObject(msg, name))
        raise(err::NoSuchObject, "入力テーブルまたはクエリ '" + name + "' が見つかりませんでした。");
    if ((rc & 0xff) == SQLITE_READONLY) raise(err::NotUpdatable, errorText(err::NotUpdatable));
    const int kind = rc & 0xff;
    if (kind == SQLITE_CORRUPT || kind == SQLITE_NOTADB)
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (" + failureText(rc, msg, source_) + ")");
    raise(err::Unspecified, vb::errorText(err::Unspecified) + " (" + msg + ")");
}

Statement::Statement(const Database& db, const std::string& sql) : db_(db) {
    int rc = sqlite3_prepare_v2(db.handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        db.fail(rc);
    }
}

Statement::Statement(const Database& db, const std::string& sql, std::nothrow_t) : db_(db) {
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
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (" + std::to_string(expected) +
                                    " values expected, " + std::to_string(params.size()) + " given)");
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
