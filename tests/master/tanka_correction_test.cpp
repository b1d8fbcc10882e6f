// The correction by classification as plain code: row values with their
// reference-price differences, the memo factor, the stamp text, the store of
// each column with its duplicate checks, the class list order, the views and
// bulk commands, and the district prices of one price.
#include <gtest/gtest.h>

#include <optional>

#include "master/district_prices.h"
#include "master/tanka_correction.h"
#include "master/tanka_form_data.h"
#include "master_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "store/class_master.h"

namespace tanka_correction_test {

using master::StoreOutcome;
using store::TankaRecordA;
namespace tcol = master::tcol;

// Follows a basic price from its record to the correction list and back. MakeCorrectionRow turns a
// record into texts and optional numbers, StoreCorrectedCell writes one typed cell, and the view,
// bulk and district functions work on record numbers. The row tests build records in memory, while
// the store tests append prices, read them back and compare whole files to show that a refusal
// writes nothing. Priced gives the 28 districts the same price, so a test that depends on the
// district must change one afterwards.
TankaRecordA Priced(double p, double k, double b, double g, const std::string& memo) {
    TankaRecordA t;
    t.Code = 1234;
    for (int d = 1; d <= 28; ++d) t.Price[d] = p;
    t.KeizaiPrice = k;
    t.BukkaPrice = b;
    t.GPrice = g;
    t.Memo = memo;
    return t;
}

// An expected value left out means that the cell stays empty, which is not the same as showing 0.
struct RowCase {
    const char* what;
    double p, k, b, g;
    const char* memo;
    std::optional<double> keizai, keizaiDiff, average, averageDiff, gDiff;
    bool decimals;
};

TEST(CorrectionRow, ReferenceDifferencesAndAverages) {
    const std::optional<double> none;
    // Without a prefix the average is (950 + 900) / 2 = 925 and its difference 1000 − 925 = 75. A
    // prefix converts the reference price before comparing: /10/ makes 9500 into 950, difference
    // 50, while the 経済 cell keeps 9500. With *2* a 単価G of 400 counts as 800, difference 200. A
    // single reference price shows an average only with a prefix; without one its difference still
    // appears, as 1000 − 880 = 120.
    const RowCase cases[] = {
        {"no prefix", 1000, 950, 900, 0, "", 950, 50, 925, 75, none, false},
        {"average with a half", 1000, 950, 901, 0, "", 950, 50, 925.5, 74.5, none, true},
        {"division prefix, 経済 only", 1000, 9500, 0, 0, "/10/ 10袋", 9500, 50, 950, 50, none, false},
        {"multiplication prefix, 単価G", 1000, 0, 0, 400, "*2*", none, none, none, none, 200, false},
        {"経済 below 1 is absent", 1000, 0.5, 0, 0, "", none, none, none, none, none, false},
        {"only 単価B, no prefix", 1000, 0, 880, 0, "", none, none, none, 120, none, false},
        {"division prefix, both", 600, 1001, 1000, 0, "/2/", 1001, 99.5, 500.25, 99.75, none, true},
        {"multiplication prefix, 経済 only", 1000, 333.33, 0, 0, "*3*", 333.33, 0.01, 999.99, 0.01, none, true},
        {"単価G without prefix", 1000, 0, 0, 1200.5, "", none, none, none, none, -200.5, false},
        // Ties of the four-decimal fixed point go to the even ten-thousandth.
        {"tie rounds down to even", 2000, 1.03125, 0, 0, "", 1.0312, 1998.9688, none, 1998.9688, none, true},
        {"tie rounds up to even", 2000, 1.09375, 0, 0, "", 1.0938, 1998.9062, none, 1998.9062, none, true},
        {"tie in both, sum exact", 2000, 1.03125, 1.09375, 0, "", 1.0312, 1998.9688, 1.06, 1998.94, none, true},
        // Each cut lands on its guard, taken on the exact figure:
        // (5,000 + 69.1999) / 5 / 2 × 100 = 50,691.999, + 0.001 is 50,692.
        {"division prefix, average at its guard", 600, 5000, 69.1999, 0, "/5/", 5000, -400, 506.92, 93.08, none, true},
        // 1,000 / 0.8 = 1,250: (1,250.0199999 − 1,250) × 100 = 1.99999,
        // + 0.00001 is 2 (+ 0.0001 for the difference of the average).
        {"division prefix, 経済 at its guard", 1250.0199999, 1000, 0, 0, "/0.8/", 1000, 0.02, 1250, 0.02, none, true},
        // (1,250.129999 − 1,000 / 0.8) × 100 = 12.9999, + 0.0001 is 13.
        {"division prefix, 単価G at its guard", 1250.129999, 0, 0, 1000, "/0.8/", none, none, none, none, 0.13, true},
        // 2,500 × 0.7 = 1,750: (1,750.129999 − 1,750) × 100 + 0.0001 is 13.
        {"multiplication prefix, 単価G at its guard", 1750.129999, 0, 0, 2500, "*0.7*", none, none, none, none, 0.13,
         true},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const master::CorrectionRow row = master::MakeCorrectionRow(Priced(c.p, c.k, c.b, c.g, c.memo), 1);
        // Presence is checked before the value. A failed ASSERT leaves just this lambda, so a
        // missing number is not read and the next columns are still compared.
        auto near = [](std::optional<double> got, std::optional<double> want, const char* col) {
            SCOPED_TRACE(col);
            ASSERT_EQ(got.has_value(), want.has_value());
            if (want) {
                EXPECT_NEAR(*got, *want, 1e-9);
            }
        };
        near(row.number[tcol::Keizai], c.keizai, "経済");
        near(row.number[tcol::KeizaiDiff], c.keizaiDiff, "経済差額");
        near(row.number[tcol::Average], c.average, "平均");
        near(row.number[tcol::AverageDiff], c.averageDiff, "単価差額");
        near(row.number[tcol::GDiff], c.gDiff, "差額");
        // A fraction in 単価G alone does not set the flag: 1000 against 1200.5 gives −200.5 and
        // expects false, while an average of 925.5 expects true.
        EXPECT_EQ(row.hasDecimals, c.decimals);
        EXPECT_EQ(row.text[tcol::Memo], c.memo);
    }
}

TEST(CorrectionRow, CellsDrawnFromTheRecord) {
    TankaRecordA t = Priced(1000, 0, 0, 0, "");
    // District 5 gets prices of its own, so a row drawn from another district would show 1000
    // instead of 1500.
    t.Price[5] = 1500;
    t.NijiPrice[5] = 1400;
    t.Name = "側溝                          ";
    t.MeisaiMark = "+";
    t.AllDistricts = "1";
    t.UnitRefPrice = 900;
    // Two blank bytes, 32 and 32, read as a 16-bit number give 32 × 256 + 32 = 8224.
    t.UnitRefYm = 8224;  // two blanks as stored: not shown
    t.KeizaiYm = 2604;
    t.SekouQty = -1;
    t.RegYearMonth = 202604;
    const master::CorrectionRow row = master::MakeCorrectionRow(t, 5);
    // The code is set to the right in five characters, so the codes line up in the column.
    EXPECT_EQ(row.text[tcol::Code], " 1234");
    EXPECT_EQ(row.text[tcol::Sheet], "*");
    EXPECT_EQ(row.text[tcol::Name1], "側溝");
    EXPECT_TRUE(row.allDistricts);
    EXPECT_EQ(row.number[tcol::Price], 1500);
    EXPECT_EQ(row.number[tcol::Niji], 1400);
    EXPECT_EQ(row.number[tcol::Unit8], 900);
    // The difference uses the shown district's price: 1500 − 900 = 600.
    EXPECT_EQ(row.number[tcol::UnitDiff], 600);
    EXPECT_FALSE(row.number[tcol::UnitYm]);
    EXPECT_EQ(row.number[tcol::KeizaiYm], 2604);  // shown even while 経済 itself is absent
    EXPECT_FALSE(row.number[tcol::Keizai]);
}

TEST(CorrectionRow, YearMonthShownUnlessZeroOrBlanks) {
    TankaRecordA t = Priced(1000, 0, 0, 0, "");
    t.KeizaiYm = 2604;
    t.BukkaYm = 0;
    EXPECT_EQ(master::MakeCorrectionRow(t, 1).number[tcol::KeizaiYm], 2604);
    // Zero is also what the store writes when a year-month cell is emptied, so an emptied cell
    // shows nothing again.
    EXPECT_FALSE(master::MakeCorrectionRow(t, 1).number[tcol::PriceBYm]);
}

TEST(CorrectionRow, MemoFactor) {
    using K = master::MemoConversion;
    // A factor counts only at the very start of the memo, closed by a second sign and greater than
    // 0. "//5" has nothing between the signs, "/12" is not closed and "メモ/2/" starts with other
    // text. Text after the closing sign is allowed, as in "/250/ 袋入り".
    const struct {
        const char* memo;
        K kind;
        float n;
    } cases[] = {
        {"/250/ 袋入り", K::Divide, 250}, {"*2*", K::Multiply, 2},   {"//5", K::None, 0},
        {"/0/", K::None, 0},              {"/abc/", K::None, 0},     {"/-3/", K::None, 0},
        {"/2.5/", K::Divide, 2.5f},       {"/12", K::None, 0},       {"メモ/2/", K::None, 0},
        {"", K::None, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memo);
        const master::MemoFactor f = master::ReadMemoFactor(c.memo);
        EXPECT_EQ(f.kind, c.kind);
        // Without a conversion the factor has no meaning, so n is left unchecked and callers
        // should look at kind first.
        if (c.kind != K::None) {
            EXPECT_EQ(f.n, c.n);
        }
    }
}

TEST(CorrectionRow, StampText) {
    // The last two digits are the month, filled with a blank to two places; a stamp of 0 keeps the
    // slash but shows no digits.
    EXPECT_EQ(master::StampText(202604), "2026/ 4");
    EXPECT_EQ(master::StampText(202612), "2026/12");
    EXPECT_EQ(master::StampText(0), "    /  ");
}

TEST(CorrectionRow, CellNumberDropsSeparators) {
    // Separators have to go before the number is read; reading up to the first comma would make
    // 1,500 into 1.
    EXPECT_EQ(master::CellNumber("1,500"), 1500);
    EXPECT_EQ(master::CellNumber("-1,234.5"), -1234.5);
    EXPECT_EQ(master::CellNumber(""), 0);
}

class CorrectionStore : public mastertest::MasterTest {
protected:
    // Six-digit year-months are far below 2^24, up to which a float holds whole numbers exactly,
    // so stamps can be compared with ==.
    static constexpr float kStamp = 202612;
    // The buffer is shared, so it is cleared first or the last record's fields would carry over.
    // Prices of 100 × district show a value stored in the wrong district, and the old stamp 202001
    // shows whether a store set a new one.
    int32_t add(int32_t code, const std::string& code2 = "", bool composed = false,
                store::ClassCode cls = {2, 1, 1}, int16_t order = 0) {
        store::ClearTankaRecordA();
        auto& b = store::state().TankaBufferA;
        b.Code = code;
        b.Name = "名" + std::to_string(code);
        b.Spec = "規格";
        if (!code2.empty()) b.Code2 = code2;
        if (composed) b.MeisaiMark = "+";
        b.ClassCode = cls;
        b.SortOrder = order;
        for (int d = 1; d <= 28; ++d) b.Price[d] = 100.0 * d;
        b.RegYearMonth = 202001;
        return store::AppendTankaA();
    }
    // The index files are included, so a refused cell that changed just an index would still be
    // noticed.
    std::string files() {
        std::string all;
        for (const char* f : {"nM-DATA.mas", "nM-IXO.mas", "nM-IXR.mas", "nM-IXO2.mas", "nM-IXO3.mas", "nM-IXO5.mas"})
            all += std::string(f) + "|" + area.readText(f) + "|";
        return all;
    }
    // The member's name does not hide the namespace store: a name before :: is looked up only
    // among namespaces, types and templates.
    master::CellStoreResult store(int32_t r, int col, const std::string& text, int district = 1) {
        return master::StoreCorrectedCell(r, col, text, district, kStamp);
    }
};

TEST_F(CorrectionStore, ColumnsOutsideTheDataColumnsStoreNothing) {
    const int32_t r = add(1001);
    const std::string before = files();
    // The columns tried lie beyond both ends of the data columns, 0 and 1 below and 31 above.
    for (int col : {0, 1, 31}) EXPECT_EQ(store(r, col, "9").outcome, StoreOutcome::Nothing);
    EXPECT_EQ(files(), before);
}

TEST_F(CorrectionStore, PriceOfOneDistrictOrAllDistricts) {
    const int32_t plain = add(1001);
    const int32_t all = add(1002);
    // add() has no argument for this mark, so the record is read, changed and written back before
    // the cells are stored.
    TankaRecordA a = store::GetTankaA(all);
    a.AllDistricts = "1";
    store::WriteTankaA(all, a);

    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(store(plain, tcol::Price, "1,200", 5).outcome, StoreOutcome::Written);
    EXPECT_EQ(store(all, tcol::Price, "1200", 5).outcome, StoreOutcome::Written);
    const TankaRecordA p = store::GetTankaA(plain);
    EXPECT_EQ(p.Price[5], 1200);
    // District 4 keeps its 100 × 4 = 400, which shows that an unmarked price changes in the given
    // district alone.
    EXPECT_EQ(p.Price[4], 400);
    EXPECT_EQ(p.RegYearMonth, kStamp);
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(store::GetTankaA(all).Price[d], 1200);
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(CorrectionStore, ComposedPriceRefusedWithBeepAndNothingWritten) {
    const int32_t r = add(5001, "", true);
    const std::string before = files();
    ui::ScriptedDialogs dialogs;
    for (int col : {tcol::Price, tcol::Niji, tcol::Budget}) {
        const auto res = store(r, col, "999");
        EXPECT_EQ(res.outcome, StoreOutcome::Refused);
        // A refusal still returns the record with its stored price, so a caller can put the old
        // figure back in the cell.
        EXPECT_EQ(res.record.Price[1], 100);
    }
    EXPECT_EQ(dialogs.beeps(), 3);
    EXPECT_EQ(files(), before);
}

TEST_F(CorrectionStore, StampOnlyForUnitToSecondaryPrice) {
    const int32_t r = add(1001);
    store(r, tcol::Name1, "新しい名前");
    EXPECT_EQ(store::GetTankaA(r).RegYearMonth, 202001);
    // An empty text in this column still sets the stamp, while the name stored before did not. The
    // name must survive this second store of the same record.
    store(r, tcol::District, "");
    TankaRecordA t = store::GetTankaA(r);
    EXPECT_EQ(t.RegYearMonth, kStamp);
    EXPECT_EQ(text::rtrimBlanks(t.Name), "新しい名前");
}

TEST_F(CorrectionStore, DuplicateCode2IsRefusedWithItsMessage) {
    const int32_t a = add(1001, "ABC");
    const int32_t b = add(1002, "XYZ");
    const std::string before = files();
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    const auto res = store(b, tcol::Code2, "ABC");
    EXPECT_EQ(res.outcome, StoreOutcome::DuplicateRefused);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    // Name and spec are filled to 30 bytes each in CP932: 名1001 is 2 + 4 bytes plus 24 blanks, 規格
    // is 4 plus 26. The code 2 in the title is filled to 10.
    EXPECT_EQ(dialogs.last().prompt, "No.1001:名1001" + std::string(24, ' ') + "規格" + std::string(26, ' '));
    EXPECT_EQ(dialogs.last().title, "ABC       コード２が重複しています。");
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(store::LookupTankaByCode2A("XYZ").record, b);
    (void)a;
}

TEST_F(CorrectionStore, DuplicateCodeBIsReportedAndStored) {
    const int32_t a = add(1001);
    const int32_t b = add(1002);
    ui::ScriptedDialogs dialogs;
    EXPECT_EQ(store(a, tcol::CodeB, "K-1").outcome, StoreOutcome::Written);
    EXPECT_TRUE(dialogs.calls().empty());
    dialogs.answer(ui::vbOK);
    // Unlike a double code 2, a double CODE-B is stored after the message, so two index slots may
    // hold the same text.
    EXPECT_EQ(store(b, tcol::CodeB, "K-1").outcome, StoreOutcome::Written);
    EXPECT_EQ(dialogs.last().title, "K-1       CODE-Bが重複していますが登録します。");
    EXPECT_EQ(store::GetTankaA(b).CodeB, "K-1       ");
    EXPECT_EQ(area.readText("nM-IXO5.mas").substr(0, 20), "K-1       K-1       ");
}

TEST_F(CorrectionStore, OwnCode2AgainAndACode2ThatALowerRecordHolds) {
    const int32_t a = add(1001, "SAME");
    const int32_t b = add(1002, "SAME");  // written behind the form's back
    ui::ScriptedDialogs dialogs;
    // The check finds the lowest record with the code. For record 1 that is the price itself, so
    // no message comes; for record 2 it is record 1, so even its own unchanged code is refused.
    EXPECT_EQ(store(a, tcol::Code2, "SAME").outcome, StoreOutcome::Written);
    EXPECT_TRUE(dialogs.calls().empty());
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(store(b, tcol::Code2, "SAME").outcome, StoreOutcome::DuplicateRefused);
    // A single blank is not empty: the first price without a code 2 holds it.
    const int32_t c = add(1003);
    const int32_t d = add(1004);
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(store(d, tcol::Code2, " ").outcome, StoreOutcome::DuplicateRefused);
    EXPECT_EQ(store(c, tcol::Code2, "").outcome, StoreOutcome::Written);
}

TEST_F(CorrectionStore, NumberKindQuantityAndSozappiRules) {
    const int32_t r = add(1001);
    const int32_t s = add(5001, "", true);
    store(r, tcol::UnitYm, "2601");
    store(r, tcol::KeizaiYm, "2602");
    store(r, tcol::KeizaiYm, "");
    // A negative quantity is stored as 0.
    store(r, tcol::SekouQty, "-5");
    store(r, tcol::Kind, "2");
    TankaRecordA t = store::GetTankaA(r);
    EXPECT_EQ(t.UnitRefYm, 2601);
    EXPECT_EQ(t.KeizaiYm, 0);
    EXPECT_EQ(t.SekouQty, 0);
    EXPECT_EQ(t.PriceKind, "2");
    // An unknown kind is ignored and the old one stays, while 0 clears the kind to a blank.
    store(r, tcol::Kind, "7");
    EXPECT_EQ(store::GetTankaA(r).PriceKind, "2");
    store(r, tcol::Kind, "0");
    EXPECT_EQ(store::GetTankaA(r).PriceKind, " ");

    const std::string before = files();
    // This column applies to composed prices, so a plain price gives Nothing and its files stay as
    // they were. The kind works the other way round: the composed price further down keeps its
    // blank.
    EXPECT_EQ(store(r, tcol::Zappi, "1").outcome, StoreOutcome::Nothing);
    EXPECT_EQ(files(), before);
    store(s, tcol::Zappi, "1");
    EXPECT_EQ(store::GetTankaA(s).ZappiMode, "1");
    store(s, tcol::Kind, "2");
    EXPECT_EQ(store::GetTankaA(s).PriceKind, " ");
}

TEST_F(CorrectionStore, ClassListOrderBySortOrderOrByCode) {
    add(10000, "", false, {2, 1, 1}, 0);   // counts as 順 999
    add(3000, "", false, {2, 1, 1}, 998);
    add(9999, "", false, {2, 1, 1}, 0);
    add(2000, "", false, {2, 1, 1}, 1);
    add(10001, "", false, {2, 1, 1}, 999);
    add(7000, "", false, {2, 1, 1}, -1);
    add(1500, "", false, {2, 1, 2});       // another class
    const int32_t gone = add(1600);
    store::DeleteTankaA(gone);
    auto codes = [](int16_t off) {
        std::vector<int32_t> out;
        for (int32_t r : store::CollectClassPrices({2, 1, 1}, off).records) out.push_back(store::GetTankaA(r).Code);
        return out;
    };
    // An order of 0 counts as 999 for 10000 but as 0 for 9999, which therefore stands between the
    // orders −1 and 1. The prices 10000 and 10001 both count as 999 and come last.
    EXPECT_EQ(codes(0), (std::vector<int32_t>{7000, 9999, 2000, 3000, 10000, 10001}));
    // With −1 the sort orders are ignored and the code alone decides. The deleted price and the
    // one of class 2, 1, 2 are in neither list.
    EXPECT_EQ(codes(-1), (std::vector<int32_t>{2000, 3000, 7000, 9999, 10000, 10001}));
}

TEST_F(CorrectionStore, ViewsAndBulkCommandsTouchOnlyTheListedRows) {
    const int32_t p1 = add(1001);
    const int32_t c1 = add(5001, "", true);
    const int32_t p2 = add(1002);
    const std::vector<int32_t> all{p1, c1, p2};
    EXPECT_EQ(master::FilterCorrectionView(all, master::CorrectionView::Plain), (std::vector<int32_t>{p1, p2}));
    EXPECT_EQ(master::FilterCorrectionView(all, master::CorrectionView::Composed), (std::vector<int32_t>{c1}));

    const std::vector<int32_t> plain{p1, p2};
    master::CopyPricesToSecondary(plain);
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(store::GetTankaA(p2).NijiPrice[d], 100.0 * d);
    // The composed price was not in the list passed, so its secondary prices stay 0.
    EXPECT_EQ(store::GetTankaA(c1).NijiPrice[3], 0);
    master::ClearSecondaryPrices({p1});
    EXPECT_EQ(store::GetTankaA(p1).NijiPrice[3], 0);
    EXPECT_EQ(store::GetTankaA(p2).NijiPrice[3], 300);

    TankaRecordA before = store::GetTankaA(c1);
    master::SetAllDistrictsMark(all, true);
    TankaRecordA after = store::GetTankaA(c1);
    EXPECT_EQ(after.AllDistricts, "1");
    // Putting the old mark back lets one comparison cover the remaining fields, the stamp among
    // them. The mark is set on a composed price too, although its prices cannot be typed over.
    after.AllDistricts = before.AllDistricts;
    EXPECT_EQ(after, before);  // only the mark changes
    master::SetAllDistrictsMark(all, false);
    EXPECT_EQ(store::GetTankaA(p1).AllDistricts, " ");
}

TEST_F(CorrectionStore, DistrictPricesReadNumbersAndKeepComposedPrices) {
    const int32_t r = add(1234);
    TankaRecordA t = store::GetTankaA(r);
    t.Name = "側溝";
    t.Spec = "300型";
    store::WriteTankaA(r, t);
    EXPECT_EQ(master::DistrictPriceCaption(store::GetTankaA(r)), "1234:側溝300型");

    // Equal prices give no value at all rather than 0.
    EXPECT_FALSE(master::DistrictPriceDifference(1500, 1500));
    EXPECT_EQ(master::DistrictPriceDifference(1500, 1200), 300);
    EXPECT_EQ(master::DistrictPriceDifference(10.5, 3.25), 7.25);

    master::DistrictCells prices, secondary;
    for (int i = 0; i < 28; ++i) prices[i] = std::to_string(100 * (i + 1));
    // Cells count from 0 and districts from 1, so cell 4 is district 5 and cell 6 is district 7.
    // The comma is dropped on reading, and an empty cell stores 0.
    prices[4] = "1,500";
    prices[6] = "";
    secondary[4] = "1,200.5";
    const TankaRecordA saved = master::SaveDistrictPrices(r, prices, secondary, 202612);
    EXPECT_EQ(saved.Price[5], 1500);
    EXPECT_EQ(saved.Price[7], 0);
    EXPECT_EQ(saved.Price[8], 800);
    EXPECT_EQ(saved.NijiPrice[5], 1200.5);
    EXPECT_EQ(saved.RegYearMonth, 202612);
    // The returned record is the one now on file, so a caller can go on with it without reading
    // again.
    EXPECT_EQ(store::GetTankaA(r), saved);

    const int32_t c = add(5001, "", true);
    const std::string before = files();
    EXPECT_FALSE(master::DistrictPricesEditable(store::GetTankaA(c)));
    // The save itself leaves a composed price alone, even when the caller has not asked
    // DistrictPricesEditable first.
    master::SaveDistrictPrices(c, prices, secondary, 202612);
    EXPECT_EQ(files(), before);
}

}  // namespace
