#pragma once
// The number patterns of the number box: "#" an optional digit, "0" a
// required digit, "," thousands separators in the integer part, "." followed
// by the decimal places ("0" always shown, "#" only when not zero), and
// literal text before or after the digits ("0.0 %", "## %").  A "%" is only a
// literal here: the box holds percentage points, not fractions.
//
// Shown numbers are rounded half away from zero at the last decimal place,
// working on the value's 15 significant digits; the integer part always
// shows at least one digit.  An empty pattern shows the number as it is (up
// to 15 significant digits, no separators).
#include <optional>
#include <string>
#include <string_view>

namespace ui {

class NumberPattern {
public:
    NumberPattern() = default;
    explicit NumberPattern(std::string_view pattern);

    const std::string& source() const { return source_; }
    bool empty() const { return source_.empty(); }

    // The text of a value as shown.
    std::string format(double v) const { return render(v, true); }
    // The text of a value to edit: no thousands separators, no literal text.
    std::string editText(double v) const { return render(v, false); }

    // Most decimal places a value may carry (-1 = no limit).
    int maxDecimals() const { return empty() ? -1 : maxDecimals_; }

    // The number in a shown or typed text: the prefix, suffix, separators and
    // blanks are ignored; nullopt for a text without digits.
    std::optional<double> parse(std::string_view text) const;

private:
    std::string render(double v, bool shown) const;

    std::string source_;
    std::string prefix_;
    std::string suffix_;
    bool grouping_ = false;
    int minIntDigits_ = 0;
    int minDecimals_ = 0;
    int maxDecimals_ = 0;
};

}  // namespace ui
