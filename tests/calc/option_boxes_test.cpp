// An option box takes a pick from the option list and the same number typed
// and entered alike: the box holds the number, the label beside it shows the
// option, and neither way says that the number was refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "calc/forms/calc_form.h"
#include "calc/forms/register_forms.h"
#include "calc/registry.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/interaction.h"
#include "shell/state.h"
#include "support/data_area.h"
#include "tools/calc_files.h"

#include "form_request.h"
#include "without_sample_parts.h"

namespace option_boxes_test {

struct Case {
    const char* form;
    int group, item;
    // The boxes answered first (in order), then the option box under test
    // and the option number chosen in it.
    std::vector<const char*> before;
    int box, option;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.form << " item " << c.item << " box " << c.box; }

// What a form shows after an option was taken, and the messages on the way.
struct Taken {
    std::string box, label;
    std::vector<std::string> messages;
};

const Case kCases[] = {
    // Group 7's 規格 (condition 8) of 鉄筋工 and of 区画線工.
    {"CAL7_1", 7, 1, {"1", "1", "1", "1", "1", "1", "1", "1"}, 8, 3},
    {"CAL7_1", 7, 2, {"1", "1", "1", "1", "2", "1", "1", "1"}, 8, 2},
    {"CAL7_1", 7, 2, {"1", "1"}, 2, 4},
    {"CAL1_1", 1, 1, {}, 0, 2},
    {"CAL2_1", 2, 1, {}, 0, 1},
    {"CAL3_1", 3, 1, {"2.5"}, 1, 2},
    {"CAL4_1", 4, 1, {}, 1, 2},
    {"CAL8_1", 8, 1, {}, 0, 1},
};

class OptionBoxes : public testsupport::DataArea, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        calc::registerForms();
        sample::writeSampleCalculations(area.path().string());
        calctest::clearGroup8Parts(area.path().string());  // the area holds no sample master
        shell::state().CurrentDistrict = 1;
    }
    void TearDown() override {
        ui::forms().reset();
        calc::clearGroups();
        DataArea::TearDown();
    }
    // The form opened on the case's item, the boxes before answered and the
    // box under test focused.
    static calc::CalcForm& open(const Case& c) {
        auto& f = calctest::openItem<calc::CalcForm>(c.form, c.group, c.item);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        {
            ui::ScriptedDialogs quiet;
            quiet.onUnexpected = [](const std::string&) {};
            for (std::size_t k = 0; k < c.before.size(); ++k) f.setBox(static_cast<int>(k), c.before[k]);
            f.imNumber1(c.box).setFocus();
            QApplication::processEvents();
        }
        return f;
    }
    static Taken taken(calc::CalcForm& f, int box, const ui::ScriptedDialogs& dlg) {
        Taken t{f.imNumber1(box).text(), f.Label2(box).caption(), {}};
        for (const ui::DialogCall& call : dlg.calls()) t.messages.push_back(call.title + ": " + call.prompt);
        return t;
    }
};

TEST_P(OptionBoxes, APickAndATypedNumberAreTakenAlike) {
    const Case& c = GetParam();
    Taken picked, typed;
    std::string offered;
    {
        calc::CalcForm& f = open(c);
        ASSERT_GE(f.CSOpt1().listCount(), c.option);
        offered = f.CSOpt1().list(c.option - 1);
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        f.CSOpt1().setListIndex(c.option - 1);
        f.CSOpt1().onClick();
        picked = taken(f, c.box, dlg);
        ui::forms().reset();
        calc::registerForms();
    }
    {
        calc::CalcForm& f = open(c);
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        // Typed as a user types: the text, then Enter in the box.
        f.setBox(c.box, std::to_string(c.option));
        int16_t enter = 13;
        f.imNumber1(c.box).onKeyPress(enter);
        typed = taken(f, c.box, dlg);
    }
    // The number and the option's text either way; a resource without a
    // price may be reported on each computation, a refusal of the number
    // never.
    EXPECT_EQ(picked.box, std::to_string(c.option));
    EXPECT_EQ(picked.label, offered);
    EXPECT_EQ(typed.box, picked.box);
    EXPECT_EQ(typed.label, picked.label);
    for (const Taken* t : {&picked, &typed})
        for (const std::string& m : t->messages) EXPECT_EQ(m.find("不正な数値"), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(Forms, OptionBoxes, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.form) + "_item" + std::to_string(info.param.item) + "_box" +
           std::to_string(info.param.box);
});

}  // namespace option_boxes_test

namespace option_boxes_test {

// An option number typed into an option box and entered with the Enter key,
// as a person does it: the box keeps the number, its label shows the option
// and the cursor moves to the next box; the next key (Down into the option
// list) finds nothing to refuse. One option box of every form's groups.
const Case kTypedCases[] = {
    {"CAL12_1", 12, 5, {"1", "5"}, 2, 2},  // 割増 10%
    {"CAL12_1", 12, 5, {"1", "5"}, 2, 3},  // 割増 20%
    {"CAL12_1", 12, 6, {"1", "5"}, 2, 2},
    {"CAL12_1", 12, 10, {"1", "5"}, 2, 2},
    {"CAL12_1", 12, 3, {}, 0, 2},
    {"CAL1_1", 1, 1, {}, 0, 2},
    {"CAL2_1", 2, 1, {}, 0, 1},
    {"CAL3_1", 3, 1, {"2.5"}, 1, 2},
    {"CAL4_1", 4, 1, {}, 0, 2},
    {"CAL5_1", 5, 1, {}, 0, 2},
    {"CAL6_1", 6, 1, {}, 0, 2},
    {"CAL7_1", 7, 2, {"1", "1"}, 2, 4},
    {"CAL8_1", 8, 1, {}, 0, 2},
    {"CAL9_1", 9, 1, {}, 0, 2},
    {"CAL10_1", 10, 1, {}, 0, 2},
    {"CAL13_1", 13, 1, {}, 0, 2},
    {"CAL14_1", 14, 1, {}, 0, 2},
    {"CAL15_1", 15, 1, {}, 0, 2},
    {"CAL16_1", 16, 1, {"10"}, 1, 2},
};

class TypedOptions : public OptionBoxes {};

TEST_P(TypedOptions, ATypedOptionNumberIsTakenAndTheCursorMovesOn) {
    const Case& c = GetParam();
    calc::CalcForm& f = open(c);
    ASSERT_GE(f.CSOpt1().listCount(), c.option);
    const std::string offered = f.CSOpt1().list(c.option - 1);
    ui::ScriptedDialogs dlg;
    dlg.onUnexpected = [](const std::string&) {};
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(f.imNumber1(c.box).isAncestorOf(box) || box == &f.imNumber1(c.box));
    // Over what the box holds, as the user selects it and types.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(c.option));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.imNumber1(c.box).text(), std::to_string(c.option));
    EXPECT_EQ(f.Label2(c.box).caption(), offered);
    QWidget* now = QApplication::focusWidget();
    EXPECT_FALSE(now && (now == &f.imNumber1(c.box) || f.imNumber1(c.box).isAncestorOf(now))) << "the cursor stayed";
    if (now) QTest::keyClick(now, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(f.imNumber1(c.box).text(), std::to_string(c.option));
    EXPECT_EQ(f.Label2(c.box).caption(), offered);
    for (const ui::DialogCall& call : dlg.calls()) EXPECT_EQ(call.prompt.find("不正な数値"), std::string::npos) << call.prompt;
}

INSTANTIATE_TEST_SUITE_P(Forms, TypedOptions, ::testing::ValuesIn(kTypedCases), [](const auto& info) {
    return std::string(info.param.form) + "_item" + std::to_string(info.param.item) + "_box" +
           std::to_string(info.param.box) + "_option" + std::to_string(info.param.option);
});

}  // namespace option_boxes_test
