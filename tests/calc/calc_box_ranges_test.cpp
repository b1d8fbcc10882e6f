// Every number box of every item of every calculation form takes the range
// its message states, and nothing else: the sample area's menu, every item
// opened in its group's form with every resource line priced, and each
// number box shown tried in turn. A negative number typed into it is refused
// with a message that states the range ("「延長」は 2.00～327.67 の範囲で入力
// してください"); both bounds are then typed and taken without a word (the
// focus moves on to the next box, or the last box keeps the value), and the
// next value beyond each (one step of the box's decimals, worked out on the
// stated digits: 0 below a lower bound of 0.1) is refused with the same
// message, the focus staying, after which the bound typed again is taken: a
// refused value never stays in the box for the next answers to repeat its
// refusal. 0, the box unanswered, is taken only in the groups whose Enter
// moves on from it, and there whatever the lower bound their rules give, and
// in group 5, whose boxes hold 0 and up and whose Enter stays in the box
// below 1 without a word.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/calc_form_fixture.h"
#include "calc/forms/calc_form.h"
#include "calc/menu_list.h"
#include "calc/registry.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "tools/calc_files.h"

namespace calc_box_ranges_test {

// Resource lines an item may use (the sample's longest item has 342), each
// priced, so that no form asks for a part it cannot find.
constexpr int kLines = 350;
constexpr int32_t kFirstCode = 96000;

// The range a message states, as its two texts ("2.00", "327.67"); nothing
// when the message states none.
struct Stated {
    std::string from, to;
};
std::optional<Stated> statedRange(const std::string& message) {
    static const std::string kOpen = "」は ", kDash = "～", kClose = " の範囲で入力してください";
    const std::size_t open = message.find(kOpen), dash = message.find(kDash), close = message.find(kClose);
    if (open == std::string::npos || dash == std::string::npos || close == std::string::npos || dash > close)
        return std::nullopt;
    const std::size_t from = open + kOpen.size();
    return Stated{message.substr(from, dash - from), message.substr(dash + kDash.size(), close - dash - kDash.size())};
}

// Decimals of a number text ("327.67": 2) and of a box's edit pattern
// ("###0.00": 2).
int decimalsOf(const std::string& text) {
    const std::size_t dot = text.find('.');
    return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

// `text` moved by `steps` of its last digit, worked on its digits:
// "327.67" + 1 is "327.68", "2.00" - 1 is "1.99", "400" - 1 is "399",
// "0.00" - 1 is "-0.01".
std::string stepped(const std::string& text, int steps) {
    const int decimals = decimalsOf(text);
    std::string digits = text;
    if (decimals > 0) digits.erase(digits.find('.'), 1);
    const long long value = std::stoll(digits) + steps;
    std::string units = std::to_string(value < 0 ? -value : value);
    if (decimals > 0) {
        if (units.size() <= static_cast<std::size_t>(decimals)) units.insert(0, decimals + 1 - units.size(), '0');
        units.insert(units.size() - static_cast<std::size_t>(decimals), ".");
    }
    return value < 0 ? "-" + units : units;
}

// `text` written with `decimals` decimals ("0" at two: "0.00").
std::string withDecimals(const std::string& text, int decimals) {
    if (decimals == 0 || decimalsOf(text) == decimals) return text;
    return text + (text.find('.') == std::string::npos ? "." : "") +
           std::string(static_cast<std::size_t>(decimals), '0');
}

// What Enter on a typed value did: the messages shown, whether the focus
// moved on to a later box, and whether any box after it is shown (the last
// box keeps the focus whatever it holds).
struct Typed {
    std::vector<std::string> said;
    bool movedOn = false;
    bool lastBox = false;
};

// Enter on `typed`, typed key by key over the whole text box `box` shows
// (a box the rules fill shows their figure).
Typed typedOver(calc::CalcForm& f, int box, const std::string& typed) {
    Typed t{.said = calctest::typedOverAndLeft(f, box, typed), .lastBox = true};
    for (int k = box + 1; k < f.conditionLines(); ++k) {
        if (f.lineShown(k)) t.lastBox = false;
        if (f.imNumber1(k).editor()->hasFocus()) t.movedOn = true;
    }
    return t;
}

// Whether a number box takes 0 in `group` without a word: groups 4, 8 and 9
// move on from it, group 5 keeps the focus there; every other group says
// the range.
bool takesZero(int group) { return group == 4 || group == 5 || group == 8 || group == 9; }
// Whether Enter moves on from a value the box takes: group 5 only from 1.
bool movesOnFrom(int group, double v) { return group != 5 || v >= 1; }

// The ranges some boxes state, worked out by hand from each group's box
// bounds and the values its Enter takes: any value above 0 (the first step
// at the box's decimals), 0 and up in groups 4, 5, 8 and 9; the rules'
// bounds where the other boxes are at 1; a box in steps of 5 from its first
// step.
const std::map<std::string, std::string> kStatedRanges = {
    {"2-3 box 0", "0.1～99.0"},   {"3-1 box 0", "0.1～99.0"},     {"3-3 box 1", "0.001～32.767"},
    {"4-7 box 1", "2.0～3276.6"}, {"4-8 box 5", "0～3276"},       {"5-1 box 1", "0～999"},
    {"5-1 box 2", "0～99.00"},    {"5-10 box 0", "0～327.64"}, {"6-1 box 2", "0.001～32.000"},
    {"6-1 box 7", "1～99"},       {"6-11 box 0", "0.01～327.67"}, {"6-11 box 5", "1～199"},
    {"8-3 box 3", "0～99.00"},    {"8-8 box 2", "0.01～20.00"},   {"9-1 box 2", "0～999.0"},
    {"12-2 box 0", "0.1～9.0"},   {"12-7 box 1", "5～995"},       {"16-1 box 0", "1～9999"},
};

class CalcBoxRanges : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        sample::writeSampleCalculations(folder());
        for (int k = 1; k <= kLines; ++k) calctest::basicPrice(kFirstCode + k, 1000 + k);
    }

    // Runs `each` on the form of every item of the sample's menu, opened on
    // no answers, every resource line of the item priced.
    template <class Each>
    void everyItem(const Each& each) {
        std::vector<int32_t> codes;
        for (int k = 1; k <= kLines; ++k) codes.push_back(kFirstCode + k);
        const calc::MenuList menu = calc::ReadMenuList();
        for (std::size_t gi = 0; gi < menu.groups.size(); ++gi) {
            const int group = static_cast<int>(gi) + 1;
            const calc::GroupDefinition* g = calc::findGroup(group);
            if (!g || g->formName.empty()) continue;
            for (std::size_t ii = 0; ii < menu.groups[gi].items.size(); ++ii) {
                if (menu.groups[gi].items[ii] == "（予備）") continue;
                const int item = static_cast<int>(ii) + 1;
                sample::writeResourceCodes(folder(), group, item, codes);
                ui::ScriptedDialogs opening;
                opening.onUnexpected = [](const std::string&) {};
                auto& f = calctest::openItem<calc::CalcForm>(g->formName.c_str(), group, item);
                if (!f.isLoaded()) continue;
                each(f, std::to_string(group) + "-" + std::to_string(item));
                f.Unload();
            }
        }
    }
};

TEST_F(CalcBoxRanges, EveryNumberBoxTakesTheRangeItsMessageStates) {
    int boxesTried = 0;
    std::set<std::string> checked;
    everyItem([&](calc::CalcForm& f, const std::string& at) {
        for (int i = 0; i < f.conditionLines(); ++i) {
            // An option condition's box says the numbers it takes.
            const auto& counts = f.calculation().input.texts.optionCounts;
            if (!f.lineShown(i) || (static_cast<std::size_t>(i) < counts.size() && counts[static_cast<std::size_t>(i)] > 0))
                continue;
            SCOPED_TRACE(at + " box " + std::to_string(i) + " " + f.Label1(i).caption());
            // The boxes above answered first, as an estimator answers them in
            // their order (first options, 1 in a number box).
            {
                ui::ScriptedDialogs answering;
                answering.onUnexpected = [](const std::string&) {};
                for (int k = 0; k < i; ++k)
                    if (f.lineShown(k) && f.boxValue(k) == 0) f.setBox(k, "1");
            }
            const Typed negative = typedOver(f, i, "-1");
            ASSERT_EQ(negative.said.size(), 1u) << "-1 said nothing";
            const std::string message = negative.said.front();
            // A single option (a count of 0 in most groups) is no number box.
            if (message.find("の番号で入力してください") != std::string::npos) continue;
            const std::optional<Stated> range = statedRange(message);
            ASSERT_TRUE(range) << message;
            ++boxesTried;
            const std::string box = at + " box " + std::to_string(i);
            if (const auto known = kStatedRanges.find(box); known != kStatedRanges.end()) {
                EXPECT_EQ(range->from + "～" + range->to, known->second) << message;
                checked.insert(box);
            }
            // The bounds carry the box's decimals (a lower bound of 0 reads "0").
            const int decimals = decimalsOf(f.imNumber1(i).editFormat());
            EXPECT_EQ(decimalsOf(range->to), decimals) << message;
            if (range->from != "0") {
                EXPECT_EQ(decimalsOf(range->from), decimals) << message;
            }
            const auto refused = [&](const std::string& typed) {
                SCOPED_TRACE("typed " + typed);
                const Typed t = typedOver(f, i, typed);
                EXPECT_EQ(t.said, std::vector<std::string>{message});
                EXPECT_FALSE(t.movedOn);
                // The refused value is gone: the box is left unanswered (a box
                // whose figure the rules derive when it is empty shows theirs);
                // 0 is the box unanswered already.
                if (std::stod(typed) != 0) {
                    EXPECT_NE(f.boxValue(i), std::stod(typed)) << f.imNumber1(i).text();
                }
            };
            const auto taken = [&](const std::string& typed) {
                SCOPED_TRACE("typed " + typed);
                const Typed t = typedOver(f, i, typed);
                EXPECT_TRUE(t.said.empty()) << t.said.front();
                if (movesOnFrom(f.calculation().input.group, std::stod(typed))) {
                    EXPECT_TRUE(t.movedOn || t.lastBox) << "the focus stayed in the box";
                } else {
                    EXPECT_FALSE(t.movedOn) << "the focus moved on";
                }
                // 0 is the box unanswered, which some rules fill with a figure of theirs.
                if (std::stod(typed) != 0) {
                    EXPECT_EQ(f.boxValue(i), std::stod(typed));
                }
            };
            taken(range->from);
            taken(range->to);
            refused(stepped(range->to, 1));
            // Below the lower bound; 0 there is the box unanswered, which
            // Enter passes over in the groups that move on from 0.
            const std::string below = stepped(withDecimals(range->from, decimals), -1);
            if (std::stod(below) == 0 && takesZero(f.calculation().input.group))
                taken(below);
            else
                refused(below);
            // The refused value left nothing behind: the bound is taken again.
            taken(range->to);
            f.setBox(i, "");
        }
    });
    EXPECT_GT(boxesTried, 100);
    for (const auto& [box, stated] : kStatedRanges) EXPECT_TRUE(checked.contains(box)) << box << " was not tried";
}

}  // namespace calc_box_ranges_test
