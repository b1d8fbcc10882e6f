#pragma once
// The range a typed rate, factor or amount may take, and how a value outside
// it is refused: a beep and "0～9.9 の範囲で設定してください" under the title
// of the box (the words the line settings already use). Nothing here knows a
// window: the message goes through the interaction seam.
#include <string>

namespace shell {

struct ValueRange {
    double low = 0;
    double high = 0;
    constexpr bool contains(double v) const { return v >= low && v <= high; }
};

// "low～high の範囲で設定してください", the bounds as plain numbers.
std::string RangeMessage(const ValueRange& r);
// The refusal of a value outside `r`: a beep, then the message under `title`.
void RefuseOutOfRange(const ValueRange& r, const std::string& title);

}  // namespace shell
