// The basic unit-price master: appending, rewriting, deleting and finding
// records through the six indexes, and the small settings of the master.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/cp932.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "store/basic_price_parts.h"
#include "store/basic_sheet_header.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/tanka_store_a.h"
#include "store_fixture.h"

namespace tanka_store_a_test {

using namespace store;
using storetest::StoreTest;

class TankaStoreATest : public StoreTest {
protected:
    int32_t add(int32_t code, const std::string& name, const std::string& code2 = "", const std::string& code12 = "",
                bool composed = false) {
        ClearTankaRecordA();
        auto& b = state().TankaBufferA;
        if (composed) b.MeisaiMark = "+";
        b.Code = code;
        b.Name = name;
        b.Code2 = code2;
        b.Code12 = code12;
        b.ClassCode = {1, 2, 3};
        return AppendTankaA();
    }
    std::string file(std::string_view name) { return area.readText(std::string(name)); }
};

TEST_F(TankaStoreATest, AppendWritesTheRecordAndItsSixSlots) {
    EXPECT_EQ(add(100, "普通作業員", "AB", "CODE-0001"), 1);
    EXPECT_EQ(add(200, "特殊作業員"), 2);
    EXPECT_EQ(file(files::kTankaData).size(), 2u * 769);
    EXPECT_EQ(file(files::kTankaCodeIndex).substr(0, 15), "0010000200" "00000");
    EXPECT_EQ(file(files::kTankaClassIndex).substr(0, 9), std::string("\x01\x02\x03\x01\x02\x03\0\0\0", 9));
    EXPECT_EQ(file(files::kTankaCode2Index).substr(0, 30), "AB        " + std::string(10, ' ') + std::string(10, '0'));
    EXPECT_EQ(file(files::kTankaCode3Index).substr(0, 20), std::string(20, ' '));
    EXPECT_EQ(file(files::kTankaCodeBIndex).substr(0, 20), std::string(20, ' '));
    // Code12 fills the first 12 of 15 characters; the rest keep the new block's "0".
    EXPECT_EQ(file(files::kTankaCode12Index).substr(0, 30), "CODE-0001   000" + std::string(12, ' ') + "000");
}

TEST_F(TankaStoreATest, FindReadsTheLowestRecordWithTheCode) {
    add(100, "first");
    add(300, "other");
    add(100, "second");
    ClearTankaRecordA();
    EXPECT_EQ(FindTankaByCodeA(100), 1);
    EXPECT_EQ(state().TankaBufferA.Name, "first" + std::string(25, ' '));
    EXPECT_EQ(FindTankaByCodeA(300), 2);

    // A miss leaves the buffer as it was.
    state().TankaBufferA.Name = "kept";
    EXPECT_EQ(FindTankaByCodeA(999), 0);
    EXPECT_EQ(state().TankaBufferA.Name, "kept");
}

TEST_F(TankaStoreATest, DeleteBlanksInPlaceAndTheNumberIsNeverReused) {
    add(100, "a", "K2", "C12");
    add(100, "b");
    DeleteTankaA(1);
    EXPECT_EQ(file(files::kTankaData).substr(0, 769), TankaRecordA{}.encode());
    EXPECT_EQ(file(files::kTankaCodeIndex).substr(0, 5), "00000");
    EXPECT_EQ(file(files::kTankaClassIndex).substr(0, 3), std::string(3, '\0'));
    EXPECT_EQ(file(files::kTankaCode2Index).substr(0, 10), std::string(10, ' '));
    EXPECT_EQ(file(files::kTankaCode12Index).substr(0, 15), std::string(12, ' ') + "000");
    EXPECT_EQ(FindTankaByCodeA(100), 2);
    // The deleted record and the free slots after the last record read "00000":
    // code 0 (and any code below 1) is never a price.
    EXPECT_EQ(FindTankaByCodeA(0), 0);
    EXPECT_EQ(FindTankaByCodeA(-4), 0);
    EXPECT_EQ(add(500, "c"), 3);
    EXPECT_EQ(TankaRecordCountA(), 3);
}

TEST_F(TankaStoreATest, Record181StartsTheSecondCodeBlock) {
    for (int i = 1; i <= 181; ++i) add(i, "x");
    const std::string ix = file(files::kTankaCodeIndex);
    ASSERT_EQ(ix.size(), 1800u);
    EXPECT_EQ(ix.substr(900), "00181" + std::string(895, '0'));
    EXPECT_EQ(FindTankaByCodeA(181), 181);
    EXPECT_EQ(file(files::kTankaCode2Index).size(), 7u * 300);  // 181 records: 7 blocks of 30
}

TEST_F(TankaStoreATest, TextKeysArePaddedInPlace) {
    add(1, "a", "X1");
    add(2, "b", "X1234567", "ABC");
    std::string key = "X1";
    EXPECT_EQ(FindTankaByCode2A(key), 1);
    EXPECT_EQ(key, "X1        ");
    std::string code12 = "ABC";
    EXPECT_EQ(FindTankaByCodeFieldA(code12), 2);
    EXPECT_EQ(code12, "ABC" + std::string(9, ' '));
    ClearTankaRecordA();
    state().TankaBufferA.Code = 3;
    state().TankaBufferA.Code3 = "Z9";
    state().TankaBufferA.CodeB = "B-77";
    AppendTankaA();
    std::string code3 = "Z9", codeB = "B-77";
    EXPECT_EQ(FindTankaByCode3A(code3), 3);
    EXPECT_EQ(FindTankaByCodeBFieldA(codeB), 3);
    EXPECT_EQ(codeB, "B-77      ");
    // "X1" does not match "X1234567": trailing blanks are part of the key.
    std::string prefix = "X123";
    EXPECT_EQ(FindTankaByCode2A(prefix), 0);

    std::string tooLong = "12345678901";
    try {
        FindTankaByCode3A(tooLong);
        FAIL() << "no error";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), vb::err::InvalidCall);
    }
}

TEST_F(TankaStoreATest, TruncatedDataFileRaises62OnReadAndIsIndexDamageToALookup) {
    add(100, "a");
    add(200, "b");
    const std::string bytes = file(files::kTankaData);
    area.writeText(std::string(files::kTankaData), bytes.substr(0, 769 + 100));
    try {
        ReadTankaA(2);
        FAIL() << "no error";
    } catch (const vb::PlatformError& e) {
        EXPECT_EQ(e.number(), vb::err::InputPastEnd);
    }
    // A look-up whose slot leads past the end finds nothing and says where.
    ForgetDamageNotes();
    EXPECT_FALSE(LookupTankaA(200));
    EXPECT_EQ(TakeDamageNotes(),
              std::vector<std::string>{"nM-IXO.mas の索引が壊れています。「ｲﾝﾃﾞｯｸｽ修復」を実行してください。"});
    EXPECT_EQ(FindTankaByCodeA(100), 1);
    EXPECT_THROW(ReadTankaA(2), vb::PlatformError);
    // The failed read leaves the buffer with its code and texts blanked, as
    // every read starts.
    EXPECT_EQ(state().TankaBufferA.Code, 0);
    EXPECT_EQ(state().TankaBufferA.Name, std::string(30, ' '));
    // The file is left as it was.
    EXPECT_EQ(file(files::kTankaData).size(), 869u);
    ReadTankaA(1);
    EXPECT_EQ(state().TankaBufferA.Code, 100);
}

// An index whose bytes were zeroed (or blanked) over its whole length finds
// nothing and says so, whichever key is asked and whatever the last record.
TEST_F(TankaStoreATest, AZeroedOrBlankedIndexFindsNothingAndIsReportedAsDamage) {
    const std::string damaged = "nM-IXO.mas の索引が壊れています。「ｲﾝﾃﾞｯｸｽ修復」を実行してください。";
    for (const char fill : {'\0', '0'}) {
        for (const bool lastDeleted : {false, true}) {
            area.writeText(std::string(files::kTankaData), "");
            area.writeText(std::string(files::kTankaCodeIndex), "");
            SlotIndex::forgetAll();
            add(100, "a");
            add(200, "b");
            if (lastDeleted) DeleteTankaA(2);
            const std::size_t length = file(files::kTankaCodeIndex).size();
            area.writeText(std::string(files::kTankaCodeIndex), std::string(length, fill));
            SlotIndex::forgetAll();
            for (const int32_t code : {100, 200, 300}) {
                ForgetDamageNotes();
                EXPECT_FALSE(LookupTankaA(code)) << int(fill) << lastDeleted << code;
                EXPECT_EQ(TakeDamageNotes(), std::vector<std::string>{damaged}) << "fill " << int(fill) << " last deleted " << lastDeleted << " code " << code;
            }
        }
    }
}

// The record-only find of the recalculations must answer as the lookup does,
// damage notes included, whether the record is read from the file or kept
// decoded from an earlier read; for plain prices and for composed ones (which
// the find keeps as sheet headers, the part their computation reads next).
TEST_F(TankaStoreATest, FindingOnlyTheRecordAnswersAsTheLookup) {
    // The damage, done to the bytes of the data file and the code index.
    using Damage = std::function<void(std::string& data, std::string& index)>;
    struct Case {
        const char* what;
        Damage damage;
        int32_t code, record;
        bool noted;
    };
    const Case cases[] = {
        {"found", [](std::string&, std::string&) {}, 200, 2, false},
        {"not registered", [](std::string&, std::string&) {}, 300, 0, false},
        {"a slot past the end of the data", [](std::string& data, std::string&) { data.resize(769); }, 200, 0, true},
        {"a slot leading to a record of another code",
         [](std::string&, std::string& index) { index.replace(0, 5, "00200"); }, 200, 0, true},
        {"a record whose price is not a number",
         [](std::string& data, std::string&) { data.replace(769 + 68, 8, std::string("\0\0\0\0\0\0\xf8\x7f", 8)); },
         200, 0, true},
    };
    for (const Case& c : cases) {
        for (const bool composed : {false, true}) {
            // Read from the file; kept decoded whole; kept as sheet headers;
            // kept by the whole master's scan (composed prices' headers).
            for (const int kept : {0, 1, 2, 3}) {
                SCOPED_TRACE(std::string(c.what) + (composed ? ", composed" : ", plain") +
                             (kept == 0   ? ", read from the file"
                              : kept == 1 ? ", kept decoded"
                              : kept == 2 ? ", kept as sheet headers"
                                          : ", kept by the scan"));
                area.writeText(std::string(files::kTankaData), "");
                area.writeText(std::string(files::kTankaCodeIndex), "");
                vb::closeOpenFiles();
                SlotIndex::forgetAll();
                add(100, "a", "", "", composed);
                add(200, "b", "", "", composed);
                std::string data = file(files::kTankaData), index = file(files::kTankaCodeIndex);
                c.damage(data, index);
                area.writeText(std::string(files::kTankaData), data);
                area.writeText(std::string(files::kTankaCodeIndex), index);
                vb::closeOpenFiles();
                SlotIndex::forgetAll();
                if (kept == 1) {
                    ForgetDamageNotes();
                    LookupTankaA(c.code);
                }
                if (kept == 2) {
                    const RecordReader<TankaRecordA> reader(area.file(std::string(files::kTankaData)));
                    for (int32_t r = 1; r <= recordCount<TankaRecordA>(area.file(std::string(files::kTankaData))); ++r)
                        reader.withPart<BasicSheetHeader>(r, [](const BasicSheetHeader&) {});
                }
                if (kept == 3) ScanTankaKindsA(true);
                // The record number alone first, from what is kept as it is.
                ForgetDamageNotes();
                EXPECT_EQ(FindTankaRecordA(c.code), c.record);
                const std::vector<std::string> findNotes = TakeDamageNotes();
                ForgetDamageNotes();  // a note already given is not given again
                const Found<TankaRecordA> found = LookupTankaA(c.code);
                EXPECT_EQ(found.record, c.record);
                EXPECT_EQ(TakeDamageNotes(), findNotes);
                EXPECT_EQ(findNotes.size(), c.noted ? 1u : 0u);
                EXPECT_EQ(FindTankaRecordA(c.code), c.record);  // again, from what the first find kept
                // What the find kept reads as the record now stored.
                if (c.record > 0) {
                    const RecordReader<TankaRecordA> reader(area.file(std::string(files::kTankaData)));
                    reader.withPart<BasicSheetHeader>(c.record,
                                                      [&](const BasicSheetHeader& h) { EXPECT_EQ(h.Code, c.code); });
                    reader.withPart<BasicPriceParts>(c.record, [&](const BasicPriceParts& p) {
                        EXPECT_EQ(p.Code, c.code);
                        EXPECT_EQ(p.composed, composed);
                    });
                }
            }
        }
    }
}

// The whole-master scan reads each record's code and composed mark where the
// record's decode finds them; a record cut short at the end is not there.
TEST_F(TankaStoreATest, TheScanOfTheMasterGivesEachRecordsCodeAndMark) {
    for (int32_t k = 1; k <= 300; ++k) {
        ClearTankaRecordA();
        auto& b = state().TankaBufferA;
        b.Code = k % 50 == 0 ? 0 : 70000 + k;
        b.MeisaiMark = k % 7 == 0 ? "+" : " ";
        AppendTankaA();
    }
    area.writeText(std::string(files::kTankaData), file(files::kTankaData) + std::string(500, '+'));
    vb::closeOpenFiles();
    const std::vector<StoredKindA> kinds = ScanTankaKindsA();
    ASSERT_EQ(kinds.size(), 300u);
    for (int32_t r = 1; r <= 300; ++r) {
        const TankaRecordA t = GetTankaA(r);
        EXPECT_EQ(kinds[static_cast<std::size_t>(r - 1)].code, t.Code) << r;
        EXPECT_EQ(kinds[static_cast<std::size_t>(r - 1)].composed, t.MeisaiMark == "+") << r;
        EXPECT_EQ(IsComposedTankaA(r), t.MeisaiMark == "+") << r;
    }

    // A scan of the master as it stands: a mark changed through the store,
    // a record appended and the file replaced by another program all show.
    TankaRecordA changed = GetTankaA(3);
    changed.MeisaiMark = "+";
    RecordReader<TankaRecordA>(area.file(std::string(files::kTankaData))).write(3, changed);
    EXPECT_TRUE(ScanTankaKindsA()[2].composed);
    ClearTankaRecordA();
    state().TankaBufferA.Code = 123;
    AppendTankaA();
    ASSERT_EQ(ScanTankaKindsA().size(), 301u);
    EXPECT_EQ(ScanTankaKindsA()[300].code, 123);
    std::string bytes = file(files::kTankaData);
    bytes.resize(769 * 2);
    area.writeText(std::string(files::kTankaData), bytes);
    EXPECT_EQ(ScanTankaKindsA().size(), 2u);
}

// A record written through a reader is kept decoded from the bytes written:
// a read gives what the file holds, not the value as it was handed over.
TEST_F(TankaStoreATest, ARecordWrittenThroughAReaderReadsBackAsStored) {
    add(100, "a");
    const std::string path = area.file(std::string(files::kTankaData));
    TankaRecordA t = GetTankaA(1);
    t.Name = std::string(40, 'N');  // wider than its 30 bytes
    t.Price[3] = 1234.5;
    {
        RecordReader<TankaRecordA> data(path);
        data.read(1);
        data.write(1, t);
        EXPECT_EQ(data.read(1).Name, std::string(30, 'N'));
        EXPECT_EQ(data.read(1).Price[3], 1234.5);
    }
    vb::closeOpenFiles();
    EXPECT_EQ(GetTankaA(1), RecordReader<TankaRecordA>(path).read(1));

    // A number that cannot be a price, written so, is refused by a checked
    // look-up as it would be when read from the file.
    t.Price[3] = std::numeric_limits<double>::quiet_NaN();
    {
        const FiguresUnboundForTest older;  // as another program could leave it
        RecordReader<TankaRecordA>(path).write(1, t);
    }
    ForgetDamageNotes();
    EXPECT_FALSE(LookupTankaA(100));
    EXPECT_EQ(TakeDamageNotes().size(), 1u);
}

// A record written as it is stored leaves the file alone (bytes and time),
// also when written again from what the reader keeps; a stored form that
// encoding does not give back is written in the encoded form, as any change.
TEST_F(TankaStoreATest, ARecordWrittenUnchangedLeavesTheFileAsItIs) {
    add(100, "a");
    add(200, "b");
    const std::string name(files::kTankaData);
    const std::string path = area.file(name);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    auto age = [&] { return std::filesystem::last_write_time(path); };

    std::filesystem::last_write_time(path, old);
    const std::string before = file(files::kTankaData);
    {
        RecordReader<TankaRecordA> data(path);
        const TankaRecordA t = data.read(1);
        data.write(1, t);
        data.write(1, t);
        data.write(1, data.read(1));
    }
    EXPECT_EQ(file(files::kTankaData), before);
    EXPECT_EQ(age(), old);

    // A byte no text decodes to (0xFF in the name): the value read back and
    // written is stored as it encodes.
    std::string bytes = before;
    bytes[769 + 4] = '\xFF';
    area.writeText(name, bytes);
    std::filesystem::last_write_time(path, old);
    TankaRecordA read;
    {
        RecordReader<TankaRecordA> data(path);
        read = data.read(2);
        data.write(2, read);
    }
    const std::string after = file(files::kTankaData);
    EXPECT_EQ(after.substr(769, 769), read.encode());
    EXPECT_NE(after.substr(769, 769), bytes.substr(769, 769));
    EXPECT_NE(age(), old);

    // A change is written, with the unchanged record beside it left alone.
    std::filesystem::last_write_time(path, old);
    TankaRecordA changed = GetTankaA(1);
    changed.Price[5] = 77;
    RecordReader<TankaRecordA>(path).write(1, changed);
    EXPECT_EQ(GetTankaA(1).Price[5], 77);
    EXPECT_EQ(file(files::kTankaData).substr(769), after.substr(769));
    EXPECT_NE(age(), old);

    // Zero written over minus zero (equal numbers, other bytes) is a change,
    // also once the record was found stored as it encodes.
    changed.Price[5] = -0.0;
    {
        RecordReader<TankaRecordA> data(path);
        data.write(1, changed);
        data.write(1, changed);
        changed.Price[5] = 0.0;
        data.write(1, changed);
    }
    EXPECT_EQ(file(files::kTankaData).substr(0, 769), changed.encode());
}

// The parts of a price that a computation reads follow the stored record,
// whether its whole record is kept too or not: after a write through the
// store and after another program replaced the file.
TEST_F(TankaStoreATest, PartsOfAPriceReadAsTheRecordNowStored) {
    add(100, "a");
    add(200, "b");
    const std::string path = area.file(std::string(files::kTankaData));
    auto parts = [&](int32_t r) {
        std::pair<double, bool> out{-1, false};
        RecordReader<TankaRecordA>(path).withPart<BasicPriceParts>(r, [&](const BasicPriceParts& p) {
            out = {p.prices.price()[2], p.composed};
        });
        return out;
    };
    GetTankaA(1);  // whole records are kept before any parts
    EXPECT_EQ(parts(1), std::pair(0.0, false));
    EXPECT_EQ(parts(2), std::pair(0.0, false));
    EXPECT_EQ(FindTankaRecordA(200), 2);

    TankaRecordA t = GetTankaA(1);  // record 1 is kept whole as well
    t.Price[3] = 500;
    t.MeisaiMark = "+";
    RecordReader<TankaRecordA>(path).write(1, t);
    EXPECT_EQ(parts(1), std::pair(500.0, true));

    // Record 2's code changed without its slot: the look-up no longer lands on it.
    TankaRecordA other = TankaRecordA::decode(file(files::kTankaData).substr(769, 769));
    other.Code = 300;
    other.Price[3] = 700;
    RecordReader<TankaRecordA>(path).write(2, other);
    EXPECT_EQ(parts(2), std::pair(700.0, false));
    ForgetDamageNotes();
    EXPECT_EQ(FindTankaRecordA(200), 0);
    EXPECT_EQ(TakeDamageNotes().size(), 1u);

    // Another program puts back the record as it was.
    std::string bytes = file(files::kTankaData);
    other.Code = 200;
    other.Price[3] = 900;
    bytes.replace(769, 769, other.encode());
    area.writeText(std::string(files::kTankaData), bytes);
    EXPECT_EQ(parts(2), std::pair(900.0, false));
    EXPECT_EQ(FindTankaRecordA(200), 2);
}

TEST_F(TankaStoreATest, CurrentDistrictFallsBackToOne) {
    struct Case {
        const char* content;  // nullptr: no file
        int16_t district;
    };
    const Case cases[] = {{nullptr, 1}, {"0\r\n", 1}, {"29\r\n", 1}, {"abc\r\n", 1}, {"5\r\n", 5}, {"28\r\n", 28}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(missing)");
        std::filesystem::remove(program.path() / "NOWKUBU3.INI");
        if (c.content) program.writeText("NOWKUBU3.INI", c.content);
        shell::state().CurrentDistrict = 9;
        LoadCurrentDistrict();
        EXPECT_EQ(shell::state().CurrentDistrict, c.district);
    }
}

TEST_F(TankaStoreATest, CodeKindAndCodeCounter) {
    state().CodeKind = 2;
    LoadCodeKind();
    EXPECT_EQ(state().CodeKind, 0);  // missing file
    area.writeText("CODE.ini", "1\r\n");
    LoadCodeKind();
    EXPECT_EQ(state().CodeKind, 1);

    shell::state().NextBasicCode = 7123;
    SaveTankaCodeCounter();
    EXPECT_EQ(area.readText("n_code0.ini"), "7123\r\n");
}

TEST_F(TankaStoreATest, DistrictNamesOfAShortFileAreBlank) {
    std::string bytes;
    for (const char* n : {"北海道", "東北", "関東"}) bytes += text::toCp932(n) + std::string(30 - text::byteWidth(n), ' ');
    area.writeText(std::string(files::kDistrictNames), bytes);
    LoadDistrictNames();
    const auto& names = state().DistrictNames;
    EXPECT_EQ(names[1], "北海道" + std::string(24, ' '));
    EXPECT_EQ(names[3], "関東" + std::string(26, ' '));
    EXPECT_EQ(names[4], std::string(30, ' '));
    EXPECT_EQ(names[28], std::string(30, ' '));
}

}  // namespace
