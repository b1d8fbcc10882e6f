// What the calculation forms say when they refuse, on the sample items where
// an estimator met them silent: a box that refuses a typed answer names its
// condition and what it takes (group 3 item 1's 車種, group 12 item 5's
// 割増, a negative number in group 4 item 9's 延長 and 損耗区分, an option
// group 15 item 5's list leaves blank), and OK's refusal of group 12 item 5,
// whose row the answers chose no line for, names the conditions that choose
// it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/calc_form_fixture.h"
#include "calc/forms/calc_form.h"
#include "shell/form_names.h"
#include "tools/calc_files.h"

#include "without_sample_parts.h"

namespace calc_box_refusals_test {

class CalcBoxRefusals : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        sample::writeGroup3Items(folder());
        sample::writeGroup4Items(folder());
        sample::writeGroup12Items(folder());
        sample::writeGroup15Items(folder());
        for (int32_t code : {101, 102, 301, 303}) calctest::basicPrice(code, 10000);
    }
};

// Typed key by key: a number beyond the options or the box's range is
// refused as the box refuses it (the box left empty), an option box left
// empty keeps the focus; each says what the box takes.
TEST_F(CalcBoxRefusals, ABoxThatRefusesATypedAnswerSaysWhatItTakes) {
    struct Case {
        const char* form;
        int group, item, box;
        const char* typed;
        std::vector<std::string> said;
    } cases[] = {
        {shell::form::CAL3_1, 3, 1, 1, "7", calctest::takesOnly("車種", "1～6 の番号")},
        {shell::form::CAL3_1, 3, 1, 1, "0", calctest::takesOnly("車種", "1～6 の番号")},
        {shell::form::CAL3_1, 3, 1, 0, "100", calctest::takesOnly("ブロック実重量(t)", "0.1～99.0 の範囲")},
        {shell::form::CAL12_1, 12, 5, 2, "4", calctest::takesOnly("割増", "1～3 の番号")},
        {shell::form::CAL12_1, 12, 5, 2, "0", calctest::takesOnly("割増", "1～3 の番号")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " box " << c.box << " \"" << c.typed << "\"");
        auto& f = calctest::openItem<calc::CalcForm>(c.form, c.group, c.item);
        const calctest::Entered e = calctest::enterTyped(f, c.box, c.typed, true);
        EXPECT_EQ(e.said, c.said);
        EXPECT_FALSE(e.movedOn);
        EXPECT_EQ(f.boxValue(c.box), 0);
        f.Unload();
    }
}

// A negative number typed key by key: the minus is typed on and Enter
// refuses the number, naming the box and what it takes, once; the keys after
// the minus never answer the message unread, nor leave their digits as the
// answer. The same in every form (groups 3, 4 and 12).
TEST_F(CalcBoxRefusals, ANegativeNumberIsRefusedAtEnterNamingItsBox) {
    struct Case {
        const char* form;
        int group, item, box;
        std::vector<std::string> said;
    } cases[] = {
        // The lengths of a rental class at some depth, two decimals in a code.
        {shell::form::CAL4_1, 4, 9, 1, calctest::takesOnly("延長", "2.00～327.67 の範囲")},
        {shell::form::CAL4_1, 4, 9, 0, calctest::takesOnly("損耗区分", "1～2 の番号")},
        {shell::form::CAL3_1, 3, 1, 0, calctest::takesOnly("ブロック実重量(t)", "0.1～99.0 の範囲")},
        {shell::form::CAL12_1, 12, 5, 1, calctest::takesOnly("運搬距離(km)", "0.1～9.0 の範囲")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " box " << c.box);
        auto& f = calctest::openItem<calc::CalcForm>(c.form, c.group, c.item);
        const calctest::Entered e = calctest::enterTyped(f, c.box, "-5", true);
        EXPECT_EQ(e.said, c.said);
        EXPECT_FALSE(e.movedOn);
        EXPECT_EQ(f.imNumber1(c.box).text(), "");
        EXPECT_EQ(f.boxValue(c.box), 0);
        f.Unload();
    }
}

// Group 15 item 5's grades for the first kind at the first length are 2 and
// 4 only: its list shows the others blank. Enter on 1 is refused as a number
// beyond the list is, saying the numbers it takes; 2 is taken with the grade
// beside it. A 1 that comes in otherwise (written into the box, as a stored
// answer is) shows no price, and OK names the grade.
TEST_F(CalcBoxRefusals, AnOptionTheListLeavesBlankIsNoAnswer) {
    // Every resource line of the item priced.
    std::vector<int32_t> codes;
    for (int32_t line = 1; line <= 80; ++line) {
        codes.push_back(96000 + line);
        calctest::basicPrice(96000 + line, 1000 + line);
    }
    sample::writeResourceCodes(folder(), 15, 5, codes);
    auto& f = calctest::openItem<calc::CalcForm>(shell::form::CAL15_1, 15, 5);
    for (int box : {0, 1}) ASSERT_TRUE(calctest::enterTyped(f, box, "1", true).movedOn);
    const calctest::Entered one = calctest::enterTyped(f, 2, "1", true);
    EXPECT_EQ(one.said, std::vector<std::string>{"「規格」は 2、4 の番号で入力してください"});
    EXPECT_FALSE(one.movedOn);
    EXPECT_EQ(f.imNumber1(2).text(), "");
    EXPECT_EQ(f.Label2(2).caption(), "");
    const calctest::Entered two = calctest::enterTyped(f, 2, "2", true);
    EXPECT_TRUE(two.said.empty());
    EXPECT_TRUE(two.movedOn);
    EXPECT_EQ(f.Label2(2).caption(), "幅400");
    calctest::answer(f, {nullptr, nullptr, nullptr, "1", "1", "1", "1"});
    ASSERT_NE(f.ss[0].getText(5, 1), "");

    f.setBox(2, "1");
    EXPECT_EQ(f.ss[0].getText(5, 1), "");
    EXPECT_EQ(calctest::okMessages(f), std::vector<std::string>{calctest::refusedFor("「規格」は 2、4 の番号で入力してください")});
    f.Unload();
}

// A box answered and then given a number it refuses is left unanswered
// whole: no option text of the answer it had stays beside its 0.
TEST_F(CalcBoxRefusals, ARefusedAnswerLeavesNoOptionTextBeside) {
    auto& f = calctest::openItem<calc::CalcForm>(shell::form::CAL3_1, 3, 1);
    calctest::enterTyped(f, 1, "3", true);
    ASSERT_EQ(f.Label2(1).caption(), "20t積");
    const calctest::Entered e = calctest::enterTyped(f, 1, "7", true);
    ASSERT_FALSE(e.said.empty());
    EXPECT_EQ(e.said.back(), calctest::takesOnly("車種", "1～6 の番号").front());
    EXPECT_EQ(f.boxValue(1), 0);
    EXPECT_EQ(f.Label2(1).caption(), "");
    f.Unload();
}

// A refused box is left empty, not holding 0: the answer typed next is the
// box's whole text (group 8 item 3's last box, 予備2, where Enter keeps the
// focus and a second 1 made 11, once showed 01).
TEST_F(CalcBoxRefusals, ARefusedBoxIsLeftEmptyForTheNextAnswer) {
    sample::writeGroup8Items(folder());
    calctest::clearGroup8Parts(folder());  // this master holds none of the sample's parts
    struct Case {
        const char* form;
        int group, item, box;
        std::vector<const char*> typed;  // the last one refused
    } cases[] = {
        {shell::form::CAL8_1, 8, 3, 15, {"1", "1"}},  // the second 1 typed onto the first
        {shell::form::CAL3_1, 3, 1, 1, {"7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " box " << c.box);
        auto& f = calctest::openItem<calc::CalcForm>(c.form, c.group, c.item);
        calctest::Entered e;
        for (const char* t : c.typed) e = calctest::enterTyped(f, c.box, t, true);
        ASSERT_FALSE(e.said.empty());
        EXPECT_EQ(f.imNumber1(c.box).text(), "");
        uitest::type(f.imNumber1(c.box).editor(), QStringLiteral("1"));
        EXPECT_EQ(f.imNumber1(c.box).text(), "1");
        EXPECT_EQ(f.boxValue(c.box), 1);
        f.Unload();
    }
}

// Group 12 item 5 whose conditions end before condition 4, which with the
// second table's factor chooses row 1's line: whatever the answers, row 1
// has no line, and OK names the conditions that choose it.
TEST_F(CalcBoxRefusals, OkNamesTheConditionsThatChoseNoLineForARow) {
    sample::writeConditions(folder(), 12, 5, "ダンプトラック運般（土砂）",
                            {{"車種", {"10t積級", "4t積級"}},
                             {"運搬距離(km)", {}, -1},
                             {"割増", {"無し", "10%", "20%"}},
                             {"DID区間", {"無し", "有り"}}});
    auto& f = calctest::openItem<calc::CalcForm>(shell::form::CAL12_1, 12, 5);
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    calctest::answer(f, {"1", "3.5", "2", "1"});
    EXPECT_EQ(calctest::okMessages(f),
              std::vector<std::string>{calctest::refusedFor("「車種」「割増」 の答えでは行 1 の部材が決まりません")});
}

}  // namespace calc_box_refusals_test
