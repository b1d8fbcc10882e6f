#include "calc/forms/cal3_1.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "calc/forms/part_rows.h"
#include "calc/groups/group03_names.h"
#include "platform/ui/control_geometry.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"

namespace calc {

namespace {

// The remark shown with item 8 (the rental and wear of the machine carried).
constexpr const char* kMachineRemark =
    "運搬される建設機械の賃料K及び損料K'の計算方法\r\n"
    "\r\n"
    "k=運搬される建設機械の供用１日当たりの賃料x運搬に要する日数\r\n"
    "k'=運搬される建設機械の供用１日当たりの損料(11欄)x運搬に要する日数\r\n"
    "     (11欄)の損料は　分類21-22　または機械損料ﾃﾞｰﾀﾍﾞｰｽを参照\r\n"
    "\r\n"
    "運搬に要する日数=運搬距離(片道)/240　　　(輸送速度30km x 8)\r\n"
    "小数第２位を四捨五入し、少数第１位止め\r\n"
    "0.05未満の場合は　小数第３位を切捨てし、少数第2位止め\r\n"
    "\r\n"
    "例　11欄損料　100,000円　片道距離　20km \r\n"
    "20/240=0.083=0.1\r\n"
    "k'=100,000x0.1=10,000円\r\n"
    "\r\n"
    "臨時単価にて1行追加。";

struct ItemSetup {
    const char* unit;
    std::vector<std::pair<int, const char*>> boxes;
};

// Items 1 to 11: the unit and the preset answers.
const ItemSetup kItems[] = {
    {"個", {{1, "1"}}},
    {"本", {}},
    {"個", {{3, "1"}}},
    {"ｍ3 ", {{2, "1"}, {3, "2"}, {4, "2"}, {5, "2"}, {6, "2"}, {7, "2"}, {8, "2"}, {9, "2"}}},
    {"ｍ3 ", {{1, "1"}, {2, "2"}, {3, "2"}, {4, "2"}, {5, "2"}, {6, "2"}}},
    {"ｍ3 ", {{2, "2"}, {3, "2"}, {4, "2"}, {5, "2"}}},
    {"回　", {}},
    {"式　", {{2, "1"}, {3, "0"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "2"}, {8, "1"}}},
    {"ｍ2 ", {{3, "3"}, {4, "1"}, {5, "90"}}},
    {"ｍ  ", {}},
    {"ｍ  ", {}},
};

ItemSetup setupOf(int item) {
    if (item < 1 || item > static_cast<int>(std::size(kItems))) return {nullptr, {}};
    return kItems[item - 1];
}

// Item 6's window of condition 1 by the answer of condition 0; nothing for
// an answer without one (the previous window stays).
std::optional<std::pair<int, int>> item6Window(int16_t c0) {
    static const std::pair<int, int> kWindows[] = {{0, 1},   {0, 1},   {2, 4},   {5, 6},   {7, 8},   {9, 10},
                                                   {11, 12}, {13, 15}, {16, 18}, {19, 20}, {21, 22}, {23, 25}};
    if (c0 < 0 || c0 > 11) return std::nullopt;
    return kWindows[c0];
}

}  // namespace

CAL3_1::CAL3_1() : GuidedCalcForm(shell::form::CAL3_1) {}

std::optional<std::string> CAL3_1::guideText() const {
    if (item() != 8) return std::nullopt;
    return std::string(kMachineRemark);
}

int16_t CAL3_1::item() const { return calculation().input.item; }

std::vector<double> CAL3_1::boxValues() const {
    std::vector<double> out;
    for (int i = 0; i < conditionLines(); ++i) out.push_back(boxValue(i));
    return out;
}

// Item 3's sizes (conditions 1 and 2) and the condition 3 that scales them,
// as the stored calculation holds them.
void CAL3_1::takeStoredAnswers(std::vector<int16_t>& codes) {
    const auto stored = [&codes](std::size_t k) { return k < codes.size() ? codes[k] : int16_t{0}; };
    storedCond3_ = stored(3);
    storedSizes_ = {stored(1), stored(2)};
}

void CAL3_1::Form_Load() {
    CalcLoading = CalcCondLock = 0;
    CalcBoxDecimals = 3;
    CalcOptFirst = CalcOptLast = CalcOptOffset = 0;
    window_ = {0, 0};
    CalcRowLine = {};
    CalcRowQty = {};
    parts_.assign(group3::kMaxRows + 1, PricedRow{});
    CalcSumNiji = CalcSumJikko = 0;
    GuidedCalcForm::Form_Load();
    if (!isLoaded()) return;  // refused: an item file could not be read
    // Item 3 stores its sizes in hundredths or thousandths by condition 3:
    // a reopened calculation shows them at the scale they were stored with.
    if (item() != 3) return;
    for (int k : {1, 2})
        if (k < conditionLines() && storedSizes_[static_cast<std::size_t>(k - 1)] > 0)
            imNumber1(k).setValue(static_cast<double>(storedSizes_[static_cast<std::size_t>(k - 1)]) / codeScaleOf(k));
}

int16_t CAL3_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group3::RowCount(item)); }

void CAL3_1::setItem3Decimals(int decimals) {
    CalcBoxDecimals = static_cast<int16_t>(decimals);
    for (int k : {1, 2})
        if (k < conditionLines()) applyBoxSetup(k);
}

bool CAL3_1::item3Size(int cond) const { return item() == 3 && (cond == 1 || cond == 2); }

void CAL3_1::presets() {
    LayoutQuantityGrid(ss[1], gridLayout(), 3);
    // A stored calculation's boxes 1 and 2 of item 3 take the decimals of its
    // condition 3 before its answers are written into them.
    if (item() == 3) setItem3Decimals(group3::Item3Decimals(storedCond3_));
    const ItemSetup setup = setupOf(item());
    if (setup.unit) imTANI.setText(setup.unit);
    // The preset answers run no rules: codes and side texts stay until the
    // user answers.
    CalcLoading = 1;
    for (const auto& [box, text] : setup.boxes) setBoxLocked(box, text);
    if (item() == 2 && conditionLines() > 2 && boxValue(2) == 0) setBoxLocked(2, "5.9");
    CalcLoading = 0;
}

std::vector<std::string> CAL3_1::optionsOf(int cond) const {
    const int n = optionCount(cond);
    if (n <= 0) return {};
    const std::vector<std::string> all = CalcForm::optionsOf(cond);
    if (item() != 6 || cond != 1) return all;
    if (const auto w = item6Window(answerOf(0))) window_ = *w;
    auto& self = const_cast<CAL3_1&>(*this);
    self.CalcOptFirst = static_cast<int16_t>(window_.first);
    self.CalcOptLast = static_cast<int16_t>(window_.second);
    self.CalcOptOffset = self.CalcOptFirst;
    std::vector<std::string> out;
    for (int k = window_.first; k <= window_.second && k < static_cast<int>(all.size()); ++k)
        out.push_back(all[static_cast<std::size_t>(k)]);
    return out;
}

CalcForm::BoxSetup CAL3_1::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    // Item 3's sizes take their decimals from condition 3.
    if (item3Size(cond)) {
        const std::string format = group3::Item3Format(CalcBoxDecimals);
        return {.option = false, .max = vb::Val(group3::Item3Limit(CalcBoxDecimals)), .editFormat = format, .displayFormat = format};
    }
    if (item() == 1 && cond == 1) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "0", .displayFormat = "0"};
    if (n > 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "#0", .displayFormat = "#0"};
    // A number, or (n = 0) a whole number the user types; nothing is preset.
    const bool item9 = item() == 9;
    const std::string format =
        std::string(item9 ? "###0" : "#0") + (n < 0 ? "." + std::string(static_cast<std::size_t>(-n), '0') : "");
    return {.option = false, .max = item9 ? 3276.0 : 99.0, .editFormat = format, .displayFormat = format};
}

bool CAL3_1::entryMovesOn(int cond, double v) const {
    const int c = optionCount(cond);
    if (c >= 1) return v >= 1 && v <= c + 1;
    return v > 0;
}

// Item 3's sizes are stored in hundredths or thousandths by their decimals.
int CAL3_1::codeScaleOf(int cond) const {
    if (item3Size(cond)) return CalcBoxDecimals == 2 ? 100 : 1000;
    return GuidedCalcForm::codeScaleOf(cond);
}

bool CAL3_1::conditionChanged(int index) {
    const int it = item();
    if (it == 3 && index == 3) {
        const int decimals = group3::Item3Decimals(boxValue(3));
        if (decimals != CalcBoxDecimals) setItem3Decimals(decimals);
    }
    if (it == 6 && index == 0) followStructure();
    const group3::ChangeOutcome out =
        group3::ConditionChanged(it, index, boxTexts(), calculation().input.texts.options, CalcOptOffset, CalcFocusCond);
    if (out.pickRows) pickRowParts();
    // A stop that leaves the header as it was keeps the name it shows.
    if (out.recompute || out.showHeader) {
        CalcItemName = out.name;
        CalcItemSpec = out.spec;
    }
    for (const auto& [k, caption] : out.labels)
        if (k >= 0 && k < conditionLines()) Label2(k).setCaption(caption);
    for (const auto& [k, visible] : out.lines) {
        if (k >= conditionLines()) continue;
        imNumber1(k).setVisible(visible);
        Label2(k).setVisible(visible);
    }
    // The forced answers were read by the rules already: their changes run
    // nothing more, and this change computes once on the boxes as they stand.
    for (const auto& [k, text] : out.forced) {
        if (k >= conditionLines()) continue;
        setBoxLocked(k, text);
        // cut: an answer typed as a whole number
        SettleAnswer(ownCalculation(), k, static_cast<int16_t>(vb::Val(text)));
    }
    if (out.quietBox3 && conditionLines() > 3) {
        CalcLoading = 1;
        setBoxLocked(3, *out.quietBox3);
        CalcLoading = 0;
    }
    if (out.badNumber) {
        sayBadNumber(index);
        return false;
    }
    return out.recompute;
}

// Box 1 of item 6 holds a position in the window of the structure in box 0.
// The window follows box 0 at once (not only when the list is shown next), so
// the name and the rows never read box 1 in another structure's window; a
// position past the new window is cleared and box 1 is unanswered.
void CAL3_1::followStructure() {
    // cut: an option number typed in a box, a whole number
    const auto w = item6Window(static_cast<int16_t>(std::nearbyint(boxValue(0))));
    if (!w) return;
    window_ = *w;
    CalcOptFirst = static_cast<int16_t>(w->first);
    CalcOptLast = static_cast<int16_t>(w->second);
    CalcOptOffset = CalcOptFirst;
    if (conditionLines() <= 1 || boxValue(1) <= w->second - w->first + 1) return;
    setBoxLocked(1, "");
    Label2(1).setCaption("");
    SettleAnswer(ownCalculation(), 1, 0);
}

void CAL3_1::pickRowParts() {
    // Item 8 notes its boxes in the slots its engine reads, which the next
    // computation starts from.
    if (!group3::PickRowLines(item(), boxValues(), CalcRowLine, ownCalculation().result.work)) return;
    const std::vector<int32_t> lines(CalcRowLine.begin(), CalcRowLine.begin() + CalcRowCount + 1);
    parts_ = LookUpRowParts(calculation().input, lines, CalcInvalid);
    parts_.resize(group3::kMaxRows + 1);
    parts_[0] = PricedRow{};
}

double CAL3_1::priceRows(std::vector<PricedRow>& rows) {
    const Calculation& c = calculation();
    const std::vector<int16_t>& answers = c.result.answers;
    const int it = item();
    const group3::QuantityOutcome outcome = group3::ComputeRowQuantities(c, CalcOptOffset, CalcRowQty);
    // A table look-up outside its table: the step fails as the template reports it.
    if (outcome == group3::QuantityOutcome::Failed) vb::raise(9);
    // Item 6 prices the placing option in box 1: unanswered, nothing is priced.
    const bool noPlacing = it == 6 && (answers.size() < 2 || answers[1] == 0);
    if (outcome == group3::QuantityOutcome::NothingToPrice || noPlacing) {
        CalcInvalid = 1;
        return 0;
    }
    for (int r = 1; r <= CalcRowCount; ++r)
        CalcRowQty[static_cast<std::size_t>(r)] = group3::RoundRowQty(it, CalcRowQty[static_cast<std::size_t>(r)]);
    const int16_t d = shell::state().CurrentDistrict;
    std::vector<std::optional<group3::RowPrice>> prices(group3::kMaxRows + 1);
    for (int r = 1; r <= CalcRowCount; ++r) {
        const PricedRow& p = parts_[static_cast<std::size_t>(r)];
        if (p.priced())
            prices[static_cast<std::size_t>(r)] =
                group3::RowPrice{{p.price->Price[d], p.price->NijiPrice[d], p.price->BudgetPrice}};
    }
    const group3::RowTotals t = group3::PriceRows(it, CalcRowCount, CalcRowLine, CalcRowQty, prices);
    CalcSumTanka = group3::UnitTotal(it, t.sums[0], c.result.value);
    CalcSumNiji = group3::UnitTotal(it, t.sums[1], c.result.value);
    CalcSumJikko = group3::UnitTotal(it, t.sums[2], c.result.value);
    for (int r = 1; r <= CalcRowCount; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const double q = CalcRowQty[i];
        const PricedRow& p = parts_[i];
        if (group3::IsRateRow(it, r, CalcRowLine[i]))
            rows.push_back(PricedRow{CalcRowLine[i], 0, std::nullopt, q});
        else if (p.code > 0 && q > 0)
            rows.push_back(PricedRow{p.line, p.code, p.price, q, p.district});
    }
    return CalcSumTanka;
}

void CAL3_1::showRows() {
    const int it = item();
    ss[1].clearRange(1, 1, 5, ss[1].maxRows());
    for (int r = 1; r <= CalcRowCount && r <= ss[1].maxRows(); ++r) {
        const auto i = static_cast<std::size_t>(r);
        const double q = CalcRowQty[i];
        const int32_t line = CalcRowLine[i];
        if (parts_[i].priced() && (q > 0 || !group3::IsRateRow(it, r, line))) {
            ShowPartRow(ss[1], r, *parts_[i].price, q);
        } else if (group3::IsRateRow(it, r, line)) {
            const int k = std::abs(line);
            const auto& names = store::state().CostItemNames;
            const std::string name = k >= 1 && k <= 210 ? names[k] : std::string{};
            const ui::GridCellView cells[] = {{.text = name}, {.text = "％"}, {.text = QuantityCellText(q)}};
            ss[1].writeRow(r, cells, 3);
        }
    }
}

// Items 1 and 2 give their output or time, a Single, as the result: it is
// written by its own digits ("10.4", not the 10.3999996185303 of its Double),
// as the sheet prints it, and so it stays short enough to show whole beside
// OK.
// Items 3, 7, 9, 10 and 11 price their rows from the engine's slots and
// compute no result of their own: their price never waits for one (OK
// stores a result for items 1 and 2 and takes item 8's as the multiplier).
bool CAL3_1::needsResult() const {
    const int i = item();
    return !(i == 3 || i == 7 || i == 9 || i == 10 || i == 11);
}

std::string CAL3_1::resultLine() const {
    const std::string word = group3::WorkCaption(item());
    if (word.empty()) return {};
    const double r = calculation().result.value;
    const bool single = item() == 1 || item() == 2;
    // cut: a Single kept in a double, shown as the Single it is
    return word + (single ? vb::NumText(static_cast<float>(r)) : vb::NumText(r));
}

std::optional<MadeSheet> CAL3_1::madeSheet(const std::string& unit, const std::vector<int32_t>&) const {
    const Calculation& c = calculation();
    const bool jobSheet = forJobSheet();
    const int it = item();
    std::optional<MadeSheet> made = MadeSheetOf(c, CalcItemName, CalcItemSpec, unit, std::vector<int32_t>{});
    if (!made) return made;
    // Item 8's rows are for one machine carried: the sheet multiplies them by
    // the result and is not cut to four significant digits.
    if (it == 8) {
        made->multiplier = static_cast<float>(c.result.value);  // cut: the sheet's Single multiplier field is written
        made->roundingFlag = "1";
    }
    for (int r = 1; r <= CalcRowCount; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const PricedRow& p = parts_[i];
        const double q = CalcRowQty[i];
        if (!group3::RowStored(it, r, CalcRowLine[i], p.priced(), q, jobSheet)) continue;
        const int32_t component = p.priced() ? p.price->Code : CalcRowLine[i];
        made->lines.push_back(MadeSheet::Line{component, q, group3::LineFlags(it, r)});
    }
    return made;
}

// A price form takes the three totals of the rows, each per unit as the price is.
std::optional<MadePrices> CAL3_1::ownPrices() const { return MadePrices{CalcSumTanka, CalcSumNiji, CalcSumJikko}; }

}  // namespace calc
