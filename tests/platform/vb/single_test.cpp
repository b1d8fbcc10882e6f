// A stored Single (rate, factor, ratio, limit) has no arithmetic: a product,
// quotient, sum or difference with any number, and a cast to one, does not
// compile, so every computation names how it takes the Single. It still
// copies, compares (with Singles and with numbers, as the floats compare) and
// shows its own 7-digit text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <type_traits>

#include "platform/vb/single.h"

namespace single_test {

using vb::Single;

// Whether each arithmetic form compiles for an A and a B, either way round.
// clang-format off
template <class A, class B>
concept Multiplies = requires(A a, B b) { a * b; } || requires(A a, B b) { b * a; };
template <class A, class B>
concept Divides = requires(A a, B b) { a / b; } || requires(A a, B b) { b / a; };
template <class A, class B>
concept Adds = requires(A a, B b) { a + b; } || requires(A a, B b) { b + a; };
template <class A, class B>
concept Subtracts = requires(A a, B b) { a - b; } || requires(A a, B b) { b - a; };
template <class A, class B>
concept Compounds = requires(A& a, B b) { a *= b; } || requires(A& a, B b) { a /= b; } ||
                    requires(A& a, B b) { a += b; } || requires(A& a, B b) { a -= b; } ||
                    requires(A a, B& b) { b *= a; } || requires(A a, B& b) { b /= a; } ||
                    requires(A a, B& b) { b += a; } || requires(A a, B& b) { b -= a; };
template <class A>
concept Signed = requires(A a) { -a; } || requires(A a) { +a; };
template <class A, class B>
concept Compares = requires(A a, B b) { a == b; a < b; b < a; a != b; a >= b; b == a; };
// clang-format on
template <class A, class B>
concept AnyArithmetic = Multiplies<A, B> || Divides<A, B> || Adds<A, B> || Subtracts<A, B> || Compounds<A, B>;

static_assert(!AnyArithmetic<Single, double>);
static_assert(!AnyArithmetic<Single, float>);
static_assert(!AnyArithmetic<Single, int>);
static_assert(!AnyArithmetic<Single, int64_t>);
static_assert(!AnyArithmetic<Single, Single>);
static_assert(!Multiplies<Single, double> && !Multiplies<const Single&, double>);
static_assert(!Signed<Single>);
// No way out to the binary float: only the calculation groups' formulas take
// it (through calc::GroupFormula, which only they include).
template <class S>
concept GivesItsFloat = requires(S s) { s.formulaFloat(); };
static_assert(!GivesItsFloat<Single> && !GivesItsFloat<const Single&>);
// No way out to a number but the named ones.
static_assert(!std::is_convertible_v<Single, float> && !std::is_convertible_v<Single, double>);
static_assert(!std::is_constructible_v<double, Single> && !std::is_constructible_v<float, Single>);
static_assert(!std::is_constructible_v<int64_t, Single>);
// What still works: made from a float, copied, compared.
static_assert(std::is_convertible_v<float, Single> && std::is_trivially_copyable_v<Single>);
static_assert(Compares<Single, double> && Compares<Single, int> && Compares<Single, Single>);
static_assert(sizeof(Single) == 4);
// The checks themselves see what compiles.
static_assert(AnyArithmetic<float, double> && Signed<float>);

// Its shown value is the double nearest the decimal it shows, not the float
// widened; infinity and NaN come back as they are, and are not finite.
TEST(Single, ShownValueIsTheDecimalItShows) {
    const struct {
        float v;
        double shown;
    } cases[] = {{1.1f, 1.1}, {0.7f, 0.7}, {33.3f, 33.3}, {-5.48972f, -5.48972}, {1e-7f, 1e-7}};
    for (const auto& c : cases) {
        EXPECT_EQ(vb::ShownValue(c.v), c.shown) << c.v;
        EXPECT_NE(static_cast<double>(c.v), c.shown) << "the float widened differs";
        EXPECT_TRUE(vb::IsFinite(c.v));
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(vb::ShownValue(-inf), -static_cast<double>(inf));
    EXPECT_FALSE(vb::IsFinite(inf) || vb::IsFinite(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(vb::ShownValue(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Single, ComparesAndShowsAsTheFloatItHolds) {
    const Single s = 1.1f;
    EXPECT_EQ(vb::ShownValue(s), 1.1);
    // Compared as the float: 1.1f is not the double 1.1, and -0 is 0.
    EXPECT_TRUE(s == 1.1f);
    EXPECT_FALSE(s == 1.1);
    EXPECT_TRUE(s > 1.1);
    EXPECT_TRUE(Single(-0.0f) == 0);
    EXPECT_TRUE(Single(0.5f) < Single(0.7f) && 0 < Single(0.5f) && Single(2.0f) >= 2);
    EXPECT_TRUE(Single(7.0f) != 7.5);
    const Single nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < 0 || nan >= 0);
    // Its text is the Single's, not that of the float widened.
    EXPECT_EQ(vb::NumText(s), "1.1");
    EXPECT_EQ(vb::NumText(Single(-5.48972f)), "-5.48972");
    std::ostringstream out;
    out << Single(0.7f);
    EXPECT_EQ(out.str(), "0.7");
}

}  // namespace single_test
