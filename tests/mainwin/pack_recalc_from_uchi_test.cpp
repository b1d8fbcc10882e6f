// The breakdown's recalculation of the job's package prices: uchi opens
// packSAI, 実行 writes the new price, and closing the list reloads the
// breakdown, which shows the line at the new price; 施工パッケージ区分一覧表
// opens the package item list.
#include <gtest/gtest.h>

#include "editor/uchi_window_fixture.h"
#include "platform/vb/record_file.h"
#include "pricedb/forms/pack_lists.h"
#include "pricedb/forms/register_forms.h"
#include "shell/form_names.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace pack_recalc_from_uchi_test {

using store::cell;

class PackRecalcFromUchi : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        pricedb::registerForms();
    }
    // Job price 9100 at 10,000 made from a package whose only labour item
    // is the basic price 101 (22,000 now, 20,000 when it was calculated).
    static void packagePrice() {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = 9100;
        b.Name = "ﾊﾟｯｹｰｼﾞ単価";
        b.Unit = "m2";
        b.Price = {10000, 10000};
        b.PackWorkType = 5;
        const int32_t r = store::AppendTankaB(job::ShownJobFiles());
        store::PadPackRecords(job::ShownJobFiles());
        store::PackRecord p;
        p.WorkTypeId = 5;
        p.StdPrice = 10000;
        p.RRatio = {100, 100, 0, 0, 0};
        p.RCode[0] = 101;
        cell(p.RPrice, 1, 0) = cell(p.RPrice, 1, 1) = dec::Currency::fromInt(20000);
        vb::RecordFile(store::PackFilePath(job::ShownJobFiles()), store::kPackRecordLength).put(r, p.encode());
    }
};

TEST_F(PackRecalcFromUchi, ARunReloadsTheBreakdownWithTheNewPrice) {
    editor::uchi& u = openBreakdown("27");
    packagePrice();
    typeEnter(u, "9100");
    typeEnter(u, "2");
    ASSERT_EQ(rows(u)[0].amount, "20,000");

    ASSERT_TRUE(u.packsaikeisan.enabled());
    u.packsaikeisan.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::packSAI));
    auto& s = ui::forms().get<pricedb::packSAI>(shell::form::packSAI);
    ASSERT_EQ(s.ss.maxRows(), 1);
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    s.Command1.click();
    EXPECT_EQ(s.ss.getText(6, 1), "11,000.0");
    s.fmcancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::packSAI));
    EXPECT_EQ(rows(u)[0].amount, "22,000");

    ASSERT_TRUE(u.SPdisp.enabled());
    u.SPdisp.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::packDISP));
    EXPECT_EQ(ui::forms().get<pricedb::packDISP>(shell::form::packDISP).ss.maxRows(), 1);
}

}  // namespace
