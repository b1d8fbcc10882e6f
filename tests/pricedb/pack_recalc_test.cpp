// The recalculation of a job's package prices with the current prices of
// their items: which bytes of the two records change, the area base, the
// premiums, the older layout, and the records and items left alone.
#include <gtest/gtest.h>

#include <set>

#include "job/koji_store.h"
#include "job/state.h"
#include "pricedb/pack_recalc.h"
#include "support/area_job.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"

namespace pack_recalc_test {

using namespace pricedb;
using store::cell;
using Money = dec::Currency;

// Builds package prices whose records each show one rule, recalculates them and compares both
// stored records byte by byte, field by field. price() writes a job price and its package record
// under one number, base() supplies the common package fields, and changedFields() names what
// differs between two snapshots. Items are found by code among the same job's prices, so the item
// prices have to be stored before RecalcPackPrice runs. A package's new price is its base price
// times a factor: each item's ratio times its current over its standard price, plus the share
// without items. Two smaller tests check the area units and the item texts.
constexpr int32_t kMachine = 3001, kLabour = 3002, kMaterial = 3005;

class PackRecalcTest : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        job::state().CurrentJobNo = 1;
        shell::state().CurrentDistrict = 1;
    }
    // A job price; with a package record at the same number when `pack`.
    static int32_t price(int32_t code, double current, const std::string& unit, int16_t packNo,
                         const store::PackRecord* pack = nullptr) {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = code;
        b.Name = "名称" + std::to_string(code);
        b.Unit = unit;
        // The entries differ by 1 so that a price read from or written to the wrong district shows
        // up.
        b.Price = {current - 1, current};
        b.PackWorkType = packNo;
        const int32_t r = store::AppendTankaB(job::ShownJobFiles());
        store::PadPackRecords(job::ShownJobFiles());
        if (pack) vb::RecordFile(store::PackFilePath(job::ShownJobFiles()), store::kPackRecordLength).put(r, pack->encode());
        return r;
    }
    // Reads the raw record from the file itself, past the shared TankaBufferB, so that unchanged
    // bytes can be proved and not just equal decoded values.
    static std::string tankaBytes(int32_t r) {
        return vb::RecordFile(testsupport::areaJob("n0000001").path(store::files::kJobTankaData), store::TankaRecordB::kLength)
            .get(r);
    }
    // The names of the fields in which two records' bytes differ.
    template <class R>
    static std::set<std::string> changedFields(const std::string& a, const std::string& b) {
        std::set<std::string> out;
        // Compares by the record's own field table, so a failure names the field instead of a byte
        // offset.
        for (const auto& f : R::fields())
            if (a.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.size())) !=
                b.substr(static_cast<std::size_t>(f.offset), static_cast<std::size_t>(f.size())))
                out.insert(f.name);
        return out;
    }
};

store::PackRecord base(int16_t workType, double stdPrice) {
    store::PackRecord r;
    r.WorkTypeId = workType;
    r.StdPrice = stdPrice;
    r.FixedOne = 1;
    r.RoundingChoice = 2;
    // A text the recalculation has no business with; KSpec is missing from allowedPack, so a
    // rewrite of it fails the test.
    r.KSpec[0] = "規格テキスト";
    r.RoundedPrice = 1;
    // A marker value: 77 survives where no item is supplied and gives way to a real amount where
    // one is.
    r.SuppliedAmount = 77;
    return r;
}

TEST_F(PackRecalcTest, RecalculationWritesOnlyThePricesAndLeavesMissingDataAlone) {
    price(kMachine, 12000, "hr", 0);
    price(kLabour, 22000, "人", 0);
    price(kMaterial, 1001, "m3", 0);

    // Plain: machine with premium 1.5, labour without.
    store::PackRecord plain = base(5, 10000);
    plain.KRatio = {30, 30, 0, 0, 0};
    plain.KCode[0] = kMachine;
    cell(plain.KPrice, 1, 0) = cell(plain.KPrice, 1, 1) = Money::fromInt(10000);
    // The premium enters the price but not the unit price: 12,000 × 1.5 = 18,000 goes to KPrice,
    // 12,000 to KUnitPrice.
    plain.KFactor[0] = 1.5f;
    plain.RRatio = {40, 40, 0, 0, 0};
    plain.RCode[0] = kLabour;
    cell(plain.RPrice, 1, 0) = cell(plain.RPrice, 1, 1) = Money::fromInt(20000);
    // Per ha: the material's area quantity 1.5 on 1,001 gives 1,502.
    store::PackRecord ha = base(187, 1.2);
    ha.ZRatio = {50, 50, 0, 0, 0};
    ha.ZCode[0] = kMaterial;
    cell(ha.ZPrice, 1, 0) = cell(ha.ZPrice, 1, 1) = Money::fromInt(1000);
    cell(ha.ZQty, 1, 1) = 1.5f;
    // Supplied material.
    store::PackRecord supplied = base(5, 10000);
    supplied.ZRatio = {50, 50, 0, 0, 0};
    supplied.ZCode[0] = kMaterial;
    cell(supplied.ZPrice, 1, 0) = cell(supplied.ZPrice, 1, 1) = Money::fromInt(1000);
    supplied.ZSupplied[0] = "1";
    // Older layout: the stored machine premium is not valid.
    store::PackRecord older = base(5, 1000);
    older.KRatio = {100, 100, 0, 0, 0};
    older.KCode[0] = kMachine;
    cell(older.KPrice, 1, 0) = cell(older.KPrice, 1, 1) = Money::fromInt(10000);
    older.KFactor[0] = 2;
    // With this mark set, the factor 2 above is ignored. Were it applied, the machine would count
    // 24,000 and the package would come to 2,400 instead of 1,200.
    older.KFactorMark = {'1'};
    // A labour code on file nowhere keeps its area price.
    store::PackRecord unknown = base(5, 1000);
    unknown.RRatio = {100, 100, 0, 0, 0};
    unknown.RCode[0] = 9999;
    cell(unknown.RPrice, 1, 0) = Money::fromInt(1000);
    // Differs from the standard 1,000, so that keeping the area price can be told from falling
    // back to the standard one.
    cell(unknown.RPrice, 1, 1) = Money::fromInt(1100);
    cell(unknown.RUnitPrice, 1, 1) = Money::fromInt(1100);
    const store::PackRecord blank = store::ClearedPackRecord();

    // Stored out of code order on purpose, so the list has to sort. From here on, list positions 0
    // to 5 stand for codes 100 to 600, whatever their record numbers.
    const int32_t rUnknown = price(600, 5, "m2", 5, &unknown);
    const int32_t rPlain = price(100, 5, "m2", 5, &plain);
    const int32_t rHa = price(200, 5, "ha", 187, &ha);
    const int32_t rSupplied = price(300, 5, "m2", 5, &supplied);
    const int32_t rOlder = price(400, 5, "m2", 5, &older);
    const int32_t rBlank = price(500, 777, "m2", 5, &blank);
    price(700, 5, "m2", 0);  // a plain job price is not listed

    const std::vector<PackPriceEntry> list = ListPackPrices(job::ShownJobFiles());
    std::vector<int32_t> codes;
    for (const auto& e : list) codes.push_back(e.code);
    EXPECT_EQ(codes, (std::vector<int32_t>{100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(list[1].workTypeId, 187);
    EXPECT_EQ(list[1].price, 5);
    // The price record of code 500 carries package number 5, yet 0 is listed: the work type comes
    // from the package record, which is blank here, while the number in the price record decides
    // whether a price is listed.
    EXPECT_EQ(list[4].workTypeId, 0);

    // All snapshots are taken before the first recalculation; they run parallel to `list`, as does
    // `outcomes` below.
    std::vector<std::string> packBefore, tankaBefore;
    for (const auto& e : list) {
        packBefore.push_back(store::ReadPackRecordBytes(job::ShownJobFiles(), e.record));
        tankaBefore.push_back(tankaBytes(e.record));
    }
    std::vector<RecalcOutcome> outcomes;
    for (const auto& e : list) outcomes.push_back({e.code, RecalcPackPrice(job::ShownJobFiles(), e.record)});

    // The fields that may change, not ones that must: the blank record changes none of them. A new
    // output field of the recalculation has to be added here.
    const std::set<std::string> allowedPack = {"KPrice",     "RPrice",     "ZPrice",       "SPrice",
                                               "RUnitPrice", "ZUnitPrice", "SUnitPrice",   "KUnitPrice",
                                               "RoundedPrice", "PackPrice", "PriceFactor", "SuppliedFactor",
                                               "SuppliedAmount"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].code);
        for (const auto& f : changedFields<store::PackRecord>(packBefore[i], store::ReadPackRecordBytes(job::ShownJobFiles(), list[i].record)))
            EXPECT_TRUE(allowedPack.count(f)) << f;
        const std::string after = tankaBytes(list[i].record);
        for (const auto& f : changedFields<store::TankaRecordB>(tankaBefore[i], after)) EXPECT_EQ(f, "Price");
        // Price as a field may change, but only in the current district's entry; entry 0 has to
        // stay as it was.
        EXPECT_EQ(store::TankaRecordB::decode(after).Price[0], store::TankaRecordB::decode(tankaBefore[i]).Price[0]);
    }

    auto priceOf = [](int32_t r) { return store::GetTankaB(job::ShownJobFiles(), r).Price[1]; };
    // F = 0.3 × 18,000 / 10,000 + 0.4 × 22,000 / 20,000 + 0.3 = 1.28.
    EXPECT_EQ(priceOf(rPlain), 12800);
    const store::PackRecord p = store::ReadPackRecord(job::ShownJobFiles(), rPlain);
    EXPECT_EQ(cell(p.KPrice, 1, 1), Money::fromInt(18000));
    EXPECT_EQ(cell(p.KUnitPrice, 1, 1), Money::fromInt(12000));
    EXPECT_EQ(cell(p.RUnitPrice, 1, 1), Money::fromInt(22000));
    EXPECT_DOUBLE_EQ(p.PriceFactor, 1.28);
    EXPECT_EQ(p.SuppliedAmount, 77);  // no supplied part: kept

    // ha: base 1.2 × 10,000; 1.5 on 1,001 is 1,502; 12,000 × 1.251 = 15,012 → 15,020.
    const store::PackRecord h = store::ReadPackRecord(job::ShownJobFiles(), rHa);
    // 1.5 × 1,001 = 1,501.5 is rounded up to 1,502 before it enters the factor: 0.5 × 1,502 /
    // 1,000 + 0.5 = 1.251.
    EXPECT_EQ(cell(h.ZPrice, 1, 1), Money::fromInt(1502));
    EXPECT_EQ(cell(h.ZUnitPrice, 1, 1), Money::fromInt(1001));
    EXPECT_EQ(priceOf(rHa), 15020);

    // Supplied: 10,000 × 1.0005 less 10,000 × 0.5005.
    const store::PackRecord s = store::ReadPackRecord(job::ShownJobFiles(), rSupplied);
    // Material is 0.5 × 1,001 / 1,000 = 0.5005 of the factor 1.0005. The full 10,005 less the
    // supplied 5,005 leaves 5,000.
    EXPECT_EQ(priceOf(rSupplied), 5000);
    EXPECT_DOUBLE_EQ(s.SuppliedAmount, 5005);
    EXPECT_EQ(s.PackPrice, 5000);

    // Older layout: the machine takes the price without the stored premium; the mark stays.
    const store::PackRecord o = store::ReadPackRecord(job::ShownJobFiles(), rOlder);
    EXPECT_EQ(cell(o.KPrice, 1, 1), Money::fromInt(12000));
    EXPECT_EQ(cell(o.KUnitPrice, 1, 1), Money::fromInt(12000));
    EXPECT_EQ(o.KFactorMark[0], '1');
    // 1,000 × 12,000 / 10,000 = 1,200.
    EXPECT_EQ(priceOf(rOlder), 1200);

    // Left alone: the blank record and the unknown code's area price.
    EXPECT_EQ(store::ReadPackRecordBytes(job::ShownJobFiles(), rBlank), packBefore[4]);
    EXPECT_EQ(priceOf(rBlank), 777);
    EXPECT_FALSE(outcomes[4].result.written);
    const store::PackRecord u = store::ReadPackRecord(job::ShownJobFiles(), rUnknown);
    EXPECT_EQ(cell(u.RPrice, 1, 1), Money::fromInt(1100));
    // The package price is still recalculated, from the stored area price: 1,000 × 1,100 / 1,000.
    // Only the item is left alone, and its code is reported.
    EXPECT_EQ(priceOf(rUnknown), 1100);
    EXPECT_EQ(outcomes[5].result.unknownCodes, (std::vector<int32_t>{9999}));

    const std::string message = RecalcClosingMessage(outcomes);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the instruction.
    EXPECT_EQ(message.rfind("この後、通常の(明細の)再計算を実行してください。", 0), 0u);
    EXPECT_NE(message.find("500"), std::string::npos);
    EXPECT_NE(message.find("600(9999)"), std::string::npos);
    // An outcome without unknown codes or unwritten records adds nothing to the instruction.
    EXPECT_EQ(RecalcClosingMessage({outcomes[0]}), "この後、通常の(明細の)再計算を実行してください。");
}

// The area base follows the unit only for the area-priced work types, and
// exactly as written.
TEST_F(PackRecalcTest, AreaUnitFollowsThePriceUnit) {
    price(kLabour, 22000, "人", 0);
    const struct {
        int16_t workType;
        const char* unit;
        double expected;
    } cases[] = {{187, "ha", 220000}, {187, "a", 2200}, {187, "HA", 22}, {187, "㎡", 22}, {5, "ha", 22}};
    int32_t code = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        store::PackRecord r = base(c.workType, 20);
        r.RRatio = {100, 100, 0, 0, 0};
        r.RCode[0] = kLabour;
        cell(r.RPrice, 1, 0) = cell(r.RPrice, 1, 1) = Money::fromInt(20000);
        // Each case gets a code of its own, so earlier cases stay on file without being mistaken
        // for this one.
        const int32_t n = price(code++, 1, c.unit, c.workType, &r);
        EXPECT_EQ(RecalcPackPrice(job::ShownJobFiles(), n).newPrice, c.expected);
        EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), n).Price[1], c.expected);
    }
}

}  // namespace

namespace pack_recalc_test {

// Entry 0 is the package name and is left out, as "x" in the last case shows. Empty conditions in
// front or between keep their commas, those at the end are dropped, and blanks around a text are
// trimmed.
TEST(PackItemTexts, ConditionsKeepTheirPlacesAndTheNameGetsABlank) {
    using T = store::PackRecord::Texts10;
    const struct {
        T texts;
        const char* expected;
    } cases[] = {
        {T{"", "一", "", " 三 "}, "一,   ,   三"},
        {T{"", "", "二"}, ",   二"},
        {T{"", "一", "", "", "", "", "", "", "", ""}, "一"},
        {T{}, ""},
        {T{"x", "a", "b", "c", "d", "e", "f", "g", "h", "i"}, "a,   b,   c,   d,   e,   f,   g,   h,   i"},
    };
    for (const auto& c : cases) EXPECT_EQ(PackConditionsText(c.texts), c.expected);
    EXPECT_EQ(PackNameText(" 005:名称 "), "005: 名称");
    // Only the first colon splits number from name; later ones belong to the name and get no
    // blank.
    EXPECT_EQ(PackNameText("005:a:b"), "005: a:b");
    // Without a colon there is no number to split off, and the result is empty rather than the
    // whole text.
    EXPECT_EQ(PackNameText("名称だけ"), "");
}

}  // namespace
