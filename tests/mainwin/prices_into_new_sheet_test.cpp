// Prices made for a new sheet in the second slot (made by 新規臨時 > 明細表
// from the top sheet) by the windows that make prices: the job price
// dialog's 単価歩掛計算, the basic price dialog's 単価計算 and the job price
// dialog filled from a price database. Each 登録 stores the price and its
// code comes into the new sheet's active row; the top sheet keeps its lines.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/fixture_calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/mei_window_fixture.h"
#include "job/koji_store.h"
#include "master/forms/meitan.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "pricedb/forms/db_browser.h"
#include "pricedb/forms/register_forms.h"
#include "pricedb/price_db_windows_fixture.h"
#include "shell/file_names.h"
#include "shell/form_names.h"
#include "shell/paths.h"
#include "store/price_book.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "tools/calc_files.h"

namespace prices_into_new_sheet_test {

class PricesIntoNewSheet : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        pricedb::registerForms();
        calc::registerForms();
        calctest::registerFixtureGroup(area.path().string());
        calctest::priceTheResource(area.path().string());
        auto& sh = shell::state();
        sh.PriceDbIniPath = shell::sharedFile(shell::files::kPriceDbIni);
        sh.PriceDbPath = shell::sharedFile(shell::files::kPriceDb);
        pricedbtest::writePriceDatabases(shell::sharedFolder());
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }
    static std::vector<int32_t> codesOf(int32_t sheet) {
        std::vector<int32_t> out;
        for (const store::BookLine& l : store::JobPriceBook(job::ShownJobFiles()).sheetLines(sheet)) out.push_back(l.ComponentCode);
        return out;
    }
    // The fixture item chosen in the open menu, answered 2 and 25 (800), OK.
    static void calculate() {
        calctest::FixtureForm& f = calctest::chooseTheItem();
        f.setBox(0, "2");
        f.setBox(1, "25");
        ASSERT_EQ(f.CalcInvalid, 0);
        f.Command1.click();
    }
    // The price dialog `dialog` opened by the sheet's `command` for a new
    // code, its price made by its 単価計算 and stored with 登録.
    template <class Command>
    static void calculatedPrice(Command& command, const char* dialog) {
        command.click();
        auto& d = ui::forms().get<master::TankaFormBase>(dialog);
        d.TANKACAL.click();
        calculate();
        d.ComPUT.click();
    }
};

TEST_F(PricesIntoNewSheet, EachPriceGoesIntoTheNewSheetThatAsked) {
    struct Way {
        const char* name;
        int32_t code;
        bool basic;
        double price;
        std::function<void(editor::MEI_b&)> make;  // from the new sheet to the price stored
    };
    const Way ways[] = {
        {"臨時単価作成 > 単価歩掛計算", 2301, false, 800,
         [](editor::MEI_b& sheet) { calculatedPrice(sheet.Command1, shell::form::MEITANB); }},
        {"新規基本 > 単価 > 単価計算", 9301, true, 800,
         [](editor::MEI_b& sheet) { calculatedPrice(sheet.SINKITANKA, shell::form::MEITAN); }},
        {"臨時単価作成 > 積算資料ﾃﾞｰﾀﾍﾞｰｽ参照", 2302, false, 85000,
         [](editor::MEI_b& sheet) {
             sheet.Command1.click();
             auto& d = ui::forms().get<master::MEITANB>(shell::form::MEITANB);
             d.ComDB.click();
             auto& b = ui::forms().get<pricedb::DbBrowser>(shell::form::DBForm);
             b.SSTree[0]->select(4);
             b.SSTree[0]->onNodeClick(4);
             b.ss[0]->onDblClick(4, 1);
             d.ComPUT.click();
         }},
    };
    editor::uchi& u = openBreakdown("NP1");
    int32_t top = 2400;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        ++top;
        editor::meiBSlots().unloadFrom(1);
        ASSERT_NE(editor::OpenMeiSheetB(1, jobSheet(top, {{101, 2}}), u, editor::CommandOf(u, "ss")), nullptr);
        const int32_t made = top + 50;
        dialogs.answerText(std::to_string(made));
        slot(1).ss.setActiveCell(2, 2);
        slot(1).SINKIMEIB.click();
        ASSERT_NE(editor::meiBSlots().loaded(2), nullptr);
        const std::vector<int32_t> topCodes = codesOf(top);
        editor::MEI_b& sheet = slot(2);
        sheet.ss.setActiveCell(2, 1);
        dialogs.answerText(std::to_string(w.code));
        w.make(sheet);
        EXPECT_FALSE(ui::forms().isLoaded(w.basic ? shell::form::MEITAN : shell::form::MEITANB));
        if (w.basic)
            EXPECT_EQ(store::LookupTankaA(w.code).value.Price[1], w.price);
        else
            EXPECT_EQ(store::LookupTankaB(job::ShownJobFiles(), w.code).value.Price[1], w.price);
        EXPECT_EQ(codesOf(made), std::vector<int32_t>{w.code});
        EXPECT_EQ(codesOf(top), topCodes);
        EXPECT_EQ(dialogs.pending(), 0u);
    }
}

}  // namespace prices_into_new_sheet_test
