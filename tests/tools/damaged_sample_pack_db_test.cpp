// The sample installation's package database, damaged in two ways found in
// the field: a price of its 標準単価 table overwritten where the page's own
// count of free bytes no longer matches it (the engine's check calls the
// file malformed, yet the row still reads), and the first page of a
// condition table zeroed. Read unchecked, the first shows a wrong standard
// price for the package of the worked example (舗装工事 / 路盤工 /
// 再生ｸﾗｯｼｬｰﾗﾝ RC-40 / 厚さ150mm) and a wrong package price, the second
// an empty condition list, both without a word. The package window refuses
// either copy when it opens, in Japanese, naming the file, and closes
// again, showing nothing of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/state.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/pack_db.h"
#include "sample_databases_fixture.h"

namespace damaged_sample_pack_db_test {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Page size and first page of `table`, from the file's catalogue.
std::pair<size_t, size_t> pageOf(const std::string& path, const std::string& table) {
    db::Connection c;
    c.open(path);
    db::Recordset rs;
    rs.open("PRAGMA page_size", c);
    const auto size = static_cast<size_t>(rs.field("page_size").toDouble());
    rs.open("SELECT rootpage FROM sqlite_schema WHERE name = ?", c, {db::Value(table)});
    return {size, static_cast<size_t>(rs.field("rootpage").toDouble())};
}

// The file's pages as the engine lays them out: a table's leaf page holds a
// header, an array of cell offsets and the cells; a cell is its payload's
// length and its row id (varints), then the record: the header's length
// and one serial type per column (varints), then the values.
uint64_t varint(const std::string& b, size_t& at) {
    uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        const auto c = static_cast<unsigned char>(b[at++]);
        if (i == 8) return v << 8 | c;
        v = v << 7 | (c & 0x7f);
        if (c < 0x80) break;
    }
    return v;
}

size_t valueSize(uint64_t type) {
    static const size_t fixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    return type < 10 ? fixed[type] : (type - 12 - type % 2) / 2;
}

// A whole number stored in `size` bytes, most significant first.
int64_t numberAt(const std::string& b, size_t at, size_t size) {
    int64_t v = static_cast<signed char>(b[at]);
    for (size_t i = 1; i < size; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The 標準単価 value of standard item (group, number) in the table's leaf
// page `page` (1-based) of `bytes`: where it lies and how it is stored.
struct StoredValue {
    size_t at = 0;
    uint64_t type = 0;
};
std::optional<StoredValue> stdPriceOf(const std::string& bytes, size_t pageSize, size_t page, int group, int number) {
    const size_t base = (page - 1) * pageSize;
    if (bytes[base] != 0x0d) return std::nullopt;  // not a table's leaf page
    const size_t cells = static_cast<unsigned char>(bytes[base + 3]) << 8 | static_cast<unsigned char>(bytes[base + 4]);
    for (size_t i = 0; i < cells; ++i) {
        size_t at = base + (static_cast<unsigned char>(bytes[base + 8 + 2 * i]) << 8 |
                            static_cast<unsigned char>(bytes[base + 9 + 2 * i]));
        varint(bytes, at);  // payload length
        varint(bytes, at);  // row id
        const size_t record = at;
        const size_t headerEnd = record + varint(bytes, at);
        std::vector<uint64_t> types;
        while (at < headerEnd) types.push_back(varint(bytes, at));
        std::vector<size_t> offsets;
        for (size_t value = headerEnd; uint64_t t : types) {
            offsets.push_back(value);
            value += valueSize(t);
        }
        // Columns ID1, ID2, 標準単価, as the table is declared.
        if (types.size() < 3 || types[0] > 6 || types[1] > 6) continue;
        if (numberAt(bytes, offsets[0], valueSize(types[0])) == group &&
            numberAt(bytes, offsets[1], valueSize(types[1])) == number)
            return StoredValue{offsets[2], types[2]};
    }
    return std::nullopt;
}

class DamagedSamplePackDb : public sampletest::SampleDatabases {
protected:
    // The package window opened from the job price dialog on a new code, as
    // a user opens it.
    pricedb::DBpack& openPackageWindow(int32_t code) {
        master::MEITANB& d = priceDialog(code);
        EXPECT_TRUE(d.Command7.isEnabled());
        d.Command7.click();
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
        return ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
    }

    // Picks `picks` in turn (category, work type, conditions) as far as the
    // lists shown offer them; what the window then shows: the 標準単価 of
    // material 1 and the package price, or the list that offered none.
    static std::string walk(pricedb::DBpack& p, const std::vector<int>& picks) {
        for (size_t i = 0; i < picks.size(); ++i) {
            ui::ComboBox& box = i == 0 ? p.Combo2 : *p.Combo1[i - 1];
            if (box.isHidden() || picks[i] >= box.listCount()) return "no list " + std::to_string(i);
            box.setListIndex(picks[i]);
        }
        const std::optional<double> price = p.imPtanka.value();
        return "標準単価 " + p.ss.getText(7, 11) + ", price " + (price ? std::to_string(std::llround(*price)) : "none");
    }
};

TEST_F(DamagedSamplePackDb, ADamagedCopyIsRefusedWhenThePackageWindowOpens) {
    const std::string path = shell::state().PackDbPath;
    const std::string sound = bytesOf(path);

    // The price of 砕石 RC-40 (materials, item 3), material 1 of the worked
    // example, overwritten by 3,120 in the width it is stored in; the page's
    // count of fragmented free bytes (byte 7 of its header) no longer true.
    std::string price = sound;
    const auto [pageSize, itemPage] = pageOf(path, "標準単価");
    const std::optional<StoredValue> stored = stdPriceOf(sound, pageSize, itemPage, 3, 3);
    ASSERT_TRUE(stored);
    if (stored->type == 7) {
        const double v = 3120;
        uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        for (size_t i = 0; i < 8; ++i) price[stored->at + i] = static_cast<char>(b >> (56 - 8 * i));
    } else {
        ASSERT_GE(valueSize(stored->type), 2u);
        ASSERT_LE(stored->type, 6u);
        ASSERT_EQ(numberAt(sound, stored->at, valueSize(stored->type)), 3900);
        for (size_t i = 0, n = valueSize(stored->type); i < n; ++i)
            price[stored->at + i] = static_cast<char>(3120 >> (8 * (n - 1 - i)));
    }
    price[(itemPage - 1) * pageSize + 7] = 5;

    // 掘削工's condition table, its first page zeroed.
    std::string conditions = sound;
    const size_t conditionPage = pageOf(path, pricedb::ConditionTable(101)).second;
    std::fill_n(conditions.begin() + static_cast<std::ptrdiff_t>((conditionPage - 1) * pageSize), pageSize, '\0');

    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> picks;
        std::string shownUnchecked;  // what the window shows without the check
    };
    const std::string example = "標準単価 3,900.0, price 1187";
    const Case cases[] = {
        {"a standard price overwritten", price, {1, 0, 0, 0}, "標準単価 3,120.0, price 1351"},
        {"a condition table's page zeroed", conditions, {0, 0, 0, 0}, "no list 2"},
    };

    // The sound file: the worked example as the sample prices it.
    pricedb::DBpack* p = &openPackageWindow(2501);
    EXPECT_EQ(walk(*p, {1, 0, 0, 0}), example);
    EXPECT_TRUE(dialogs.calls().empty());
    ui::forms().unload(shell::form::DBpack);

    int32_t code = 2510;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);

        // Read unchecked, the copy misleads without a word.
        db::state().checkFiles = false;
        p = &openPackageWindow(++code);
        EXPECT_EQ(walk(*p, c.picks), c.shownUnchecked);
        EXPECT_TRUE(dialogs.calls().empty());
        ui::forms().unload(shell::form::DBpack);
        db::state().checkFiles = true;

        // Checked, it is refused as the window opens: said in Japanese with
        // the file, the window closed again, no connection kept on it.
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        priceDialog(++code).Command7.click();
        EXPECT_EQ(dialogs.calls().size(), 1u);
        if (!dialogs.calls().empty()) {
            EXPECT_EQ(dialogs.last().title, "施工パッケージ");
            EXPECT_EQ(dialogs.last().prompt, "エラーを特定できません (データベース '" + path + "' が壊れています。)");
        }
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::DBpack))
            << "the example shows " << walk(ui::forms().get<pricedb::DBpack>(shell::form::DBpack), {1, 0, 0, 0});
        EXPECT_FALSE(pricedb::PackDbConnection().isOpen());
        EXPECT_EQ(bytesOf(path), c.bytes);
        dialogs.clear();
    }
}

}  // namespace damaged_sample_pack_db_test
