// The basic unit-price window TANKA_MAS driven by keys as a person uses it,
// with the master and its six indexes checked byte by byte after each step.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "master/forms/meitan.h"
#include "master/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "master_window_fixture.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/ui_keys.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "store/bunrui_store.h"
#include "store/tanka_store_a.h"

namespace mastertest {
namespace tanka_mas_window_test {

class TankaMasWindow : public MasterWindowTest {
protected:
    master::TANKA_MAS& openForm() { return openWindow<master::TANKA_MAS>("TANKA_MAS"); }
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Types into the box that has the focus and presses Enter there.
    static void typeEnter(const char* text) {
        uitest::type(focused(), QString::fromUtf8(text));
        uitest::enter(focused());
    }
    static void typeInto(ui::InputBox& box, const char* text) {
        box.setFocus();
        uitest::type(box.editor(), QString::fromUtf8(text));
    }

    // `n` bytes of a file of the data area from `offset`, as hex pairs.
    std::string hexAt(const char* file, std::size_t offset, std::size_t n) {
        const std::string all = area.readText(file);
        std::string out;
        for (std::size_t i = offset; i < offset + n; ++i) {
            char b[4];
            std::snprintf(b, sizeof b, i == offset ? "%02x" : " %02x",
                          i < all.size() ? static_cast<unsigned char>(all[i]) : 0xEEu);
            out += b;
        }
        return out;
    }
    std::string textAt(const char* file, std::size_t offset, std::size_t n) {
        return area.readText(file).substr(offset, n);
    }

    // Large class 1 "土工" with middle class 2 "掘削".
    void classes() {
        auto& s = store::state();
        s.Bunrui1Buffer.ClassNo = 1;
        s.Bunrui1Buffer.ClassName = "土工";
        store::WriteBunrui1(1);
        s.Bunrui2Buffer.LargeCode = 1;
        s.Bunrui2Buffer.MiddleCode = 2;
        s.Bunrui2Buffer.ClassName = "掘削";
        store::AppendBunrui2();
    }

    ui::ScriptedDialogs dialogs;
};

TEST_F(TankaMasWindow, NewPriceTypedStoredRenumberedSteppedToAndDeleted) {
    classes();
    price(2001, "既存", "");  // record 1
    master::TANKA_MAS& f = openForm();
    ASSERT_EQ(focused(), f.imText1.editor());

    // A new code: the boxes are typed in their Enter order.
    typeEnter("3001");
    EXPECT_EQ(f.IsNewPrice, 1);
    EXPECT_TRUE(f.ComPUT.isVisible());
    EXPECT_FALSE(f.SIYOUMEI.visible());
    ASSERT_EQ(focused(), f.imText2.editor());
    typeEnter("側溝");
    ASSERT_EQ(focused(), f.imText3.editor());
    typeEnter("U型300");
    ASSERT_EQ(focused(), f.imText4.editor());
    typeEnter("ｍ");
    ASSERT_EQ(focused(), f.imNumber1.editor());
    typeEnter("1500");
    typeEnter("200");
    typeEnter("1400");
    ASSERT_EQ(focused(), f.imText7.editor());
    typeEnter("0102");
    EXPECT_EQ(f.LabelBUN1.caption(), std::string("土工") + std::string(16, ' ') + "\n掘削" + std::string(16, ' '));
    ASSERT_EQ(focused(), f.imMEMO.editor());
    typeEnter("メモ");
    EXPECT_EQ(focused(), &f.ComPUT);
    typeInto(f.imText5, "AB1");
    f.Option1[2]->click();  // 労務費
    f.ComPUT.click();

    // Stored as record 2, all 28 districts (全地区 is checked by default).
    EXPECT_EQ(area.readText("nM-DATA.mas").size(), 2u * 769);
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 0, 4), "b9 0b 00 00");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 4, 6), "91 a4 8d 61 20 20");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 34, 7), "55 8c 5e 33 30 30 20");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 64, 4), "82 8d 20 20");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 68, 8), "00 00 00 00 00 70 97 40");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 68 + 27 * 8, 8), "00 00 00 00 00 70 97 40");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 308, 8), "00 00 00 00 00 00 69 40");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 548, 8), "00 00 00 00 00 e0 95 40");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 571, 4), "20 01 02 00");  // not composed, class 1/2/0
    EXPECT_EQ(textAt("nM-DATA.mas", 769 + 577, 10), "AB1       ");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 598, 1), "31");  // 全地区
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 604, 5), "83 81 83 82 20");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 764, 1), "32");  // 労務費
    EXPECT_EQ(textAt("nM-IXO.mas", 0, 10), "0200103001");
    EXPECT_EQ(hexAt("nM-IXR.mas", 3, 3), "01 02 00");
    EXPECT_EQ(textAt("nM-IXO2.mas", 10, 10), "AB1       ");
    EXPECT_EQ(textAt("nM-IXO3.mas", 10, 10), std::string(10, ' '));
    EXPECT_EQ(textAt("nM-IXO4.mas", 15, 15), std::string(12, ' ') + "000");  // 12 of 15
    EXPECT_EQ(textAt("nM-IXO5.mas", 10, 10), std::string(10, ' '));
    EXPECT_EQ(area.readText("n_code0.ini"), "3001\r\n");
    // Back to idle with the next code proposed.
    EXPECT_EQ(f.IsEditing, 0);
    EXPECT_EQ(f.imText1.text(), "3002");
    EXPECT_FALSE(f.ComPUT.isVisible());

    // Renumbered: loaded again, another code typed, 登録 and Yes.
    f.imText1.setText("");
    typeInto(f.imText1, "3001");
    uitest::enter(focused());
    EXPECT_EQ(f.imText2.text(), "側溝");
    EXPECT_EQ(f.imNumber1.value(), 1500);
    f.imText1.setText("3500");
    dialogs.answer(ui::vbYes);
    f.ComPUT.click();
    EXPECT_EQ(dialogs.last().prompt, "コードをつけかえていいですか？");
    EXPECT_EQ(dialogs.last().title, "3001→3500");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 0, 4), "ac 0d 00 00");
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 4, 4), "91 a4 8d 61");
    EXPECT_EQ(textAt("nM-IXO.mas", 0, 10), "0200103500");
    EXPECT_EQ(hexAt("nM-IXR.mas", 3, 3), "01 02 00");
    EXPECT_EQ(textAt("nM-IXO2.mas", 10, 10), "AB1       ");
    EXPECT_EQ(textAt("nM-IXO3.mas", 10, 10), std::string(10, ' '));
    EXPECT_EQ(textAt("nM-IXO4.mas", 15, 15), std::string(12, ' ') + "000");
    EXPECT_EQ(textAt("nM-IXO5.mas", 10, 10), std::string(10, ' '));

    // 前 from the renumbered price goes to 2001, 次 comes back to it; the
    // files stay as they were.
    const std::string before = snapshot();
    f.commae.click();
    EXPECT_EQ(f.imText1.text(), "2001");
    EXPECT_EQ(f.imText2.text(), "既存");
    f.ComTUGI.click();
    EXPECT_EQ(f.imText1.text(), "3500");
    EXPECT_EQ(f.imText2.text(), "側溝");
    EXPECT_EQ(f.imText5.text(), "AB1");
    EXPECT_EQ(f.EditRecordNo, 2);
    EXPECT_TRUE(f.SIYOUMEI.visible());
    EXPECT_EQ(snapshot(), before);

    // Deleted: a free record whose slots read as nothing.
    dialogs.answer(ui::vbYes);
    f.ComCUT.click();
    EXPECT_EQ(dialogs.last().prompt, "このデータを削除します。");
    EXPECT_EQ(area.readText("nM-DATA.mas").size(), 2u * 769);
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 0, 4), "00 00 00 00");
    EXPECT_EQ(textAt("nM-DATA.mas", 769 + 4, 30), std::string(30, ' '));
    EXPECT_EQ(hexAt("nM-DATA.mas", 769 + 68, 8), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(textAt("nM-IXO.mas", 0, 10), "0200100000");
    EXPECT_EQ(hexAt("nM-IXR.mas", 3, 3), "00 00 00");
    EXPECT_EQ(textAt("nM-IXO2.mas", 10, 10), std::string(10, ' '));
    EXPECT_EQ(textAt("nM-IXO3.mas", 10, 10), std::string(10, ' '));
    EXPECT_EQ(textAt("nM-IXO4.mas", 15, 15), std::string(12, ' ') + "000");
    EXPECT_EQ(textAt("nM-IXO5.mas", 10, 10), std::string(10, ' '));
    // Record 1 and its slots were never touched.
    EXPECT_EQ(hexAt("nM-DATA.mas", 0, 4), "d1 07 00 00");
    EXPECT_EQ(textAt("nM-IXO.mas", 0, 5), "02001");
    EXPECT_EQ(f.IsEditing, 0);
    EXPECT_EQ(f.imText1.text(), "");
    EXPECT_EQ(master::TankaRecordOf(3500), 0);
}

TEST_F(TankaMasWindow, RangeAndDuplicateMessagesWithTheirTitles) {
    price(2001, "既存", "規格");
    master::TANKA_MAS& f = openForm();

    // Enter in the code box, then the look-up itself.
    dialogs.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
    typeEnter("1000");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().prompt, "コード１は 1001から99999までです");
    EXPECT_EQ(dialogs.beeps(), 1);
    EXPECT_EQ(f.imText1.text(), "1000");
    f.ENTER.click();
    EXPECT_EQ(dialogs.last().prompt, "コード１は 1001から99999 までです");
    EXPECT_EQ(f.IsEditing, 0);

    // Code 2 used by another price, for a new price.
    f.imText1.setText("");
    typeInto(f.imText1, "3001");
    uitest::enter(focused());
    f.imText5.setText("AB1");
    store::TankaRecordA other = store::GetTankaA(1);
    other.Code2 = "AB1";
    store::WriteTankaA(1, other);
    f.ComPUT.click();
    EXPECT_EQ(dialogs.last().prompt, "No.2001:既存" + std::string(26, ' ') + "規格" + std::string(26, ' '));
    EXPECT_EQ(dialogs.last().title, "AB1       コード２が重複しています。");
    EXPECT_EQ(master::TankaRecordOf(3001), 0);  // nothing stored
    f.ComCANCEL.click();

    // Renumbering a stored price to a code another price has, or out of range.
    price(4001, "別", "");
    f.imText1.setText("4001");
    f.ENTER.click();
    f.imText1.setText("2001");
    f.ComPUT.click();
    EXPECT_EQ(dialogs.last().title, "2001コード１が重複しています。");
    EXPECT_EQ(dialogs.last().prompt, "No.2001:既存" + std::string(26, ' ') + "規格" + std::string(26, ' '));
    f.imText1.setText("1000");
    f.ComPUT.click();
    EXPECT_EQ(dialogs.last().prompt, "コード１は1001から99999までです");
    EXPECT_EQ(master::TankaRecordOf(4001), 2);
}

// A price below 1001 made through the dialog stays reachable: the form loads
// it, and storing it under its own code is accepted; another code below 1001
// is still refused.
TEST_F(TankaMasWindow, PriceOf500MadeThroughTheDialogIsLoadedChangedAndStored) {
    // Opened as the breakdown opens it; no breakdown is open to take the code.
    shell::HandPickRequest("MEITAN", {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    ui::forms().load("MEITAN");
    auto& d = ui::forms().get<master::MEITAN>("MEITAN");
    d.imText1.setText("500");
    d.ENTER.click();
    EXPECT_EQ(d.IsNewPrice, 1);
    d.imText2.setText("小型");
    d.imNumber1.setValue(800);
    d.ComPUT.click();
    EXPECT_FALSE(d.isLoaded());
    ASSERT_EQ(master::TankaRecordOf(500), 1);
    EXPECT_EQ(area.readText("n_code0.ini"), "500\r\n");

    master::TANKA_MAS& f = openForm();
    dialogs.answer(ui::vbOK).answer(ui::vbOK);
    typeEnter("500");
    EXPECT_EQ(dialogs.pending(), 2u);
    EXPECT_EQ(f.IsEditing, 1);
    EXPECT_EQ(f.imText2.text(), "小型");
    f.imText2.setText("小型改");
    f.ComPUT.click();
    EXPECT_EQ(dialogs.pending(), 2u);
    EXPECT_EQ(text::rtrimBlanks(store::GetTankaA(1).Name), "小型改");

    f.imText1.setText("500");
    f.ENTER.click();
    f.imText1.setText("600");
    f.ComPUT.click();
    EXPECT_EQ(dialogs.last().prompt, "コード１は1001から99999までです");
    EXPECT_EQ(store::GetTankaA(1).Code, 500);
    // A code below 1001 that does not exist is not started.
    f.ComCANCEL.click();
    f.imText1.setText("600");
    f.ENTER.click();
    EXPECT_EQ(dialogs.last().prompt, "コード１は 1001から99999 までです");
    EXPECT_EQ(f.IsEditing, 0);
}

// 中止 writes nothing; a composed price keeps its district prices at 登録.
TEST_F(TankaMasWindow, CancelWritesNothingAndComposedPriceKeepsDistrictPrices) {
    price(2001, "明細単価", "", true);
    store::TankaRecordA sheet = store::GetTankaA(1);
    sheet.Price[1] = 777;
    sheet.Price[5] = 555;
    store::WriteTankaA(1, sheet);
    master::TANKA_MAS& f = openForm();
    typeEnter("2001");
    EXPECT_FALSE(f.TANKACAL.isVisible());
    EXPECT_FALSE(f.Frame1.isVisible());
    EXPECT_FALSE(f.imNumber1.text().empty());
    f.imNumber1.setValue(1);  // typed while the box is computed
    f.imText2.setText("改名");
    f.ComPUT.click();
    const store::TankaRecordA after = store::GetTankaA(1);
    EXPECT_EQ(text::rtrimBlanks(after.Name), "改名");
    EXPECT_EQ(after.Price[1], 777);
    EXPECT_EQ(after.Price[5], 555);
    EXPECT_EQ(after.MeisaiMark, "+");

    const std::string before = snapshot();
    typeInto(f.imText1, "");
    f.imText1.setText("5000");
    f.ENTER.click();
    f.imText2.setText("新");
    f.ComCANCEL.click();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(std::filesystem::exists(area.path() / "n_code0.ini"));
}

}  // namespace
}  // namespace mastertest
