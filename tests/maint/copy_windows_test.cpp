// The copy windows offscreen: each takes the main menu's place, copies into a
// second data area and gives the place back.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include <filesystem>
#include <string>
#include <vector>

#include "maint/forms/copymas.h"
#include "maint/forms/copymas2.h"
#include "maint/forms/copymas3.h"
#include "maint/forms/register_forms.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/paths.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/tanka_store_a.h"
#include "support/opened_area.h"
#include "support/data_area.h"
#include "support/written_once.h"
#include "tools/sample_area.h"

namespace copy_windows_test {

namespace fs = std::filesystem;

// Stands in for the main menu, which lives in a higher layer.
class MenuStandIn : public ui::Form {
public:
    // Takes the real menu's form name, so a copy window that hands its place back by that name
    // finds this form.
    MenuStandIn() : ui::Form(shell::form::MainMenu) {}
};

class CopyWindows : public testsupport::DataArea {
protected:
    void prepareArea() override { testsupport::copySampleArea(area.path()); }
    // The order matters: the registry is emptied of forms from an earlier test before the forms
    // are registered, and the menu can be opened only once it has been added under its name.
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(target.path());
        ui::forms().reset();
        maint::registerForms();
        shell::registerStopDialogs();
        ui::forms().add<MenuStandIn>(shell::form::MainMenu);
        ui::forms().openMain(shell::form::MainMenu);
    }
    // The forms go first, while the area they work on still exists.
    void TearDown() override {
        ui::forms().reset();
        testsupport::DataArea::TearDown();
    }
    template <class F>
    F& open(const char* name) {
        // Opening replaces the menu as main window. The reference returned is good only as long as
        // the window stays loaded, so tests stop using it once the window has given its place
        // back.
        ui::forms().openMain(name);
        EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(name));
        return ui::forms().get<F>(name);
    }
    testsupport::Folder target{root.path() / "target"};
    ui::ScriptedDialogs dialogs;
};

TEST_F(CopyWindows, CopymasMode1IntoASecondAreaThenBackToTheMenu) {
    auto& form = open<maint::copymas>(shell::form::copymas);
    EXPECT_EQ(form.CSOpt1.text(), "1.追加分のみ転送");
    form.chooser.imText1.setText(target.path().string());
    form.chooser.pressEnter();
    form.Option1[4].setValue(true);  // 1-99999
    // The answer is queued before the click, because the click runs the whole copy and its closing
    // message comes up inside it.
    dialogs.answer(ui::vbOK);
    form.Command1_Click();
    // The expected count is taken from the source, which is still the open area. Records without a
    // code above 0 are left out, as the copy is expected to skip them.
    int32_t selected = 0;
    for (int32_t r = 1; r <= store::TankaRecordCountA(); ++r)
        if (store::GetTankaA(r).Code > 0) ++selected;
    // With nothing selected, the comparisons below could agree on 0 without a copy having been
    // made.
    ASSERT_GT(selected, 0);
    // The run says what it did instead of leaving the gauge at 100 %.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{form.chooser.targetFolder() + " に基本単価 " +
                                                           std::to_string(selected) + " 件を追加しました。"});
    EXPECT_EQ(dialogs.last().title, "基本単価・歩掛マスターコピー");
    {
        // The record count reads whichever area is open, so the target is opened for this block
        // only.
        testsupport::OpenedArea in(target.path().string());
        EXPECT_EQ(store::TankaRecordCountA(), selected);
    }
    // After this run the window stays open with its way back visible, and leaves only through
    // cancel_Click.
    EXPECT_EQ(form.Caption(), "基本単価・歩掛マスターコピー");
    EXPECT_TRUE(form.cancel.visible());
    form.cancel_Click();
    EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(shell::form::MainMenu));
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::copymas));
}

}  // namespace

namespace copy_windows_test {

TEST_F(CopyWindows, Copymas2WithTwoGroupsGoesBackToTheMenuByItself) {
    // Short known contents, so that the copies in the target can be compared exactly.
    area.writeText("HACHU.MAS", "hachu");
    area.writeText("rosen.MAS", "rosen");
    auto& form = open<maint::copymas2>(shell::form::copymas2);
    form.chooser.imText1.setText(target.path().string());
    form.chooser.pressEnter();
    form.CheckA1[3].setValue(1);
    form.CheckA1[4].setValue(1);
    dialogs.answer(ui::vbOK);
    // Read before the click, since the run ends by giving the main place back to the menu.
    const std::string folder = form.chooser.targetFolder();
    form.Command1_Click();
    EXPECT_EQ(target.readText("HACHU.MAS"), "hachu");
    EXPECT_EQ(target.readText("rosen.MAS"), "rosen");
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{folder + " にコピーしました。\n\n発注者  HACHU.MAS\n路線名  rosen.MAS"});
    EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(shell::form::MainMenu));
}

TEST_F(CopyWindows, Copymas3Mode3GoesBackToTheMenuByItself) {
    auto& form = open<maint::copymas3>(shell::form::copymas3);
    EXPECT_EQ(form.CheckA2.value(), 1);
    form.chooser.imText1.setText(target.path().string());
    form.chooser.pressEnter();
    // The list index counts from 0, so 2 picks mode 3.
    form.CSOpt1.setListIndex(2);
    form.CheckA2.setValue(0);
    dialogs.answer(ui::vbOK);
    const std::string folder = form.chooser.targetFolder();
    form.Command1_Click();
    // The target holds no class files yet, so nothing is asked about deleting them and the closing
    // report is the only message.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // rfind from position 0 compares the beginning only; the text after the first class heading is
    // left open.
    EXPECT_EQ(dialogs.messages()[0].rfind(folder + " に分類をコピーしました。\n\n大分類  ", 0), 0u) << dialogs.messages()[0];
    // The target file may be longer than the source's, but must begin with all of its bytes.
    EXPECT_EQ(area.readText("bun1.mas"), target.readText("bun1.mas").substr(0, area.readText("bun1.mas").size()));
    EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(shell::form::MainMenu));
}

TEST_F(CopyWindows, CopymasRefusesARangeBelowOneAndShowsTheFieldsOfTheChosenMode) {
    auto& form = open<maint::copymas>(shell::form::copymas);
    form.chooser.imText1.setText(target.path().string());
    form.chooser.pressEnter();
    // An emptied box counts as a code below 1, which the run refuses.
    form.imcode[1].clear();
    // No answer is queued for the refusal, so this empty handler receives it.
    dialogs.onUnexpected = [](const std::string&) {};
    form.Command1_Click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"コピー範囲はコード１以上です。"});
    // The refusal comes before the target's master is created.
    EXPECT_FALSE(fs::exists(target.path() / "nM-DATA.mas"));
    // Positions count from 0. The last row returns to the first mode, to show that the boxes of
    // the other two are hidden again.
    struct Case {
        int position;
        bool sort, fields;
    } cases[] = {{1, true, false}, {2, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        form.CSOpt1.setListIndex(c.position);
        form.CSOpt1.onClick(static_cast<int16_t>(c.position));
        // isVisibleTo tells whether the box would show along with its form, so the result does not
        // depend on the form being on screen.
        EXPECT_EQ(form.CheckA2[0].isVisibleTo(&form), c.sort);
        EXPECT_EQ(form.CheckA2[3].isVisibleTo(&form), c.fields);
        EXPECT_TRUE(form.CheckA2[7].isVisibleTo(&form));
    }
}

// The three windows share one frame: each keeps its caption and its menus in
// their order, and the close box gives the main menu's place back as 戻る does
// (it used to unload the window alone, which left no window and ended the program).
TEST_F(CopyWindows, EachMasterCopyWindowKeepsItsMenusAndClosesBackToTheMenu) {
    const struct {
        const char* name;
        const char* caption;
        std::vector<std::string> menus;
    } cases[] = {{shell::form::copymas, "基本単価・歩掛マスターコピー", {"戻る(&Q)", "ヘルプ(&H)"}},
                 {shell::form::copymas2, "マスターデータコピー", {"戻る(&Q)", "ヘルプ(&H)"}},
                 {shell::form::copymas3, "分類マスターコピー", {"戻る(&Q)", "機能(&K)", "ヘルプ(&H)"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The base type is enough here, as only members common to all forms are used.
        auto& form = open<ui::Form>(c.name);
        EXPECT_EQ(form.Caption(), c.caption);
        std::vector<std::string> menus;
        for (const QAction* entry : form.findChild<QMenuBar*>()->actions()) menus.push_back(entry->text().toStdString());
        EXPECT_EQ(menus, c.menus);
        form.close();
        EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(shell::form::MainMenu));
        // Asked by name, because the form itself is gone after the close.
        EXPECT_FALSE(ui::forms().isLoaded(c.name));
    }
}

// While a run has 戻る hidden the close box leaves the window where it is.
TEST_F(CopyWindows, Copymas3StaysWhenClosedDuringARun) {
    // A class file already in the target is what makes mode 3 ask its question.
    target.writeText("bun1.mas", area.readText("bun1.mas"));
    auto& form = open<maint::copymas3>(shell::form::copymas3);
    form.chooser.imText1.setText(target.path().string());
    form.chooser.pressEnter();
    form.CSOpt1.setListIndex(2);  // 3: asks before it empties the target
    bool closedDuringRun = false;
    // The handler runs inside Command1_Click, while the question is up, which is how the test gets
    // to close the window in mid-run. Other prompts are passed over.
    dialogs.onUnexpected = [&](const std::string& prompt) {
        if (prompt.find("コピー先の分類データを削除していいですか？") == std::string::npos) return;
        EXPECT_FALSE(form.cancel.visible());
        form.close();
        // True means that the close was tried and the window was still loaded after it, so it also
        // proves that the question came up.
        closedDuringRun = ui::forms().isLoaded(shell::form::copymas3);
    };
    form.Command1_Click();  // the question answered No: the window stays
    EXPECT_TRUE(closedDuringRun);
    EXPECT_EQ(ui::forms().mainWindow(), ui::forms().find(shell::form::copymas3));
    // Once the question is declined, the window is ready for another run, with its buttons and
    // caption restored.
    EXPECT_TRUE(form.cancel.visible());
    EXPECT_TRUE(form.Command1.isEnabled());
    EXPECT_EQ(form.Caption(), "分類マスターコピー");
    EXPECT_EQ(target.readText("bun1.mas"), area.readText("bun1.mas"));
}

}  // namespace
