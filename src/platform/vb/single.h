#pragma once
// A 32-bit number of a record or of shared state that can meet money: a
// rate, factor, ratio, share, limit or multiplier, or a figure worked from
// money. It is stored as the runtime's Single (4 bytes, the float as it is)
// and copied and compared as that float, but it has no arithmetic: every
// computation takes it as the decimal it shows, dec::Decimal::fromSingle(s)
// (1.05, not 1.0499999523…). A text shows it through NumText or ShownValue,
// a damage check asks IsFinite. Only a calculation group's formula takes the
// binary float, through calc::GroupFormula (calc/groups/group_formula.h).
// A number box keeps the Single it is given as it is, so a value shown and
// stored again keeps its bytes (dec::Decimal reads the float only to find
// the decimal it shows). So `s * price` does not compile, and neither does
// a cast to a number nor `s.formulaFloat()` anywhere else.
#include <compare>
#include <concepts>
#include <iosfwd>
#include <string>
#include <type_traits>

namespace calc {
struct GroupFormula;
}
namespace dec {
class Decimal;
}

namespace vb {

class Single;
std::string NumText(Single s);
double ShownValue(Single s);
bool IsFinite(Single s);

// A number a Single compares with (not bool).
template <class T>
concept SingleComparand = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

class Single {
public:
    constexpr Single() = default;
    // From a float (and what converts to one: a literal, an Integer), as
    // a float member takes it.
    constexpr Single(float v) : v_(v) {}


    // Comparisons as the floats compare (0 and -0 equal, NaN unordered).
    friend constexpr bool operator==(Single a, Single b) { return a.v_ == b.v_; }
    friend constexpr std::partial_ordering operator<=>(Single a, Single b) { return a.v_ <=> b.v_; }
    template <SingleComparand T>
    friend constexpr bool operator==(Single a, T b) {
        return a.v_ == b;
    }
    template <SingleComparand T>
    friend constexpr std::partial_ordering operator<=>(Single a, T b) {
        return a.v_ <=> b;
    }

private:
    // The binary float, for a calculation group's formula that takes it as
    // a Single (calc::GroupFormula).
    constexpr float formulaFloat() const { return v_; }

    friend struct calc::GroupFormula;
    friend class dec::Decimal;  // fromSingle: the decimal its 7 digits show
    friend std::string NumText(Single s);
    friend double ShownValue(Single s);
    friend bool IsFinite(Single s);
    float v_ = 0;
};

static_assert(sizeof(Single) == 4 && std::is_trivially_copyable_v<Single>);

// Its text as the runtime shows a Single: 7 significant digits (1.1, not the
// 1.10000002384186 of the float widened), for boxes, cells and messages.
std::string NumText(Single s);
// The double nearest the decimal it shows (1.1 for 1.1f): for a text with a
// pattern, a range or a rule whose power or logarithm has no exact form
// anyway. Infinity and NaN come back as they are.
double ShownValue(Single s);
// Whether it holds a number (not infinity, not NaN): the damage checks.
bool IsFinite(Single s);
std::ostream& operator<<(std::ostream& out, Single s);

}  // namespace vb
