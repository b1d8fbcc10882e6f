// A pending class setting hands its class to the window that asked for it,
// whatever window the user makes active before picking: the master form's
// 分類設定 with the basic price dialog made active, the dialog's with the
// master form made active, a basic sheet's with the master form made active.
#include <QApplication>
#include <gtest/gtest.h>

#include "bunrui_fixture.h"
#include "editor/forms/command_windows.h"
#include "editor/forms/mei_mas.h"
#include "master/forms/tanka_form_base.h"
#include "master/forms/tanka_mas.h"
#include "shellui/open_for_request.h"
#include "store/tanka_store_a.h"

namespace bunruitest {
namespace class_setting_clash_test {

using store::ClassCode;

class ClassSettingClash : public BunruiWindowTest {
protected:
    // Large class 1 "土工" > middle 1 "掘削" > small 1 "床掘", 2 "埋戻".
    void SetUp() override {
        BunruiWindowTest::SetUp();
        store::ExtendLargeClassFile();
        store::SaveLargeClass(1, "土工");
        store::SaveMiddleClass(1, 1, 0, "掘削");
        store::SaveSmallClass(1, 1, 1, 0, "床掘");
        store::SaveSmallClass(1, 1, 2, 0, "埋戻");
    }
    static void activate(QWidget& w) {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }
    master::TANKA_MAS& masterFormOn(const char* code) {
        ui::forms().load(shell::form::TANKA_MAS);
        auto& t = ui::forms().get<master::TANKA_MAS>(shell::form::TANKA_MAS);
        t.imText1.setText(code);
        t.ENTER.click();
        return t;
    }
    // The basic price dialog as the breakdown opens it.
    static master::TankaFormBase& basicDialog() {
        shell::HandPickRequest(shell::form::MEITAN, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        ui::forms().load(shell::form::MEITAN);
        return ui::forms().get<master::TankaFormBase>(shell::form::MEITAN);
    }
    static bunrui::BUN_SENTAKU& picker() {
        auto& f = ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU);
        EXPECT_TRUE(f.isLoaded());
        return f;
    }
};

TEST_F(ClassSettingClash, TheMasterFormsSettingFillsTheFormWhileTheBasicDialogIsActive) {
    classed(2001, 500, {0, 0, 0}, "砂");
    master::TANKA_MAS& t = masterFormOn("2001");
    t.ComBUN.click();
    master::TankaFormBase& d = basicDialog();
    activate(d);
    click(picker().ss3, 2);
    EXPECT_EQ(t.imText7.text(), " 1 1 2");
    EXPECT_EQ(d.imText7.text(), "");
}

TEST_F(ClassSettingClash, TheBasicDialogsSettingFillsTheDialogWhileTheMasterFormIsActive) {
    classed(2001, 500, {0, 0, 0}, "砂");
    master::TankaFormBase& d = basicDialog();
    d.ComBUN.click();
    master::TANKA_MAS& t = masterFormOn("2001");
    activate(t);
    click(picker().ss3, 2);
    EXPECT_EQ(d.imText7.text(), " 1 1 2");
    EXPECT_EQ(t.imText7.text(), " 0 0 0");  // the class its price holds
}

TEST_F(ClassSettingClash, ABasicSheetsSettingFilesTheSheetWhileTheMasterFormIsActive) {
    const int32_t rec = classedSheet(5001, {1, 1, 1}, "舗装版");
    editor::MEI_MAS* w = editor::OpenMeiMasSheet(1, rec, nullptr, editor::CommandOf(shell::form::uchi, "ss"));
    ASSERT_NE(w, nullptr);
    w->Command3D1.click();
    classed(2001, 500, {0, 0, 0}, "砂");
    master::TANKA_MAS& t = masterFormOn("2001");
    activate(t);
    bunrui::BUN_SENTAKU& f = picker();
    click(f.ss3, 2);
    f.ok.click();
    EXPECT_EQ(w->imText6.text(), " 1 1 2");
    EXPECT_EQ(store::GetTankaA(rec).ClassCode, (ClassCode{1, 1, 2}));
    editor::meiMasSlots().unloadFrom(1);
}

}  // namespace class_setting_clash_test
}  // namespace bunruitest
