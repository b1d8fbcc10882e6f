#include "calc/forms/cal14_1.h"

#include <cmath>
#include <cstddef>

#include "calc/groups/group14_rows.h"
#include "calc/groups/group14_slots.h"
#include "calc/slots_and_tables.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"

namespace calc {

namespace {

// The cell of the item's table A2 at the answered codes; 0 outside the
// loaded table.
double cellA2(const Calculation& c, int a, int b, int n3) {
    const Table3& t = c.input.tabA2;
    if (a < 1 || b < 1 || n3 < 1 || a > t.n1 || b > t.n2 || n3 > t.n3) return 0;
    return t.at(a, b, n3);
}

// The code of condition i the result stands on (0: none).
int16_t code(const Calculation& c, int i) {
    const std::vector<int16_t>& a = c.result.answers;
    return static_cast<std::size_t>(i) < a.size() ? a[static_cast<std::size_t>(i)] : int16_t{0};
}

}  // namespace

CAL14_1::CAL14_1() : WorksRowsForm(shell::form::CAL14_1, 14) {}

int16_t CAL14_1::rowCountOf(int16_t item) const { return group14::RowCount(item); }

// An option condition takes its option numbers; a measured one up to 999
// with the decimals its count gives.
CalcForm::BoxSetup CAL14_1::boxSetupOf(int cond) const {
    const int n = optionCount(cond);
    if (n > 0) return {.option = true, .max = static_cast<double>(n + 1), .editFormat = "###0", .displayFormat = "####0"};
    const std::string zeros(static_cast<std::size_t>(-n), '0');
    const std::string dot = n < 0 ? "." + zeros : "";
    return {.option = false, .max = 999, .editFormat = "##0" + dot, .displayFormat = "###0" + dot};
}

void CAL14_1::presets() {
    Label3.setVisible(true);
    const int i = item();
    if (group14::RowCount(i) > 0) imTANI.setText(group14::UnitText(i));
}

std::string CAL14_1::optionText(int box) const {
    const auto& all = calculation().input.texts.options;
    const double k = std::nearbyint(boxValue(box)) - 1;  // cut: an option number typed in a box, a whole number
    if (static_cast<std::size_t>(box) >= all.size() || k < 0 ||
        k >= static_cast<double>(all[static_cast<std::size_t>(box)].size()))
        vb::raise(vb::err::SubscriptOutOfRange);
    // cut: an option number typed in a box, a whole number
    return all[static_cast<std::size_t>(box)][static_cast<std::size_t>(k)];
}

// The name starts anew from the item's literal; a box changed to 0 ends
// the change there (nothing is computed and the calculation is invalid).
bool CAL14_1::conditionChanged(int index) {
    const int i = item();
    if (i < 1 || i > 6 || i == 2 || i == 3) return true;
    const double v = boxValue(index);
    CalcItemName = group14::NameOf(i, {}, {}).name;
    CalcItemSpec.clear();
    if (v == 0 && (i != 6 || index <= 1)) return false;
    if (i == 6 && (index == 2 || index == 3))
        Label2(index).setCaption(imNumber1(index).text() + "m");
    else if ((i != 4 && i != 5) || index <= 2)
        Label2(index).setCaption(optionText(index));
    std::vector<double> boxes;
    std::vector<std::string> labels;
    for (int b = 0; b < conditionLines(); ++b) {
        boxes.push_back(boxValue(b));
        labels.push_back(Label2(b).caption());
    }
    const group14::Naming n = group14::NameOf(i, boxes, labels);
    CalcItemName = n.name;
    CalcItemSpec = n.spec;
    // Pulling needs no trench width.
    if (i == 6 && conditionLines() > 3) {
        const bool shown = boxValue(0) != 2;
        imNumber1(3).setVisible(shown);
        Label2(3).setVisible(shown);
    }
    return true;
}

// The rows are chosen after the engine ran, from the answers and the codes
// it brought up to date (item 1's pipe and joint lines, item 4's class),
// then given their quantities, rounded and priced.
double CAL14_1::priceRows(std::vector<PricedRow>& rows) {
    using namespace group14;
    const Calculation& c = calculation();
    // The slots are read through the group's accessors, which take them writable.
    WorkSlots w = c.result.work;
    const double result = c.result.value;
    const int i = item();
    RowChoice choice;
    choice.box0 = conditionLines() > 0 ? boxValue(0) : 0;
    choice.box1 = conditionLines() > 1 ? boxValue(1) : 0;
    if (i == 1) {
        choice.pipe = PipeCode(w).number();
        choice.joint = JointCode(w).number();
        choice.jointLine = Row4Line(w).number();
    }
    if (i == 4) choice.steelClass = cellA2(c, code(c, 0), code(c, 1), code(c, 2));
    CalcRowLine = RowLines(i, choice);
    const double divisor = i == 6 ? Divisor(w).number() : 0;
    const double row1 = i == 1 ? Row1Quantity(w).number() : 0, row2 = i == 1 ? Row2Quantity(w).number() : 0;
    const auto q = RowQuantities(i, result, code(c, 1), row1, row2, divisor);
    if (!q) vb::raise(vb::err::DivisionByZero);
    CalcRowQty = *q;
    roundRows();
    const std::array<double, 3> p = Prices(i, priceLinedRows(rows), result);
    CalcSumTanka = p[0];
    CalcSumNiji = p[1];
    CalcSumJikko = p[2];
    return CalcSumTanka;
}

std::string CAL14_1::resultLine() const { return group14::ResultCaption(item()) + vb::NumText(calculation().result.value); }

std::string CAL14_1::refusedLine() const { return group14::kInvalidCaption; }

}  // namespace calc
