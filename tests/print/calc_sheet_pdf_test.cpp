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
#include <string>
#include <vector>

#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc_sheet_fixture.h"
#include "pdf_words.h"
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

using printtest::crosses;
using printtest::kTwipsPerPoint;
using printtest::Rule;
using printtest::visibleRules;
using printtest::Word;
using printtest::wordsOf;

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
