#pragma once
// One field value of a database row: Null, a whole number, a floating-point
// number or a text (UTF-8). These are the four kinds the database engine
// stores; callers convert to the declared width they need.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace db {

class Value {
public:
    Value() = default;  // Null
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<int64_t>(v)) {}
    Value(bool) = delete;  // True is -1 to the forms: say which number is meant
    Value(int64_t v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}

    static Value null() { return Value(); }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // The stored payload; call only after the matching test above.
    int64_t integer() const { return std::get<int64_t>(v_); }
    double real() const { return std::get<double>(v_); }
    const std::string& text() const { return std::get<std::string>(v_); }

    // Conversions for reading a field the way the forms do: Null gives 0 or
    // "", a number gives its text as the runtime writes it, a text gives the
    // number that Val reads from it.
    double toDouble() const;
    int32_t toLong() const;  // half to even, outside Long raises 6
    std::string toText() const;

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, int64_t, double, std::string> v_;
};

}  // namespace db
