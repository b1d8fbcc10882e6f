#include "platform/ui/im_number.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/beep_flash.h"
#include "platform/ui/scripted_dialogs.h"
#include "ui_keys.h"

namespace im_number_test {

using uitest::enter;
using uitest::type;

TEST(ImNumber, KeepsItsValueUnroundedAcrossFormatChanges) {
    ui::ImNumber box;
    box.setDisplayFormat("###,###,###");
    box.setEditFormat("###,###,###");
    box.setValue(1234.5678);
    EXPECT_EQ(box.text(), "1,235");
    box.setDisplayFormat("###,###,###.00");
    EXPECT_EQ(box.text(), "1,234.57");
    box.setDisplayFormat("###,###,###");
    box.setDisplayFormat("#,###,##0.###");
    EXPECT_EQ(box.text(), "1,234.568");
    EXPECT_DOUBLE_EQ(*box.value(), 1234.5678);
}

TEST(ImNumber, FocusWithoutTypingDoesNotRoundTheValue) {
    uitest::Window w;
    ui::ImNumber box(&w), other(&w);
    box.setEditFormat("#0.00");
    box.setDisplayFormat("#0.00");
    box.setValue(0.123456);
    box.show();
    other.show();
    box.setFocus();
    EXPECT_EQ(box.text(), "0.12");
    other.setFocus();
    EXPECT_DOUBLE_EQ(*box.value(), 0.123456);
}

// A Single set by code shows its own digits under any pattern, shown and
// edited; value() gives the figure it shows and single() the Single as set;
// typing over it shows what was typed.
TEST(ImNumber, ShowsASingleFromItsOwnDigits) {
    uitest::Window w;
    ui::ImNumber box(&w), other(&w);
    box.show();
    other.show();
    box.setValue(1.2f);
    EXPECT_EQ(box.text(), "1.2");
    EXPECT_EQ(*box.value(), 1.2);
    EXPECT_EQ(*box.single(), vb::Single(1.2f));
    box.setValue(std::optional<float>(1.1f));
    EXPECT_EQ(box.text(), "1.1");
    box.setDisplayFormat("##0.##########");
    EXPECT_EQ(box.text(), "1.1");
    box.setFocus();
    EXPECT_EQ(box.text(), "1.1");
    other.setFocus();
    EXPECT_EQ(box.text(), "1.1");
    EXPECT_EQ(*box.value(), 1.1);

    // A Double of the same value is no Single: all its digits show.
    box.setValue(static_cast<double>(1.1f));
    EXPECT_EQ(box.text(), "1.1000000238");

    // Typed text is a Double again; the box shows what it reads.
    box.setValue(1.2f);
    box.setFocus();
    type(box.editor(), "1.25");
    other.setFocus();
    EXPECT_EQ(box.text(), "1.25");
    EXPECT_EQ(*box.value(), 1.25);
    box.setValue(std::optional<float>());
    EXPECT_TRUE(box.isEmpty());
    EXPECT_FALSE(box.single().has_value());
}

// What the box gives out of a Single: the decimal it shows as the figure, the
// Single itself for its field, whichever way it came in. 16,777,217 as a
// Single is 16,777,216 and shows 7 digits, "1.677722E+07": the figure is
// 16,777,220, the field keeps 16,777,216. A typed value is a Double; its
// Single is the float nearest to it.
TEST(ImNumber, GivesTheShownFigureAndTheSingleAsSet) {
    uitest::Window w;
    ui::ImNumber box(&w), other(&w);
    box.show();
    other.show();
    const struct {
        ui::BoxNumber set;
        double figure;
        float single;
    } cases[] = {
        {1.05f, 1.05, 1.05f},
        {vb::Single(0.7f), 0.7, 0.7f},
        {std::optional<vb::Single>(vb::Single(2.3f)), 2.3, 2.3f},
        {16777216.0f, 16777220, 16777216.0f},
        {1.05, 1.05, 1.05f},  // a Double, made a Single for the field
        {int32_t{42}, 42, 42.0f},
    };
    for (const auto& c : cases) {
        box.setValue(c.set);
        EXPECT_EQ(*box.value(), c.figure);
        EXPECT_EQ(*box.single(), vb::Single(c.single)) << c.figure;
    }
    box.setValue(vb::Single(1.05f));
    box.setFocus();
    type(box.editor(), "2.35");
    other.setFocus();
    EXPECT_EQ(*box.value(), 2.35);
    EXPECT_EQ(*box.single(), vb::Single(2.35f));
}

TEST(ImNumber, TellsEmptyFromZero) {
    ui::ImNumber box;
    box.setDisplayFormat("###,###,###");
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(box.text(), "");
    box.setValue(0.0);
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(*box.value(), 0.0);
    EXPECT_EQ(box.text(), "0");
    box.setText("");
    EXPECT_TRUE(box.isEmpty());
    box.setText("0");
    ASSERT_TRUE(box.value().has_value());
    EXPECT_EQ(*box.value(), 0.0);
    // A text that is no number changes nothing; it never becomes 0.
    box.setText("1,234");
    box.setText("abc");
    EXPECT_EQ(box.value(), 1234.0);
}

TEST(ImNumber, ChangeFiresForADifferentValueOnly) {
    ui::ImNumber box;
    int changes = 0;
    box.onChange = [&] { ++changes; };
    struct Step {
        std::optional<double> set;
        int expected;
    } steps[] = {
        {std::nullopt, 0}, {5.0, 1}, {5.0, 1}, {0.0, 2}, {std::nullopt, 3}, {std::nullopt, 3}, {0.0, 4},
    };
    for (const auto& s : steps) {
        box.setValue(s.set);
        EXPECT_EQ(changes, s.expected);
    }
    // Setting the text "" and back raises it again.
    box.setText("7");
    box.setText("");
    box.setText("7");
    EXPECT_EQ(changes, 7);
}

TEST(ImNumber, TypingChangesTheValueAndEnterReachesTheForm) {
    uitest::Window w;
    ui::ImNumber box(&w);
    box.setEditFormat("#0.0");
    box.setDisplayFormat("#0.0");
    box.setMinValue(0);
    box.setMaxValue(999);
    box.show();
    std::vector<std::string> log;
    int enterDowns = 0;
    box.onChange = [&] { log.push_back("change " + box.text()); };
    box.onKeyDown = [&](int16_t& k, int16_t) { enterDowns += k == 13; };
    box.onKeyPress = [&](int16_t& k) { log.push_back("press " + std::to_string(k)); };
    box.setFocus();
    type(&box, "12.5");
    enter(&box);
    const std::vector<std::string> expected = {
        "press 49", "change 1", "press 50", "change 12", "press 46", "press 53", "change 12.5", "press 13",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(enterDowns, 1);
    EXPECT_DOUBLE_EQ(*box.value(), 12.5);
}

TEST(ImNumber, TypingIsLimitedToTheEditFormat) {
    uitest::Window w;
    ui::ImNumber box(&w);
    box.setEditFormat("#0.0");
    box.setMinValue(0);
    box.setMaxValue(999);
    box.show();
    box.setFocus();
    type(&box, "-1x2.3");  // no minus (lower bound 0), no letters
    EXPECT_EQ(box.text(), "12.3");
    EXPECT_DOUBLE_EQ(*box.value(), 12.3);
}

TEST(ImNumber, RefusesAnOutOfRangeEntryOnEnter) {
    uitest::Window w;
    ui::ImNumber box(&w);
    box.setEditFormat("####0");
    box.setDisplayFormat("####0");
    box.setMinValue(0);
    box.setMaxValue(999);
    box.show();
    box.setValue(3);
    int invalid = 0;
    int presses = 0;
    box.onKeyPress = [&](int16_t&) { ++presses; };
    // The form's reaction to a refused entry: value 0, focus kept.
    double valueAtInvalid = -1;
    box.onInvalidInput = [&] {
        ++invalid;
        valueAtInvalid = box.value().value_or(-1);
        box.setValue(0.0);
        box.setFocus();
    };
    box.setFocus();  // selects the shown text, so typing replaces it
    type(&box, "5000");
    EXPECT_DOUBLE_EQ(*box.value(), 5000);
    presses = 0;
    enter(&box);
    EXPECT_EQ(invalid, 1);
    EXPECT_EQ(presses, 0) << "the refused Enter must not reach the form";
    EXPECT_EQ(valueAtInvalid, 3.0) << "the box goes back to its value before the edit";
    EXPECT_DOUBLE_EQ(*box.value(), 0.0);
    EXPECT_TRUE(box.hasFocus());
}

TEST(ImNumber, RefusesAnOutOfRangeEntryWhenLeft) {
    uitest::Window w;
    ui::ImNumber box(&w), next(&w);
    box.setEditFormat("0.0");
    box.setMinValue(-9.9);
    box.setMaxValue(9.9);
    box.show();
    next.show();
    box.setValue(1.5);
    std::vector<std::string> log;
    box.onLostFocus = [&] { log.push_back("lost " + std::to_string(*box.value())); };
    box.onInvalidInput = [&] {
        log.push_back("invalid");
        box.setValue(0.0);
        box.setFocus();
    };
    box.setFocus();  // selects the shown text, so typing replaces it
    type(&box, "-12");
    next.setFocus();
    // The box is back at its value before the edit when LostFocus runs.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "lost " + std::to_string(1.5));
    EXPECT_EQ(log[1], "invalid");
    EXPECT_DOUBLE_EQ(*box.value(), 0.0);
    EXPECT_TRUE(box.hasFocus());
}

TEST(ImNumber, AcceptsTheBoundsAndCodeSetValues) {
    uitest::Window w;
    ui::ImNumber box(&w);
    box.setMinValue(0);
    box.setMaxValue(3276.6);
    box.setEditFormat("###0.0");
    box.show();
    int invalid = 0;
    box.onInvalidInput = [&] { ++invalid; };
    box.setFocus();
    type(&box, "3276.6");
    enter(&box);
    EXPECT_EQ(invalid, 0);
    box.setValue(5000.0);  // code is not range-checked
    enter(&box);
    EXPECT_EQ(invalid, 0);
    EXPECT_DOUBLE_EQ(*box.value(), 5000.0);
}

TEST(ImNumber, ShowsTheEditFormatWhileFocused) {
    uitest::Window w;
    ui::ImNumber box(&w), other(&w);
    box.setEditFormat("###,###,###");
    box.setDisplayFormat("###,###,###");
    box.setValue(1234567);
    box.show();
    other.show();
    EXPECT_EQ(box.text(), "1,234,567");
    box.setFocus();
    EXPECT_EQ(box.text(), "1234567");
    other.setFocus();
    EXPECT_EQ(box.text(), "1,234,567");
}

TEST(ImNumber, TheBeepFlashesTheFocusedBox) {
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogProvider scope(dialogs);
    uitest::Window w;
    ui::ImNumber box(&w);
    box.setGeometry(20, 30, 120, 24);
    box.show();
    box.setFocus();
    ui::beep();
    EXPECT_EQ(dialogs.beeps(), 1);
    ASSERT_NE(ui::currentBeepFlash(), nullptr);
    EXPECT_EQ(ui::currentBeepFlash()->geometry(), QRect(20, 30, 120, 24));  // the whole box, not its edit line
}

// A form that acts on every keystroke asks inRange(); a command that does not
// move the focus (a menu) takes the typed value through acceptTyped().
TEST(ImNumber, AValueTypedOutsideTheBoundsIsNeverAcceptedAndAMinusIsRefusedWhereNoneFits) {
    uitest::Window w;
    ui::ImNumber box(&w);
    box.setEditFormat("0.0");
    box.setMinValue(0);
    box.setMaxValue(9.9);
    box.show();
    box.setValue(1.2);
    std::vector<std::string> log;
    box.onChange = [&] { log.push_back((box.inRange() ? "in " : "out ") + box.text()); };
    box.onInvalidInput = [&] { log.push_back("invalid"); };
    box.setFocus();
    type(&box, "99");
    EXPECT_EQ(log, (std::vector<std::string>{"in 9", "out 99"}));
    EXPECT_FALSE(box.inRange());
    log.clear();
    EXPECT_FALSE(box.acceptTyped());
    EXPECT_EQ(log, (std::vector<std::string>{"in 1.2", "invalid"})) << "back to the value before the edit";
    EXPECT_DOUBLE_EQ(*box.value(), 1.2);
    EXPECT_TRUE(box.acceptTyped()) << "nothing typed since";

    // A minus where the value cannot be negative is a refused entry.
    log.clear();
    box.setFocus();
    type(&box, "-");
    EXPECT_EQ(log, (std::vector<std::string>{"invalid"}));
    EXPECT_DOUBLE_EQ(*box.value(), 1.2);
    box.setMinValue(-9.9);
    log.clear();
    type(&box, "-");
    EXPECT_TRUE(std::find(log.begin(), log.end(), "invalid") == log.end());
}

// A box set to refuse a minus at commit takes it as typed: the keys after it
// go on into the box, and the negative value is refused when Enter or
// leaving commits it, the box back at its value before the edit.
TEST(ImNumber, AMinusRefusedAtCommitIsTypedOnAndRefusedWithTheValue) {
    uitest::Window w;
    ui::ImNumber box(&w), other(&w);
    box.setEditFormat("###0.0");
    box.setMinValue(0);
    box.setMaxValue(999);
    box.setMinusRefusedAtCommit(true);
    box.show();
    other.show();
    box.setValue(2.5);
    std::vector<std::string> log;
    box.onInvalidInput = [&] { log.push_back("invalid " + box.text()); };
    struct Case {
        const char* what;
        void (*commit)(ui::ImNumber&, ui::ImNumber&);
    } cases[] = {
        {"Enter", [](ui::ImNumber& b, ui::ImNumber&) { enter(b.editor()); }},
        {"leaving", [](ui::ImNumber&, ui::ImNumber& o) { o.setFocus(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        other.setFocus();
        box.setFocus();  // its text selected, so the keys replace it
        type(&box, "-5");
        EXPECT_EQ(box.text(), "-5");
        EXPECT_TRUE(log.empty()) << "refused at the minus";
        EXPECT_TRUE(box.typingOutOfRange());
        c.commit(box, other);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_DOUBLE_EQ(box.value().value_or(0), 2.5);
    }
}

}  // namespace
