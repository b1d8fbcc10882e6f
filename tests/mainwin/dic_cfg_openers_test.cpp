// The text-database window opened from each window that opens it starts on
// the table its opener works with, whichever window was made active before
// the command: the breakdown and the master form on the subtotal names
// (小計), a job or basic sheet on the item names (種別).
#include <gtest/gtest.h>

#include <string>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_mas.h"
#include "editor/forms/uchi.h"
#include "editor/mei_mas_window_fixture.h"
#include "maint/dic_db.h"
#include "maint/forms/dic_cfg.h"
#include "maint/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "platform/db/text_db_template.h"
#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/job_window_links.h"

namespace dic_cfg_openers_test {

enum class Opener { Breakdown, JobSheet, MasterForm, BasicSheet };

class DicCfgOpeners : public editortest::MeiMasWindowTest, public ::testing::WithParamInterface<Opener> {
protected:
    void SetUp() override {
        MeiMasWindowTest::SetUp();
        maint::registerForms();
        const std::string path = root.file("dic.mdb");
        db::buildTextDatabaseTemplate(path);
        maint::dicState().DicDbEnabled = 1;
        maint::dicState().DicDbConnString = maint::DicConnStringFor(path);
    }
    static maint::DicCfg& dictionary() {
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::DicCfg));
        return ui::forms().get<maint::DicCfg>(shell::form::DicCfg);
    }
};

// Each opener with the other window of its chain made active first: the
// sheet over the breakdown or the master form, the window under a sheet.
TEST_P(DicCfgOpeners, TheWindowStartsOnTheTableOfItsOpener) {
    bool subtotals = false;
    switch (GetParam()) {
    case Opener::Breakdown:
    case Opener::JobSheet: {
        editor::MEI_b& sheet = sheetFromBreakdown("81", 3000, {{101, 1}});
        auto& u = ui::forms().get<editor::uchi>(shell::form::uchi);
        subtotals = GetParam() == Opener::Breakdown;
        activate(subtotals ? static_cast<ui::Form&>(sheet) : static_cast<ui::Form&>(u));
        (subtotals ? u.DicMente : sheet.DicMente).click();
        break;
    }
    case Opener::MasterForm:
    case Opener::BasicSheet: {
        const int32_t record = composed(8500);
        lineOf(8500, 101, 1);
        ui::forms().load(shell::form::TANKA_MAS);
        auto& f = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
        editor::MEI_MAS* sheet =
            editor::OpenMeiMasSheet(1, record, &f, editor::CommandOf(shell::kJobWindowLinks, "openBasicSheet"));
        ASSERT_NE(sheet, nullptr);
        subtotals = GetParam() == Opener::MasterForm;
        activate(subtotals ? static_cast<ui::Form&>(*sheet) : static_cast<ui::Form&>(f));
        (subtotals ? f.DicMente : sheet->DicMente).click();
        break;
    }
    }
    maint::DicCfg& d = dictionary();
    EXPECT_EQ(d.Option1[0].value(), subtotals);
    EXPECT_EQ(d.Option1[1].value(), !subtotals);
}

std::string openerName(const ::testing::TestParamInfo<Opener>& info) {
    static const char* const names[] = {"Breakdown", "JobSheet", "MasterForm", "BasicSheet"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryOpener, DicCfgOpeners,
                         ::testing::Values(Opener::Breakdown, Opener::JobSheet, Opener::MasterForm, Opener::BasicSheet),
                         openerName);

}  // namespace dic_cfg_openers_test
