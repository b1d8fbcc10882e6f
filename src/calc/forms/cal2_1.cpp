/*
 * Drives the form of group 2: it presets boxes by item, applies the group's rules at each change,
 * and prices, shows and stores the rows. A change goes through conditionChanged() to applyRules(),
 * which may pick new row lines and look up their parts; priceRows() then sets the quantities and
 * sums three price kinds. CalcRowLine, parts_ and CalcRowQty are parallel, with index r standing
 * for row r + 1, and showRows() and madeSheet() read what pricing left in them. Item 3 also
 * carries a stored length class that stands in for an empty box 0.
 */
#include "calc/forms/cal2_1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "calc/compute.h"
#include "calc/groups/group02_engine.h"
#include "calc/groups/group02_lines.h"
#include "calc/groups/group02_names.h"
#include "calc/groups/group02_quantities.h"
#include "calc/groups/group02_rows.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/control_geometry.h"
#include "platform/ui/grid_columns.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "print/layout.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace calc {

namespace {

// The item's unit and preset answers (box, text) when the form loads.
struct ItemSetup {
    const char* unit;
    // Box indexes count from 0, and each text is written as if typed.
    std::vector<std::pair<int, const char*>> boxes;
};

// Items 1 to 20: the unit, the preset answers and the word before the
// result in Label3 (the construction time where none is named).
struct ItemTable {
    ItemSetup setup;
    const char* resultWord;
};
// The position is the item number less 1, so entries must stay in item order: item 9 is read from
// index 8, and its box 13 starts at 6.3.
const ItemTable kItems[] = {
    {{"枚", {}}, "施工数量="},                                                                    // 1
    {{"枚", {}}, "施工数量="},                                                                    // 2
    {{"枚", {}}, "施工数量="},                                                                    // 3
    {{"枚", {{4, "1"}, {5, "1"}}}, "施工数量="},                                                  // 4
    {{"枚", {}}, "施工数量="},                                                                    // 5
    {{"枚", {{6, "1"}}}, "施工数量="},                                                            // 6
    {{"枚", {}}, "引抜本数="},                                                                    // 7
    {{"本", {}}, "施工数量="},                                                                    // 8
    {{"枚", {{8, "2"}, {9, "2"}, {10, "2"}, {11, "2"}, {12, "1"}, {13, "6.3"}}}, "施工時間="},    // 9
    {{"枚", {}}, "施工時間="},                                                                    // 10
    {{"枚", {}}, "施工枚数="},                                                                    // 11
    {{"枚", {}}, "施工数量="},                                                                    // 12
    {{"式", {{1, "1"}, {4, "1"}}}, "施工時間="},                                                  // 13
    {{"式", {{1, "1"}}}, "施工時間="},                                                            // 14
    {{"式", {{1, "1"}, {4, "1"}}}, "施工時間="},                                                  // 15
    {{"式", {{1, "1"}}}, "施工時間="},                                                            // 16
    {{"式", {{0, "1"}}}, "施工時間="},                                                            // 17
    {{"式", {{1, "1"}}}, "施工時間="},                                                            // 18
    {{"式", {{1, "1"}}}, "施工時間="},                                                            // 19
    {{"式", {{1, "1"}}}, "施工時間="},                                                            // 20
};
const ItemTable kOtherItem{{"枚", {}}, "施工時間="};

// An item number outside the table gets the fallback entry instead of reading past the array.
const ItemTable& itemOf(int item) {
    return item >= 1 && item <= static_cast<int>(std::size(kItems)) ? kItems[item - 1] : kOtherItem;
}

ItemSetup setupOf(int item) { return itemOf(item).setup; }
const char* resultWord(int item) { return itemOf(item).resultWord; }

}  // namespace

CAL2_1::CAL2_1() : GuidedCalcForm(shell::form::CAL2_1) {}

// Asks for the guide with no answers given. Only an explicit "not visible" means no guide; an
// undecided visibility counts as visible, and the text starts empty.
std::optional<std::string> CAL2_1::guideText() const {
    if (!group2::CondGuide(item(), {}).visible.value_or(true)) return std::nullopt;
    return std::string{};
}

int16_t CAL2_1::item() const { return calculation().input.item; }

// Items 13 to 20 differ from the rest in several places: a condition without options is a free
// whole number, and no result line is shown.
bool CAL2_1::rental() const { return item() >= 13 && item() <= 20; }

int16_t CAL2_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group2::RowCount(item)); }

std::vector<double> CAL2_1::boxValues() const {
    std::vector<double> out;
    for (int i = 0; i < conditionLines(); ++i) out.push_back(boxValue(i));
    return out;
}

std::vector<std::string> CAL2_1::sideTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < conditionLines(); ++i) out.push_back(Label2(i).caption());
    return out;
}

// The state of an earlier opening is cleared before the base class loads, so that nothing done
// during the load meets old rows, parts or locks.
void CAL2_1::Form_Load() {
    // A new opening chooses its rows afresh.
    CalcCondBusy = 0;
    CalcCondLock = 0;
    CalcRowLine.clear();
    CalcRowQty.clear();
    parts_.clear();
    CalcSumNiji = CalcSumJikko = 0;
    GuidedCalcForm::Form_Load();
}

// Item 3 keeps its length class in condition 0, not the length typed: a
// reopened calculation leaves box 0 empty rather than show the class as a
// length, shows the lengths the class stands for beside it, and computes
// on the class as the stored calculation does.
void CAL2_1::takeStoredAnswers(std::vector<int16_t>& codes) {
    // Reset first, so a class kept from an earlier calculation cannot leak into one that has none.
    // A code that stands for no length range stays in the answers untouched.
    storedClass_ = 0;
    if (item() != 3 || codes.empty() || !group2::LengthClassRange(codes[0])) return;
    storedClass_ = codes[0];
    codes[0] = 0;
}

// The class counts only while box 0 reads 0; once a length is there, the box alone decides the
// code.
std::optional<int16_t> CAL2_1::codeOverride(int cond) {
    if (cond == 0 && storedClass_ != 0 && boxValue(0) == 0) return storedClass_;
    return std::nullopt;
}

void CAL2_1::showLengthClass() {
    if (item() != 3 || conditionLines() < 1) return;
    int16_t code = storedClass_;
    // A typed length takes precedence over the stored class. One that gives no code is classed as
    // 0, and a class without a range empties the caption.
    if (boxValue(0) != 0) code = group2::Item3LengthClass(CondCodeOf(boxValue(0), codeScaleOf(0)).value_or(0));
    Label2(0).setCaption(group2::LengthClassRange(code).value_or(""));
}

void CAL2_1::layoutRowGrid() { LayoutQuantityGrid(ss[1], gridLayout(), item() == 7 ? 3 : 2); }

void CAL2_1::presets() {
    layoutRowGrid();
    // A box that gets the focus shows the guide as the last computation left the codes.
    for (int i = 0; i < conditionLines(); ++i) {
        ui::ImNumber& box = imNumber1(i);
        // The handler already on the box is kept and runs first; assigning a new one outright
        // would lose what the template does on focus.
        box.onGotFocus = [this, then = box.onGotFocus.handler()] {
            if (then) then();
            showCondGuide();
        };
    }
    const ItemSetup setup = setupOf(item());
    imTANI.setText(setup.unit);
    for (const auto& [box, text] : setup.boxes) {
        // A preset for a box beyond the item's condition lines is skipped.
        if (box >= conditionLines()) continue;
        setBox(box, text);
        // An option answer shows its option's text beside it, as a pick would.
        const auto opts = optionsOf(box);
        // cut: an option number typed in a box, a whole number
        const int k = static_cast<int>(std::lround(boxValue(box))) - 1;
        // Option numbers count from 1 and the list from 0: item 9's box 8 is preset to 2, so k is
        // 1 and the second text is shown. Boxes without options keep their caption.
        if (optionCount(box) > 0 && k >= 0 && k < static_cast<int>(opts.size()))
            Label2(box).setCaption(opts[static_cast<std::size_t>(k)]);
    }
    // Item 11's preset belongs to its last condition, wherever that falls, so it cannot sit in the
    // table with a fixed index.
    if (item() == 11 && conditionLines() > 0) setBox(conditionLines() - 1, "1");
    showLengthClass();
}

// Numeric conditions, and rental conditions without options, have no list. For the others the last
// computed answers decide which window of the full list is offered; both ends are included, and
// the end is cut to the texts that exist.
std::vector<std::string> CAL2_1::optionsOf(int cond) const {
    const std::vector<std::string> all = CalcForm::optionsOf(cond);
    const int n = optionCount(cond);
    if (n < 0 || (rental() && n == 0)) return {};
    const auto [first, last] = group2::OptionWindow(item(), cond, n, calculation().result.answers);
    std::vector<std::string> out;
    for (int k = first; k <= last && k < static_cast<int>(all.size()); ++k) out.push_back(all[static_cast<std::size_t>(k)]);
    return out;
}

CalcForm::BoxSetup CAL2_1::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    // A negative count gives the number of decimals: -2 makes the format "#0.00", with 99 as the
    // highest value.
    if (n < 0) {
        const std::string format = "#0." + std::string(static_cast<std::size_t>(-n), '0');
        return {.option = false, .max = 99, .editFormat = format, .displayFormat = format};
    }
    // A rental item's condition without options is a free whole number.
    if (n == 0 && rental()) return {.option = false, .max = 999, .editFormat = "##0", .displayFormat = "##0"};
    // The count is one less than the number of options, so a count of 3 allows the numbers 1 to 4.
    return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "####0", .displayFormat = "####0"};
}

// Tells whether the typed value completes the entry. With a count of 3, the values 1 to 4 do; a
// numeric box, or a rental box without options, needs anything above 0; another condition with a
// count of 0 never moves on.
bool CAL2_1::entryMovesOn(int cond, double v) const {
    const int c = optionCount(cond);
    if (c >= 1) return v >= 1 && v <= c + 1;
    return v > 0 && (c < 0 || rental());
}

bool CAL2_1::conditionChanged(int index) {
    // A length typed into box 0, or the box emptied, replaces the class a
    // reopened calculation held.
    if (index == 0) storedClass_ = 0;
    const bool recompute = applyRules(index);
    // Comes after the rules, since they may write captions too and item 3's length range has to
    // stand last.
    showLengthClass();
    return recompute;
}

bool CAL2_1::applyRules(int index) {
    // The boxes written below raise their own changes, which return at once.
    CalcCondBusy = 1;
    CalcCondLock = 1;
    // Releases both flags on every way out, including the early returns and an exception; a flag
    // left up would keep later changes from being handled.
    struct Done {
        CAL2_1& form;
        ~Done() { form.CalcCondBusy = form.CalcCondLock = 0; }
    } done{*this};
    const int it = item();
    // The boxes and captions are read here, before anything below alters them, so the rules see
    // the form as the user left it.
    const group2::ChangeOutcome out =
        group2::ConditionChanged(it, index, boxTexts(), sideTexts(), calculation().input.texts.options);
    // Rows are picked and the name set even when the change then asks for no computation; the
    // captions, unit, lines and boxes below are left alone in that case.
    if (out.pickRows) pickRowParts();
    if (group2::ComposesName(it)) {
        CalcItemName = out.name;
        CalcItemSpec = out.spec;
    }
    if (!out.recompute) return false;
    for (const auto& [k, caption] : out.sideTexts)
        if (k >= 0 && k < conditionLines()) Label2(k).setCaption(caption);
    if (out.unit) imTANI.setText(*out.unit);
    for (const auto& [k, visible] : out.lines) {
        if (k >= conditionLines()) continue;
        imNumber1(k).setVisible(visible);
        Label2(k).setVisible(visible);
        // A hidden line's answer is set to 0, so a value entered before it was hidden no longer
        // counts.
        if (!visible) SettleAnswer(ownCalculation(), k, 0);
    }
    for (const auto& [k, text] : out.boxes)
        if (k < conditionLines()) setBox(k, text);
    if (out.badNumber) {
        sayBadNumber(index);
        return false;
    }
    return true;
}

// Rows count from 1. Only a row that some condition chooses can be refused, and only while its
// line is absent or 0.
std::optional<Refusal> CAL2_1::unchosenRowRefusal(int row) const {
    const auto r = static_cast<std::size_t>(row - 1);
    const std::vector<int> choosers = group2::RowChoosers(item(), row);
    if (choosers.empty() || (r < CalcRowLine.size() && CalcRowLine[r] != 0)) return std::nullopt;
    return UnchosenRowRefusal(calculation().input.texts, row, choosers);
}

void CAL2_1::pickRowParts() {
    // The lines held so far go in with the boxes, and the list is then fitted to the row count,
    // with 0 for a row not chosen. The parts must be looked up after that, or priceRows would
    // price the previous choice.
    CalcRowLine = group2::RowLines(item(), boxValues(), CalcRowLine);
    CalcRowLine.resize(static_cast<std::size_t>(CalcRowCount), 0);
    parts_ = LookUpRowParts(calculation().input, CalcRowLine, CalcInvalid);
}

double CAL2_1::priceRows(std::vector<PricedRow>& rows) {
    const int it = item();
    const auto n = static_cast<std::size_t>(CalcRowCount);
    // All three lists are brought to the row count first, so the loop below can index them freely
    // even when no rows were picked.
    CalcRowQty.resize(n, 0);
    parts_.resize(n);
    CalcRowLine.resize(n, 0);
    const group2::RowRuleOutcome rule = group2::ApplyRowQuantities(calculation(), boxValues(), CalcRowQty);
    // Sized again because the rule receives the list itself and the loop relies on one quantity
    // per row.
    CalcRowQty.resize(n);
    if (rule.unit) imTANI.setText(*rule.unit);
    // Rounded before any amount is formed, so the prices rest on the same quantities the grid and
    // the sheet show.
    for (double& q : CalcRowQty) q = group2::RoundRowQty(it, q);
    const int16_t district = shell::state().CurrentDistrict;
    // The totals and the 諸雑費 base at the three price kinds.
    std::array<double, 3> sum{}, base{};
    for (std::size_t r = 0; r < n; ++r) {
        const int row = static_cast<int>(r) + 1;
        const double q = CalcRowQty[r];
        // This row's quantity is a percentage of the base gathered from the rows above it, which
        // works only because it is the last row. It has no code or price of its own.
        if (group2::HasMiscRow(it) && row == CalcRowCount) {
            for (std::size_t k = 0; k < 3; ++k) sum[k] += group2::MiscCostAmount(q, base[k]);
            rows.push_back(PricedRow{CalcRowLine[r], 0, std::nullopt, q});
            continue;
        }
        const PricedRow& part = parts_[r];
        // A row without a code or without a positive quantity is left out of the list and of the
        // totals.
        if (part.code <= 0 || !(q > 0)) continue;
        rows.push_back(PricedRow{part.line, part.code, part.price, q, part.district});
        // A row whose code has no price is still listed but adds nothing.
        if (!part.priced()) continue;
        // The first two prices are taken by district, while the budget price is a single one.
        const std::array<double, 3> amount{store::AmountOf(q, part.price->Price[district]),
                                           store::AmountOf(q, part.price->NijiPrice[district]),
                                           store::AmountOf(q, part.price->BudgetPrice)};
        for (std::size_t k = 0; k < 3; ++k) {
            sum[k] += amount[k];
            if (group2::IsMiscBaseRow(it, row)) base[k] += amount[k];
        }
    }
    CalcSumTanka = group2::UnitPriceOf(it, sum[0]);
    CalcSumNiji = group2::UnitPriceOf(it, sum[1]);
    CalcSumJikko = group2::UnitPriceOf(it, sum[2]);
    // A row the rules could not give a quantity (or a percentage) leaves
    // nothing storable: an earlier value is never priced.
    if (!rule.valid) CalcInvalid = 1;
    return CalcSumTanka;
}

void CAL2_1::showRows() {
    const int it = item();
    // Cleared first, because a row that has neither a price nor the percentage is not written
    // below and would otherwise keep its old text.
    ss[1].clearRange(1, 1, 5, ss[1].maxRows());
    for (int r = 1; r <= CalcRowCount && r <= ss[1].maxRows(); ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        const double q = i < CalcRowQty.size() ? CalcRowQty[i] : 0;
        if (i < parts_.size() && parts_[i].priced()) {
            ShowPartRow(ss[1], r, *parts_[i].price, q);
        } else if (group2::HasMiscRow(it) && r == CalcRowCount) {
            const ui::GridCellView cells[] = {{.text = "諸　雑　費"}, {.text = "％"}, {.text = QuantityCellText(q)}};
            ss[1].writeRow(r, cells, 3);
        }
    }
}

std::string CAL2_1::resultLine() const {
    if (rental()) return "";
    return resultWord(item()) + vb::NumText(calculation().result.value);
}

std::optional<MadeSheet> CAL2_1::madeSheet(const std::string& unit, const std::vector<int32_t>&) const {
    const bool jobSheet = forJobSheet();
    // Works on a copy, so the answer filled in for item 4 reaches the sheet but not the open
    // calculation.
    Calculation stored = calculation();
    // Item 4 stores an unanswered condition 4 as its first answer.
    std::vector<int16_t>& answers = stored.result.answers;
    if (item() == 4 && answers.size() > 4 && answers[4] == 0) answers[4] = 1;
    std::optional<MadeSheet> made = MadeSheetOf(stored, CalcItemName, CalcItemSpec, unit, std::vector<int32_t>{});
    if (!made) return made;
    std::vector<int32_t> codes;
    // An unpriced part puts in 0 rather than being skipped, so the codes stay in step with the
    // lines and quantities.
    for (const PricedRow& p : parts_) codes.push_back(p.priced() ? p.price->Code : 0);
    made->lines = group2::MadeLines(item(), CalcRowLine, codes, CalcRowQty, jobSheet);
    return made;
}

// The text follows the answers of the last computation. An undecided visibility leaves the guide
// shown or hidden as it was.
void CAL2_1::showCondGuide() {
    const group2::Guide g = group2::CondGuide(item(), calculation().result.answers);
    imBIKO.setText(g.text());
    if (g.visible) imBIKO.setVisible(*g.visible);
}

// A price form takes the three totals of the rows, each per unit as the price is.
std::optional<MadePrices> CAL2_1::ownPrices() const { return MadePrices{CalcSumTanka, CalcSumNiji, CalcSumJikko}; }

}  // namespace calc
