// The work-type rows of a job and the file written from them.
#include <gtest/gtest.h>

#include <functional>

#include "lists/ksdx_file.h"
#include "lists/ksdx_rows.h"
#include "platform/text/cp932.h"
#include "platform/ui/scripted_dialogs.h"
#include "qty_job_fixture.h"

namespace ksdx_rows_test {

using namespace lists;

class KsdxRowsTest : public liststest::QtyJob {
protected:
    // A hand-made grid row.
    static KsdxRow row(int32_t order, int16_t level, int16_t kind, const std::string& name,
                       const std::function<void(KsdxRow&)>& more = {}) {
        KsdxRow r;
        r.order = order;
        r.level = level;
        r.kind = kind;
        r.name = name;
        if (more) more(r);
        return r;
    }
    static const KsdxRow* rowNamed(const KsdxBuild& b, const std::string& codeNo) {
        for (const KsdxRow& r : b.rows)
            if (r.codeNo == codeNo) return &r;
        return nullptr;
    }
};

TEST_F(KsdxRowsTest, NumberTexts) {
    EXPECT_EQ(KsdxNumber(0.5), ".5");
    EXPECT_EQ(KsdxNumber(-0.25), "-.25");
    EXPECT_EQ(KsdxNumber(1234), "1234");
    EXPECT_EQ(KsdxNumber(0), "0");
}

// Rows of a breakdown with one 小計 heading: the job, the heading at level 1
// after the unused 大計 and 中計 levels are removed, breakdown lines at 2 and
// their sheets below; then the expense rows.
TEST_F(KsdxRowsTest, BreakdownSheetsAndExpenses) {
    store::state().CostItemNames[5] = "諸雑費";
    job(900, 200, [](store::TankaRecordB& t) {
        t.Name = "バックホウ";
        t.PriceKind = "3";
    });
    job(901, 10, [](store::TankaRecordB& t) { t.Name = "作業員"; t.PriceKind = "2"; });
    basic(950, 1000);
    jobSheetOf(123, 10);
    jobLine(123, 900, 2);
    jobLine(123, -5, 3);
    jobLine(123, 950, -0.25 * 10 / 3);
    packPrice(700, {{901, 0.5f}});
    breakdown({{-3, 0, "土工", 5000}, {123, 3}, {700, 2}, {950, 1}});
    // The job given is built and recomputed; the job shown stays as it was.
    const int16_t record = job::state().CurrentJobRecord;
    const job::KojiRecord shown = job::state().JobRecordBuffer;
    const KsdxBuild b = BuildKsdxRows(openJob(), job::GetKojiRecord(record), record);
    EXPECT_EQ(job::state().JobRecordBuffer, shown);
    EXPECT_EQ(b.job, job::GetKojiRecord(record)) << "the job as recomputed and stored";
    EXPECT_EQ(b.rows[0].amount, KsdxNumber(b.job.ContractPrice[1]));
    ASSERT_FALSE(b.stopped);
    EXPECT_EQ(b.rows[0].level, 0);
    EXPECT_EQ(b.rows[0].name, "道路改良");
    EXPECT_EQ(b.rows[1].name, "土工");
    EXPECT_EQ(b.rows[1].level, 1);
    EXPECT_EQ(b.rows[1].subtotal, "小計(-3)");
    EXPECT_EQ(b.rows[1].amount, "5000");

    const KsdxRow* sheet = rowNamed(b, "B 123");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->level, 2);
    EXPECT_EQ(sheet->kind, kKsdxWork);
    EXPECT_EQ(sheet->type, 0);
    EXPECT_EQ(sheet->remark, "第 123号明細表");
    const KsdxRow* machine = rowNamed(b, "B 900");
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->level, 3);
    EXPECT_EQ(machine->qty, ".6");
    EXPECT_EQ(machine->kind, kKsdxResource);
    EXPECT_EQ(machine->type, 1);  // 機械
    EXPECT_EQ(machine->amount, "120");
    const KsdxRow* rate = rowNamed(b, "-5");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->name, "諸雑費");
    EXPECT_EQ(rate->unit, "式");
    EXPECT_EQ(rate->qty, "1");
    EXPECT_EQ(rate->type, 3);
    EXPECT_EQ(b.rows[static_cast<std::size_t>(rate->order)].qty, "-.25");  // the basic line after it
    EXPECT_EQ(b.rows[static_cast<std::size_t>(rate->order)].codeNo, "A 950");

    const KsdxRow* pack = rowNamed(b, "Bp 700");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->kind, kKsdxWork);
    const KsdxRow* labour = rowNamed(b, "B 901");
    ASSERT_NE(labour, nullptr);
    EXPECT_EQ(labour->level, 3);
    EXPECT_EQ(labour->qty, "1");
    EXPECT_EQ(labour->type, 0);  // 労務

    // A plain basic price on the breakdown is a resource row.
    const KsdxRow& direct = b.rows[static_cast<std::size_t>(labour->order)];
    EXPECT_EQ(direct.codeNo, "A 950");
    EXPECT_EQ(direct.kind, kKsdxResource);
    EXPECT_EQ(direct.level, 2);

    std::vector<std::string> expenses;
    for (const KsdxRow& r : b.rows)
        if (r.level == 1 && r.subtotal.empty()) expenses.push_back(r.name);
    EXPECT_EQ(expenses, (std::vector<std::string>{"共通仮設費", "現場管理費", "一般管理費"}));
}

// A row's quantity inside a package or a sheet: Int(x × 100,000 + 0.50001)
// ÷ 100,000 on the exact product, a package item as its Single shows it;
// worked by hand at the bias's boundary and beside it.
TEST_F(KsdxRowsTest, RowQuantitiesAreCutOnTheExactProduct) {
    const struct {
        const char* what;
        double lineQty;  // the breakdown line's
        bool package;    // a package item instead of a sheet line
        double itemQty;
        const char* expected;
    } cases[] = {
        // 1,111.5 + 0.50001 = 1,112.00001.
        {"package item 0.011115", 1, true, 0.011115, ".01112"},
        {"package item 2.345675", 1, true, 2.345675, "2.34568"},
        {"package item 0.5 on 2", 2, true, 0.5, "1"},
        // 0.3 × 0.000183333 = 0.0000549999: 5.49999 + 0.50001 = 6.
        {"sheet line 0.3 at 0.000183333", 0.000183333, false, 0.3, "6E-05"},
        // 0.3 × 0.000183332 = 0.0000549996: 5.49996 + 0.50001 < 6.
        {"sheet line 0.3 at 0.000183332", 0.000183332, false, 0.3, "5E-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshArea();
        throughOnePrice(c.lineQty, c.package, c.itemQty);
        const int16_t record = job::state().CurrentJobRecord;
        const KsdxBuild b = BuildKsdxRows(openJob(), job::GetKojiRecord(record), record);
        const KsdxRow* item = rowNamed(b, "B 900");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->qty, c.expected);
    }
}

// Twenty sheets inside each other: the build stops at the message, the rows
// before it keep their levels and no file may be written.
TEST_F(KsdxRowsTest, NestingStopEndsTheBuild) {
    for (int32_t i = 0; i < 22; ++i) {
        jobSheetOf(1000 + i);
        if (i > 0) jobLine(1000 + i - 1, 1000 + i, 1);
    }
    breakdown({{1000, 1}});
    ui::ScriptedDialogs dlg;
    dlg.answer(vb::vbOK);
    const KsdxBuild b = BuildKsdxRows(openJob(), job::state().JobRecordBuffer, job::state().CurrentJobRecord);
    EXPECT_TRUE(b.stopped);
    EXPECT_EQ(dlg.last().prompt, "明細の構築が異常です。中止します。");
    ASSERT_GE(b.rows.size(), 3u);
    for (std::size_t i = 1; i < b.rows.size(); ++i) EXPECT_EQ(b.rows[i].level, static_cast<int16_t>(3 + i)) << i;
    EXPECT_EQ(b.rows.back().level, 20);
    EXPECT_EQ(dlg.last().title, "明細No　" + std::to_string(1000 + b.rows.size() - 2) + "または、使用明細");
}

// The ｺｰﾄﾞNo and 摘要 of a price with code 123 on the breakdown, for each kind
// of price: the code is a number text with its leading blank, after B (a job
// price), Bp (a package-priced one) or A (a basic price); a rate line is the
// bare negative number. Only a composed job price names its sheet.
enum class Source { Job, JobSheet, JobPackage, Basic, BasicSheet, RateLine };
struct CodeCase {
    const char* name;
    Source source;
    const char* codeNo;
    int16_t rowKind;
    const char* remark;
};

class KsdxCodeTexts : public KsdxRowsTest, public testing::WithParamInterface<CodeCase> {
protected:
    // Code 123 of the kind on the breakdown; a rate line in the sheet of job price 300.
    void priceOnTheBreakdown(Source source) {
        basic(950, 10);
        switch (source) {
        case Source::Job: job(123, 100); break;
        case Source::JobSheet:
            jobSheetOf(123);
            jobLine(123, 950, 1);
            break;
        case Source::JobPackage: packPrice(123, {{950, 0.5f}}); break;
        case Source::Basic: basic(123, 100); break;
        case Source::BasicSheet:
            basicSheet(123);
            basicLine(123, 950, 1);
            break;
        case Source::RateLine:
            jobSheetOf(300);
            jobLine(300, -5, 1);
            breakdown({{300, 1}});
            return;
        }
        breakdown({{123, 1}});
    }
};

TEST_P(KsdxCodeTexts, NameTheirSource) {
    const CodeCase& c = GetParam();
    priceOnTheBreakdown(c.source);
    const KsdxBuild b = BuildKsdxRows(openJob(), job::state().JobRecordBuffer, job::state().CurrentJobRecord);
    ASSERT_FALSE(b.stopped);
    // The job, the breakdown line, then what its sheet holds.
    const std::size_t at = c.source == Source::RateLine ? 2 : 1;
    ASSERT_GT(b.rows.size(), at);
    EXPECT_EQ(b.rows[at].codeNo, c.codeNo);
    EXPECT_EQ(b.rows[at].kind, c.rowKind);
    EXPECT_EQ(b.rows[at].remark, c.remark);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KsdxCodeTexts,
    testing::Values(CodeCase{"Job", Source::Job, "B 123", kKsdxWork, ""},
                    CodeCase{"JobSheet", Source::JobSheet, "B 123", kKsdxWork, "第 123号明細表"},
                    CodeCase{"JobPackage", Source::JobPackage, "Bp 123", kKsdxWork, ""},
                    CodeCase{"Basic", Source::Basic, "A 123", kKsdxResource, ""},
                    CodeCase{"BasicSheet", Source::BasicSheet, "A 123", kKsdxWork, ""},
                    CodeCase{"RateLine", Source::RateLine, "-5", kKsdxResource, ""}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST_F(KsdxRowsTest, CaptionAndProposedNames) {
    EXPECT_EQ(KsdxCaption(jobRecordBuffer()), "KSDXファイル作成      No.123  道路改良");
    EXPECT_EQ(KsdxProposedName(""), "Document.KSDX");
    EXPECT_EQ(KsdxProposedName("道路改良"), "道路改良.KSDX");
    EXPECT_EQ(KsdxNumberName(123), "123.KSDX");
}

// The 区分 correction and the sorts.
TEST_F(KsdxRowsTest, KindCorrectionAndSorts) {
    KsdxRow r;
    r.level = 3;
    SetKsdxKind(r, kKsdxResource, 1, 1);
    EXPECT_EQ(r.type, 2);
    EXPECT_EQ(r.shade, KsdxShade::Resource);
    SetKsdxKind(r, kKsdxWork, 1, 1);
    EXPECT_EQ(r.type, 1);
    SetKsdxKind(r, kKsdxWork, 1, 4);
    EXPECT_EQ(r.type, 0);

    std::vector<KsdxRow> rows(3);
    rows[0] = row(1, 0, 1, "b");
    rows[1] = row(2, 0, 0, "c");
    rows[2] = row(3, 0, 0, "a");
    SortKsdxByKindAndType(rows);
    EXPECT_EQ(rows[0].order, 3);
    SortKsdxByNameAndSpec(rows);
    EXPECT_EQ(rows[0].name, "a");
    EXPECT_EQ(rows[2].name, "c");
    SortKsdxByDataOrder(rows);
    EXPECT_EQ(rows[0].order, 1);
    EXPECT_EQ(rows[2].order, 3);
}

// The XML of a hand-built grid, byte for byte.
TEST_F(KsdxRowsTest, XmlOfAHandBuiltGrid) {
    std::vector<KsdxRow> rows(3);
    rows[0] = row(1, 0, kKsdxWork, "道路改良", [](KsdxRow& r) { r.amount = "1500"; });
    rows[1] = row(2, 1, kKsdxWork, "共通仮設費", [](KsdxRow& r) {
        r.unit = "式";
        r.qty = "1";
        r.amount = "500";
    });
    rows[2] = row(3, 2, kKsdxResource, "バックホウ", [](KsdxRow& r) {
        r.type = 1;
        r.spec = "0.8m3";
        r.unit = "日";
        r.qty = ".5";
    });
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n"
        "<工種データ Type=\"0\" Name=\"道路改良\">\r\n"
        " <金額>1500</金額>\r\n"
        " <工種データ Type=\"0\" Name=\"共通仮設費\">\r\n"
        "  <単位>式</単位>\r\n"
        "  <数量>1</数量>\r\n"
        "  <金額>500</金額>\r\n"
        "  <山積みデータ Type=\"1\" Name=\"バックホウ\">\r\n"
        "   <規格>0.8m3</規格>\r\n"
        "   <単位>日</単位>\r\n"
        "   <数量>.5</数量>\r\n"
        "  </山積みデータ>\r\n"
        " </工種データ>\r\n"
        "</工種データ>\r\n";
    EXPECT_EQ(KsdxXml(rows), expected);

    // A work row after a work row of the same level closes it; an empty
    // resource quantity still gets its element; reserved characters are
    // escaped.
    rows[2] = row(3, 1, kKsdxWork, "A&B <1>", [](KsdxRow& r) { r.amount = "0"; });
    rows.push_back(row(4, 1, kKsdxResource, "\"x\"", [](KsdxRow& r) { r.type = 3; }));
    const std::string xml = KsdxXml(rows);
    EXPECT_NE(xml.find(" </工種データ>\r\n <工種データ Type=\"0\" Name=\"A&amp;B &lt;1&gt;\">\r\n"), std::string::npos);
    EXPECT_NE(xml.find(" <山積みデータ Type=\"9\" Name=\"&quot;x&quot;\">\r\n  <数量></数量>\r\n"), std::string::npos);
    EXPECT_TRUE(xml.ends_with(" </工種データ>\r\n</工種データ>\r\n"));
}

TEST_F(KsdxRowsTest, FilesForTheConverter) {
    auto& s = shell::state();
    s.KsdxTempFile = area.path().string() + "/KSDXdmy.KSDX";
    s.KsdxTargetFile = area.path().string() + "/KSDXdmy.INI";
    std::vector<KsdxRow> rows(1);
    rows[0] = row(1, 0, kKsdxWork, "道路改良", [](KsdxRow& r) { r.amount = "10"; });
    std::string failed = "x";
    WriteKsdxFiles(rows, "/home/u/道路改良.KSDX", failed);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(area.readText("KSDXdmy.INI"), text::toCp932("\"/home/u/道路改良.KSDX\"\r\n"));
    EXPECT_EQ(area.readText("KSDXdmy.KSDX"), text::toCp932(KsdxXml(rows)));
}

}  // namespace
