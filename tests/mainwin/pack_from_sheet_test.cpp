// The package window reached from a job sheet: 施工ﾊﾟｯｹｰｼﾞ計算 of MEI_b closes
// the price dialog and opens the real DBpack on the sheet's own price, with
// the package database listed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/state.h"
#include "editor/forms/mei_b.h"
#include "editor/mei_window_fixture.h"
#include "master/forms/register_forms.h"
#include "pricedb/forms/dbpack.h"
#include "pricedb/forms/register_forms.h"
#include "pricedb/pack_db_fixture.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace pack_from_sheet_test {

class PackFromSheet : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        master::registerForms();
        pricedb::registerForms();
        shell::state().PackDbPath = (root.path() / "h31packA.mdb").string();
        pricedbtest::makeSamplePackDb(shell::state().PackDbPath);
    }
    static std::vector<std::string> entries(const ui::ComboBox& c) {
        std::vector<std::string> out;
        for (int i = 0; i < c.listCount(); ++i) out.push_back(c.list(i));
        return out;
    }
};

TEST_F(PackFromSheet, ThePackageButtonOpensTheRealPackageWindowOnTheSheetsPrice) {
    editor::uchi& u = openBreakdown("37");
    ASSERT_NE(editor::OpenMeiSheetB(1, jobSheet(2002, {}), u), nullptr);
    editor::MEI_b& m = slot(1);
    ASSERT_TRUE(m.Command7.isEnabled());
    calc::state().CalcTankaCode = 0;
    ui::forms().load(shell::form::MEITANB);
    m.Command7.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::MEITANB));
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::DBpack));
    auto& p = ui::forms().get<pricedb::DBpack>(shell::form::DBpack);
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(calc::state().CalcTankaCode, 2002);
    EXPECT_EQ(p.Label2.caption(), "2002");
    EXPECT_EQ(entries(p.Combo2), (std::vector<std::string>{"土木工事", "舗装"}));
    p.Combo2.setListIndex(0);
    ASSERT_GE(p.Combo1[0]->listCount(), 1);
    EXPECT_EQ(p.Combo1[0]->list(0).rfind("005:", 0), 0u) << p.Combo1[0]->list(0);
    EXPECT_TRUE(dialogs.calls().empty());
}

}  // namespace
