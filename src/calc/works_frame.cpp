#include "calc/works_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "calc/registry.h"
#include "platform/vb/math.h"

namespace calc {

double RoundRowQty(RowRounding rounding, double q) {
    const auto at = [q](double scale) { return std::floor(q * scale + 0.5001) / scale; };
    switch (rounding) {
        case RowRounding::TenthsOrThousandths: return q >= 1 ? at(10) : at(1000);
        case RowRounding::Hundredths: return at(100);
        case RowRounding::None: break;
    }
    return q;
}

double CapacityToHundredths(float s26) {
    // The Single's shortest decimal text is what the form and the sheet
    // show; cutting its binary value instead would turn 4.91 (held just
    // below) into 4.90.
    const std::string text = vb::NumText(s26);
    const std::size_t dot = text.find('.');
    if (text.find_first_of("Ee") != std::string::npos || s26 < 0 || dot == std::string::npos)
        return std::floor(static_cast<double>(s26) * 100 + 0.00001) / 100;
    return std::strtod(text.substr(0, std::min(text.size(), dot + 3)).c_str(), nullptr);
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
