// The low-bid threshold: the rule file and its padding, the editor's entry
// rules, the parts and limits of both columns to the yen (the tenths of the
// limits stored as Singles, taken as the decimals they show), the result sheet with its red marks and
// texts, and the disposal warning.
#include <gtest/gtest.h>

#include <filesystem>

#include "job/kijun.h"
#include "job/kijun_sheet.h"
#include "job/state.h"
#include "job_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "shell/era.h"
#include "store/damage.h"

namespace kijun_test {

using namespace job;

// Shared ground for the threshold tests: the scratch folder that holds the rule file, the item
// names in the shared state, and one example of rule, whole work and priced results. In a rule,
// index 0 of a percentage pair is the investigation column and index 1 the minimum-limit column. A
// test changes one input of the example and compares the amounts or the sheet lines that follow
// from it.
class Kijun : public jobtest::JobFolders {
protected:
    void SetUp() override {
        JobFolders::SetUp();
        // kijunPath() points into this folder, and the rule file test writes a file there directly
        // with writeAll.
        std::filesystem::create_directories(root.path() / "adata");
        state().Hosei = DefaultHoseiParameters();
        shell::InitWorkWeekFactors();
        // The names count from 1 while the index counts from 0, so ZentaiTsumiage[3] appears on
        // the sheet as 項目4.
        for (int i = 0; i < 14; ++i) state().TsumiageNames[static_cast<std::size_t>(i)] = "項目" + std::to_string(i + 1);
    }

    // The worked example: 100,000,000 direct, 5,000,000 common temporary,
    // 20,000,000 site management, 15,000,000 general administrative, work
    // price 140,000,000; rule 97/90/90/55 with the range 92 % .. 75 %.
    static KijunRule exampleRule(float upper = 9.2f) {
        // Only index 0 gets percentages and SaiteiLimits stays unset, so the minimum-limit column
        // has to come out as 0. The limits are held as a tenth of the percentage: 9.2 stands for
        // 92 %. The upper one is a parameter because it decides which line of the sheet is marked
        // red.
        KijunRule k;
        k.RateChoku = {97, 0};
        k.RateKyotu = {90, 0};
        k.RateGenba = {90, 0};
        k.RateIppan = {55, 0};
        k.ChosaLimits = {upper, 7.5f};
        return k;
    }
    static ZentaiRecord exampleWork() {
        ZentaiRecord w;
        w.ZentaiKoshu = 1;
        w.ZentaiChokko = 100000000;
        return w;
    }
    static ZentaiKeihiResults exampleResults() {
        ZentaiKeihiResults z;
        // The sums agree with the direct cost of exampleWork(): 100,000,000 + 5,000,000 =
        // 105,000,000, plus 20,000,000 = 125,000,000, plus 15,000,000 = 140,000,000. Change one
        // amount and the totals below it have to be changed by hand, as nothing here recomputes
        // them.
        z.KyotuAmount = 5000000;
        z.GenbaAmount = 20000000;
        z.IppanAmount = 15000000;
        z.KyotuTotal = 5000000;
        z.JunKojihi = 105000000;
        z.KojiGenka = 125000000;
        z.KojihiKei = 140000000;
        z.KojihiRaw = 140000000;
        return z;
    }
    // The amounts are computed from the same rule, work and results that the sheet is built from,
    // so the two cannot drift apart within a test. The item names come from the shared state,
    // which SetUp must have filled.
    static KijunSheet sheetOf(const KijunRule& k, const ZentaiRecord& w, const ZentaiKeihiResults& z) {
        return BuildKijunSheet(k, ComputeKijunAmounts(k, w, z), w, z, TaishoAmounts{}, state().TsumiageNames);
    }
    // Finds the first line whose caption matches exactly, full-width blanks included. The result
    // refers into the sheet, so the sheet must outlive it. A missing caption throws, which fails
    // the test at once instead of leaving a bad reference.
    static const KijunLine& lineOf(const KijunSheet& s, const std::string& caption) {
        for (const KijunLine& l : s.lines)
            if (l.cells[0].text == caption) return l;
        throw std::runtime_error("no line " + caption);
    }
    std::string kijunPath() const { return (root.path() / "adata" / "kijun.mas").string(); }
};

TEST_F(Kijun, WorkedExampleToTheYen) {
    // Each part is its own amount times its own percentage, and the totals add the parts already
    // cut: 97,000,000 + 4,500,000 = 101,500,000, plus 18,000,000 = 119,500,000, plus 8,250,000 =
    // 127,750,000.
    const KijunAmounts a = ComputeKijunAmounts(exampleRule(), exampleWork(), exampleResults());
    EXPECT_EQ(a.ChokkoPart[0], 97000000);
    EXPECT_EQ(a.KyotuPart[0], 4500000);
    EXPECT_EQ(a.KyotuTotal[0], 4500000);
    EXPECT_EQ(a.JunKojihi[0], 101500000);
    EXPECT_EQ(a.GenbaPart[0], 18000000);
    EXPECT_EQ(a.Genka[0], 119500000);
    EXPECT_EQ(a.IppanPart[0], 8250000);
    EXPECT_EQ(a.Price[0], 127750000);
    EXPECT_EQ(a.PriceCut[0], 127750000);
    // 92 % of 140,000,000, the stored 9.2 taken as the 9.2 it shows (its
    // Single, 9.1999998…, would give 128,799,997 and a cut value a thousand
    // yen short, 128,799,000).
    EXPECT_EQ(a.Upper[0], 128800000);
    EXPECT_EQ(a.UpperCut[0], 128800000);
    EXPECT_EQ(a.Lower[0], 105000000);
    EXPECT_EQ(a.LowerCut[0], 105000000);
    // The minimum-limit column of a rule without its percentages is all 0.
    EXPECT_EQ(a.Price[1], 0);
    EXPECT_EQ(a.Upper[1], 0);

    const KijunSheet s = sheetOf(exampleRule(), exampleWork(), exampleResults());
    ASSERT_EQ(s.lines.size(), 11u);
    EXPECT_EQ(s.lines[1].cells[0].text, "直 接 工 事 費");
    const KijunLine& price = lineOf(s, "工　事　費　計");
    // The threshold as a share of the work price: 127,750,000 / 140,000,000 = 91.25 %. The leading
    // blanks belong to the expected text.
    EXPECT_EQ(price.cells[4].text, "  91.25%");
    // The price stays below the upper limit (127,750,000 against 128,800,000) and above the lower
    // one (105,000,000), so the price itself carries the red mark and the limit lines carry none.
    EXPECT_TRUE(price.cells[5].red);
    EXPECT_TRUE(price.cells[6].red);
    EXPECT_EQ(price.cells[5].shown(), "127,750,000");
    const KijunLine& up = lineOf(s, "　　上　　限");
    const KijunLine& lo = lineOf(s, "　　下　　限");
    EXPECT_EQ(up.cells[4].text, "   92%");
    EXPECT_EQ(lo.cells[4].text, "   75%");
    EXPECT_EQ(up.cells[5].value, 128800000);
    EXPECT_EQ(up.cells[6].value, 128800000);
    EXPECT_FALSE(up.cells[5].red);
    EXPECT_FALSE(up.cells[6].red);
    EXPECT_FALSE(lo.cells[5].red);
    EXPECT_TRUE(up.greyLimitCells);
    EXPECT_EQ(lineOf(s, "直 接 工 事 費").cells[4].text, "   97%");
    EXPECT_FALSE(s.disposalWarning);
}

TEST_F(Kijun, UpperLimitBelowThePriceIsMarkedInsteadOfThePrice) {
    // 90 % of 140,000,000 is 126,000,000, which is less than the unchanged price of 127,750,000.
    // The limit now applies, and the red mark moves from the price line to the upper limit line.
    const KijunRule rule = exampleRule(9.0f);
    const KijunAmounts a = ComputeKijunAmounts(rule, exampleWork(), exampleResults());
    EXPECT_EQ(a.Upper[0], 126000000);
    EXPECT_EQ(a.UpperCut[0], 126000000);
    const KijunSheet s = sheetOf(rule, exampleWork(), exampleResults());
    const KijunLine& price = lineOf(s, "工　事　費　計");
    const KijunLine& up = lineOf(s, "　　上　　限");
    EXPECT_FALSE(price.cells[5].red);
    EXPECT_FALSE(price.cells[6].red);
    EXPECT_TRUE(up.cells[5].red);
    EXPECT_TRUE(up.cells[6].red);
    EXPECT_EQ(up.cells[4].text, "   90%");
}

TEST_F(Kijun, PartsAreCutNotRoundedAndRateTextsKeepTheirWidth) {
    // 97 % of 1,234,567 is 1,197,529.99. Rounding would give 1,197,530, so this amount tells a cut
    // from a rounding.
    EXPECT_EQ(KijunPart(97, 1234567), 1197529);
    EXPECT_EQ(KijunPart(55, 15000000), 8250000);
    EXPECT_EQ(KijunPct(92, 0), "   92%");
    EXPECT_EQ(KijunPct(5.84, 2), "    5.84%");

    // Work-week option 2 without a correction factor: 5.67 × 1.03 → 5.84.
    ZentaiRecord w = exampleWork();
    w.ZentaiShukyu = "2";
    ZentaiKeihiResults z = exampleResults();
    z.KyotuRate = 5.67f;
    const KijunSheet s = sheetOf(exampleRule(), w, z);
    EXPECT_EQ(lineOf(s, "共 通 仮 設 費（率)").cells[2].text, "    5.84%");
}

TEST_F(Kijun, OptionalLinesFollowTheirAmounts) {
    ZentaiRecord w = exampleWork();
    // Index 2 is left at zero between two filled items: 項目3 must get no line, and 項目4 must still
    // keep its own name.
    w.ZentaiTsumiage[0] = 1000000;
    w.ZentaiTsumiage[1] = 2000000;
    w.ZentaiTsumiage[3] = 3000000;
    w.ZentaiTsumiage[4] = -500000;  // a negative item has no line but still counts
    // Unlike the negative item above, this negative amount does get its line, 項目13, in the
    // expected captions.
    w.ZentaiGenbaTsumiage = -100000;
    w.ZentaiTsuika = 700000;
    w.ZentaiZeiRate = 10;
    w.ZentaiZeiAmount = 14000000;
    w.ZentaiKankyoKind = "2";
    const KijunSheet s = sheetOf(exampleRule(), w, exampleResults());
    std::vector<std::string> captions;
    for (const KijunLine& l : s.lines) captions.push_back(l.cells[0].text);
    const std::vector<std::string> expected{"摘要", "直 接 工 事 費", "現場環境改善費(率)", "共 通 仮 設 費（率)", "項目1", "項目2",
                                            "項目4", "共 通 仮 設 費  計", "純  工  事  費　計", "現 場 管 理 費", "項目13",
                                            "工  事  原  価　計", "一 般 管 理 費", "項目14", "工　事　費　計", "　　上　　限",
                                            "　　下　　限", "消 費 税 相 当 額", "請　負　金　額"};
    // The whole list is compared, so an extra, missing or misplaced line fails as well as a wrong
    // caption.
    EXPECT_EQ(captions, expected);
    const KijunAmounts a = ComputeKijunAmounts(exampleRule(), w, exampleResults());
    // The items take the 90 % of the common temporary costs, the negative one included: 900,000 +
    // 1,800,000 + 2,700,000 - 450,000 on top of 4,500,000 gives 9,450,000.
    EXPECT_EQ(a.KyotuTotal[0], 4500000 + 900000 + 1800000 + 2700000 - 450000);
    EXPECT_EQ(a.GenbaTsumiagePart[0], -90000);
    // Taken in full: the 55 % of the general administrative costs does not touch this amount.
    EXPECT_EQ(a.TsuikaPart[0], 700000);
    // The work price of the results plus the tax: 140,000,000 + 14,000,000.
    EXPECT_EQ(lineOf(s, "請　負　金　額").cells[1].value, 154000000);
    // The same inputs give the same sheet, whatever ran before.
    const KijunSheet again = sheetOf(exampleRule(), w, exampleResults());
    ASSERT_EQ(again.lines.size(), s.lines.size());
    for (std::size_t i = 0; i < s.lines.size(); ++i)
        for (int c = 0; c < kKijunSheetCols; ++c)
            EXPECT_EQ(again.lines[i].cells[static_cast<std::size_t>(c)].shown(), s.lines[i].cells[static_cast<std::size_t>(c)].shown());
}

TEST_F(Kijun, DisposalWarningAfterTheSheet) {
    ui::ScriptedDialogs dialogs;
    ZentaiRecord w = exampleWork();
    w.ZentaiChokko = 1000000;
    w.ZentaiTsumiage[6] = 2000000;
    // The answer has to be scripted before the call, because the warning is shown while
    // CalcKijunPrices runs. Number 0 stands for no rule, so the warning does not depend on a
    // rule's percentages.
    dialogs.answer(ui::vbOK);
    const KijunSheet s = CalcKijunPrices(0, w, WholeWorkKeihi{});
    EXPECT_TRUE(s.disposalWarning);
    ASSERT_EQ(dialogs.messages(), std::vector<std::string>{kDisposalWarning});
    EXPECT_EQ(dialogs.calls()[0].title, "");
    w.ZentaiTsumiage[6] = 0;
    // With the item back at zero no warning may appear. The count of calls runs on from the first
    // sheet, so it must still be 1.
    CalcKijunPrices(0, w, WholeWorkKeihi{});
    EXPECT_EQ(dialogs.calls().size(), 1u);
}

TEST_F(Kijun, RuleFileIsCreatedAndPaddedTo99Records) {
    // Constructing a KijunFile is what creates the file: 99 records of 210 bytes make 20,790.
    KijunFile();
    EXPECT_EQ(std::filesystem::file_size(kijunPath()), 20790u);

    std::filesystem::remove(kijunPath());
    std::string five;
    for (int r = 1; r <= 5; ++r) {
        KijunRecord k;
        k.KijunNo = static_cast<int16_t>(r);
        k.KijunName = "規則" + std::to_string(r);
        // Each record gets its own non-zero filler, so padding that overwrote or shifted the five
        // stored records would show in the comparison of bytes.
        k.KijunFiller.fill(static_cast<char>(r));
        five += k.encode();
    }
    vb::BinaryFile::writeAll(kijunPath(), five);
    // A short file is noted as damage (the rule readers show it) and padded.
    store::ForgetDamageNotes();
    const KijunFile f;
    EXPECT_EQ(store::TakeDamageMessage(), "kijun.mas の長さが正しくありません。無い基準は未登録とします。");
    EXPECT_EQ(std::filesystem::file_size(kijunPath()), 99u * 210u);
    EXPECT_EQ(vb::BinaryFile::readAll(kijunPath()).substr(0, five.size()), five);
    EXPECT_EQ(f.read(99), KijunRecord());
    // The filler is the last 108 bytes of the 210, from offset 102. A padded record holds NUL
    // there, not blanks.
    EXPECT_EQ(f.read(99).encode().substr(102), std::string(108, '\0'));
}

TEST_F(Kijun, LoadKijunRuleTakesOnlyARuleInUse) {
    KijunFile f;
    KijunRecord k;
    k.KijunNo = 7;
    k.ChosaRateChoku = 97;
    k.SaiteiRateIppan = 30;
    k.ChosaUpper = 9.2f;
    k.ChosaLower = 7.5f;
    k.SaiteiUpper = 9.0f;
    f.write(7, k);
    k.KijunNo = 3;  // a record whose number is not its own is damage: reported, no rule
    f.write(8, k);
    store::ForgetDamageNotes();
    ui::ScriptedDialogs dialogs;
    // Scripted for the damage report that reading rule 8 brings up.
    dialogs.answer(ui::vbOK);
    const KijunRule r = LoadKijunRule(7);
    EXPECT_EQ(r.RateChoku, (std::array<int16_t, 2>{97, 0}));
    EXPECT_EQ(r.RateIppan, (std::array<int16_t, 2>{0, 30}));
    EXPECT_EQ(r.ChosaLimits, (std::array<vb::Single, 2>{9.2f, 7.5f}));
    EXPECT_EQ(r.SaiteiLimits, (std::array<vb::Single, 2>{9.0f, 0.0f}));
    EXPECT_EQ(LoadKijunRule(8), KijunRule{});
    EXPECT_EQ(LoadKijunRule(0), KijunRule{});
    // Only record 7 counts: the damaged record 8 is left out of the list, as the unused numbers
    // are.
    ASSERT_EQ(ListKijunRules().size(), 1u);
    EXPECT_EQ(ListKijunRules()[0].Text.substr(0, 3), "07:");
}

TEST(KijunEditorInput, NumbersPercentagesAndLimits) {
    struct Case {
        const char* text;
        int no;
    };
    // The text is rounded before the range is checked: 99.4 becomes 99 and is accepted, 99.5
    // becomes 100 and gives 0, the answer for no valid number.
    for (const Case c : {Case{"0", 0}, {"100", 0}, {"abc", 0}, {"", 0}, {"99.4", 99}, {"1.5", 2}, {"99.5", 0}, {"8", 8}})
        EXPECT_EQ(KijunEditNoFromText(c.text), c.no) << c.text;
    struct Pct {
        const char* text;
        int16_t value;
    };
    // Halves go to the even neighbour: 96.5 falls to 96 and 97.5 rises to 98. Empty text is
    // accepted as 0, and the start value of -1 shows that the 0 was really written.
    for (const Pct c : {Pct{"96.5", 96}, {"97.5", 98}, {"", 0}, {"55", 55}}) {
        int16_t v = -1;
        ASSERT_TRUE(KijunPercentFromText(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    int16_t big = 0;
    // 40000 does not fit an int16_t, whose largest value is 32,767; the function reports failure
    // by its return value.
    EXPECT_FALSE(KijunPercentFromText("40000", big));
    float l = 0;
    ASSERT_TRUE(KijunLimitFromText("92", l));
    // The typed percentage is stored as its tenth, and ten times the stored value must read 92
    // again.
    EXPECT_EQ(l, 9.2f);
    EXPECT_EQ(KijunPct(static_cast<float>(l * 10.0f), 0), "   92%");
}

}  // namespace
