// One calculation sheet of every group with a form (group 10 has none: its
// detail sheet prints alone), printed after its detail sheet, saved through
// the preview's PDF command and read back: the item's condition titles and
// the answer of its first condition are in the text of the file, and every
// word of the sheet's block, read with its box (pdftotext -bbox), stands
// inside the table's cells: no rule the page shows (the frame, the row rules,
// the column rules the block leaves visible) runs through it or touches it. Group 5 item 1
// has the answers of the sample's price 2013. VARNEL_PDF_OUT keeps the files
// in that folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc_sheet_fixture.h"
#include "store/uchi_store.h"
#include "support/handed_print.h"
#include "support/program_output.h"
#include "support/scratch.h"
#include "tools/calc_files.h"

namespace calc_sheet_pdf_test {

struct Case {
    int16_t group, item;
    std::vector<int16_t> codes;
    bool sheet = true;  // false: the group prints no calculation sheet
};

void PrintTo(const Case& c, std::ostream* os) { *os << "group " << c.group << " item " << c.item; }

const Case kCases[] = {
    {1, 3, {1, 2, 1, 1, 3}}, {2, 1, {1, 1, 1, 1}},    {3, 1, {1, 1, 1, 1}},       {4, 4, {1, 1, 1, 1}},
    {5, 1, {1, 50, 0, 1}},   {6, 1, {1, 1, 1, 1}},    {7, 2, {1, 1, 1, 1, 2, 1, 1, 1, 2}}, {8, 1, {1, 1, 1, 1}},
    {9, 1, {1, 1, 1, 1}},    {10, 1, {1, 1, 1, 1}, false},   {12, 1, {1, 1, 1, 1}},      {13, 1, {1, 1, 1, 1}},
    {14, 1, {1, 1, 1, 1, 1}}, {15, 4, {1, 4, 3, 100, 2, 2, 2, 2}}, {16, 1, {1, 1, 1, 1}},
};

// Points of the PDF from the document's twips (the page has no margins).
constexpr double kTwipsPerPoint = 20;

// A word of the PDF with its box in points, on its page (1-based).
struct Word {
    int page = 0;
    std::string text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

std::vector<Word> wordsOf(const std::string& bboxHtml) {
    std::vector<Word> words;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::istringstream in(bboxHtml);
    int page = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<page ") != std::string::npos) ++page;
        std::smatch m;
        if (std::regex_search(line, m, word))
            words.push_back({page, m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

// A rule the page shows, in points: a horizontal or vertical stroke of its
// pen's width.
struct Rule {
    double x0, y0, x1, y1, half;
};

// The rules of a recorded page as they show: its lines and the outlines of
// its rectangles, less what a white rectangle drawn later covers.
std::vector<Rule> visibleRules(const printdoc::Page& page) {
    struct Stroke {
        Rule r;
        std::size_t drawn;
    };
    std::vector<Stroke> strokes;
    std::vector<std::pair<std::size_t, const printdoc::Op*>> covers;
    for (std::size_t k = 0; k < page.ops.size(); ++k) {
        const printdoc::Op& op = page.ops[k];
        const double half = std::max<double>(op.penWidth, 1) / 2 / kTwipsPerPoint;
        const double x0 = op.x1 / kTwipsPerPoint, y0 = op.y1 / kTwipsPerPoint, x1 = op.x2 / kTwipsPerPoint,
                     y1 = op.y2 / kTwipsPerPoint;
        if (op.kind == printdoc::Op::Kind::Line && op.penStyle != printdoc::kPenNone) {
            strokes.push_back({{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), half}, k});
        } else if (op.kind == printdoc::Op::Kind::Rect) {
            if (op.fillStyle == printdoc::kFillSolid && op.fillColor == 0xFFFFFF) covers.emplace_back(k, &op);
            if (op.penStyle == printdoc::kPenNone) continue;
            const double l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
            for (const Rule& e : {Rule{l, t, r, t, half}, Rule{l, b, r, b, half}, Rule{l, t, l, b, half},
                                  Rule{r, t, r, b, half}})
                strokes.push_back({e, k});
        }
    }
    // A cover takes out the part of an earlier stroke that lies within it.
    std::vector<Rule> shown;
    for (const Stroke& s : strokes) {
        std::vector<Rule> parts{s.r};
        for (const auto& [drawn, c] : covers) {
            if (drawn < s.drawn) continue;
            const double cl = c->x1 / kTwipsPerPoint, cr = c->x2 / kTwipsPerPoint, ct = c->y1 / kTwipsPerPoint,
                         cb = c->y2 / kTwipsPerPoint;
            std::vector<Rule> left;
            for (const Rule& p : parts) {
                const bool vertical = p.x0 == p.x1;
                const bool across = vertical ? p.x0 - p.half >= cl && p.x0 + p.half <= cr
                                             : p.y0 - p.half >= ct && p.y0 + p.half <= cb;
                const double a = vertical ? p.y0 : p.x0, b = vertical ? p.y1 : p.x1;
                const double ca = vertical ? ct : cl, cb2 = vertical ? cb : cr;
                if (!across || cb2 <= a || ca >= b) {
                    left.push_back(p);
                    continue;
                }
                Rule before = p, after = p;
                if (vertical) {
                    before.y1 = ca;
                    after.y0 = cb2;
                } else {
                    before.x1 = ca;
                    after.x0 = cb2;
                }
                if (ca > a) left.push_back(before);
                if (cb2 < b) left.push_back(after);
            }
            parts = std::move(left);
        }
        shown.insert(shown.end(), parts.begin(), parts.end());
    }
    return shown;
}

// Whether a rule runs through the word's box or touches it: a word inside
// its cell keeps half a point clear of every rule.
bool crosses(const Rule& r, const Word& w) {
    constexpr double kClear = 0.5;
    return r.x0 - r.half < w.x1 + kClear && r.x1 + r.half > w.x0 - kClear && r.y0 - r.half < w.y1 + kClear &&
           r.y1 + r.half > w.y0 - kClear;
}

class CalcSheetPdf : public printtest::CalcSheetFixture, public ::testing::WithParamInterface<Case> {
protected:
    CalcSheetPdf() : CalcSheetFixture(1, sample::writeSampleCalculations) {}
};

TEST_P(CalcSheetPdf, TheSheetReadsBackFromItsPdfInsideItsCells) {
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    const Case& c = GetParam();
    storeCalculation(c.group, c.item, c.codes);
    printSheet();
    testsupport::ScratchDir out;
    const std::string name = "計算書_" + std::to_string(c.group) + "_" + std::to_string(c.item) + ".PDF";
    const std::string path = out.path().string() + "/" + name;
    dialogs.answerFile(path).answer(ui::vbOK);
    preview().makePDF.click();
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string text = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    if (const char* keep = std::getenv("VARNEL_PDF_OUT"))
        std::filesystem::copy_file(path, std::string(keep) + "/" + name, std::filesystem::copy_options::overwrite_existing);
    calc::CalcInput in;
    in.group = c.group;
    in.item = c.item;
    ASSERT_TRUE(calc::ReadItemConditions(in));
    ASSERT_FALSE(in.texts.names.empty());
    if (!c.sheet) {
        // The detail sheet alone: no condition of the item is printed.
        EXPECT_NE(text.find("明細表"), std::string::npos) << text;
        EXPECT_EQ(text.find(in.texts.names.back()), std::string::npos) << text;
        return;
    }
    // The first condition's title and the option its code names.
    EXPECT_NE(text.find(in.texts.names[0]), std::string::npos) << in.texts.names[0] << "\n" << text;
    if (!in.texts.options.empty() && !in.texts.options[0].empty() && in.texts.optionCounts[0] >= 0) {
        EXPECT_NE(text.find(in.texts.options[0][static_cast<std::size_t>(c.codes[0] - 1)]), std::string::npos) << text;
    }

    // The block: from a line above the first condition's title down to the
    // frame's bottom, on the title's page.
    const std::vector<printdoc::TextEntry> all = printed();
    const printdoc::TextEntry* title = anywhere(all, in.texts.names[0]);
    ASSERT_TRUE(title);
    const printdoc::Page& page = document().pages().at(static_cast<std::size_t>(title->page - 1));
    const int L = shell::state().PrintLinesPerRow;
    const double top = (title->y - 1.5 * printtest::kLine) / kTwipsPerPoint;
    const double bottom = printtest::lineY(L * (shell::state().PrintRowsPerPage + 2) + 1) / kTwipsPerPoint;
    const std::vector<Rule> rules = visibleRules(page);
    const std::string bbox = testsupport::ProgramOutput(
        "pdftotext", {"-bbox", "-f", QString::number(title->page), "-l", QString::number(title->page),
                      QString::fromStdString(path), "-"});
    int words = 0;
    for (Word w : wordsOf(bbox)) {
        if (w.y0 < top || w.y1 > bottom) continue;
        ++words;
        for (const Rule& r : rules)
            EXPECT_FALSE(crosses(r, w)) << "「" << w.text << "」 (" << w.x0 << ", " << w.y0 << ")-(" << w.x1 << ", "
                                        << w.y1 << ") crosses the rule (" << r.x0 << ", " << r.y0 << ")-(" << r.x1
                                        << ", " << r.y1 << ")";
    }
    EXPECT_GE(words, 2) << bbox;
}

class CalcSheetRequestPdf : public printtest::CalcSheetFixture {
protected:
    CalcSheetRequestPdf() : CalcSheetFixture(1, sample::writeSampleCalculations) {}
};

// The detail sheet prints in the form and with the calculation basis its
// request asks for, whatever the saved setting (KEISAN.ini) says by the time
// it draws: a window may have switched it since the print was asked.
TEST_F(CalcSheetRequestPdf, FormAndCalculationBasisAreTheRequests) {
    if (testsupport::ProgramOutput("which", {"pdftotext"}).empty()) GTEST_SKIP() << "no pdftotext";
    storeCalculation(1, 3, {1, 2, 1, 1, 3});
    calc::CalcInput in;
    in.group = 1;
    in.item = 3;
    ASSERT_TRUE(calc::ReadItemConditions(in));
    ASSERT_FALSE(in.texts.names.empty());
    struct Asked {
        int16_t change, calcBasis, saved;
    };
    testsupport::ScratchDir out;
    for (const Asked a : {Asked{1, 1, 0}, Asked{0, 0, 1}, Asked{1, 0, 1}, Asked{0, 1, 0}}) {
        const std::string name =
            "明細表_" + std::to_string(a.change) + std::to_string(a.calcBasis) + std::to_string(a.saved) + ".PDF";
        SCOPED_TRACE(name);
        store::WriteCalcBasisFlag(a.saved);
        handSheet();
        testsupport::handedPrint().ChangePrintMode = a.change;
        testsupport::handedPrint().CalcBasisPrintFlag = a.calcBasis;
        runJob(shell::kMeiPrintJob);
        const std::string path = out.path().string() + "/" + name;
        dialogs.answerFile(path).answer(ui::vbOK);
        preview().makePDF.click();
        ASSERT_TRUE(std::filesystem::exists(path));
        const std::string text = testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
        ASSERT_NE(text.find("明細表"), std::string::npos) << text;
        EXPECT_EQ(text.find("当初") != std::string::npos, a.change == 1) << text;
        EXPECT_EQ(text.find("変更") != std::string::npos, a.change == 1) << text;
        EXPECT_EQ(text.find(in.texts.names[0]) != std::string::npos, a.calcBasis == 0) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, CalcSheetPdf, ::testing::ValuesIn(kCases), [](const auto& info) {
    return "group" + std::to_string(info.param.group) + "_item" + std::to_string(info.param.item);
});

}  // namespace calc_sheet_pdf_test
