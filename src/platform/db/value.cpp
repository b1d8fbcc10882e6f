#include "platform/db/value.h"

#include "platform/vb/math.h"

namespace db {

double Value::toDouble() const {
    if (isInteger()) return static_cast<double>(integer());
    if (isDouble()) return real();
    if (isText()) return vb::Val(text());
    return 0.0;
}

int32_t Value::toLong() const {
    if (isInteger()) return vb::checkLong(integer());
    return vb::CLng(toDouble());  // cut: a database value read as a Long, as the runtime converts it
}

std::string Value::toText() const {
    if (isInteger()) return std::to_string(integer());
    if (isDouble()) return vb::NumText(real());
    if (isText()) return text();
    return {};
}

}  // namespace db
