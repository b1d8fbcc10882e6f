// A calculation opened on a new sheet by 歩掛計算新規明細 stores into that new
// sheet and nowhere else: from the breakdown (a sheet in slot 1) and from a
// sheet (the next slot), level after level, each sheet above keeping the
// calculation and lines it had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_sheet_window.h"
#include "calc/fixture_calc_form.h"
#include "calc/forms/cal1_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/uchi.h"
#include "editor/mei_window_fixture.h"
#include "job/koji_store.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "store/price_book.h"
#include "store/tanka_store_b.h"
#include "tools/sample_job.h"

namespace calc_new_sheet_test {

// What a sheet holds: its calculation and its lines (code × quantity).
struct SheetState {
    int16_t group = 0, item = 0;
    std::vector<int16_t> answers;
    std::vector<std::pair<int32_t, double>> lines;
    bool operator==(const SheetState&) const = default;
};

void PrintTo(const SheetState& s, std::ostream* os) {
    *os << "calc " << s.group << "/" << s.item << " answers";
    for (int16_t a : s.answers) *os << " " << a;
    *os << " lines";
    for (auto [c, q] : s.lines) *os << " " << c << "x" << q;
}

class NewSheetWindows : public calctest::CalcSheetWindow {
protected:
    static SheetState sheetState(int32_t code) {
        const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), store::FindTankaByCodeB(job::ShownJobFiles(), code));
        SheetState s{h.CalcGroup, h.CalcItem, {h.CondCodes.begin(), h.CondCodes.begin() + 2}, {}};
        for (const store::BookLine& l : store::JobPriceBook(job::ShownJobFiles()).sheetLines(code))
            s.lines.emplace_back(l.ComponentCode, l.Quantity);
        return s;
    }

    // The menu open over the new sheet: the fixture item chosen, answered
    // (機種, 距離) and OK clicked.
    static void calculate(const char* kind, const char* distance) {
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));
        calctest::FixtureForm& f = calctest::chooseTheItem();
        f.setBox(0, kind);
        f.setBox(1, distance);
        ASSERT_EQ(f.CalcInvalid, 0);
        f.Command1.click();
        EXPECT_FALSE(ui::forms().isLoaded(calctest::kFormName));
    }
};

class CalcNewSheet : public NewSheetWindows {
protected:
    void SetUp() override {
        NewSheetWindows::SetUp();
        calctest::registerFixtureGroup(area.path().string());
    }
};

// The breakdown makes 70101 (slot 1); in it 歩掛計算新規明細 makes 70102
// (slot 2), and in that one 70103 (slot 3). Each calculation is stored into
// the sheet just made, which shows it; the sheets above keep theirs.
TEST_F(CalcNewSheet, EachLevelStoresIntoTheSheetJustMadeAndNoOtherSheetChanges) {
    editor::uchi& u = openBreakdown("NS1");
    struct Level {
        int32_t code;
        const char* kind;
        const char* distance;
        SheetState made;
    } levels[] = {
        {70101, "2", "25", {calctest::kGroup, calctest::kItem, {2, 250}, {{101, 4.0}}}},
        {70102, "1", "50", {calctest::kGroup, calctest::kItem, {1, 500}, {{101, 2.0}}}},
        {70103, "2", "10", {calctest::kGroup, calctest::kItem, {2, 100}, {{101, 10.0}}}},
    };
    for (std::size_t n = 0; n < std::size(levels); ++n) {
        const Level& l = levels[n];
        SCOPED_TRACE(l.code);
        ui::ScriptedDialogs dlg;
        dlg.answerText(std::to_string(l.code));
        if (n == 0) {
            u.ss.setActiveCell(2, 1);
            u.Command2.click();
        } else {
            editor::MEI_b& parent = slot(static_cast<int16_t>(n));
            parent.ss.setActiveCell(2, parent.SheetLineCount() + 1);
            parent.Command3.click();
        }
        ASSERT_NE(editor::meiBSlots().loaded(static_cast<int16_t>(n + 1)), nullptr);
        // The sheets above as they stand with the new sheet on their line.
        std::vector<SheetState> above;
        for (std::size_t k = 0; k < n; ++k) above.push_back(sheetState(levels[k].code));
        calculate(l.kind, l.distance);
        EXPECT_EQ(sheetState(l.code), l.made);
        for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(sheetState(levels[k].code), above[k]) << "sheet " << levels[k].code;
        editor::MEI_b* shown = editor::meiBSlots().loaded(static_cast<int16_t>(n + 1));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->sheet().SheetRecord, store::FindTankaByCodeB(job::ShownJobFiles(), l.code));
        EXPECT_EQ(shown->SheetLineCount(), 1);
    }
}

// The sample job's paving sheet 2013 (breakdown row 7): a calculation made
// into the new sheet 2021 from it stores there; 2013 keeps its calculation,
// its lines and its price (the new line has no quantity yet), so the
// breakdown and the job's direct cost stay as they were.
class CalcNewSheetOnTheSampleJob : public NewSheetWindows {
protected:
    void prepareArea() override {
        NewSheetWindows::prepareArea();
        sample::writeSampleJob(area.path().string());
    }
};

TEST_F(CalcNewSheetOnTheSampleJob, TheSheetItWasMadeFromAndTheJobKeepTheirPrices) {
    editor::uchi& u = UchiWindow::openBreakdown("1");
    shell::state().WorkArea = 1;
    ASSERT_EQ(text::trimBlanks(u.ss.getText(2, 7)), "2013");
    const std::string breakdown = totals(u);
    const double direct = directCost();
    const int32_t paving = store::FindTankaByCodeB(job::ShownJobFiles(), 2013);
    const store::TankaRecordB before = store::GetTankaB(job::ShownJobFiles(), paving);
    const SheetState pavingBefore = sheetState(2013);
    u.ss.setActiveCell(2, 7);
    ASSERT_NE(editor::OpenMeiSheetB(1, paving, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& sheet = slot(1);
    ui::ScriptedDialogs dlg;
    dlg.answerText("2021");
    sheet.ss.setActiveCell(2, sheet.SheetLineCount() + 1);
    sheet.Command3.click();
    ASSERT_NE(editor::meiBSlots().loaded(2), nullptr);

    auto& m = ui::forms().get<calc::CALMENU>(shell::form::CALMENU);
    m.ss1.setActiveCell(1, 1);
    m.ss2.setActiveCell(1, 3);
    m.JOKEN.click();
    auto& f = ui::forms().get<calc::CalcForm>(shell::form::CAL1_1);
    for (int i = 0; const char* a : {"1", "2", "2", "2", "1"}) f.setBox(i++, a);
    ASSERT_EQ(f.CalcInvalid, 0);
    f.Command1.click();

    const SheetState made = sheetState(2021);
    EXPECT_EQ(made.group, 1);
    EXPECT_EQ(made.item, 3);
    EXPECT_EQ(made.lines.size(), 1u);
    if (!made.lines.empty()) {
        EXPECT_EQ(made.lines[0].first, 301);
    }
    SheetState pavingAfter = pavingBefore;
    pavingAfter.lines.emplace_back(2021, 0.0);
    EXPECT_EQ(sheetState(2013), pavingAfter);
    const store::TankaRecordB after = store::GetTankaB(job::ShownJobFiles(), paving);
    EXPECT_EQ(after.Name, before.Name);
    EXPECT_EQ(after.Price, before.Price);
    EXPECT_EQ(after.CondCodes, before.CondCodes);

    ASSERT_NE(editor::meiBSlots().loaded(1), nullptr);
    slot(1).cancel.click();
    ASSERT_EQ(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_EQ(totals(u), breakdown);
    EXPECT_EQ(directCost(), direct);
    EXPECT_EQ(text::trimBlanks(u.ss.getText(2, 7)), "2013");
}

}  // namespace calc_new_sheet_test
