#include "platform/db/mdb_reader.h"

#include <iconv.h>
#include <mdbtools.h>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/db/errors.h"
#include "platform/db/jet_row.h"
#include "platform/db/saved_query.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"

namespace db {

namespace {

constexpr size_t kBindSize = 256 * 1024;  // long memos arrive whole
// The catalog's rows are read for their shape alone: names and a page of a
// property list at a time.
constexpr size_t kCatalogBindSize = 16 * 1024;

ColumnKind kindOf(int mdbType) {
    switch (mdbType) {
        case MDB_BOOL:
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
            return ColumnKind::Integer;
        case MDB_MONEY:
        case MDB_FLOAT:
        case MDB_DOUBLE:
        case MDB_NUMERIC:
            return ColumnKind::Real;
        default:
            return ColumnKind::Text;
    }
}

// The file's damage in the rows of `table`, as the import reports it.
std::string damagedText(const std::string& path, const std::string& table, const std::string& what) {
    return vb::errorText(err::Unspecified) + " (データベース '" + path + "' のテーブル '" + table +
           "' が壊れています: " + what + "。)";
}

// Every column of a table bound to a buffer of its own. Every row read is
// checked against the table's definition, and a table that gives more rows
// than its definition counts is refused: the reader takes whatever bytes a
// page holds for a row, and rows overwritten with zeros would read as rows of
// empty values.
class BoundTable {
public:
    BoundTable(MdbCatalogEntry* entry, const std::string& path, size_t bindSize = kBindSize)
        : table_(mdb_read_table(entry)), path_(path), bindSize_(bindSize) {
        if (!table_) return;
        if (!mdb_read_columns(table_)) {
            mdb_free_tabledef(table_);
            table_ = nullptr;
            return;
        }
        // The data pages are found through the table's map of its pages;
        // without one the library follows a null pointer.
        if (!table_->usage_map || table_->map_sz == 0) {
            const std::string name = table_->name;
            mdb_free_tabledef(table_);
            table_ = nullptr;
            raise(err::Unspecified, damagedText(path_, name, "データのページの一覧が読めません"));
        }
        mdb_read_indices(table_);
        layout_ = layoutOf(table_);
        buffers_.resize(table_->num_cols);
        lens_.resize(table_->num_cols);
        for (unsigned i = 0; i < table_->num_cols; ++i) {
            buffers_[i].assign(bindSize_, '\0');
            mdb_bind_column(table_, static_cast<int>(i + 1), buffers_[i].data(), &lens_[i]);
        }
        mdb_rewind_table(table_);
    }
    ~BoundTable() {
        if (table_) mdb_free_tabledef(table_);
    }
    BoundTable(const BoundTable&) = delete;
    BoundTable& operator=(const BoundTable&) = delete;

    MdbTableDef* get() const { return table_; }
    bool next() {
        if (!mdb_fetch_row(table_)) return false;
        if (++rows_ > table_->num_rows)
            raise(err::Unspecified,
                  damagedText(path_, table_->name,
                              "定義にある " + std::to_string(table_->num_rows) + " 行より多くの行があります"));
        checkRow();
        return true;
    }
    // Rows read so far, and the count the table's definition holds.
    unsigned rowsRead() const { return rows_; }
    unsigned rowsCounted() const { return table_->num_rows; }
    MdbColumn* column(unsigned i) const { return static_cast<MdbColumn*>(g_ptr_array_index(table_->columns, i)); }
    int columnIndex(const char* name) const {
        for (unsigned i = 0; i < table_->num_cols; ++i)
            if (strcasecmp(column(i)->name, name) == 0) return static_cast<int>(i);
        return -1;
    }
    // Text of column i in the current row (as long as the length the
    // reader reports); nullopt when it holds nothing.
    std::optional<std::string> text(int i) const {
        if (i < 0) return std::nullopt;
        const int len = lens_[static_cast<size_t>(i)];
        if (len <= 0) return std::nullopt;
        const std::string& b = buffers_[static_cast<size_t>(i)];
        return b.substr(0, std::min(static_cast<size_t>(len), b.size()));
    }

    // The whole value of the long binary column i in the current row, read
    // over the pages it is chained on; nullopt past `limit` bytes.
    std::optional<std::string> longValue(int i, size_t limit) {
        std::string out;
        if (lens_[static_cast<size_t>(i)] < MDB_MEMO_OVERHEAD) return out;  // empty
        MdbColumn* c = column(static_cast<unsigned>(i));
        char head[MDB_MEMO_OVERHEAD];
        std::memcpy(head, buffers_[static_cast<size_t>(i)].data(), sizeof head);
        MdbHandle* mdb = table_->entry->mdb;
        for (size_t n = mdb_ole_read(mdb, c, head, bindSize_); n > 0; n = mdb_ole_read_next(mdb, c, head)) {
            out.append(buffers_[static_cast<size_t>(i)].data(), std::min(n, bindSize_));
            if (out.size() > limit) return std::nullopt;
        }
        return out;
    }

private:
    // The shape of the table's rows: where each column's value lies, and
    // which columns are never empty (the keys of its primary index and an
    // autonumber).
    static detail::JetRowLayout layoutOf(MdbTableDef* t) {
        detail::JetRowLayout layout;
        layout.jet4 = t->entry->mdb->f->jet_version != MDB_VER_JET3;
        layout.hasVariable = t->num_var_cols > 0;
        for (unsigned i = 0; i < t->num_cols; ++i) {
            auto* c = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, i));
            detail::JetRowColumn rc;
            rc.name = c->name;
            rc.number = static_cast<unsigned>(c->col_num);
            rc.fixed = c->is_fixed != 0;
            rc.fixedOffset = static_cast<unsigned>(c->fixed_offset);
            rc.size = static_cast<unsigned>(c->col_size);
            rc.varIndex = c->var_col_num;
            // A yes/no value is its bit in the mask: it is never empty.
            rc.required = c->col_type != MDB_BOOL && c->is_long_auto;
            for (unsigned x = 0; t->indices && x < t->num_idxs && c->col_type != MDB_BOOL; ++x) {
                auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(t->indices, x));
                if (idx->index_type != 1) continue;  // only the primary key
                for (unsigned k = 0; k < idx->num_keys; ++k)
                    if (idx->key_col_num[k] - 1 == c->col_num) rc.required = true;
            }
            layout.columns.push_back(std::move(rc));
        }
        return layout;
    }

    // The row just read: the one before the reader's next on the page it
    // holds.
    void checkRow() const {
        MdbHandle* mdb = table_->entry->mdb;
        const unsigned row = table_->cur_row - 1;
        int start = 0;
        size_t len = 0;
        std::string fault;
        if (mdb->pg_buf[0] != MDB_PAGE_DATA || mdb_find_row(mdb, static_cast<int>(row), &start, &len) != 0)
            fault = "行の位置が読めません";
        else
            fault = detail::jetRowFault(
                std::string_view(reinterpret_cast<const char*>(mdb->pg_buf) + (start & 0x1fff), len), layout_);
        if (fault.empty()) fault = textFault(mdb);
        if (!fault.empty())
            raise(err::Unspecified, damagedText(path_, table_->name,
                                                "ページ " + std::to_string(table_->cur_phys_pg) + " の行 " +
                                                    std::to_string(row) + ": " + fault));
    }

    // A text the reader cut short: every character of a stored text
    // (UCS-2 or compressed in Jet 4, one or two bytes of a code page in
    // Jet 3) gives at least one byte of UTF-8 for every two bytes stored, past
    // the two bytes that mark a compressed text; only a NUL character gives
    // none and ends the text. Text overwritten with zeros, in the row or on
    // the page of a long text, reads as an empty or shortened text.
    std::string textFault(MdbHandle* mdb) const {
        for (unsigned i = 0; i < table_->num_cols; ++i) {
            const MdbColumn* c = column(i);
            if ((c->col_type != MDB_TEXT && c->col_type != MDB_MEMO) || c->cur_value_len <= 0) continue;
            size_t stored = static_cast<size_t>(c->cur_value_len);
            if (c->col_type == MDB_MEMO) {
                if (c->cur_value_len < MDB_MEMO_OVERHEAD)
                    return "長いテキスト '" + std::string(c->name) + "' の見出しが欠けています";
                stored = mdb_get_int32(mdb->pg_buf, c->cur_value_start) & 0x3fffffff;
            }
            const size_t read = static_cast<size_t>(std::max(lens_[i], 0));
            if (read + 1 < bindSize_ && 2 * read + 2 < stored)
                return "テキスト '" + std::string(c->name) + "' の " + std::to_string(stored) + " バイトのうち " +
                       std::to_string(read) + " バイトしか読めません";
        }
        return {};
    }

    MdbTableDef* table_;
    std::string path_;
    size_t bindSize_;
    detail::JetRowLayout layout_;
    std::vector<std::string> buffers_;
    std::vector<int> lens_;
    unsigned rows_ = 0;
};

class MdbSource : public JetSource {
public:
    explicit MdbSource(const std::string& path) : path_(path) {
        // Texts arrive as UTF-8 whatever the environment says.
        setenv("MDB_ICONV", "UTF-8", 1);
        // The file is looked at through the door (a FIFO, a folder, a
        // device or a link is refused by name at once, never waited on or
        // followed), and the library opens the file looked at, by its
        // descriptor's own name.
        struct stat st {};
        try {
            fd_ = vb::door::openFile(path, O_RDONLY | O_NOFOLLOW, vb::door::Use::Read, nullptr, 0, &st);
        } catch (const vb::PlatformError& e) {
            if (vb::refusedByName(e)) throw;
            const bool missing = e.number() == vb::err::FileNotFound || e.number() == vb::err::PathNotFound;
            raise(err::Unspecified, vb::errorText(err::Unspecified) + " (ファイル '" + path +
                                        (missing ? "' が見つかりません。)" : "' を開けません。)"));
        }
        size_ = static_cast<uint64_t>(st.st_size);
        try {
            refuseCut();
        } catch (...) {
            ::close(fd_);
            throw;
        }
        const std::string opened = "/proc/self/fd/" + std::to_string(fd_);
        mdb_ = mdb_open(opened.c_str(), MDB_NOFLAGS);
        if (!mdb_) ::close(fd_);
        if (!mdb_) notRecognised();
        if (mdb_->f->jet_version == MDB_VER_JET3) useJet3Charset();
        mdb_set_bind_size(mdb_, kBindSize);
        mdb_set_date_fmt(mdb_, "%Y/%m/%d %H:%M:%S");
        mdb_set_boolean_fmt_numbers(mdb_);
        try {
            const unsigned catalogRows = checkCatalog();
            if (!mdb_read_catalog(mdb_, MDB_ANY)) notRecognised();
            // Fewer entries than rows: tables of the file would be missing.
            if (mdb_->num_catalog < catalogRows)
                raise(err::Unspecified, shortText(path_, "MSysObjects", catalogRows, mdb_->num_catalog));
        } catch (...) {
            mdb_close(mdb_);
            ::close(fd_);
            throw;
        }
    }
    ~MdbSource() override {
        mdb_close(mdb_);
        ::close(fd_);
    }

    std::vector<ImportTable> tables() override {
        std::vector<ImportTable> out;
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry)) continue;
            // Every table has a name: a catalog row without one was overwritten.
            if (entry->object_name[0] == '\0')
                raise(err::Unspecified, vb::errorText(err::Unspecified) + " (データベース '" + path_ +
                                            "' のカタログが壊れています: 名前のないテーブルがあります。)");
            MdbTableDef* t = mdb_read_table(entry);
            if (!t) unreadable(entry->object_name);
            if (!mdb_read_columns(t)) {
                mdb_free_tabledef(t);
                unreadable(entry->object_name);
            }
            mdb_read_indices(t);
            ImportTable it;
            it.name = entry->object_name;
            for (unsigned c = 0; c < t->num_cols; ++c) {
                auto* col = static_cast<MdbColumn*>(g_ptr_array_index(t->columns, c));
                it.columns.push_back({col->name, kindOf(col->col_type)});
                types_[it.name].push_back(col->col_type);
            }
            for (unsigned x = 0; t->indices && x < t->num_idxs; ++x) {
                auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(t->indices, x));
                if (idx->index_type == 2) continue;  // the other side of a relationship
                std::vector<std::string> keys;
                for (unsigned k = 0; k < idx->num_keys; ++k) {
                    const int n = idx->key_col_num[k] - 1;
                    if (n >= 0 && static_cast<unsigned>(n) < t->num_cols)
                        keys.push_back(static_cast<MdbColumn*>(g_ptr_array_index(t->columns, n))->name);
                }
                if (!keys.empty()) it.indexes.push_back(std::move(keys));
            }
            mdb_free_tabledef(t);
            out.push_back(std::move(it));
        }
        return out;
    }

    void readRows(const ImportTable& table, const std::function<void(const std::vector<Value>&)>& row) override {
        MdbCatalogEntry* entry = find(table.name, MDB_TABLE);
        if (!entry) unreadable(table.name);
        BoundTable t(entry, path_);
        if (!t.get()) unreadable(table.name);
        const auto& types = types_[table.name];
        std::vector<Value> values(table.columns.size());
        while (t.next()) {
            for (size_t c = 0; c < values.size() && c < types.size(); ++c)
                values[c] = convert(t.text(static_cast<int>(c)), types[c]);
            row(values);
        }
        readWhole(t, table.name);
    }

    std::vector<SavedQuery> queries() override {
        // MSysObjects names every query by id; MSysQueries holds its parts.
        std::map<std::string, std::string> names;  // id -> query name
        if (MdbCatalogEntry* objects = find("MSysObjects", -1)) {
            BoundTable t(objects, path_);
            if (!t.get()) unreadable(objects->object_name);
            const int id = t.columnIndex("Id"), name = t.columnIndex("Name"), type = t.columnIndex("Type");
            while (t.next())
                if (t.text(type) && std::atoi(t.text(type)->c_str()) == 5 && t.text(id) && t.text(name))
                    names[*t.text(id)] = *t.text(name);
            readWhole(t, "MSysObjects");
        }
        std::map<std::string, std::vector<SavedQueryRow>> parts;
        if (MdbCatalogEntry* q = find("MSysQueries", -1)) {
            BoundTable t(q, path_);
            if (!t.get()) unreadable(q->object_name);
            const int attr = t.columnIndex("Attribute"), expr = t.columnIndex("Expression"),
                      flag = t.columnIndex("Flag"), name1 = t.columnIndex("Name1"), name2 = t.columnIndex("Name2"),
                      object = t.columnIndex("ObjectId");
            auto s = [&](int i) { return t.text(i).value_or(""); };
            while (t.next()) {
                if (!t.text(object) || !names.count(*t.text(object))) continue;
                parts[*t.text(object)].push_back(
                    {std::atoi(s(attr).c_str()), s(expr), std::atoi(s(flag).c_str()), s(name1), s(name2)});
            }
            readWhole(t, "MSysQueries");
        }
        std::vector<SavedQuery> out;
        for (auto& [id, rows] : parts)
            if (std::string sql = savedQuerySelect(rows); !sql.empty()) out.push_back({names[id], sql});
        return out;
    }

private:
    // A Jet file is whole pages; one that ends inside a page was cut, and
    // what the cut page held is lost. This is told from the header and the
    // size alone, before the library reads anything: opening a cut file can
    // send it reading and allocating for minutes. The page size follows from
    // the engine version at offset 0x14 (0: Jet 3, 2,048 bytes; else 4,096).
    void refuseCut() const {
        char head[0x15] = {};
        if (::pread(fd_, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head))
            return;  // too short to be read at all: the library says so
        if (std::memcmp(head + 4, "Standard Jet DB", 15) != 0 && std::memcmp(head + 4, "Standard ACE DB", 15) != 0)
            return;
        const uint64_t page = head[0x14] == 0 ? 2048 : 4096;
        if (size_ % page != 0)
            raise(err::Unspecified, vb::errorText(err::Unspecified) + " (データベース '" + path_ +
                                        "' は途中で切れています: " + std::to_string(size_) +
                                        " バイトはページの大きさ " + std::to_string(page) + " の倍数ではありません。)");
    }

    // Jet 3 files keep their texts in the code page of the system that wrote
    // them, which the file's header names: CP932 for the published Japanese
    // files, CP1252 for a Western one. A header without one is taken as
    // CP932. A character set the user gives in MDB_JET3_CHARSET before the
    // program starts wins.
    void useJet3Charset() {
        static const std::optional<std::string> userCharset = [] {
            const char* c = std::getenv("MDB_JET3_CHARSET");
            return c && *c ? std::optional<std::string>(c) : std::nullopt;
        }();
        const unsigned codePage = mdb_->f->code_page;
        std::string charset = userCharset ? *userCharset : codePage ? "CP" + std::to_string(codePage) : "CP932";
        if (iconv_t probe = iconv_open("UTF-8", charset.c_str()); probe != reinterpret_cast<iconv_t>(-1))
            iconv_close(probe);
        else
            charset = "CP932";  // a code page the system does not know
        setenv("MDB_JET3_CHARSET", charset.c_str(), 1);
        mdb_iconv_close(mdb_);
        mdb_iconv_init(mdb_);
    }

    // A table that cannot be read fails the whole import: a cache without it
    // would answer as if the published file had no such table.
    [[noreturn]] static void unreadable(const std::string& table) {
        raise(err::Unspecified, vb::errorText(err::Unspecified) + " (" + table + ")");
    }

    static std::string shortText(const std::string& path, const std::string& table, unsigned counted, unsigned read) {
        return damagedText(path, table,
                           std::to_string(counted) + " 行のうち " + std::to_string(read) + " 行しか読めません");
    }

    // The reader passes over pages it cannot read: a cut or damaged file
    // would give a table that silently lacks rows. The table's definition
    // counts its rows; fewer read is damage (more are refused as they come).
    void readWhole(const BoundTable& t, const std::string& table) const {
        if (t.rowsRead() < t.rowsCounted())
            raise(err::Unspecified, shortText(path_, table, t.rowsCounted(), t.rowsRead()));
    }

    [[noreturn]] void notRecognised() const {
        raise(err::Unspecified,
              vb::errorText(err::Unspecified) + " (データベース形式 '" + path_ + "' を認識できません。)");
    }

    // The catalog is the rows of MSysObjects (the table on page 2), read
    // past any page the reader cannot read and taking a row overwritten with
    // zeros as an entry of no name, and each row's property list, which the
    // reader walks trusting the lengths in it. Before the reader makes its
    // catalog, the rows are read here, each checked with its property list;
    // the number of rows its definition counts is returned once all are
    // there. A definition it cannot read is left to the catalog's reading.
    unsigned checkCatalog() const {
        MdbCatalogEntry objects{};
        objects.mdb = mdb_;
        objects.object_type = MDB_TABLE;
        objects.table_pg = 2;
        std::snprintf(objects.object_name, sizeof objects.object_name, "%s", "MSysObjects");
        mdb_set_bind_size(mdb_, kCatalogBindSize);
        BoundTable t(&objects, path_, kCatalogBindSize);
        if (!t.get()) {
            mdb_set_bind_size(mdb_, kBindSize);
            return 0;
        }
        const int properties = t.columnIndex("LvProp");
        // A list chained over more bytes than the file holds runs in a loop.
        const size_t limit = static_cast<size_t>(size_);
        while (t.next()) {
            if (properties < 0) continue;
            const std::optional<std::string> list = t.longValue(properties, limit);
            const std::string fault =
                list ? detail::jetPropertiesFault(*list) : std::string("プロパティの一覧のページが輪になっています");
            if (!fault.empty())
                raise(err::Unspecified, damagedText(path_, objects.object_name,
                                                    "ページ " + std::to_string(t.get()->cur_phys_pg) + " の行 " +
                                                        std::to_string(t.get()->cur_row - 1) + ": " + fault));
        }
        readWhole(t, objects.object_name);
        mdb_set_bind_size(mdb_, kBindSize);
        return t.rowsCounted();
    }

    MdbCatalogEntry* find(const std::string& name, int type) const {
        for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
            auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
            if ((type < 0 || e->object_type == type) && name == e->object_name) return e;
        }
        return nullptr;
    }

    static Value convert(const std::optional<std::string>& text, int type) {
        if (!text) return Value();
        const char* first = text->data();
        const char* last = first + text->size();
        switch (type) {
            case MDB_BOOL:
                return Value(std::atoi(first) != 0 ? -1 : 0);  // True reads as -1
            case MDB_BYTE:
            case MDB_INT:
            case MDB_LONGINT: {
                int64_t n = 0;
                std::from_chars(first, last, n);
                return Value(n);
            }
            case MDB_MONEY:
            case MDB_FLOAT:
            case MDB_DOUBLE:
            case MDB_NUMERIC: {
                double d = 0;
                std::from_chars(first, last, d);  // not the user's locale
                return Value(d);
            }
            default:
                return Value(*text);
        }
    }

    std::string path_;
    int fd_ = -1;        // the file as the door opened it
    uint64_t size_ = 0;  // its size then
    MdbHandle* mdb_ = nullptr;
    std::map<std::string, std::vector<int>> types_;  // column types of each table
};

}  // namespace

std::unique_ptr<JetSource> openMdbFile(const std::string& path) { return std::make_unique<MdbSource>(path); }

}  // namespace db
