#include "calc/forms/cal7_1.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "calc/groups/group07_options.h"
#include "calc/groups/group07_setup.h"
#include "calc/groups/group07_store.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"
#include "shell/format.h"
#include "store/state.h"

namespace calc {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// Whether a box (its value's text, ImNumber::valueText) and the model name
// the same answer: both empty, or the same number.
bool sameAnswer(const std::string& boxValue, const std::string& model) {
    const bool boxEmpty = text::trimBlanks(boxValue).empty(), modelEmpty = text::trimBlanks(model).empty();
    if (boxEmpty || modelEmpty) return boxEmpty == modelEmpty;
    return vb::Val(boxValue) == vb::Val(model);
}

}  // namespace

CAL7_1::CAL7_1() : CalcForm(shell::form::CAL7_1) {}

int16_t CAL7_1::item() const { return calculation().input.item; }

int16_t CAL7_1::rowCountOf(int16_t item) const { return static_cast<int16_t>(group7::RowCount(item)); }

std::vector<double> CAL7_1::boxValues() const {
    std::vector<double> v;
    for (int k = 0; k < conditionLines(); ++k) v.push_back(boxValue(k));
    return v;
}

void CAL7_1::Form_Load() {
    // Nothing the rules or the computation of an earlier opening left counts
    // here; the boxes written while the form opens run no rule.
    CalcCondLock = 1;
    loading_ = true;
    CalcOptFirst = CalcOptLast = CalcOptBase = CalcOptBase2 = 0;
    panel_ = {};
    lines_ = {};
    computed_ = {};
    sums_ = {};
    storedAnswers_ = false;
    CalcForm::Form_Load();
    loading_ = false;
    CalcCondLock = 0;
    if (!isLoaded()) return;  // refused: an item file could not be read
    // A new calculation computes what its first box holds at once; a stored
    // one has run its boxes' rules while its answers were written back.
    if (!storedAnswers_ && conditionLines() > 0) refire(0);
    // The option windows of every shown condition, the last one offered
    // being condition 0's.
    for (int k = conditionLines() - 1; k >= 0; --k) {
        if (!imNumber1(k).isHidden()) fillCondOptions(k);
    }
}

void CAL7_1::presets() {
    // The answers the form opened on, before any box is written.
    const CalcInput& in = calculation().input;
    storedAnswers_ = std::any_of(in.answers.begin(), in.answers.end(), [](int16_t c) { return c != 0; });
    const group7::ItemSetup setup = group7::SetupOf(item());
    if (!setup.unit.empty()) imTANI.setText(setup.unit);
    for (const auto& [k, value] : setup.answers)
        if (k < conditionLines()) setBox(k, std::to_string(value));
    for (const int k : setup.hidden) {
        if (k >= conditionLines()) continue;
        imNumber1(k).setVisible(false);
        Label2(k).setVisible(false);
    }
    // The rules' model of the boxes.
    panel_.item = item();
    panel_.unit = imTANI.text();
    for (int k = 0; k < conditionLines(); ++k) {
        group7::CondBox box;
        box.text = imNumber1(k).valueText();
        box.visible = !imNumber1(k).isHidden();
        box.label = Label2(k).caption();
        panel_.boxes.push_back(box);
        panel_.codes.push_back(in.answer(k));
        panel_.options.push_back(at(k) < in.texts.options.size() ? in.texts.options[at(k)] : std::vector<std::string>{});
        const int n = optionCount(k);
        panel_.decimals.push_back(n < 0 ? -n : 0);
    }
    // A box that gets the focus offers its window and, while nothing valid
    // stands, runs its rules again on its answer. A valid calculation is not
    // run again: the rules of some boxes preset the boxes after them, which
    // would throw away answers the price was made from.
    for (int k = 0; k < conditionLines(); ++k) {
        ui::ImNumber& box = imNumber1(k);
        box.onGotFocus = [this, k, then = box.onGotFocus.handler()] {
            if (then) then();
            if (loading_) return;
            fillCondOptions(k);
            if (CalcInvalid == 1) refire(k);
        };
    }
    // A pick shows its text beside the box before the box's rules run, so
    // the rules read the label of the option picked; while the form writes
    // the boxes itself a pick changes the label only.
    ui::ListBox& list = CSOpt1();
    list.onClick = [this, then = list.onClick.handler()] {
        const int i = CSOpt1().listIndex();
        if (i >= 0 && CalcFocusCond < conditionLines()) Label2(CalcFocusCond).setCaption(CSOpt1().list(i));
        if (CalcCondLock == 1) return;
        if (then) then();
    };
    // The answers written back from here on are handled as entries.
    CalcCondLock = 0;
}

std::vector<std::string> CAL7_1::optionsOf(int cond) const {
    const int n = optionCount(cond);
    if (n < 0) return {};
    const std::vector<int16_t> codes = group7::ComputedCodes(syncedPanel());
    const group7::OptionWindow w = group7::OptionWindowOf(item(), cond, codes, static_cast<int16_t>(n));
    const auto& options = calculation().input.texts.options;
    const std::vector<std::string>& all = at(cond) < options.size() ? options[at(cond)] : std::vector<std::string>{};
    std::vector<std::string> out;
    for (int j = w.first; j <= w.last; ++j) out.push_back(j >= 0 && at(j) < all.size() ? all[at(j)] : std::string{});
    return out;
}

void CAL7_1::fillCondOptions(int cond) {
    if (cond < 0 || cond >= conditionLines()) return;
    // The list serves the condition it shows.
    CalcFocusCond = static_cast<int16_t>(cond);
    ui::ListBox& list = CSOpt1();
    list.clear();
    const int n = optionCount(cond);
    if (n < 0) return;
    OptTitle.setCaption(calculation().input.texts.names.at(at(cond)));
    const std::vector<int16_t> codes = group7::ComputedCodes(syncedPanel());
    const group7::OptionWindow w = group7::OptionWindowOf(item(), cond, codes, static_cast<int16_t>(n));
    CalcOptFirst = w.first;
    CalcOptLast = w.last;
    if (w.base == group7::OptionBase::First) CalcOptBase = w.first;
    if (w.base == group7::OptionBase::Second) CalcOptBase2 = w.first;
    const std::vector<std::string> offered = optionsOf(cond);
    for (const std::string& o : offered) list.addItem(o);
    // The list shown keeps the count it was made with; item 5's count of
    // condition 1 follows condition 0 from the next list and the next Enter.
    if (item() == 5 && cond == 1) {
        const int c0 = codes.empty() ? 0 : codes[0];
        std::vector<int16_t>& counts = ownCalculation().input.texts.optionCounts;
        if ((c0 >= 1 && c0 <= 4) || (c0 >= 9 && c0 <= 10)) counts.at(1) = 1;
        else if (c0 >= 5 && c0 <= 8) counts.at(1) = 0;
    }
    // cut: an option number typed in a box, a whole number
    const int v = static_cast<int>(std::lround(boxValue(cond)));
    if (v == 0) return;
    if (v >= 1 && v <= static_cast<int>(offered.size())) {
        // Shown selected only: the lock keeps the selection from acting as a pick.
        const int16_t was = CalcCondLock;
        CalcCondLock = 1;
        list.setListIndex(v - 1);
        CalcCondLock = was;
        return;
    }
    // A number the window does not offer names no option: the box, its label
    // and its code are emptied, and what was computed from it is not valid.
    list.setListIndex(-1);
    const int16_t was = CalcCondLock;
    CalcCondLock = 1;
    imNumber1(cond).clear();
    CalcCondLock = was;
    CalcInvalid = 1;
    Label2(cond).setCaption("");
    panel_.boxes.at(at(cond)).label.clear();
    SettleAnswer(ownCalculation(), cond, 0);
}

CalcForm::BoxSetup CAL7_1::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    if (n > 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "###0", .displayFormat = "###0"};
    const std::string format = n < 0 ? "#0." + std::string(static_cast<std::size_t>(-n), '0') : "#0";
    return {.option = n == 0, .max = 99, .editFormat = format, .displayFormat = format};
}

bool CAL7_1::entryMovesOn(int cond, double v) const {
    const int n = optionCount(cond);
    if (n < 0) return v > 0;
    return v >= 1 && v <= n + 1;
}

group7::CondPanel CAL7_1::syncedPanel() const {
    // The controls' accessors are not const; reading them changes nothing.
    CAL7_1& self = const_cast<CAL7_1&>(*this);
    group7::CondPanel p = panel_;
    for (int k = 0; k < conditionLines() && at(k) < p.boxes.size(); ++k) {
        group7::CondBox& b = p.boxes[at(k)];
        const std::string shown = self.imNumber1(k).valueText();
        if (!sameAnswer(shown, b.text)) {
            // A new answer gives a withdrawn box back.
            b.text = shown;
            b.dropped = false;
        }
        b.label = self.Label2(k).caption();
    }
    p.focus = CalcFocusCond;
    return p;
}

void CAL7_1::mirrorPanel() {
    const int16_t was = CalcCondLock;
    CalcCondLock = 1;
    for (int k = 0; k < conditionLines() && at(k) < panel_.boxes.size(); ++k) {
        const group7::CondBox& b = panel_.boxes[at(k)];
        if (!sameAnswer(imNumber1(k).valueText(), b.text)) setBox(k, b.text);
        imNumber1(k).setVisible(b.visible);
        Label2(k).setVisible(b.visible);
        if (Label2(k).caption() != b.label) Label2(k).setCaption(b.label);
    }
    if (!panel_.unit.empty() && imTANI.text() != panel_.unit) imTANI.setText(panel_.unit);
    CalcCondLock = was;
}

bool CAL7_1::conditionChanged(int index) {
    panel_ = syncedPanel();
    panel_.unit = imTANI.text();
    const int picks = panel_.rowPicks;
    const group7::ChangeEnd end = group7::ConditionChanged(panel_, index);
    CalcItemName = panel_.name;
    CalcItemSpec = panel_.spec;
    mirrorPanel();
    // The rows follow the boxes the rules left, so the lines priced belong
    // to the codes priced.
    if (panel_.rowPicks != picks) group7::PickRowLines(item(), boxValues(), lines_);
    if (end == group7::ChangeEnd::Failed) {
        sayBadNumber(index);
        return false;
    }
    if (end != group7::ChangeEnd::Compute) return false;
    // Without condition 0 nothing is computed.
    const std::vector<int16_t> codes = storedCodes();
    return !codes.empty() && codes[0] != 0;
}

std::vector<int16_t> CAL7_1::storedCodes() const {
    std::vector<int16_t> codes = group7::ComputedCodes(syncedPanel());
    group7::ClearCodes(item(), codes);
    return codes;
}

std::optional<int16_t> CAL7_1::codeOverride(int cond) {
    const std::vector<int16_t> codes = storedCodes();
    if (cond < 0 || at(cond) >= codes.size()) return std::nullopt;
    return codes[at(cond)];
}

void CAL7_1::refire(int k) {
    if (k < 0 || k >= conditionLines()) return;
    const std::string kept = imNumber1(k).text();
    const int16_t was = CalcCondLock;
    CalcCondLock = 1;
    imNumber1(k).clear();
    CalcCondLock = was;
    setBox(k, kept);
}

double CAL7_1::priceRows(std::vector<PricedRow>& rows) {
    // The market factors run again on the form's item, from the answers and
    // figures of the computation just made, over the rows the rules chose;
    // the figures of that run are the form's.
    const Calculation& made = calculation();
    CalcInput in = made.input;
    in.answers = made.result.answers;
    in.previousValue = made.result.value;
    in.previousWork = made.result.work;
    in.marketAddRate = made.result.marketAddRate;
    computed_ = group7::Compute(in, lines_);
    if (computed_.result) TakeFigures(ownCalculation().result, *computed_.result);
    for (const group7::Row& row : computed_.rows) {
        if (row.line > 0) {
            // A chosen code the master does not hold: one message per row.
            if (row.part.code > 0 && !row.part.priced()) vb::MsgBox("部材が未設定です", vb::vbOKOnly, "歩掛計算");
            rows.push_back(row.part);
        } else {
            PricedRow r;
            r.line = row.line;
            r.quantity = row.quantity;
            rows.push_back(std::move(r));
        }
    }
    if (!computed_.valid) CalcInvalid = 1;
    sums_ = {computed_.totals[0], computed_.totals[1], computed_.totals[2]};
    CalcSumTanka = computed_.totals[0];
    return computed_.totals[0];
}

std::string CAL7_1::resultLine() const {
    // Items 3 and 20 have no correction factor: the label keeps what it showed.
    if (item() == 3 || item() == 20) return Label3.caption();
    return resultText() + vb::NumText(calculation().result.value);
}

void CAL7_1::showRows() {
    const int16_t codeKind = store::state().CodeKind;
    ss[1].clearRange(1, 1, 5, ss[1].maxRows());
    const int n = static_cast<int>(computed_.rows.size());
    for (int r = 1; r <= n && r <= ss[1].maxRows(); ++r) {
        const group7::Row& row = computed_.rows[at(r - 1)];
        std::vector<ui::GridCellView> cells(5);
        if (row.part.priced()) {
            const store::TankaRecordA& p = *row.part.price;
            cells[0].text = shell::FormatAligned(p.Code, "#####", 0);
            cells[1].text = text::rtrimBlanks(codeKind == 2 ? p.Code3 : p.Code2);
            cells[2].text = text::rtrimBlanks(p.Name) + "\r" + text::rtrimBlanks(p.Spec);
            cells[3].text = text::rtrimBlanks(p.Unit);
        }
        if (row.kind != group7::RowKind::Part) {
            cells[2].text = group7::RowLabel(row.kind);
            cells[3].text = "％";
        }
        if (row.showsQuantity) cells[4].text = shell::FormatAligned(row.quantity, "##,###,##0", 3);
        ss[1].writeRow(r, cells, 1);
    }
}

std::optional<Refusal> CAL7_1::refusesStore() const {
    // A shown condition without a code (none given, or a dependent code the
    // item does not allow) cannot be stored; hidden ones may stay open.
    std::vector<bool> shown;
    for (int k = 0; k < conditionLines(); ++k) shown.push_back(!const_cast<CAL7_1*>(this)->imNumber1(k).isHidden());
    const Calculation& c = calculation();
    if (const auto k = group7::FirstUnanswered(item(), c.result.answers, shown, c.input.lastCondition))
        return ConditionRefusal(*k, UnansweredConditionReason());
    // A price made of no priced row is no price.
    if (std::none_of(computed_.rows.begin(), computed_.rows.end(),
                     [](const group7::Row& r) { return r.line > 0 && r.part.priced(); }))
        return EngineRefusal("単価を作る行がありません");
    return std::nullopt;
}

std::optional<MadeSheet> CAL7_1::madeSheet(const std::string& unit, const std::vector<int32_t>& codes) const {
    std::optional<MadeSheet> made = MadeSheetOf(calculation(), CalcItemName, CalcItemSpec, unit, codes);
    if (!made) return made;
    // A market price is never cut to four digits when its sheet is totalled.
    made->roundingFlag = "1";
    std::vector<int32_t> lines;
    std::vector<double> qty;
    for (const group7::Row& row : computed_.rows) {
        lines.push_back(row.line);
        qty.push_back(row.quantity);
    }
    made->lines = group7::MadeLines(item(), codes, lines, qty);
    return made;
}

}  // namespace calc
