// The windows a detail sheet opens about its lines' names and codes: the
// rate-line names window, whose new names the open sheet shows at once, and
// the night labour-rate window, whose three buttons switch the sheet's labour
// lines between the standard, night and night 8-hour codes through the
// sheet's own code commit and leave every other line alone.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/forms/command_windows.h"
#include "editor/forms/koumokuz.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/uchi.h"
#include "editor/forms/yakan.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "shell/state.h"
#include "store/cost_item_names.h"
#include "store/mei_store.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

#include "mei_window_fixture.h"

namespace sheet_name_windows_test {

class SheetNameWindows : public editortest::MeiWindow {
protected:
    // Basic labour prices (district 2 at `price`).
    static void labour(int32_t code, double price) {
        store::ClearTankaRecordA();
        auto& b = store::state().TankaBufferA;
        b.Code = code;
        b.Name = "労務" + std::to_string(code);
        b.PriceKind = "2";
        for (int d = 1; d <= 28; ++d) b.Price[d] = d == 2 ? price : 1;
        store::AppendTankaA();
    }

    // The stored codes of the sheet's lines, in row order.
    static std::vector<int32_t> lineCodes(editor::MEI_b& m) {
        std::vector<int32_t> codes;
        for (int r = 1; r <= m.SheetLineCount(); ++r) {
            store::ClearMeiLine();
            store::ReadMeiLine(job::ShownJobFiles(), m.sheet().recordOf(r));
            codes.push_back(store::state().MeiLineBuffer.ComponentCode);
        }
        return codes;
    }

    // A composed job price of a new job's breakdown, at district 2, whose
    // sheet holds lines of these codes; its window in slot 1.
    editor::MEI_b& openSheet(const std::vector<int32_t>& lines) {
        editor::uchi& u = openBreakdown("31", 2);
        const int32_t rec = jobSheet(2101, linesOf(lines, 1));
        EXPECT_NE(editor::OpenMeiSheetB(1, rec, u, editor::CommandOf(u, "ss")), nullptr);
        return slot(1);
    }

    editor::yakan& openYakan() {
        ui::forms().open("yakan");
        return ui::forms().get<editor::yakan>("yakan");
    }
};

TEST_F(SheetNameWindows, ButtonsSwitchTheLabourLinesBetweenTheThreeRates) {
    for (auto [code, price] : std::vector<std::pair<int32_t, double>>{
             {30003, 21600}, {31921, 32400}, {30483, 43200}, {30010, 26000}, {30479, 39000}, {30480, 52000}})
        labour(code, price);
    // 普通作業員, 電工, a labour code of no trade, a rate line.
    editor::MEI_b& m = openSheet({30003, 30010, 101, -2});
    ASSERT_EQ(m.SheetLineCount(), 4);

    editor::yakan& y = openYakan();
    EXPECT_EQ(y.ss.getText(2, 3), "普通作業員");
    EXPECT_EQ(y.ss.getText(1, 3), "30003");
    EXPECT_EQ(y.ss.getValue(3, 3), "21600");  // the price at the current district
    EXPECT_EQ(y.ss.getValue(5, 3), "32400");
    EXPECT_EQ(y.ss.getValue(7, 3), "43200");
    EXPECT_EQ(y.ss.getValue(3, 2), "");       // 30002 is not in the master

    const std::vector<int32_t> night{31921, 30479, 101, -2};
    const std::vector<int32_t> nightLong{30483, 30480, 101, -2};
    const std::vector<int32_t> standard{30003, 30010, 101, -2};
    y.ss.onClick(4, 1);
    EXPECT_EQ(lineCodes(m), night);
    EXPECT_EQ(m.ss.getText(2, 1), "31921");
    y.ss.onClick(6, 1);
    EXPECT_EQ(lineCodes(m), nightLong);
    y.ss.onClick(1, 1);
    EXPECT_EQ(lineCodes(m), standard);
    EXPECT_EQ(dialogs.beeps(), 0);

    // Other cells do nothing; the sheet ends with its last row active.
    y.ss.onClick(4, 3);
    y.ss.onClick(2, 1);
    EXPECT_EQ(lineCodes(m), standard);
    EXPECT_EQ(m.ss.activeRow(), m.ss.maxRows());
}

TEST_F(SheetNameWindows, CodesAlreadyAtTheRateOrMissingFromTheMasterStayAsTheyAre) {
    labour(31921, 32400);
    labour(30482, 50000);
    // 31921 is already the night code; 30482 would become 31920, which the
    // master does not hold, so the sheet refuses it with a beep.
    editor::MEI_b& m = openSheet({31921, 30482});
    editor::yakan& y = openYakan();
    y.ss.onClick(4, 1);
    EXPECT_EQ(lineCodes(m), (std::vector<int32_t>{31921, 30482}));
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(m.ss.getText(2, 2), "30482");
}

TEST_F(SheetNameWindows, NothingHappensWithoutACurrentSheet) {
    labour(30003, 21600);
    labour(31921, 32400);
    editor::MEI_b& m = openSheet({30003});
    editor::yakan& y = openYakan();
    editor::meiBSlots().CurMeiBIndex = 0;
    y.ss.onClick(4, 1);
    EXPECT_EQ(lineCodes(m), (std::vector<int32_t>{30003}));
}

TEST_F(SheetNameWindows, RenamedRateLineShowsItsNewNameInTheOpenSheet) {
    ASSERT_EQ(store::LoadCostItemNames(), 0);
    editor::MEI_b& m = openSheet({101, -2});
    EXPECT_NE(m.ss.getText(4, 2).find("諸　雑　費"), std::string::npos);
    ASSERT_TRUE(m.KOUMOUKU.enabled());
    m.KOUMOUKU.onClick();
    auto& k = ui::forms().get<editor::KOUMOKUZ>("KOUMOKUZ");
    ASSERT_TRUE(k.isLoaded());
    EXPECT_TRUE(m.isLoaded());  // the sheet stays open beside it
    k.imText1[1].setText("現場雑費");
    k.Command1.onClick();
    EXPECT_FALSE(k.isLoaded());
    EXPECT_NE(m.ss.getText(4, 2).find("現場雑費"), std::string::npos) << m.ss.getText(4, 2);
}

}  // namespace
