#include "calc/works_frame.h"

#include <cmath>
#include <string>

#include "calc/registry.h"
#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/math.h"

namespace calc {

double RoundRowQty(RowRounding rounding, double q) {
    const auto at = [q](int decimals) {
        return dec::cut(dec::Decimal::fromDouble(q), decimals, dec::Cut::intPlus("0.5001")).toDouble();
    };
    switch (rounding) {
        case RowRounding::TenthsOrThousandths: return q >= 1 ? at(1) : at(3);
        case RowRounding::Hundredths: return at(2);
        case RowRounding::None: break;
    }
    return q;
}

double CapacityToHundredths(float s26) {
    if (!std::isfinite(s26)) return static_cast<double>(s26);
    // The decimal the Single shows is what the form and the sheet show;
    // cutting its binary value instead would turn 4.91 (held just below)
    // into 4.90. A plain decimal text is cut after its hundredths; a
    // negative one, or one the text shows with an exponent, keeps the
    // small bias of the rule.
    const std::string text = vb::NumText(s26);
    const bool plain = text.find_first_of("Ee") == std::string::npos && s26 >= 0;
    return dec::cut(dec::Decimal::fromSingle(s26), 2, plain ? dec::Cut::down() : dec::Cut::intPlus("0.00001"))
        .toDouble();
}

namespace {

const WorksRules* rulesOf(int group) {
    const GroupDefinition* g = findGroup(group);
    return g ? &g->works : nullptr;
}

}  // namespace

RowRounding RowRoundingOf(int group) {
    const WorksRules* w = rulesOf(group);
    return w ? w->rounding : RowRounding::None;
}

WorksSheetFields WorksSheetFieldsOf(int group, int item, double result, float s26, int16_t roundUnit) {
    const WorksRules* w = rulesOf(group);
    if (!w || !w->sheetFields) return {};
    return w->sheetFields(static_cast<int16_t>(item), result, s26, roundUnit);
}

bool WorksRowStored(int group, int item, int row, double qty, bool hasPrice, int32_t line) {
    const WorksRules* w = rulesOf(group);
    if (!w || !w->rowStored) return StoredByQuantity(qty, hasPrice);
    return w->rowStored(static_cast<int16_t>(item), row, qty, hasPrice, line);
}

bool WorksRowMarked(int group, int item, int row) {
    const WorksRules* w = rulesOf(group);
    return w && w->rowMarked && w->rowMarked(static_cast<int16_t>(item), row);
}

}  // namespace calc
