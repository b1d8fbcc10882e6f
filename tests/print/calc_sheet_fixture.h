#pragma once
// The print fixture for calculation sheets: the calculation groups
// registered, one group's sample items written into the area, and the
// fixture's sheet 45 made by a stored calculation of that group, printed
// through the detail-sheet print.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/engine_fixture.h"
#include "calc/groups/groups.h"
#include "calc/registry.h"
#include "print/calc_sheets/frame.h"
#include "print/state.h"
#include "print_fixture.h"

namespace printtest {

using print::CalcSheetPrinter;

class CalcSheetFixture : public PrintFixture {
protected:
    using ItemWriter = void (*)(const std::string& folder);
    CalcSheetFixture(int16_t group, ItemWriter writeItems) : group_(group), writeItems_(writeItems) {}

    void SetUp() override {
        PrintFixture::SetUp();
        calc::registerGroups();
        writeItems_(area.path().string());
        // The print computes the sheet's calculation on its own; the tests
        // read what it printed.
        calc_ = {};
        print::calcSheetPrinter() = [](printdoc::Document& doc, const calc::Calculation& c) {
            print::PrintCalculationSheet(doc, c);
            keepPrinted(c);
        };
    }
    // The calculation a sheet printed, where the tests read one: its input
    // on the answers its result stands on, and its figures.
    static void keepPrinted(const calc::Calculation& c) {
        calc_ = c;
        calc_.input.answers = c.result.answers;
    }
    void TearDown() override {
        calc::clearGroups();
        PrintFixture::TearDown();
    }

    // Sheet 45 made by a stored calculation of the fixture's group, or of another.
    void storeCalculation(int16_t item, std::vector<int16_t> codes) { storeCalculation(group_, item, codes); }
    void storeCalculation(int16_t group, int16_t item, const std::vector<int16_t>& codes) {
        store::TankaRecordB t = store::GetTankaB(job::ShownJobFiles(), sheetRecord);
        t.CalcGroup = group;
        t.CalcItem = item;
        t.CondCodes = {};
        std::copy(codes.begin(), codes.end(), t.CondCodes.begin());
        store::WriteTankaB(job::ShownJobFiles(), sheetRecord, t);
    }
    void printSheet() {
        handSheet();
        runJob(shell::kMeiPrintJob);
        ASSERT_TRUE(document().complete());
    }
    // Every text drawn that reads `text`, on any page; the first of them.
    static std::vector<const printdoc::TextEntry*> all(const std::vector<printdoc::TextEntry>& texts,
                                                      const std::string& text) {
        std::vector<const printdoc::TextEntry*> found;
        for (const auto& e : texts)
            if (e.text == text) found.push_back(&e);
        return found;
    }
    static const printdoc::TextEntry* anywhere(const std::vector<printdoc::TextEntry>& texts, const std::string& text) {
        const auto f = all(texts, text);
        return f.empty() ? nullptr : f.front();
    }
    // The top of the text line `e` stands on: a text drawn smaller, to end
    // before the frame or the text after it, stands on the line of the
    // others (a line of the table's font, kLine / 1.2, is size × 20 high),
    // to a thousandth of a twip.
    static double lineTopOf(const printdoc::TextEntry& e) {
        return std::round((e.y + e.font.size * 20 - printtest::kLine / 1.2) * 1000) / 1000;
    }

    // The sheet printed on pages of 14 rows of two lines, the group's printer
    // entered at `row`: the texts, and the lines of conditions 0 and `last`
    // (null when not printed), to see whether the block stayed whole.
    struct Block {
        std::vector<printdoc::TextEntry> texts;
        const printdoc::TextEntry* first = nullptr;
        const printdoc::TextEntry* last = nullptr;
    };
    Block printBlockEnteredAt(int16_t row, int last) {
        shell::state().PrintLinesPerRow = 2;
        shell::state().PrintRowsPerPage = 14;
        std::vector<std::string> names;
        print::calcSheetPrinter() = [row, &names](printdoc::Document& doc, const calc::Calculation& c) {
            print::state().PrintRow = row;
            names = c.input.texts.names;
            print::PrintCalculationSheet(doc, c);
            keepPrinted(c);
        };
        printSheet();
        Block b;
        b.texts = printed();
        b.first = anywhere(b.texts, names.at(0));
        b.last = anywhere(b.texts, names.at(static_cast<std::size_t>(last)));
        return b;
    }

public:
    // The calculation the last sheet printed (the printer is a plain
    // function, so it is kept where it and the tests' helpers reach it), or
    // one a test builds.
    static inline calc::Calculation calc_;

private:
    int16_t group_;
    ItemWriter writeItems_;
};

}  // namespace printtest
