// CAL8_1 offscreen on group 8's sample items: what each item opens with
// (presets, lines hidden, unit, the guidance of item 5), the boxes by their
// conditions, item 3's rows, percentage row and price on a computation,
// what keeps OK from storing, and the prices a price form takes.
#include <QApplication>
#include <gtest/gtest.h>

#include "calc/forms/cal8_1.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/groups/group08_slots.h"
#include "calc/registry.h"
#include "calc/slots_and_tables.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/file_error.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

#include "calc_form_fixture.h"
#include "numbered_menu.h"
#include "without_sample_parts.h"

namespace cal8_1_test {

constexpr const char* kInvalid = "無効な条件があります";
constexpr int32_t kPile = 90801;

class Cal81Test : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        calctest::writeNumberedMenu(folder(), 8, 10);
        sample::writeGroup8Items(folder());
        calctest::basicPrice(kPile, 1000, 500, 800, "杭打機運転");
        // This master holds none of the sample's parts: no line has a code
        // but those a test chooses.
        calctest::clearGroup8Parts(folder());
    }
    static calc::CAL8_1& open(int item) { return calctest::openItem<calc::CAL8_1>(shell::form::CAL8_1, 8, item); }
};

using calctest::answer;
using calctest::okMessages;

// Work 区分1, method 単独, 300 mm, layers 5 + 5 m, 標準, no extra work.
const std::vector<const char*> kItem3 = {"1", "1", "300", "5", "5", "0", "0", "1", "1"};

TEST_F(Cal81Test, EachItemOpensWithItsPresetsUnitAndGuidance) {
    struct Case {
        int item;
        int rows;
        std::vector<std::pair<int, std::string>> boxes;  // presets as shown
        std::vector<int> hidden;                         // lines hidden
    };
    const std::vector<Case> cases{
        {1, 9, {{3, ""}, {4, "1"}, {5, "1"}}, {}},
        {3, 13, {{0, ""}, {2, ""}}, {}},
        {5, 13, {{0, ""}}, {}},
        {9, 10, {{12, ""}, {13, "0"}}, {13}},
        {10, 12, {{8, ""}, {9, "1"}}, {10, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calc::CAL8_1& f = open(c.item);
        EXPECT_EQ(f.ss[1].maxRows(), c.rows);
        EXPECT_EQ(f.imTANI.text(), "本");
        EXPECT_EQ(f.ss[0].getText(4, 1), "本");
        for (const auto& [box, text] : c.boxes) EXPECT_EQ(f.imNumber1(box).text(), text) << "box " << box;
        for (int k = 0; k < f.conditionLines(); ++k) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), k) != c.hidden.end();
            EXPECT_EQ(f.imNumber1(k).isHidden(), hidden) << "line " << k;
            EXPECT_EQ(f.Label1(k).isHidden(), hidden) << "line " << k;
        }
        // Only item 5 has its guidance, ending with its ninth line.
        EXPECT_EQ(f.imBIKO.isVisible(), c.item == 5);
        std::string guide = f.imBIKO.text();
        std::erase(guide, '\r');  // the box keeps its lines by line feeds
        if (c.item == 5) {
            EXPECT_EQ(guide.rfind("掘削長（Ｌ1）ｍ・杭径（Ｄ）mm　の区分について\n", 0), 0u);
            const std::string last = "\n　６０＜Ｌ1≦７０   　";
            EXPECT_EQ(guide.substr(guide.size() - last.size()), last);
        } else {
            EXPECT_EQ(guide, "");
        }
        EXPECT_EQ(f.CalcInvalid, 1);
        f.cancel.click();
    }
}

TEST_F(Cal81Test, TheBoxesFollowTheirConditions) {
    // Item 3's sixteen lines stand closer together than another item's.
    calc::CAL8_1& one = open(1);
    const int step1 = one.Label1(1).y() - one.Label1(0).y();
    one.cancel.click();
    calc::CAL8_1& f = open(3);
    const int step3 = f.Label1(1).y() - f.Label1(0).y();
    EXPECT_LT(step3, step1);
    EXPECT_GE(step3, f.Label1(0).height());
    EXPECT_EQ(f.imNumber1(0).maxValue(), 3);     // three options (n = 2), n + 1
    EXPECT_EQ(f.imNumber1(2).maxValue(), 9999);  // a whole number
    EXPECT_EQ(f.imNumber1(3).maxValue(), 99);    // two decimals
    // The option list lists an option condition's options only.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    f.imNumber1(2).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.CSOpt1().listCount(), 0);
    f.imNumber1(1).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.CSOpt1().listCount(), 3);
}

TEST_F(Cal81Test, Item3ComputesItsRowsPercentageRowAndPrice) {
    sample::writeResourceCodes(folder(), 8, 3, std::vector<int32_t>(21, kPile));
    calc::CAL8_1& f = open(3);
    answer(f, kItem3);
    ASSERT_EQ(f.CalcInvalid, 0);
    const double r = f.calculation().result.value;
    ASSERT_GT(r, 0);
    const auto& q = f.rowQuantities();
    ASSERT_EQ(q.size(), 13u);
    EXPECT_EQ(q[9], calc::group8::RoundRowQty(3, 2 * r));  // 300 mm: twice the days
    EXPECT_EQ(q[12], 28);
    // Rows with a quantity at 1,000 (500, 800), 28 % of rows 1 to 12 added.
    double rows = 0, niji = 0, budget = 0;
    for (int i = 0; i < 12; ++i) {
        rows += std::floor(q[static_cast<std::size_t>(i)] * 1000);
        niji += std::floor(q[static_cast<std::size_t>(i)] * 500);
        budget += std::floor(q[static_cast<std::size_t>(i)] * 800);
    }
    EXPECT_EQ(f.CalcSumTanka, rows + std::floor(0.28 * rows));
    EXPECT_EQ(f.CalcSumNiji, niji + std::floor(0.28 * niji));
    EXPECT_EQ(f.CalcSumJikko, budget + std::floor(0.28 * budget));
    // The 諸雑費 row shows its name and percentage; a row without quantity
    // shows none.
    EXPECT_EQ(f.ss[1].getText(3, 13), "諸　雑　費");
    EXPECT_EQ(f.ss[1].getText(4, 13), "％");
    EXPECT_EQ(text::trimBlanks(f.ss[1].getText(5, 13)), "28");
    EXPECT_EQ(f.ss[1].getText(5, 6), "");
    EXPECT_EQ(f.ss[0].getText(3, 1), "ﾀﾞｳﾝｻﾞﾎｰﾙﾊﾝﾏ工\r 設計杭径=300mm");
    EXPECT_EQ(f.Label3.text().toStdString().rfind("施工時間=", 0), 0u);
}

TEST_F(Cal81Test, OkRefusesWhatCannotBeStored) {
    // Straight after opening.
    calc::CAL8_1& f = open(3);
    EXPECT_EQ(okMessages(f), std::vector<std::string>{calctest::refusedFor("「施工区分」が入力されていません")});
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL8_1));
    // A chosen code missing from the master: said when the rows are picked,
    // and the row keeps the calculation invalid.
    sample::writeResourceCodes(folder(), 8, 3, std::vector<int32_t>(21, 12345));
    {
        ui::ScriptedDialogs dlg;
        for (int i = 0; i < 40; ++i) dlg.answer(vb::vbOK);
        f.setBox(0, "1");
        f.setBox(1, "1");
        f.setBox(2, "300");
        EXPECT_FALSE(dlg.messages().empty());
        for (const std::string& m : dlg.messages()) EXPECT_EQ(m, "部材が未設定です");
    }
    EXPECT_EQ(f.CalcInvalid, 1);
    f.cancel.click();
    // Item 3 without one of its partial times T1 to T3, however it computed:
    // a diameter of 600 lies in no row of the drilling times, so T3 is 0.
    // No price is shown, and OK names the diameter and what it takes.
    sample::writeResourceCodes(folder(), 8, 3, std::vector<int32_t>(21, kPile));
    calc::CAL8_1& g = open(3);
    std::vector<const char*> noDrillingTime = kItem3;
    noDrillingTime[2] = "600";
    answer(g, noDrillingTime);
    ASSERT_GT(g.calculation().result.value, 0);
    calc::WorkSlots w = g.calculation().result.work;
    ASSERT_EQ(calc::group8::downhole::DrillingTime(w).number(), 0);
    EXPECT_EQ(g.CalcInvalid, 1);
    EXPECT_EQ(g.ss[0].getText(5, 1), "");
    EXPECT_EQ(okMessages(g),
              std::vector<std::string>{calctest::refusedFor("「杭径」は 170～580 の範囲で入力してください")});
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL8_1));
    g.cancel.click();
    // A change that ends early (item 3 with its diameter cleared) leaves
    // the base name and nothing storable, though the last run was valid.
    calc::CAL8_1& h = open(3);
    answer(h, kItem3);
    ASSERT_EQ(h.CalcInvalid, 0);
    h.setBox(2, "");
    EXPECT_EQ(h.CalcInvalid, 1);
    EXPECT_EQ(h.ss[0].getText(3, 1), "ﾀﾞｳﾝｻﾞﾎｰﾙﾊﾝﾏ工\r");
    EXPECT_EQ(okMessages(h), std::vector<std::string>{calctest::refusedFor("「杭径」が入力されていません")});
}

// Item 3 answered so that one of its partial times T1 to T3 is 0 (its
// engine gives a time all the same): the form shows no price, and OK names
// the answer to change by its caption and what it takes. The sample's
// tables give every time wherever the rules look one up.
TEST_F(Cal81Test, Item3WithoutAPartialTimeShowsNoPriceAndOkNamesTheAnswer) {
    sample::writeResourceCodes(folder(), 8, 3, std::vector<int32_t>(40, kPile));
    struct Case {
        const char* what;
        std::vector<const char*> boxes;
        std::string refusal;
    } cases[] = {
        // 1 in every box: a pile of 1 mm has no drilling time (T3).
        {"1 everywhere", std::vector<const char*>(16, "1"), "「杭径」は 170～580 の範囲で入力してください"},
        // No layer: no time of the layers (T1).
        {"no layers", {"1", "1", "300", "0", "0", "0", "0", "1", "2"}, "「土質1の層厚」が入力されていません"},
        // 20 + 15 m: beyond the last length class (T2 and T3).
        {"35 m",
         {"1", "1", "300", "20", "15", "0", "0", "1", "2"},
         "「土質1の層厚」は 層厚の合計が 30 m 以下になるように入力してください"},
        // The second kind has no drilling time for the enlarged drilling.
        {"kind 2, 拡大", {"1", "2", "300", "5", "5", "0", "0", "2", "2"}, "「削孔径」の答えでは計算できません"},
        // The third kind's standard drilling: 270 to 320 mm up to 8 m.
        {"kind 3, 200 mm",
         {"1", "3", "200", "5", "0", "0", "0", "1", "2"},
         "「杭径」は 270～320 の範囲で入力してください"},
        {"kind 3, 10 m",
         {"1", "3", "300", "5", "5", "0", "0", "1", "2"},
         "「土質1の層厚」は 層厚の合計が 8 m 以下になるように入力してください"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calc::CAL8_1& f = open(3);
        answer(f, c.boxes);
        EXPECT_EQ(f.CalcInvalid, 1);
        EXPECT_EQ(f.ss[0].getText(5, 1), "");
        EXPECT_EQ(okMessages(f), std::vector<std::string>{calctest::refusedFor(c.refusal)});
        f.cancel.click();
    }
    // Answered within what the tables hold, the price shows and OK takes it.
    calc::CAL8_1& f = open(3);
    answer(f, {"1", "3", "300", "4", "4", "0", "0", "1", "2"});
    EXPECT_EQ(f.CalcInvalid, 0);
    EXPECT_NE(text::trimBlanks(f.ss[0].getText(5, 1)), "");
    f.cancel.click();
}

// Every answered box of the rotary piles reads beside it: the pile
// diameter, a whole number with no option text, as the sheet prints it
// (φ800mm); emptied, it reads nothing.
TEST_F(Cal81Test, TheRotaryPilesDiameterReadsBesideItsBox) {
    calc::CAL8_1& f = open(1);
    answer(f, {"2", "2", "1", "1", nullptr, nullptr, "800"});
    EXPECT_EQ(f.Label2(6).caption(), "φ800mm");
    f.setBox(6, "1000");
    EXPECT_EQ(f.Label2(6).caption(), "φ1000mm");
    f.setBox(6, "");
    EXPECT_EQ(f.Label2(6).caption(), "");
}

// The pile hammer takes the pile diameters and lengths of its kind's
// classes: Enter on a diameter outside them says so, empties the box and
// keeps the focus, and OK on such answers names the answer and what it
// takes.
TEST_F(Cal81Test, ThePileHammerSaysWhichDiametersAndLengthsItTakes) {
    struct Typed {
        const char* kind;
        const char* diameter;
        std::vector<std::string> said;
        bool movesOn;
    } typed[] = {
        {"1", "1", calctest::takesOnly("杭径", "400～1199 の範囲"), false},
        {"1", "1200", calctest::takesOnly("杭径", "400～1199 の範囲"), false},
        {"2", "1000", calctest::takesOnly("杭径", "300～999 の範囲"), false},
        {"1", "400", {}, true},
        {"2", "999", {}, true},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(testing::Message() << "kind " << t.kind << ", " << t.diameter << " mm");
        calc::CAL8_1& f = open(2);
        f.setBox(0, t.kind);
        const calctest::Entered e = calctest::enterTyped(f, 4, t.diameter, true);
        EXPECT_EQ(e.said, t.said);
        EXPECT_EQ(e.movedOn, t.movesOn);
        // A refused diameter leaves the box empty for the next answer.
        EXPECT_EQ(f.imNumber1(4).text(), t.movesOn ? t.diameter : "");
        f.cancel.click();
    }
    struct Stored {
        const char* kind;
        const char* length;
        const char* diameter;
        std::string refusal;
    } stored[] = {
        {"1", "10", "1", "「杭径」は 400～1199 の範囲で入力してください"},
        {"2", "10", "1000", "「杭径」は 300～999 の範囲で入力してください"},
        {"1", "70", "500", "「杭長」は 0.1～64.0 の範囲で入力してください"},
        {"2", "40", "500", "「杭長」は 0.1～36.0 の範囲で入力してください"},
    };
    for (const Stored& c : stored) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.length << " m, " << c.diameter << " mm");
        calc::CAL8_1& f = open(2);
        answer(f, {c.kind, "1", "1", c.length, c.diameter, "1", "1", "1", "1", "8"});
        EXPECT_EQ(f.CalcInvalid, 1);
        EXPECT_EQ(okMessages(f), std::vector<std::string>{calctest::refusedFor(c.refusal)});
        f.cancel.click();
    }
}

// A table file cut inside its last 40 bytes (DK8_10.MAS): choosing the item
// in the menu shows the file-error box, then a message naming the file; the
// form does not open, the menu stays on its choice and the program goes on.
// With the file whole again the same choice opens the form.
TEST_F(Cal81Test, ATableCutNearItsEndRefusesTheItemAndTheMenuAndProgramStay) {
    const std::string whole = area.readText("DK8_10.MAS");
    ASSERT_GT(whole.size(), 40u);
    int ended = 0;
    shell::setProgramEndAction([&ended] { ++ended; });
    shell::HandCalcRequest(shell::form::CALMENU, calctest::requestOn(8, 10));
    auto& menu = dynamic_cast<calc::CALMENU&>(ui::forms().open(shell::form::CALMENU));
    for (std::size_t cut : {2u, 5u, 9u, 23u, 40u}) {
        SCOPED_TRACE(cut);
        area.writeText("DK8_10.MAS", whole.substr(0, whole.size() - cut));
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        menu.JOKEN.click();
        EXPECT_EQ(dlg.messages(),
                  (std::vector<std::string>{
                      "ファイルの EOF記号が標準と異なります。または、EOF記号を越えてデータを読み込もうとしました。",
                      "DK8_10.MAS が読めません。この計算はできません。"}));
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL8_1));
        EXPECT_TRUE(ui::forms().isLoaded(shell::form::CALMENU));
        EXPECT_TRUE(menu.isVisible());
        EXPECT_EQ(calctest::chosen(calctest::menuOpening()), (std::array<int16_t, 2>{8, 10}));
        EXPECT_EQ(ended, 0);
    }
    shell::setProgramEndAction(nullptr);
    area.writeText("DK8_10.MAS", whole);
    ui::ScriptedDialogs quiet;
    menu.JOKEN.click();
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::CAL8_1));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(quiet.messages().empty());

    // Cut while the form is open: its next activation reads the table again,
    // refuses it and closes the form as 閉じる does, the menu shown again.
    area.writeText("DK8_10.MAS", whole.substr(0, whole.size() - 9));
    shell::setProgramEndAction([&ended] { ++ended; });
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    // Another window of the user takes the focus, then the form gets it back.
    calctest::StandInForm other("OTHER");
    other.Show();
    other.activate();
    ui::forms().get(shell::form::CAL8_1).activate();
    ASSERT_FALSE(dlg.messages().empty());
    EXPECT_EQ(dlg.messages().back(), "DK8_10.MAS が読めません。この計算はできません。");
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::CAL8_1));
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(other.isLoaded());
    EXPECT_EQ(ended, 0);
    shell::setProgramEndAction(nullptr);
    other.Unload();
}

}  // namespace
