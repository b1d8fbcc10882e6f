// The import of real Jet files, checked against what the mdbtools
// command-line tools print for the same file: the same tables, the same rows
// in the same order, the same texts, numbers, dates and empty values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/errors.h"
#include "platform/db/jet_import.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/db/state.h"
#include "platform/vb/reset_registry.h"
#include "support/scratch.h"
#include "support/shared_fixtures.h"

namespace jet_files_test {

namespace fs = std::filesystem;
using db::Value;

// The output of a command line.
std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The tools run as a user would start them: their own defaults for the
// character set, whatever this process has set for the library.
std::string tool(const std::string& args) {
    return run("env -u MDB_JET3_CHARSET -u MDB_ICONV " + args + " 2>/dev/null");
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

// mdb-export's CSV: a field in double quotes (doubled inside) is a text, an
// unquoted empty field is Null, anything else a number.
using CsvField = std::optional<std::string>;
std::vector<std::vector<CsvField>> parseCsv(const std::string& csv) {
    std::vector<std::vector<CsvField>> rows;
    std::vector<CsvField> row;
    std::string field;
    bool quoted = false, inQuotes = false;
    auto endField = [&] {
        row.push_back(quoted || !field.empty() ? CsvField(field) : std::nullopt);
        field.clear();
        quoted = false;
    };
    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"')
                field += csv[++i];
            else if (c == '"')
                inQuotes = false;
            else
                field += c;
        } else if (c == '"') {
            inQuotes = quoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endField();
            rows.push_back(std::move(row));
            row.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

// Column types as mdb-schema prints them ("Text", "Currency", "OLE" …).
std::map<std::string, std::string> columnTypes(const fs::path& file, const std::string& table) {
    std::map<std::string, std::string> types;
    static const std::regex line(R"(^\s*\[(.+)\]\s+([A-Za-z/ ]+?)( \(\d+\))?( NOT NULL)?,?\s*$)");
    for (const auto& l :
         lines(tool("mdb-schema --no-indexes --no-relations -T " + quoted(table) + " " + quoted(file.string()))))
        if (std::smatch m; std::regex_match(l, m, line)) types[m[1]] = m[2];
    return types;
}

class RealJetFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testsupport::sharedFixtures("jet");
        if (!folder)
            GTEST_SKIP() << "no fixture folder jet (VARNEL_SHARED_FIXTURES, or shared/fixtures beside the repository): "
                            "the real Jet files are not tried";
        ASSERT_EQ(std::system("command -v mdb-export >/dev/null"), 0) << "mdb-export (Debian mdbtools) is needed";
        vb::resetSharedState();
        db::state().jetCacheFolder = (dir.path() / "cache").string();
    }
    void TearDown() override { vb::resetSharedState(); }

    // Compares every table of `name` with mdb-export, counting the values compared.
    void compareWithExport(const std::string& name, size_t& compared);

    std::optional<fs::path> folder;
    testsupport::ScratchDir dir;
};

void RealJetFiles::compareWithExport(const std::string& name, size_t& compared) {
    const fs::path file = *folder / name;
    db::Connection c;
    c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file.string());

    // The tables: each one the tools list is in the cache; anything more in
    // it is a saved query of the file, kept as a table of its rows.
    const std::vector<std::string> tables = lines(tool("mdb-tables -1 " + quoted(file.string())));
    const std::vector<std::string> queries = lines(tool("mdb-queries -1 -L " + quoted(file.string())));
    EXPECT_FALSE(tables.empty());
    db::Recordset names;
    names.open("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_\\_%' ESCAPE '\\'", c);
    std::vector<std::string> cached;
    for (; !names.eof(); names.moveNext()) cached.push_back(names.field("name").text());
    for (const auto& t : tables)
        EXPECT_NE(std::find(cached.begin(), cached.end(), t), cached.end()) << "table " << t << " missing";
    for (const auto& t : cached)
        EXPECT_TRUE(std::find(tables.begin(), tables.end(), t) != tables.end() ||
                    std::find(queries.begin(), queries.end(), t) != queries.end())
            << t << " is neither a table nor a query of " << name;

    for (const auto& table : tables) {
        SCOPED_TRACE(name + " / " + table);
        const auto csv =
            parseCsv(tool("mdb-export -T '%Y/%m/%d %H:%M:%S' " + quoted(file.string()) + " " + quoted(table)));
        ASSERT_FALSE(csv.empty());
        const auto types = columnTypes(file, table);
        db::Recordset rs;
        rs.open("SELECT * FROM " + db::quoteName(table), c);
        const std::vector<CsvField>& header = csv[0];
        ASSERT_EQ(rs.fieldCount(), static_cast<int>(header.size()));
        for (int f = 0; f < rs.fieldCount(); ++f) EXPECT_EQ(rs.fieldName(f), header[f].value_or(""));
        ASSERT_EQ(rs.recordCount(), static_cast<int32_t>(csv.size() - 1)) << "row count";
        for (int32_t r = 0; r < rs.recordCount(); ++r) {
            for (int f = 0; f < rs.fieldCount(); ++f) {
                const std::string column = rs.fieldName(f);
                const std::string type = types.count(column) ? types.at(column) : "";
                if (type == "OLE") continue;  // pictures: bytes, not values
                const CsvField& want = csv[static_cast<size_t>(r) + 1][static_cast<size_t>(f)];
                const Value& got = rs.valueAt(r, f);
                SCOPED_TRACE("row " + std::to_string(r + 1) + " column " + column + " (" + type + ")");
                if (!want) {
                    EXPECT_TRUE(got.isNull()) << got.toText();
                } else if (type == "Boolean") {
                    // The tools print 1 for True; the engine's True is -1.
                    EXPECT_EQ(got, Value(*want == "1" ? -1 : 0));
                } else if (type == "Text" || type == "Memo/Hyperlink" || type == "DateTime" || type.empty()) {
                    ASSERT_TRUE(got.isText()) << got.toText();
                    EXPECT_EQ(got.text(), *want);
                } else {
                    ASSERT_FALSE(got.isNull() || got.isText()) << got.toText();
                    EXPECT_EQ(got.toDouble(), std::strtod(want->c_str(), nullptr)) << *want;
                    if (type == "Long Integer" || type == "Integer" || type == "Byte") {
                        EXPECT_TRUE(got.isInteger());
                    }
                }
                ++compared;
            }
        }
    }
}

TEST_F(RealJetFiles, EveryTableReadsAsTheToolsExportIt) {
    for (const char* name : {"nwind.mdb", "DateTestDatabase.mdb"}) {
        SCOPED_TRACE(name);
        size_t compared = 0;
        compareWithExport(name, compared);
        EXPECT_GT(compared, 0u);
    }
}

TEST_F(RealJetFiles, TextsNumbersDatesAndEmptyValuesOfKnownRows) {
    // A few values read by hand, so that a fault shared with the tools shows too.
    db::Connection c;
    c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (*folder / "nwind.mdb").string());
    db::Recordset rs;
    rs.open("SELECT * FROM Customers WHERE CustomerID = ?", c, {Value("OCEAN")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("CompanyName").text(), "Océano Atlántico Ltda.");
    rs.open("SELECT * FROM Orders WHERE OrderID = ?", c, {Value(10331)});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("OrderDate").text(), "1994/11/16 00:00:00");
    EXPECT_DOUBLE_EQ(rs.field("Freight").toDouble(), 10.19);
    EXPECT_TRUE(rs.isNull("ShipRegion"));
    rs.open("SELECT * FROM Products WHERE ProductID = ?", c, {Value(1)});
    EXPECT_EQ(rs.field("ProductName").text(), "Chai");
    EXPECT_EQ(rs.field("Discontinued"), Value(0));
    rs.open("SELECT * FROM Products WHERE Discontinued = -1", c);
    EXPECT_GT(rs.recordCount(), 0);

    c.close();
    c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (*folder / "DateTestDatabase.mdb").string());
    rs.open("SELECT * FROM DateTest WHERE IDCol = 1", c);
    EXPECT_EQ(rs.field("DateTimeCol").text(), "2021/12/02 00:00:00");
    EXPECT_EQ(rs.field("LongTextCol").text(), "Hello");
}

// The bytes of a file.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Damage that overwrites whole blocks of `size` bytes with zeros.
// The block numbers are copied into the lambda: an initializer_list would only
// point at an array that dies with the call.
std::function<void(std::string&)> zeroed(size_t size, std::initializer_list<size_t> list) {
    return [size, blocks = std::vector<size_t>(list)](std::string& b) {
        for (size_t block : blocks) std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(block * size), size, '\0');
    };
}

TEST_F(RealJetFiles, DamagedCopiesAreRefusedAndLeaveNoCache) {
    // nwind.mdb has 2,048-byte pages (Jet 3), DateTestDatabase.mdb 4,096-byte ones (Jet 4).
    struct Damage {
        const char* name;
        const char* file;
        std::function<void(std::string&)> apply;
        const char* told;  // part of the message
    } damages[] = {
        // The property list of a catalog row lies on a page past the cut.
        {"cut in half", "nwind.mdb", [](std::string& b) { b.resize(b.size() / 2); },
         "'MSysObjects' が壊れています: ページ 22 の行 5: プロパティの一覧の始まりが違います"},
        {"cut to its first pages", "nwind.mdb", [](std::string& b) { b.resize(3 * 2048 + 100); }, "途中で切れています"},
        {"cut to its first whole pages", "nwind.mdb", [](std::string& b) { b.resize(3 * 2048); }, "認識できません"},
        {"cut inside a page", "nwind.mdb", [](std::string& b) { b.resize(b.size() - 3000); }, "途中で切れています"},
        {"header bytes flipped", "nwind.mdb",
         [](std::string& b) {
             for (size_t i = 0; i < 64; ++i) b[i] = static_cast<char>(~b[i]);
         },
         "認識できません"},
        {"catalog page flipped", "nwind.mdb",
         [](std::string& b) {
             for (size_t i = 2 * 2048; i < 3 * 2048; ++i) b[i] = static_cast<char>(~b[i]);
         },
         "認識できません"},
        // Eight pages of table rows from the middle of the file (a data page
        // starts with 1; pages of long texts carry "LVAL" after it).
        {"data pages flipped", "nwind.mdb",
         [](std::string& b) {
             int flipped = 0;
             for (size_t page = b.size() / 2048 / 2; page < b.size() / 2048 && flipped < 8; ++page) {
                 const size_t at = page * 2048;
                 if (b[at] != 1 || b.compare(at + 4, 4, "LVAL") == 0) continue;
                 for (size_t i = at; i < at + 2048; ++i) b[i] = static_cast<char>(~b[i]);
                 ++flipped;
             }
         },
         "(Umsätze)"},
        // The reading library crashed on these blocks: the map of the data
        // pages of MSysQueries is lost, and it followed a null pointer.
        {"three blocks zeroed: a table's page map lost", "nwind.mdb", zeroed(4096, {6, 61, 182}),
         "'MSysQueries' が壊れています: データのページの一覧が読めません"},
        // ... and loops without end on these (a property list it never
        // leaves): the list is refused before the reader walks it.
        {"three pages zeroed: the reader loops", "nwind.mdb", zeroed(2048, {747, 804, 1446}),
         "'MSysObjects' が壊れています: ページ 22 の行 21: プロパティの一覧の長さが合いません"},
        // Rows of the catalog lost: the file would seem to hold no table DateTest.
        {"catalog rows zeroed", "DateTestDatabase.mdb", zeroed(4096, {17, 48}), "'MSysObjects' が壊れています"},
        {"a table's rows cut off", "DateTestDatabase.mdb", [](std::string& b) { b.resize(15 * 4096); },
         "が壊れています"},
        // Cut inside a page: refused by its size before the library reads
        // it (opened, this file sends the library allocating for minutes).
        {"cut inside a page the library runs away on", "DateTestDatabase.mdb", [](std::string& b) { b.resize(148502); },
         "は途中で切れています: 148502 バイトはページの大きさ 4096 の倍数ではありません。"},
        // The row count in the definition of DateTest (page 18, offset 16)
        // lowered from 6 to 5: the reader gives every row there is.
        {"a table holding more rows than it counts", "DateTestDatabase.mdb",
         [](std::string& b) { b[18 * 4096 + 16] = 5; },
         "のテーブル 'DateTest' が壊れています: 定義にある 5 行より多くの行があります。)"},
        // One byte of the catalog row of DateTest (the length of its name).
        {"a catalog row's name lost", "DateTestDatabase.mdb", [](std::string& b) { b[17 * 4096 + 2757] = '\xf1'; },
         "'MSysObjects' が壊れています: ページ 17 の行 16"},
    };
    db::state().jetStallSeconds = 3;  // the reader that loops is given up soon
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        std::string copy = bytesOf(*folder / d.file);
        d.apply(copy);
        const std::string path = dir.file("damaged.mdb");
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(copy.data(), static_cast<std::streamsize>(copy.size()));
        }
        db::Connection c;
        std::string message;
        try {
            c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), db::err::Unspecified);
            message = e.text();
        }
        EXPECT_FALSE(c.isOpen());
        EXPECT_NE(message.find(d.told), std::string::npos) << message;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir.path() / "cache", ec))
            ADD_FAILURE() << "left behind: " << e.path();
        fs::remove_all(dir.path() / "cache");
        fs::remove(path);
    }
    // The program carries on: the whole file imports as before.
    db::Connection c;
    c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + (*folder / "DateTestDatabase.mdb").string());
    db::Recordset rs;
    rs.open("SELECT * FROM DateTest", c);
    EXPECT_GT(rs.recordCount(), 0);
}

// Every table of the cache of `file` (its saved queries' tables too): the rows
// in order, as the import keeps them.
using CacheRows = std::map<std::string, std::vector<std::vector<Value>>>;
CacheRows cacheRows(const std::string& file) {
    db::Connection c;
    c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + file);
    db::Recordset names;
    names.open("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE '\\_\\_%' ESCAPE '\\'", c);
    CacheRows out;
    for (; !names.eof(); names.moveNext()) {
        const std::string table = names.field("name").text();
        db::Recordset rs;
        rs.open("SELECT * FROM " + db::quoteName(table), c);
        auto& rows = out[table];
        for (int32_t r = 0; r < rs.recordCount(); ++r) {
            rows.emplace_back();
            for (int f = 0; f < rs.fieldCount(); ++f) rows.back().push_back(rs.valueAt(r, f));
        }
    }
    return out;
}

// The first difference of `got` from `whole`, told for a failure.
std::string firstDifference(const CacheRows& whole, const CacheRows& got) {
    for (const auto& [table, rows] : whole) {
        if (!got.count(table)) return "table '" + table + "' missing";
        const auto& other = got.at(table);
        if (other.size() != rows.size())
            return "'" + table + "': " + std::to_string(other.size()) + " rows, the whole file " +
                   std::to_string(rows.size());
        for (size_t r = 0; r < rows.size(); ++r)
            if (other[r] != rows[r]) return "'" + table + "' row " + std::to_string(r + 1) + " differs";
    }
    for (const auto& entry : got)
        if (!whole.count(entry.first)) return "table '" + entry.first + "' not in the whole file";
    return "";
}

// The tables of `file` by the page of their definition, as mdb-export prints
// the catalog: the Id of a table is that page.
std::map<uint32_t, std::string> tablesByPage(const fs::path& file) {
    std::map<uint32_t, std::string> out;
    const auto csv = parseCsv(tool("mdb-export " + quoted(file.string()) + " MSysObjects"));
    if (csv.empty()) return out;
    const auto column = [&](const char* name) {
        return static_cast<size_t>(std::find(csv[0].begin(), csv[0].end(), CsvField(name)) - csv[0].begin());
    };
    const size_t id = column("Id"), name = column("Name"), type = column("Type");
    for (size_t r = 1; r < csv.size(); ++r)
        if (csv[r][type] == CsvField("1"))
            out[static_cast<uint32_t>(std::strtoul(csv[r][id]->c_str(), nullptr, 10)) & 0xffffff] = *csv[r][name];
    return out;
}

// Zeros over part of a data page, as an interrupted copy or a lost sector
// leaves them: the reader takes the rows there as rows of empty values (or
// the catalog's as tables that are not there). Each damaged copy is either
// refused, naming the table whose page it is, or imports exactly as the
// whole file does (the zeros fell on free space). A sample of the data pages
// by a fixed stride, and the pages seen to import wrongly before: rows of the
// catalog (nwind 713 and 22, DateTest 17) and pages of long texts, whose
// zeros read as texts cut short (nwind 21: a saved query's parts, 31: a
// category's description, 107 and 175: employees' notes). The copies are
// taken in slices, each a test of its own, so that the test program's parts
// spread them: slice k tries every kZeroSlices-th copy of each file from
// the k-th.
constexpr int kZeroSlices = 6;
class RealJetFilesZeroed : public RealJetFiles, public ::testing::WithParamInterface<int> {};

TEST_P(RealJetFilesZeroed, ZerosOverDataPagesAreRefusedNamingTheTable) {
    struct Damage {
        std::string name;
        std::string file;
        size_t from, to;  // the bytes zeroed
        size_t cut = 0;   // not 0: the copy is cut there and padded with zeros to `padded`
        size_t padded = 0;
        bool mustRefuse = false;
        uint32_t page = 0;  // the data page damaged
    };
    struct Source {
        const char* file;
        size_t stride;                // every stride-th data page is damaged
        std::vector<uint32_t> named;  // pages damaged as well, each copy to be refused
    };
    for (const Source& source :
         {Source{"nwind.mdb", 37, {713, 22, 21, 31, 107, 175}}, Source{"DateTestDatabase.mdb", 1, {17}}}) {
        const fs::path whole = *folder / source.file;
        const std::string bytes = bytesOf(whole);
        const size_t pageSize = bytes[0x14] == 0 ? 2048 : 4096;
        const CacheRows reference = cacheRows(whole.string());
        const auto owners = tablesByPage(whole);
        ASSERT_FALSE(reference.empty());
        ASSERT_FALSE(owners.empty());

        std::vector<Damage> damages;
        auto addPage = [&](uint32_t page, bool named) {
            const size_t at = page * pageSize;
            ASSERT_EQ(bytes[at], 1) << "page " << page << " is not a data page";
            const size_t sector = 512 * (1 + page % (pageSize / 512 - 1));
            const std::string where = std::string(source.file) + " page " + std::to_string(page);
            damages.push_back(
                {where + ": second half zeroed", source.file, at + pageSize / 2, at + pageSize, 0, 0, named, page});
            damages.push_back(
                {where + ": bytes " + std::to_string(sector) + "-" + std::to_string(sector + 511) + " zeroed",
                 source.file, at + sector, at + sector + 512, 0, 0, false, page});
        };
        size_t dataPages = 0;
        for (uint32_t page = 0; page < bytes.size() / pageSize; ++page)
            if (bytes[page * pageSize] == 1 && dataPages++ % source.stride == 0) addPage(page, false);
        for (uint32_t page : source.named) addPage(page, true);
        if (std::string(source.file) == "DateTestDatabase.mdb")
            damages.push_back({"DateTestDatabase.mdb cut at 83,288 bytes, zeros to 86,016", source.file, 0, 0, 83288,
                               86016, true, 83288 / 4096});

        for (std::size_t i = static_cast<std::size_t>(GetParam()); i < damages.size(); i += kZeroSlices) {
            const Damage& d = damages[i];
            SCOPED_TRACE(d.name);
            std::string copy = bytes;
            std::fill(copy.begin() + static_cast<std::ptrdiff_t>(d.from),
                      copy.begin() + static_cast<std::ptrdiff_t>(d.to), '\0');
            if (d.cut) {
                copy.resize(d.cut);
                copy.resize(d.padded, '\0');
            }
            const std::string path = dir.file("damaged.mdb");
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(copy.data(), static_cast<std::streamsize>(copy.size()));
            CacheRows got;
            std::string message;
            try {
                got = cacheRows(path);
            } catch (const vb::PlatformError& e) {
                message = e.text();
            }
            if (message.empty()) {
                EXPECT_FALSE(d.mustRefuse) << "imported";
                EXPECT_EQ(firstDifference(reference, got), "") << "imported, and not as the whole file";
            } else {
                // The table the page belongs to (not known for a page of long texts).
                const uint32_t owner =
                    static_cast<uint32_t>(static_cast<unsigned char>(bytes[d.page * pageSize + 4])) |
                    static_cast<uint32_t>(static_cast<unsigned char>(bytes[d.page * pageSize + 5])) << 8 |
                    static_cast<uint32_t>(static_cast<unsigned char>(bytes[d.page * pageSize + 6])) << 16;
                const std::string named = owners.count(owner) ? owners.at(owner) : "";
                EXPECT_NE(message.find("のテーブル '" + named + (named.empty() ? "" : "' が壊れています")),
                          std::string::npos)
                    << message;
            }
            std::error_code ec;
            fs::remove_all(dir.path() / "cache", ec);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, RealJetFilesZeroed, ::testing::Range(0, kZeroSlices));

// The same cut file filled up with zeros to whole pages passes the size
// check, and the library, walking a property list of the catalog that the
// zeros cut short, allocated without end until the import's memory
// allowance ended it. The list is checked before the library walks it, and
// the file is refused at once, naming the catalog's table.
TEST_F(RealJetFiles, AReadThatWouldGrowWithoutEndIsRefusedBeforeItGrows) {
    std::string copy = bytesOf(*folder / "DateTestDatabase.mdb");
    copy.resize(148502);
    copy.resize(37 * 4096, '\0');
    const std::string path = dir.file("runaway.mdb");
    std::ofstream(path, std::ios::binary).write(copy.data(), static_cast<std::streamsize>(copy.size()));
    db::state().jetMemoryAllowance = size_t{512} << 20;
    std::string message;
    try {
        db::Connection c;
        c.open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path);
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), db::err::Unspecified);
        message = e.text();
    }
    EXPECT_NE(
        message.find(
            "(データベース '" + path +
            "' のテーブル 'MSysObjects' が壊れています: ページ 17 の行 14: プロパティの一覧の始まりが違います。)"),
        std::string::npos)
        << message;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir.path() / "cache", ec)) ADD_FAILURE() << "left behind: " << e.path();
}

}  // namespace jet_files_test
