// One calculation sheet of every group with a form (group 10 has none: its
// detail sheet prints alone), printed after its detail sheet, saved through the preview's PDF command and read back: the
// item's condition titles and the answer of its first condition are in the
// text of the file. VARNEL_PDF_OUT keeps the files in that folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/item_files.h"
#include "calc/registry.h"
#include "calc_sheet_fixture.h"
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
    {5, 1, {1, 1, 1, 1}},    {6, 1, {1, 1, 1, 1}},    {7, 2, {1, 1, 1, 1, 2, 1, 1, 1, 2}}, {8, 1, {1, 1, 1, 1}},
    {9, 1, {1, 1, 1, 1}},    {10, 1, {1, 1, 1, 1}, false},   {12, 1, {1, 1, 1, 1}},      {13, 1, {1, 1, 1, 1}},
    {14, 1, {1, 1, 1, 1, 1}}, {15, 4, {1, 4, 3, 100, 2, 2, 2, 2}}, {16, 1, {1, 1, 1, 1}},
};

class CalcSheetPdf : public printtest::CalcSheetFixture, public ::testing::WithParamInterface<Case> {
protected:
    CalcSheetPdf() : CalcSheetFixture(1, sample::writeSampleCalculations) {}
};

TEST_P(CalcSheetPdf, TheSheetReadsBackFromItsPdf) {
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
    calc::ReadItemConditions(in);
    ASSERT_FALSE(in.texts.names.empty());
    if (!c.sheet) {
        // The detail sheet alone: no condition of the item is printed.
        EXPECT_NE(text.find("明細表"), std::string::npos) << text;
        EXPECT_EQ(text.find(in.texts.names.back()), std::string::npos) << text;
        return;
    }
    // The first condition's title and the option its code names.
    EXPECT_NE(text.find(in.texts.names[0]), std::string::npos) << in.texts.names[0] << "\n" << text;
    if (!in.texts.options.empty() && !in.texts.options[0].empty() && in.texts.optionCounts[0] >= 0)
        EXPECT_NE(text.find(in.texts.options[0][static_cast<std::size_t>(c.codes[0] - 1)]), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Groups, CalcSheetPdf, ::testing::ValuesIn(kCases), [](const auto& info) {
    return "group" + std::to_string(info.param.group) + "_item" + std::to_string(info.param.item);
});

}  // namespace calc_sheet_pdf_test
