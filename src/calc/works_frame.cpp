#include "calc/works_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/vb/math.h"

namespace calc {

RowRounding RowRoundingOf(int group) {
    if (group == 13) return RowRounding::TenthsOrThousandths;
    if (group == 14 || group == 15) return RowRounding::Hundredths;
    return RowRounding::None;
}

double RoundRowQty(RowRounding rounding, double q) {
    const auto at = [q](double scale) { return std::floor(q * scale + 0.5001) / scale; };
    switch (rounding) {
        case RowRounding::TenthsOrThousandths: return q >= 1 ? at(10) : at(1000);
        case RowRounding::Hundredths: return at(100);
        case RowRounding::None: break;
    }
    return q;
}

bool HaulDistanceAccepted(double metres) {
    const double whole = std::nearbyint(metres);  // the default mode rounds halves to even
    return std::fmod(whole, 5.0) == 0;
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

WorksSheetFields WorksSheetFieldsOf(int group, int item, double result, float s26, int16_t roundUnit) {
    WorksSheetFields f;
    const auto r = static_cast<float>(result);
    switch (group) {
        case 12:
            if (item == 5) {
                f.sheetQty = 100;
                f.unitBase = 1.0;
            } else if (item == 6 || item == 8 || item == 10) {
                f.sheetQty = 10;
                f.unitBase = 1.0;
            } else if (item == 15 || item == 18) {
                f.sheetQty = 1;
                f.unitBase = std::floor(result * 100 + 0.5001) / 100;
                f.sekouQty = r;
            } else if (item >= 1 && item <= 17) {
                f.sheetQty = 1;
                f.unitBase = result;
                const bool keepsResult = item == 2 || item == 3 || item == 7 || item == 9 || (item >= 11 && item <= 14);
                if (keepsResult) f.sekouQty = r;
            } else {
                f.unitBase = 1.0;
            }
            break;
        case 13:
            f.sheetQty = roundUnit;
            if (item >= 1 && item <= 17) f.unitBase = 1.0;
            else f.keepsZappi = true;
            break;
        case 14:
            if (item == 1 || item == 4 || item == 5) {
                f.sheetQty = 1;
                f.unitBase = result;
                f.sekouQty = r;
            } else {
                if (item == 6) f.sheetQty = 10;
                f.unitBase = 1.0;
            }
            break;
        case 15:
            if (item == 1) {
                f.sheetQty = 50;
                f.unitBase = 1.0;
            } else if (item >= 2 && item <= 6) {
                f.sheetQty = 1;
                f.unitBase = CapacityToHundredths(s26);
            }
            break;
        default: break;
    }
    return f;
}

bool WorksRowStored(int group, int item, int row, double qty, bool hasPrice, int32_t line) {
    if (group == 12) return item >= 1 && item <= 18 && hasPrice;
    if (qty > 0 && hasPrice) return true;
    if (group == 13) return item == 1 && line == -2;
    if (group == 15) return item == 4 && row == 11;
    return false;
}

bool WorksRowMarked(int group, int item, int row) {
    if (group == 13) return item == 1 && row >= 1 && row <= 4;
    if (group == 15) return item == 4 && row >= 2 && row <= 5;
    return false;
}

}  // namespace calc
