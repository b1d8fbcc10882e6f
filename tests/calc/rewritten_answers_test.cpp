// An answer an engine rewrites (a length turned into its class) is shown and
// printed as what the calculation then holds, never read as the value typed:
// every item of every group of the sample area is computed on a spread of
// answers, and each condition an engine rewrites is one of the table's; for
// each case of the table, the text beside the box after the answer is typed,
// the answer the calculation sheet prints, and the form reopened on the
// stored answers (the box empty, the same text beside it, the same result).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calc/forms/calc_form.h"
#include "calc/item_files.h"
#include "calc/menu_list.h"
#include "calc/registry.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "calc_form_fixture.h"
#include "form_request.h"
#include "tools/calc_files.h"

namespace rewritten_answers_test {

using Rewrite = std::tuple<int, int, int>;  // group, item, condition

// The conditions an engine rewrites: group 2's item 3 takes the length of
// condition 0 as its length class.
const std::set<Rewrite> kRewritten = {{2, 3, 0}};

class RewrittenAnswers : public calctest::CalcFormFixture {
protected:
    void SetUp() override {
        CalcFormFixture::SetUp();
        sample::writeSampleCalculations(folder());
        calctest::basicPrice(301, 17500);
    }
};

// Each engine of the sample's items on each condition in turn at codes
// spread over what the options and lengths of the items take, the others
// at 1 or at 2: the conditions whose code the result stands on differs
// from the code the engine was given.
TEST_F(RewrittenAnswers, EveryAnswerAnEngineRewritesIsInTheTable) {
    const calc::MenuList menu = calc::ReadMenuList();
    ASSERT_FALSE(menu.groups.empty());
    const int16_t codes[] = {1, 2, 3, 4, 7, 10, 25, 30, 31, 100, 120, 250, 251, 500, 501, 1000, 5000};
    std::set<Rewrite> found;
    int items = 0, runs = 0;
    for (std::size_t gi = 0; gi < menu.groups.size(); ++gi) {
        const int group = static_cast<int>(gi) + 1;
        const calc::GroupDefinition* g = calc::findGroup(group);
        if (!g || !g->engine || !g->readsItemFiles) continue;
        for (std::size_t ii = 0; ii < menu.groups[gi].items.size(); ++ii) {
            const int item = static_cast<int>(ii) + 1;
            const calc::ItemTraits traits = calc::itemTraitsOf(group, item);
            if (!traits.runsEngine) continue;
            // An item the sample lists without files (a spare entry) has nothing to compute.
            if (!std::filesystem::exists(calc::ItemFilePath(calc::ConditionFileName(group, item)))) continue;
            std::optional<calc::CalcInput> read =
                calc::ReadItemInput(group, item, std::vector<int16_t>(16, 0), traits.tables == calc::TableLayout::Headed);
            ASSERT_TRUE(read) << "group " << group << " item " << item;
            const int last = read->lastCondition;
            if (read->answers.size() < static_cast<std::size_t>(last + 1)) read->answers.resize(static_cast<std::size_t>(last + 1));
            ++items;
            for (int16_t base : {int16_t{1}, int16_t{2}}) {
                for (int k = 0; k <= last; ++k) {
                    for (int16_t code : codes) {
                        calc::CalcInput in = *read;
                        std::fill(in.answers.begin(), in.answers.begin() + last + 1, base);
                        in.answers[static_cast<std::size_t>(k)] = code;
                        calc::CalcResult r;
                        try {
                            r = g->engine(in);
                        } catch (const vb::PlatformError&) {
                            continue;
                        } catch (const std::out_of_range&) {
                            continue;
                        }
                        ++runs;
                        for (int j = 0; j <= last && static_cast<std::size_t>(j) < r.answers.size(); ++j)
                            if (r.answers[static_cast<std::size_t>(j)] != in.answers[static_cast<std::size_t>(j)])
                                found.insert({group, item, j});
                    }
                }
            }
        }
    }
    EXPECT_GT(items, 100);
    EXPECT_GT(runs, 10000);
    EXPECT_EQ(found, kRewritten);
}

// What each rewritten answer shows beside its box and prints: the lengths
// its class stands for; a length without a class stays the length it is.
TEST_F(RewrittenAnswers, TheRewrittenAnswerShowsAndPrintsWhatItStandsFor) {
    struct Case {
        const char* what;
        int group, item, cond;
        std::vector<const char*> boxes;  // typed into boxes 0, 1, ...
        int16_t held;                    // the code the calculation holds afterwards
        std::string shown;               // beside the box, after typing and reopened
        std::string printed;             // the sheet's answer
        double result;                   // 0: invalid
        std::string reopenedBox = "";    // the box reopened on the stored answers
    } cases[] = {
        // T1(soil, type, class) = 70 - 10 class - 2 (type - 1) - 4 (soil - 1).
        {"10.0 m: class 1", 2, 3, 0, {"10", "1", "1"}, 1, "３ｍを超え２５ｍ以下", "３ｍを超え２５ｍ以下", 60},
        {"25.0 m: still class 1", 2, 3, 0, {"25", "1", "1"}, 1, "３ｍを超え２５ｍ以下", "３ｍを超え２５ｍ以下", 60},
        {"25.1 m: class 2", 2, 3, 0, {"25.1", "1", "1"}, 2, "２５ｍを超え５０ｍ以下", "２５ｍを超え５０ｍ以下", 50},
        {"50.1 m: class 3", 2, 3, 0, {"50.1", "2", "1"}, 3, "５０ｍを超える", "５０ｍを超える", 38},
        {"0.2 is taken as class 2", 2, 3, 0, {"0.2", "1", "1"}, 2, "２５ｍを超え５０ｍ以下", "２５ｍを超え５０ｍ以下", 50},
        {"3.0 m has no class", 2, 3, 0, {"3", "1", "1"}, 30, "", "3", 0, "3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(kRewritten.contains({c.group, c.item, c.cond}));
        const calc::GroupDefinition* g = calc::findGroup(c.group);
        ASSERT_TRUE(g);
        auto& f = calctest::openFor<calc::CalcForm>(g->formName.c_str(), calctest::requestOn(c.group, c.item));
        calctest::answer(f, c.boxes);
        const calc::Calculation typed = f.calculation();
        EXPECT_EQ(typed.result.answers.at(static_cast<std::size_t>(c.cond)), c.held);
        EXPECT_EQ(f.CalcInvalid, c.result == 0 ? 1 : 0);
        EXPECT_EQ(typed.result.value, c.result);
        EXPECT_EQ(f.Label2(c.cond).caption(), c.shown);
        EXPECT_EQ(g->sheet.answer(typed, c.cond).value_or("(none)"), c.printed);

        // Reopened on the answers OK stores: a class shows beside an empty
        // box and computes as stored; a length shows in its box.
        const std::vector<int16_t> stored = typed.result.answers;
        ui::forms().unload(g->formName.c_str());
        auto& again = calctest::openFor<calc::CalcForm>(g->formName.c_str(), calctest::requestOn(c.group, c.item, stored));
        const std::string box = text::trimBlanks(again.imNumber1(c.cond).text());
        EXPECT_EQ(box, c.reopenedBox);
        EXPECT_EQ(again.Label2(c.cond).caption(), c.shown);
        EXPECT_EQ(again.calculation().result.answers.at(static_cast<std::size_t>(c.cond)), c.held);
        EXPECT_EQ(again.CalcInvalid, f.CalcInvalid);
        EXPECT_EQ(again.calculation().result.value, c.result);
        ui::forms().unload(g->formName.c_str());
    }
}

}  // namespace rewritten_answers_test
