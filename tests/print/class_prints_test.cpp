// The prints of the classification on small generated areas with fixed text
// metrics: the one-district and all-district lists by class (pages, rows,
// headings, frames, the note of a class cut at 1000), the detail sheets by
// class (only composed prices, each recomputed first) and the class table
// with its connector lines; then the sample area's list and class table saved
// as PDF through the preview's command and read back with pdftotext.
#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "support/handed_print.h"
#include "platform/print/document.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/printer.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/paths.h"
#include "print/class_prints.h"
#include "print/print_jobs.h"
#include "print/request.h"
#include "print/state.h"
#include "print/tanka_p.h"
#include "print_fixture.h"
#include "shell/format.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/class_master.h"
#include "store/mei_store_a.h"
#include "store/price_book.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "support/program_output.h"
#include "tools/sample_area.h"

namespace class_prints_test {

using store::ClassCode;

// An amount as the lists print it: right-aligned in the width of "#,###,###,##0".
std::string yen(double v) { return shell::FormatAligned(v, "#,###,###,##0", 0); }

class ClassPrints : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        printdoc::Document::defaultMetrics() = printdoc::fixedMetrics();
        ui::forms().reset();
        shell::registerStopDialogs();
        print::registerForms();
        ui::printer().PaperSize = ui::kPaperA4;
        printtest::usePrintSettings();
        shell::state().DataFolderPath = area.path().string() + "/";
        for (int d = 1; d <= 28; ++d) store::state().DistrictNames[d] = "地区" + std::to_string(d);
    }
    void TearDown() override {
        ui::forms().reset();
        printdoc::Document::defaultMetrics() = nullptr;
        DataArea::TearDown();
    }
    static int32_t price(int32_t code, ClassCode cls, double p, const std::function<void(store::TankaRecordA&)>& more = {}) {
        store::TankaRecordA t;
        t.Code = code;
        t.Name = "品名" + std::to_string(code);
        t.Unit = "m3";
        t.ClassCode = cls;
        for (int d = 1; d <= 28; ++d) t.Price[d] = p;
        if (more) more(t);
        return store::AppendTankaA(t);
    }

    // Runs a print in preview mode; the document left in the preview.
    // `book` is the book the asking window works on (-1 none named).
    const printdoc::Document& run(const char* job, int16_t level, ClassCode code, bool all = false, int16_t book = -1,
                                  int16_t changeForm = 0) {
        shell::PrintRequest r;
        r.UseTankaB = book;
        r.ChangePrintMode = changeForm;
        r.DirectPrint = 0;
        r.ClassPrintLevel = level;
        r.ClassPrintCode = code;
        r.ClassPrintAllDistricts = all;
        EXPECT_TRUE(shell::runPrint(job, r));
        return preview().VSPrinter;
    }
    static print::tanka_p& preview() { return ui::forms().get<print::tanka_p>(shell::kPreviewForm); }

    static std::vector<std::string> textsOn(const printdoc::Document& doc, int page) {
        std::vector<std::string> out;
        for (const auto& e : printdoc::texts(doc))
            if (e.page == page) out.push_back(e.text);
        return out;
    }
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    static int lines(const printdoc::Document& doc, int page) {
        const auto& ops = doc.pages()[static_cast<std::size_t>(page - 1)].ops;
        return static_cast<int>(std::count_if(ops.begin(), ops.end(),
                                              [](const printdoc::Op& o) { return o.kind == printdoc::Op::Kind::Line; }));
    }

    ui::ScriptedDialogs dialogs;
};

TEST_F(ClassPrints, OneDistrictListOfSeventyFivePricesFillsThreePages) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(4, "土工");
    for (int32_t code = 1001; code <= 1075; ++code)
        price(code, {4, 0, 0}, code == 1001 ? 0 : 1500, [code](store::TankaRecordA& t) {
            t.RegYearMonth = 201906;
            if (code == 1002) t.MeisaiMark = "+";
        });
    const auto& doc = run(shell::kClassListPrintJob, 1, {4, 0, 0});
    ASSERT_EQ(doc.pages().size(), 3u);
    EXPECT_EQ(preview().JobTitle, "分類別単価指定大分類以下 印刷");
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const auto t = textsOn(doc, page);
        EXPECT_TRUE(has(t, " ( 4) 土工                    ")) << t.front();
        EXPECT_TRUE(has(t, "[ 1] 地区1 [ 4 -    -   ]"));
        EXPECT_TRUE(has(t, "   単　　価"));
        EXPECT_EQ(std::count(t.begin(), t.end(), " 2019/ 6"), page < 3 ? 30 : 15);
        EXPECT_EQ(lines(doc, page), 11 + 32);  // the full frame of 31 rows on every page
    }
    const auto first = textsOn(doc, 1);
    EXPECT_TRUE(has(first, " 1001"));
    EXPECT_TRUE(has(first, yen(1500)));
    EXPECT_EQ(std::count(first.begin(), first.end(), "*"), 1);
    // A price of 0 leaves its cell empty: 29 prices on page 1.
    EXPECT_EQ(std::count(first.begin(), first.end(), yen(1500)), 29);
}

TEST_F(ClassPrints, AClassCutAtAThousandSaysHowManyWereLeftOut) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(2, "資材");
    for (int32_t code = 1; code <= 1003; ++code) price(10000 + code, {2, 0, 0}, 10);
    const auto& doc = run(shell::kClassListPrintJob, 0, {});
    const auto all = printdoc::texts(doc);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& e) { return e.text == yen(10); }), 1000);
    EXPECT_EQ(doc.pages().size(), 34u);
    EXPECT_TRUE(has(textsOn(doc, 34), print::LeftOutNote(3)));
}

TEST_F(ClassPrints, AllDistrictListHasFivePricesAPageAndEmptyZeroCells) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(1, "労務");
    store::SaveMiddleClass(1, 1, 0, "土木");
    for (int32_t code = 101; code <= 106; ++code)
        price(code, {1, 1, 0}, 0, [](store::TankaRecordA& t) {
            for (int d = 1; d <= 28; ++d) t.Price[d] = d == 7 ? 0 : 1000 + d;
            t.MeisaiMark = "+";
        });
    const auto& doc = run(shell::kClassListPrintJob, 2, {1, 1, 0}, true);
    ASSERT_EQ(doc.pages().size(), 2u);
    const auto t = textsOn(doc, 1);
    EXPECT_TRUE(has(t, " ( 1) 労務                    "));
    EXPECT_TRUE(has(t, " ( 1) 土木                    "));
    EXPECT_TRUE(has(t, "地区28"));
    EXPECT_EQ(std::count(t.begin(), t.end(), yen(1028)), 5);
    EXPECT_EQ(std::count(t.begin(), t.end(), yen(1007)), 0);
    EXPECT_EQ(std::count(t.begin(), t.end(), "*"), 5);
    EXPECT_EQ(lines(doc, 1), 10 + 7);
}

TEST_F(ClassPrints, UnclassifiedListHasItsTitle) {
    price(3001, {0, 0, 0}, 100);
    price(3002, {1, 0, 0}, 100);
    const auto& doc = run(shell::kClassListPrintJob, 4, {});
    const auto t = textsOn(doc, 1);
    EXPECT_TRUE(has(t, "分類未設定一覧"));
    EXPECT_TRUE(has(t, " 3001"));
    EXPECT_FALSE(has(t, " 3002"));
}

TEST_F(ClassPrints, DetailSheetsOfAClassAreRecomputedAndEachStartsANewPage) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(5, "コンクリート工");
    price(101, {9, 9, 9}, 2000);
    int32_t sheets[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int32_t code = 5001 + i;
        sheets[i] = price(code, {5, 0, 0}, 0, [](store::TankaRecordA& t) { t.MeisaiMark = "+"; });
        store::ClearMeiLineA();
        store::state().MeiLineBufferA.OwnerCode = code;
        store::state().MeiLineBufferA.ComponentCode = 101;
        store::state().MeiLineBufferA.Quantity = i + 1;
        store::AppendMeiLineA();
    }
    price(1001, {5, 0, 0}, 10);
    price(1002, {5, 0, 0}, 20);
    const auto& doc = run(shell::kClassSheetPrintJob, 3, {5, 0, 0});
    EXPECT_EQ(doc.pages().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store::GetTankaA(sheets[i]).Price[1], 2000.0 * (i + 1)) << i;
    EXPECT_EQ(preview().JobTitle, "分類別明細表指定小分類 印刷");
}

// A class's sheets print from the basic master with the rate bases each
// sheet was just priced with, whatever an earlier print left behind or the
// class print's own request asks of the book and form.
TEST_F(ClassPrints, ASheetsRateLineUsesItsOwnBasesAndTheOpenWindowsKeepTheirBook) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(5, "コンクリート工");
    price(101, {9, 9, 9}, 2000);
    price(6001, {5, 0, 0}, 0, [](store::TankaRecordA& t) { t.MeisaiMark = "+"; });
    for (const auto& [component, qty, base2] : {std::tuple{101, 1.0, "1"}, std::tuple{-5, 5.0, " "}}) {
        store::ClearMeiLineA();
        store::MeiLineRecordA& l = store::state().MeiLineBufferA;
        l.OwnerCode = 6001;
        l.ComponentCode = component;
        l.Quantity = qty;
        l.Base2Flag = base2;
        store::AppendMeiLineA();
    }
    testsupport::handedPrint().setRateBases({}, {999999, 0, 0});
    // The print is asked in the change form, on the job's prices.
    const auto& doc = run(shell::kClassSheetPrintJob, 3, {5, 0, 0}, false, 1, 1);
    std::vector<std::string> all;
    for (const auto& e : printdoc::texts(doc)) all.push_back(e.text);
    const auto drew = [&all](const std::string& part) {
        return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    // 2,000 and 5 % of it.
    EXPECT_TRUE(drew("2,100"));
    EXPECT_FALSE(drew("49,999"));
    // Outside the print, the book in force is the job's again.
    EXPECT_TRUE(print::requestedPriceBook().isJob());
    // A basic sheet has no initial figures: it prints in the plain form, row
    // for row where it prints when the class print asks for the plain form.
    const std::vector<printdoc::TextEntry> changeLeft = printdoc::texts(doc);
    const std::vector<printdoc::TextEntry> plain = printdoc::texts(run(shell::kClassSheetPrintJob, 3, {5, 0, 0}));
    ASSERT_EQ(changeLeft.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(changeLeft[i].text, plain[i].text) << i;
        EXPECT_EQ(changeLeft[i].y, plain[i].y) << plain[i].text;
    }
}

// Each sheet of a class takes its own rounding residual off its absorbing
// rate line, also after the sheet before it in the same document took its
// own. 101 at 2,470, base 2, and a 5 % line (-5) that the four-digit cut makes
// the absorbing row:
//   6101: 5 × 2,470 = 12,350; 5 % = 617; 12,967 cut to 12,960: row prints 610
//   6102: 7 × 2,470 = 17,290; 5 % = 864; 18,154 cut to 18,150: row prints 860
TEST_F(ClassPrints, EachSheetTakesItsOwnResidualOffItsRateLine) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(5, "コンクリート工");
    price(101, {9, 9, 9}, 2470);
    const auto amount = [](const char* digits) { return std::string(15 - std::string(digits).size(), ' ') + digits + " "; };
    struct Sheet {
        int32_t code;
        double qty;
        double price;
        std::string rateRow, unreduced;
    } const sheets[] = {
        {6101, 5, 12960, amount("610"), amount("617")},
        {6102, 7, 18150, amount("860"), amount("864")},
    };
    std::vector<int32_t> records;
    for (const Sheet& s : sheets) {
        records.push_back(price(s.code, {5, 0, 0}, 0, [](store::TankaRecordA& t) { t.MeisaiMark = "+"; }));
        for (const auto& [component, qty, base2] : {std::tuple{101, s.qty, "1"}, std::tuple{-5, 5.0, " "}}) {
            store::ClearMeiLineA();
            store::MeiLineRecordA& l = store::state().MeiLineBufferA;
            l.OwnerCode = s.code;
            l.ComponentCode = component;
            l.Quantity = static_cast<float>(qty);
            l.Base2Flag = base2;
            store::AppendMeiLineA();
        }
    }
    const auto& doc = run(shell::kClassSheetPrintJob, 3, {5, 0, 0});
    ASSERT_EQ(doc.pages().size(), 2u);
    for (int page = 1; page <= 2; ++page) {
        const Sheet& s = sheets[page - 1];
        SCOPED_TRACE(s.code);
        EXPECT_EQ(store::GetTankaA(records[static_cast<std::size_t>(page - 1)]).Price[1], s.price);
        const std::vector<std::string> texts = textsOn(doc, page);
        EXPECT_TRUE(has(texts, s.rateRow));
        EXPECT_FALSE(has(texts, s.unreduced));
    }
}

TEST_F(ClassPrints, ClassTableDrawsTheTreeWithItsConnectors) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(1, "土工");
    store::SaveLargeClass(2, "舗装");
    store::SaveLargeClass(3, "雑");
    store::SaveMiddleClass(1, 1, 0, "掘削");
    store::SaveMiddleClass(1, 2, 0, "運搬");
    store::SaveSmallClass(1, 1, 1, 0, "床掘");
    store::SaveSmallClass(1, 1, 2, 0, "埋戻");
    const auto& doc = run(shell::kClassTablePrintJob, 0, {});
    EXPECT_EQ(preview().JobTitle, "分類表印刷");
    // The print font as the preview sets it for A4 (12.5 points) less 4: a
    // cell is 85 twips and a line 204; the table starts 9 cells in, line 0
    // at 3 lines.
    const double cw = 85, lh = 204, top = 612, left = 9 * cw;
    struct At {
        std::string text;
        double cells;
        int line;
    };
    const At cases[] = {
        {" 1土工                 ", 0, 0}, {" 1掘削                 ", 31, 0}, {" 1床掘                 ", 61, 0},
        {" 2埋戻                 ", 61, 1}, {" 2運搬                 ", 31, 2}, {" 2舗装                 ", 0, 4},
        {" 3雑                   ", 0, 5},
    };
    const auto all = printdoc::texts(doc);
    for (const At& c : cases) {
        auto it = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.text == c.text; });
        ASSERT_NE(it, all.end()) << c.text;
        EXPECT_DOUBLE_EQ(it->x, left + c.cells * cw) << c.text;
        EXPECT_DOUBLE_EQ(it->y, top + c.line * lh) << c.text;
    }
    // Connectors: large to first middle and middle to first small on line 0,
    // the small branch down to line 1, the middle branch down to line 2.
    const auto mid = [&](int n) { return top + n * lh + lh / 2; };
    const auto hasLine = [&](double x1, double y1, double x2, double y2) {
        const auto& ops = doc.pages()[0].ops;
        return std::any_of(ops.begin(), ops.end(), [&](const printdoc::Op& o) {
            return o.kind == printdoc::Op::Kind::Line && o.x1 == x1 && o.y1 == y1 && o.x2 == x2 && o.y2 == y2;
        });
    };
    const auto x = [&](double a) { return left + a * cw; };
    EXPECT_TRUE(hasLine(x(25.5), mid(0), x(30.5), mid(0)));
    EXPECT_TRUE(hasLine(x(55.5), mid(0), x(60.5), mid(0)));
    EXPECT_TRUE(hasLine(x(58.5), mid(0), x(58.5), mid(1)));
    EXPECT_TRUE(hasLine(x(28.5), mid(0), x(28.5), mid(2)));  // beside the small classes
    EXPECT_TRUE(hasLine(x(28.5), mid(1), x(28.5), mid(2)));
    EXPECT_TRUE(hasLine(x(28.5), mid(2), x(30.5), mid(2)));
}

// ---- the sample area as PDF ------------------------------------------------------

class SampleClassPdf : public ClassPrints {
protected:
    void SetUp() override {
        ClassPrints::SetUp();
        printdoc::Document::defaultMetrics() = nullptr;
        sample::writeSampleArea(area.path().string());
        store::SlotIndex::forgetAll();
        store::LoadDistrictNames();
        out = std::getenv("VARNEL_PDF_OUT") ? std::getenv("VARNEL_PDF_OUT") : root.path().string();
    }
    std::string savePdf(const std::string& name) {
        const std::string path = out + "/" + name;
        dialogs.answerFile(path).answer(ui::vbOK);
        preview().makePDF.click();
        EXPECT_EQ(dialogs.last().prompt, path + "で保存しました。");
        return testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    }
    std::string out;
};

TEST_F(SampleClassPdf, OneDistrictListAndClassTableReadBack) {
    run(shell::kClassListPrintJob, 1, {2, 0, 0});
    const std::string list = savePdf("class_list.pdf");
    EXPECT_NE(list.find("資材"), std::string::npos) << list;
    EXPECT_NE(list.find("骨材"), std::string::npos);
    EXPECT_NE(list.find("実行予算"), std::string::npos);
    EXPECT_NE(list.find("生コンクリート"), std::string::npos);

    run(shell::kClassTablePrintJob, 0, {});
    const std::string table = savePdf("class_table.pdf");
    for (const char* name : {"労務", "土木労務", "技能労働者", "構造物工", "擁壁"})
        EXPECT_NE(table.find(name), std::string::npos) << name << "\n" << table;
}

}  // namespace
