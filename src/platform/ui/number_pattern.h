#pragma once
// The number patterns of the number box: "#" an optional digit, "0" a
// required digit, "," thousands separators in the integer part, "." followed
// by the decimal places ("0" always shown, "#" only when not zero), and
// literal text before or after the digits ("0.0 %", "## %").  A "%" is only a
// literal here: the box holds percentage points, not fractions.
//
// Shown numbers are rounded half away from zero at the last decimal place,
// working on the value's 15 significant digits (a Single's 7: a Single is
// shown from its own digits, never from its expansion as a Double, so 1.2f
// shows "1.2" and not "1.20000004768372"); the integer part always shows at
// least one digit.  An empty pattern shows the number as it is (up to 15,
// for a Single 7, significant digits, no separators).
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/single.h"

namespace ui {

class NumberPattern {
public:
    NumberPattern() = default;
    explicit NumberPattern(std::string_view pattern);

    const std::string& source() const { return source_; }
    bool empty() const { return source_.empty(); }

    // Significant digits a Double and a Single are shown with.
    static constexpr int kDoubleDigits = 15;
    static constexpr int kSingleDigits = 7;

    // The text of a value as shown.
    std::string format(double v) const { return render(v, true, kDoubleDigits); }
    std::string format(float v) const { return render(v, true, kSingleDigits); }
    std::string format(vb::Single v) const { return render(vb::ShownValue(v), true, kSingleDigits); }
    // The text of a value to edit: no thousands separators, no literal text.
    std::string editText(double v) const { return render(v, false, kDoubleDigits); }
    std::string editText(float v) const { return render(v, false, kSingleDigits); }
    std::string editText(vb::Single v) const { return render(vb::ShownValue(v), false, kSingleDigits); }

    // Most decimal places a value may carry (-1 = no limit).
    int maxDecimals() const { return empty() ? -1 : maxDecimals_; }

    // The number in a shown or typed text: the prefix, suffix, separators and
    // blanks are ignored; nullopt for a text without digits.
    std::optional<double> parse(std::string_view text) const;

private:
    std::string render(double v, bool shown, int significant) const;

    std::string source_;
    std::string prefix_;
    std::string suffix_;
    bool grouping_ = false;
    int minIntDigits_ = 0;
    int minDecimals_ = 0;
    int maxDecimals_ = 0;
};

}  // namespace ui
