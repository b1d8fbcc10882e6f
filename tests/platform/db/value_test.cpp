/*
 * Checks how a database value converts to a floating number, a 32-bit integer and text, including
 * Null, text that only begins with a number, and figures too large.
 */
#include <gtest/gtest.h>

#include "platform/db/value.h"
#include "platform/vb/error.h"

namespace value_test {

using db::Value;

// How the forms read a field: Null as 0 or "", numbers as the runtime writes them.
TEST(Value, ReadsAsTheFormsExpect) {
    struct Case { Value v; double asDouble; int32_t asLong; const char* asText; };
    const Case cases[] = {
        {Value(), 0.0, 0, ""},
        {Value(7), 7.0, 7, "7"},
        {Value(2.5), 2.5, 2, "2.5"},  // half to even
        {Value(3.5), 3.5, 4, "3.5"},
        {Value(-0.000012), -0.000012, 0, "-1.2E-05"},
        {Value("12.5kg"), 12.5, 12, "12.5kg"},
        {Value("abc"), 0.0, 0, "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.v.toDouble(), c.asDouble) << c.asText;
        EXPECT_EQ(c.v.toLong(), c.asLong) << c.asText;
        EXPECT_EQ(c.v.toText(), c.asText);
    }
    // Both exceed 2,147,483,647, the 32-bit limit, once as integer and once as double. toLong must
    // raise error 6, and returning normally counts as a failure.
    for (const Value& big : {Value(int64_t{3000000000}), Value(3e9)}) {
        try {
            big.toLong();
            ADD_FAILURE() << big.toText();
        } catch (const vb::PlatformError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
}

}  // namespace
