// The price a calculation form shows is the price it stores: every item of
// every group of the sample area, opened from a job sheet's 歩掛計算 with
// every resource line of the item priced, answered, and OK pressed. Either
// the form showed no price and OK refused, or OK stored a sheet that,
// recomputed from its lines on disk as every later recomputation does it,
// gives the price the form showed. Only the rounding of the unit price may
// differ: the sheet raises its total by its 諸雑費 option or cuts its unit
// price to four digits under a 諸雑費 line, where the form shows the total
// before that rounding, or raised by the forms' own step to the next value
// of the four-digit grid.
//
// The answer sets: first options with 10, second options with 25, the first
// answers, and the first answers with each box in turn at 0, emptied, or at
// the largest whole value it takes. Whatever refuses on the way (OK, a box,
// the choice of an item that can never make a price) says which answer to
// change, naming its caption, or why the item cannot be made at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/forms/calc_form.h"
#include "calc/forms/calmenu.h"
#include "calc/forms/register_forms.h"
#include "calc/groups/group08_answers.h"
#include "calc/menu_list.h"
#include "calc/registry.h"
#include "calc/round_step.h"
#include "editor/mei_entry.h"
#include "editor/mei_window_fixture.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/price_lookup.h"
#include "store/sheet_amounts.h"
#include "store/sheet_recompute.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "calc_form_fixture.h"
#include "item_from_sheet.h"
#include "tools/calc_files.h"

namespace calc_shown_price_test {

// Resource lines an item may use (the sample's longest item has 342); line
// k is priced by code kFirstCode + k.
constexpr int kLines = 350;
constexpr int32_t kFirstCode = 96000;

// The prices of line k's resource: uneven, so that a row left out of a sum
// or a percentage of the wrong rows shows in the total.
double priceOf(int k) { return 1000 + 137 * k + (k % 3) * 2911; }

// How a form's boxes are answered: an option condition with `option` (the
// first option where the list is shorter), a numeric one with `number`; a
// box the form preset keeps its answer.
// `everyItem`: the first answers, with which the sample area lets every
// item that can be stored at all be calculated; they replace what an earlier
// set stored, and a box that takes only some of its values gets the
// smallest it takes.
// `withoutSmallest`: the boxes that take only some values keep the number
// too.
struct Answers {
    const char* name;
    int option;
    const char* number;
    bool everyItem = false;
    bool withoutSmallest = false;
};
constexpr Answers kAnswerSets[] = {
    {"first options, 10", 1, "10"}, {"second options, 25", 2, "25"}, {"first answers: first options, 1", 1, "1", true}};

// How box `box` of the first answers is changed after they are given.
enum class Change { None, Zero, Emptied, Largest };
const char* nameOf(Change c) {
    switch (c) {
        case Change::None: return "";
        case Change::Zero: return " at 0";
        case Change::Emptied: return " emptied";
        case Change::Largest: return " at its largest";
    }
    return "";
}

// What one item showed and stored.
struct Outcome {
    bool opened = true;           // the box changed is shown (else nothing was tried)
    bool stored = false;
    std::string refusal;          // why OK refused, when it did
    // Every message of the item from its choice to OK, the captions of its
    // conditions and its own reason why it can never make a price.
    std::vector<std::string> messages, captions;
    std::string itemRefusal;
    std::optional<double> shown;  // the made price the form showed, if any
    double sheet = 0;             // the stored sheet's price
    double total = 0;             // the stored sheet's total before its rounding
    double units = 1;             // the units of work that total is for
    double lines = 0;             // the sum of the stored lines' amounts

    // The prices the sheet's total gives before the sheet's rounding: as it
    // stands, raised by the forms' step, or (a sheet made for several units)
    // its lines' sum brought to one unit half up, where the sheet floors it.
    bool sameTotalAs(double shown) const {
        return shown == sheet || shown == store::DivideAmount(total, units) ||
               shown == store::DivideAmount(total + calc::CalcRoundStep(total), units) ||
               (units > 1 && shown == std::floor(lines / units + 0.5001));
    }
};

class CalcShownPrice : public editortest::MeiWindow {
protected:
    void SetUp() override {
        MeiWindow::SetUp();
        calc::registerForms();
        for (int k = 1; k <= kLines; ++k) {
            store::TankaRecordA r;
            r.Code = kFirstCode + k;
            r.Name = "資源" + std::to_string(k);
            r.Unit = "日";
            for (int d = 1; d <= store::kDistrictCount; ++d) {
                r.Price[d] = priceOf(k);
                r.NijiPrice[d] = priceOf(k) / 10;
            }
            r.BudgetPrice = priceOf(k);
            store::AppendTankaA(r);
        }
    }
    void TearDown() override {
        calc::clearGroups();
        MeiWindow::TearDown();
    }

    // Every line of the item priced.
    void priceEveryLine(int group, int item) {
        std::vector<int32_t> codes;
        for (int k = 1; k <= kLines; ++k) codes.push_back(kFirstCode + k);
        sample::writeResourceCodes(area.path().string(), group, item, codes);
    }

    // The price cell of the made price; nothing when it is empty.
    static std::optional<double> shownPrice(const calc::CalcForm& f) {
        std::string t = f.ss[0].getText(5, 1);
        t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == ',' || c == ' '; }), t.end());
        if (t.empty()) return std::nullopt;
        return std::stod(t);
    }

    // Some boxes take a range of values only: each such box gets the
    // smallest value it takes. Group 2's sheet piles of item 3 are classed
    // from lengths above 3 m; item 9's total length is the sum of its two
    // layers (1 m each). Group 4's rented sheet piles need a length that
    // makes at least one service day (L / 10 x 1.5 rounded half up: 4 m)
    // and item 7 a mass per metre whose mass reaches 0.01 t (3 kg/m).
    // Group 8's pile sizes as the form states them
    // for items 2 and 3; items 5, 6 and 8 from the first diameter class of
    // their tables (0.8 m, 0.35 m, 1.5 m for the first kind of shaft);
    // group 15's first concrete sheet pile at its first length comes in
    // grades 2 and 4 only, its steel sheet piles are 2 to 12 m long. Group
    // 13's upland levelling counts its area in hundreds of m2.
    static void smallestTaken(calc::CalcForm& f, int group, int item) {
        if (group == 8)
            for (int i = 0; i < f.conditionLines(); ++i) {
                std::vector<double> boxes;
                for (int k = 0; k < f.conditionLines(); ++k) boxes.push_back(f.boxValue(k));
                const auto range = calc::group8::AnswerRangeOf(item, i, boxes);
                if (range && !range->holds(f.boxValue(i))) f.setBox(i, std::to_string(static_cast<int>(range->from)));
            }
        struct Smallest {
            int group, item, box;
            const char* value;
        };
        static constexpr Smallest kSmallest[] = {
            {2, 3, 0, "3.1"}, {2, 9, 3, "2"},   {4, 7, 1, "4"},    {4, 7, 5, "3"},  {4, 9, 1, "4"}, {8, 5, 1, "800"},
            {8, 6, 0, "350"}, {8, 8, 1, "1.5"}, {13, 7, 1, "100"}, {15, 5, 2, "2"}, {15, 6, 1, "2"}};
        for (const Smallest& m : kSmallest)
            if (m.group == group && m.item == item && m.box < f.conditionLines()) f.setBox(m.box, m.value);
    }

    // The sheet at `record` recomputed from its lines on disk.
    static Outcome recomputed(int32_t record) {
        editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), record);
        const std::vector<int32_t> recs(sheet.SheetLineRecs.begin() + 1, sheet.SheetLineRecs.end());
        store::TankaRecordB h;
        const store::JobSheetResult r = store::RecalcJobSheetRecord(
            sheet.Files, shell::state().CurrentDistrict, record, recs,
            [&sheet](int32_t code) { return store::ResolvePrice(sheet.Files, code).record; }, false, &h);
        Outcome o;
        o.sheet = r.price;
        // The cut to four digits leaves its residual; the 諸雑費 option added
        // its amount before the total was divided.
        o.units = std::max<int16_t>(h.SheetQty, 1);
        o.total = r.price * o.units + r.residualPrice - r.sozappi;
        o.lines = r.beforeSozappi;
        return o;
    }

    // Opens the item from the sheet's 歩掛計算, answers it, changes box
    // `box` as `change` says, notes the price it shows and clicks OK.
    Outcome tryItem(int32_t record, int group, int item, const Answers& answers, int box = -1,
                    Change change = Change::None) {
        Outcome out;
        out.itemRefusal = calc::itemTraitsOf(group, item).storeRefusal;
        ui::ScriptedDialogs dlg;
        dlg.onUnexpected = [](const std::string&) {};
        calc::CalcForm* f = calctest::OpenItemFromSheet(group, item);
        if (!f) {
            out.messages = dlg.messages();
            return out;
        }
        out.captions = calctest::Captions(*f);
        calctest::AnswerEmptyBoxes(*f, answers.number, answers.option, answers.everyItem);
        if (answers.everyItem && !answers.withoutSmallest) smallestTaken(*f, group, item);
        if (box >= 0 && (box >= f->conditionLines() || f->imNumber1(box).isHidden())) {
            out.opened = false;
            calctest::CloseItemIfOpen(group);
            return out;
        }
        if (change == Change::Zero) f->setBox(box, "0");
        if (change == Change::Emptied) f->setBox(box, "");
        if (change == Change::Largest)
            f->setBox(box, std::to_string(static_cast<int>(f->imNumber1(box).maxValue())));
        out.shown = shownPrice(*f);
        out.stored = calctest::OkStores(*f, record, group, item);
        out.messages = dlg.messages();
        if (!out.stored) {
            for (const std::string& m : dlg.messages()) out.refusal += m + " / ";
            calctest::CloseItemIfOpen(group);
            return out;
        }
        Outcome sheet = recomputed(record);
        sheet.stored = true;
        sheet.shown = out.shown;
        sheet.messages = out.messages;
        sheet.captions = out.captions;
        sheet.itemRefusal = out.itemRefusal;
        return sheet;
    }

    // A price is shown where OK stores and nothing where OK refuses, and the
    // price shown is the price stored (`samePrice`); every message on the way
    // names the answer to change or is the item's own reason why it can never
    // make a price. True when a price other than 0 was stored.
    static bool expectShownAsStored(const Outcome& o, bool samePrice = true) {
        for (const std::string& m : o.messages)
            EXPECT_TRUE(calctest::NamesItsAnswer(m, o.captions, o.itemRefusal)) << "names no answer: " << m;
        if (!o.stored) {
            EXPECT_FALSE(o.shown) << "shown " << o.shown.value_or(0) << ", which OK refused to store";
            return false;
        }
        if (!o.shown) {
            ADD_FAILURE() << "OK stored " << o.sheet << " where the form showed no price";
            return false;
        }
        if (samePrice) {
            EXPECT_TRUE(o.sameTotalAs(*o.shown))
                << "shown " << *o.shown << ", the sheet stores " << o.sheet << " of " << o.total << " for " << o.units;
        }
        return *o.shown != 0;
    }

    // The part of the items that item `item` of group `group` falls in:
    // counted over the sample's menu, group by group, its place there modulo
    // `parts`; nothing for an item the menu does not have.
    static std::optional<int> partOf(int group, int item, int parts) {
        const calc::MenuList menu = calc::ReadMenuList();
        int place = 0;
        for (std::size_t gi = 0; gi < menu.groups.size(); ++gi)
            for (std::size_t ii = 0; ii < menu.groups[gi].items.size(); ++ii, ++place)
                if (static_cast<int>(gi) + 1 == group && static_cast<int>(ii) + 1 == item) return place % parts;
        return std::nullopt;
    }
    // Runs `each` on every item of the sample's menu in part `part` of
    // `parts` (partOf), every line of the item priced.
    template <class Each>
    void everyItem(int part, int parts, const Each& each) {
        const calc::MenuList menu = calc::ReadMenuList();
        int place = 0;
        for (std::size_t gi = 0; gi < menu.groups.size(); ++gi) {
            const int group = static_cast<int>(gi) + 1;
            for (std::size_t ii = 0; ii < menu.groups[gi].items.size(); ++ii, ++place) {
                if (place % parts != part) continue;
                // A spare entry of the menu has no item files.
                if (menu.groups[gi].items[ii] == "（予備）") continue;
                const int item = static_cast<int>(ii) + 1;
                priceEveryLine(group, item);
                each(group, item);
            }
        }
    }
    // The boxes an item's form shows at most.
    static constexpr int kBoxes = 16;
};

// The items of the menu are tried in parts, each part a test of its own, so
// that a run of the tests in parts spreads them: part p of kParts takes the
// items whose place in the menu leaves p (partOf).
constexpr int kParts = 8;
class CalcShownPriceOfItems : public CalcShownPrice, public ::testing::WithParamInterface<int> {};

TEST_P(CalcShownPriceOfItems, EveryItemShowsAPriceOnlyWhereOkStoresThatPrice) {
    editor::MEI_b& w = sheetFromBreakdown("SP1", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    std::set<std::pair<int, int>> priced;
    everyItem(GetParam(), kParts, [&](int group, int item) {
        const std::string at = std::to_string(group) + "-" + std::to_string(item) + " ";
        for (const Answers& a : kAnswerSets) {
            SCOPED_TRACE(at + a.name);
            const Outcome o = tryItem(record, group, item, a);
            if (!o.stored && a.everyItem && o.itemRefusal.empty()) ADD_FAILURE() << "OK refused: " << o.refusal;
            if (expectShownAsStored(o)) priced.insert({group, item});
        }
        // The first answers with each box in turn at 0 and emptied, which OK
        // takes as unanswered: no price is shown that OK would refuse.
        if (!calc::itemTraitsOf(group, item).storeRefusal.empty()) return;
        for (int box = 0; box < kBoxes; ++box)
            for (const Change change : {Change::Zero, Change::Emptied}) {
                SCOPED_TRACE(at + "first answers, box " + std::to_string(box) + nameOf(change));
                const Outcome o = tryItem(record, group, item, kAnswerSets[2], box, change);
                if (!o.opened) break;
                expectShownAsStored(o);
            }
    });
    // Among the items compared on a price: 回転杭工, whose 諸雑費 the form once
    // took of other rows than the stored lines mark, and items whose sheets
    // round their price (by the 諸雑費 option or the forms' step).
    // (Each in its own part; one the menu lacks fails the first part.)
    for (const auto& item : std::vector<std::pair<int, int>>{{8, 1}, {7, 1}, {3, 1}, {4, 8}, {13, 9}})
        if (partOf(item.first, item.second, kParts).value_or(0) == GetParam()) {
            EXPECT_TRUE(priced.count(item)) << item.first << "-" << item.second;
        }
}

// The first answers with each box in turn at the largest whole value it
// takes, and the first options with every box at 1 (without the smallest
// values some boxes need): the refusals of the engines and of the rules past
// the values the item's tables hold name the answer to change, and a price
// is shown only where OK stores. (The price itself is compared on the answer
// sets above: at the largest values some items' totals are rounded by the
// sheet otherwise than by the form, which is not this test's matter.)
TEST_P(CalcShownPriceOfItems, EveryRefusalOfALargeOrSmallAnswerNamesIt) {
    editor::MEI_b& w = sheetFromBreakdown("SP2", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    constexpr Answers kOnes{"first options, 1 everywhere", 1, "1", true, true};
    everyItem(GetParam(), kParts, [&](int group, int item) {
        const std::string at = std::to_string(group) + "-" + std::to_string(item) + " ";
        {
            SCOPED_TRACE(at + kOnes.name);
            expectShownAsStored(tryItem(record, group, item, kOnes));
        }
        if (!calc::itemTraitsOf(group, item).storeRefusal.empty()) return;
        for (int box = 0; box < kBoxes; ++box) {
            SCOPED_TRACE(at + "first answers, box " + std::to_string(box) + nameOf(Change::Largest));
            const Outcome o = tryItem(record, group, item, kAnswerSets[2], box, Change::Largest);
            if (!o.opened) break;
            expectShownAsStored(o, false);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Part, CalcShownPriceOfItems, ::testing::Range(0, kParts),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::to_string(i.param + 1) + "of" + std::to_string(kParts);
                         });

// The name and specification a form shows are those its made sheet keeps:
// each cut to its 30 bytes, never between the bytes of one character. Typed
// as an estimator types them, the three that ran past their fields: 1-5's
// name loses 「 土砂」 (bytes 30 to 34) and its specification 「  通常」, whose
// 「通」 would take bytes 30 and 31; 12-6's name ends in the 「無」 of 「無し」
// at bytes 29 and 30; 15-5's specification ends in 「ｶﾞｿﾘ」, byte 30.
TEST_F(CalcShownPrice, TheNameShownIsTheNameAsStored) {
    editor::MEI_b& w = sheetFromBreakdown("SP3", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    struct Case {
        int group, item;
        std::vector<const char*> typed;
        std::string name, spec;
    } cases[] = {
        {1, 5, {"1", "5", "1", "1", "1"}, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬費2t積級 DID無し", " ダンプトラック運搬 L=5.0km"},
        {12, 6, {"1", "1", "1", "1", "1"}, "ﾀﾞﾝﾌﾟﾄﾗｯｸ運搬(標準以外)10DID無", "t積級 L=1km  無し"},
        {15, 5, {"1", "1", "2", "1", "1", "1", "1"}, "ｺﾝｸﾘｰﾄ矢板打設（ｳｲﾝﾁ+ﾓﾝｹﾝ）", "矢板長 JIS A種 規格 幅400 ｶﾞｿﾘ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "-" + std::to_string(c.item));
        priceEveryLine(c.group, c.item);
        calc::CalcForm* f = calctest::OpenItemFromSheet(c.group, c.item);
        ASSERT_TRUE(f);
        for (std::size_t b = 0; b < c.typed.size(); ++b)
            ASSERT_TRUE(calctest::enterTyped(*f, static_cast<int>(b), c.typed[b], true).said.empty()) << b;
        EXPECT_EQ(f->ss[0].getText(3, 1), c.name + "\r" + c.spec);
        ASSERT_TRUE(calctest::OkStores(*f, record, c.group, c.item));
        const store::TankaRecordB h = store::GetTankaB(job::ShownJobFiles(), record);
        EXPECT_EQ(text::rtrimBlanks(h.Name), c.name);
        EXPECT_EQ(text::rtrimBlanks(h.Spec), c.spec);
    }
}

// A stored calculation reopened from its sheet whose answers are those its
// form presets (group 7 item 26 on its first options): written into boxes
// that already hold them, they raise no change, yet the reopened form
// computes them as typed ones, shows the price it stored and OK stores it
// again without an answer typed anew.
TEST_F(CalcShownPrice, AStoredCalculationReopenedOnItsPresetAnswersComputesThem) {
    editor::MEI_b& w = sheetFromBreakdown("SP4", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    const Outcome first = tryItem(record, 7, 26, kAnswerSets[0]);
    ASSERT_TRUE(first.stored) << first.refusal;
    ASSERT_TRUE(first.shown);
    ui::ScriptedDialogs dlg;
    calc::CalcForm* f = calctest::OpenItemFromSheet(7, 26);
    ASSERT_TRUE(f);
    EXPECT_EQ(shownPrice(*f), first.shown);
    EXPECT_TRUE(calctest::OkStores(*f, record, 7, 26));
    EXPECT_TRUE(dlg.messages().empty());
}

// Group 14 item 6 (trench sheeting) with every box answered 1: setting in
// ordinary soil (factor 0.14) at H 1 m and B 1 m takes
// Int((1 x 4 / 60 + 0.14 x 1 x 1) x 1000 + 0.5001) / 1000 = 0.207; its rows
// per 10 m are 0.207 / 6.3 x 10 = 0.33 of lines 4, 1 and 2 and twice that,
// 0.66, of line 3, priced 4,459, 4,048, 7,096 and 1,411: 1,471 + 1,335 +
// 2,341 + 931 = 6,078 yen for 10 m. The form brings the sums to one metre
// half up, Int(6,078 / 10 + 0.5001) = 608; the sheet OK stores is made for
// 10 m and brings its total to one metre by the floor, 607. The two differ
// by the sheet's rounding only, which the table above allows.
TEST_F(CalcShownPrice, SheetingShowsItsPerMetrePriceHalfUpAndItsSheetFloorsIt) {
    editor::MEI_b& w = sheetFromBreakdown("SP1", 70020, {});
    const int32_t record = w.sheet().SheetRecord;
    priceEveryLine(14, 6);
    const Outcome o = tryItem(record, 14, 6, kAnswerSets[2]);
    ASSERT_TRUE(o.stored) << o.refusal;
    EXPECT_EQ(o.shown, 608);
    EXPECT_DOUBLE_EQ(o.lines, 6078);
    EXPECT_DOUBLE_EQ(o.sheet, 607);
    EXPECT_DOUBLE_EQ(o.units, 10);
}

}  // namespace calc_shown_price_test

