#include "calc/forms/cal12_1.h"

#include <cmath>

#include "calc/groups/group12_names.h"
#include "calc/groups/group12_rows.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/uchi_store.h"

namespace calc {

namespace {

constexpr const char* kPriceTitle = "単価計算";

}  // namespace

CAL12_1::CAL12_1() : WorksCalcForm(shell::form::CAL12_1, 12) {}

int16_t CAL12_1::rowCountOf(int16_t item) const { return group12::RowCount(item); }

void CAL12_1::Form_Load() {
    CalcSumNiji = 0;
    CalcSumJikko = 0;
    WorksCalcForm::Form_Load();
}

// Items 5 and 10 move on from any positive value; the others from an
// option number of the box's list, or from a positive measured value (a
// distance), as the other works forms do: kept in the box, the next answer
// would be typed onto it.
bool CAL12_1::entryMovesOn(int cond, double v) const {
    const int i = item();
    if (i == 5 || i == 10) return v > 0;
    const int n = optionCount(cond);
    if (n < 0) return v > 0;
    return v >= 1 && v <= n + 1;
}

CalcForm::BoxSetup CAL12_1::boxSetupOf(int cond) const {
    const int16_t n = optionCount(cond);
    const group12::BoxLimits b = group12::BoxLimitsOf(item(), cond, n);
    return {.option = b.option, .max = b.max, .editFormat = b.format, .displayFormat = b.format, .step = b.step};
}

void CAL12_1::presets() {
    const int i = item();
    // No row of the item is chosen yet.
    CalcRowLine.assign(static_cast<std::size_t>(group12::RowCount(i)), 0);
    imTANI.setText(group12::UnitText(i));
    Label3.setVisible(true);
    const auto firstOption = [this](int cond) {
        const auto opts = optionsOf(cond);
        return opts.empty() ? std::string{} : opts.front();
    };
    if ((i == 4 || i == 7) && conditionLines() > 0) {
        setBoxLocked(0, std::string("1"));
        Label2(0).setCaption(firstOption(0));
        // Item 7's rows follow box 0 alone: its preset answer chooses them as
        // answering it would, or the item kept with its first machine could
        // never be stored.
        if (i == 7) pickRows();
    }
    // The dependent boxes start hidden: item 14's answered with its first
    // option, item 15's unanswered.
    if (i == 14 && conditionLines() > 6) {
        setBoxLocked(6, std::string("1"));
        Label2(6).setCaption("0%");
        imNumber1(6).setVisible(false);
        Label2(6).setVisible(false);
    }
    if (i == 15 && conditionLines() > 3) {
        imNumber1(3).setVisible(false);
        Label2(3).setVisible(false);
    }
}

// Item 1's combinations are judged on all the boxes, whichever changed.
bool CAL12_1::refuses(int) { return group12::RefusesCombination(item(), boxTexts()); }

void CAL12_1::pickRows() {
    const Table3& a2 = calculation().input.tabA2;
    CalcRowLine = group12::PickRowLines(item(), boxTexts(), CalcRowLine, [&a2](int n) { return a2.at(1, 2, n); });
}

bool CAL12_1::conditionChanged(int index) {
    std::vector<std::string> labels;
    for (int j = 0; j < conditionLines(); ++j) labels.push_back(Label2(j).caption());
    const group12::ChangeOutcome o =
        group12::ConditionChanged(item(), index, boxTexts(), labels, calculation().input.texts.options);
    bool failed = o.failed;
    if (o.pickRows && !vb::trySkip([this] { pickRows(); })) failed = true;
    if (o.named) {
        CalcItemName = o.name;
        CalcItemSpec = o.spec;
    }
    if (o.stopped) return false;
    for (const auto& [line, caption] : o.labels)
        if (line < conditionLines()) Label2(line).setCaption(caption);
    if (o.unit) imTANI.setText(*o.unit);
    if (const auto& d = o.dependent; d && d->box < conditionLines()) {
        imNumber1(d->box).setVisible(d->shown);
        Label2(d->box).setVisible(d->shown);
        if (!d->shown) {
            // Written without a change of its own: the change in hand
            // recomputes with it.
            Label2(d->box).setCaption(d->label);
            setBoxLocked(d->box, d->text);
            SettleAnswer(ownCalculation(), d->box, d->code);
        }
    }
    if (failed) vb::raise(vb::err::SubscriptOutOfRange);
    return true;
}

// The rows with a quantity are priced at the district's unit prices, the
// secondary prices and the budget prices; each total is divided by the
// item's divisor. A row with a quantity but no line or no unit price
// leaves the calculation invalid.
double CAL12_1::priceRows(std::vector<PricedRow>& rows) {
    const int i = item();
    const CalcResult& made = calculation().result;
    const int16_t cond4 = made.answers.size() > 4 ? made.answers[4] : int16_t{0};
    const auto quantities = group12::RowQuantities(i, made.value, made.work.S(1), cond4);
    if (!quantities) {
        CalcInvalid = 1;
        return 0;
    }
    const int d = shell::state().CurrentDistrict;
    double tanka = 0, niji = 0, jikko = 0;
    unchosenRow_ = 0;
    for (std::size_t r = 0; r < quantities->size(); ++r) {
        const double q = (*quantities)[r];
        const int32_t line = r < CalcRowLine.size() ? CalcRowLine[r] : 0;
        if (q <= 0) {
            rows.push_back(PricedRow{});
            continue;
        }
        if (line <= 0) {
            CalcInvalid = 1;
            if (unchosenRow_ == 0) unchosenRow_ = static_cast<int>(r) + 1;
            rows.push_back(PricedRow{});
            continue;
        }
        rows.push_back(PriceResourceRow(calculation().input, line, q));
        const PricedRow& row = rows.back();
        if (row.code == 0) vb::MsgBox("部材等が未登録です", vb::vbOKOnly, kPriceTitle);
        else if (row.code > 0 && !row.priced()) vb::MsgBox("部材等が未設定です", vb::vbOKOnly, kPriceTitle);
        if (!row.priced()) {
            CalcInvalid = 1;
            continue;
        }
        tanka += store::AmountOf(q, row.price->Price[d]);
        niji += store::AmountOf(q, row.price->NijiPrice[d]);
        jikko += store::AmountOf(q, row.price->BudgetPrice);
    }
    const double divisor = group12::Divisor(i, made.value);
    CalcSumTanka = group12::PriceOf(tanka, divisor);
    CalcSumNiji = group12::PriceOf(niji, divisor);
    CalcSumJikko = group12::PriceOf(jikko, divisor);
    return CalcSumTanka;
}

// A row the answers chose no line for names the conditions that choose it.
std::optional<Refusal> CAL12_1::pricingRefusal() const {
    if (unchosenRow_ == 0) return std::nullopt;
    std::vector<int> choosers;
    for (int cond : group12::RowChoosers(item(), unchosenRow_))
        if (cond < conditionLines()) choosers.push_back(cond);
    return UnchosenRowRefusal(calculation().input.texts, unchosenRow_, choosers);
}

int16_t CAL12_1::roundUnit() const { return group12::RoundUnit(item()); }

std::string CAL12_1::resultText() const { return group12::ResultCaption(item()); }

std::optional<std::string> CAL12_1::guideText() const { return group12::MemoText(item()); }

}  // namespace calc
