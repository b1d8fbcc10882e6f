#pragma once
// The values a calculation is made of beside its answers: the engines'
// intermediate results (WorkSlots) and the tables of an item's table file in
// either layout (Table3, HeadedTables). A calculation holds them as values
// (calc/calculation.h); nothing of them is shared between windows.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace calc {

// One intermediate value of an engine that is not a plain Single: empty until
// an engine writes it, then a 16-bit integer, a Single or a Double, as the
// engine assigned it. Reading an empty slot gives 0.
class WorkValue {
public:
    WorkValue() = default;
    WorkValue(int16_t v) : v_(v) {}
    // A whole number as an engine writes it: a 16-bit integer when it fits,
    // else a Double.
    WorkValue(int v);
    WorkValue(float v) : v_(v) {}
    WorkValue(double v) : v_(v) {}

    bool empty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<int16_t>(v_); }
    bool isSingle() const { return std::holds_alternative<float>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    // The value as a Double (0 when empty).
    double number() const;

    bool operator==(const WorkValue&) const = default;

private:
    std::variant<std::monostate, int16_t, float, double> v_;
};

// The engines' intermediate results: 27 Singles S1..S27 and 57 slots V1..V57
// that hold what the engine assigned. Nothing clears them between runs: a
// slot keeps the value of the last engine run that wrote it. Each group
// names the slots it uses by meaning (the engine and the printer use the
// same names); the framework only numbers them.
struct WorkSlots {
    static constexpr int kSingles = 27;
    static constexpr int kValues = 57;
    // 1-based, as the groups number them.
    float& S(int n) { return s_.at(static_cast<std::size_t>(n - 1)); }
    float S(int n) const { return s_.at(static_cast<std::size_t>(n - 1)); }
    WorkValue& V(int n) { return v_.at(static_cast<std::size_t>(n - 1)); }
    const WorkValue& V(int n) const { return v_.at(static_cast<std::size_t>(n - 1)); }

    bool operator==(const WorkSlots&) const = default;

private:
    std::array<float, kSingles> s_{};
    std::array<WorkValue, kValues> v_{};
};

// A table of 32-bit floats indexed 0..n1 × 0..n2 × 0..n3 (index 0 in any
// dimension is never filled and reads 0).
struct Table3 {
    int n1 = 0, n2 = 0, n3 = 0;
    std::vector<float> values;  // (n1 + 1) × (n2 + 1) × (n3 + 1)

    void resize(int a, int b, int c);
    float& at(int a, int b, int c);
    float at(int a, int b, int c) const;
    bool operator==(const Table3&) const = default;
};

// The three headed tables of a layout-2 table file. Tables 1 and 2 are
// rows × columns with headings H(r, 0) and H(0, c); table 3 has planes of
// rows × columns, row headings on plane 1 only.
struct HeadedTables {
    std::array<int16_t, 4> Rows{};   // index 1..3
    std::array<int16_t, 4> Cols{};
    std::array<int16_t, 4> Extra{};  // decimals the values are shown with
    int16_t Planes = 0;
    // V1/H1: (Rows[1] + 1) × (Cols[1] + 1), row-major; V2/H2 likewise;
    // V3/H3: (Planes + 1) × (Rows[3] + 1) × (Cols[3] + 1).
    // Empty tables hold their corner cell only.
    std::vector<float> V1{0.0f}, V2{0.0f}, V3{0.0f};
    std::vector<std::string> H1{std::string{}}, H2{std::string{}}, H3{std::string{}};

    float& v1(int r, int c) { return V1.at(index2(1, r, c)); }
    float& v2(int r, int c) { return V2.at(index2(2, r, c)); }
    float& v3(int p, int r, int c) { return V3.at(index3(p, r, c)); }
    std::string& h1(int r, int c) { return H1.at(index2(1, r, c)); }
    std::string& h2(int r, int c) { return H2.at(index2(2, r, c)); }
    std::string& h3(int p, int r, int c) { return H3.at(index3(p, r, c)); }
    float v1(int r, int c) const { return V1.at(index2(1, r, c)); }
    float v2(int r, int c) const { return V2.at(index2(2, r, c)); }
    float v3(int p, int r, int c) const { return V3.at(index3(p, r, c)); }
    const std::string& h1(int r, int c) const { return H1.at(index2(1, r, c)); }
    const std::string& h2(int r, int c) const { return H2.at(index2(2, r, c)); }
    const std::string& h3(int p, int r, int c) const { return H3.at(index3(p, r, c)); }
    // The plane that holds the row headings of table 3 (plane 1; 0 when the
    // table has no planes).
    int rowHeadingPlane() const { return Planes >= 1 ? 1 : 0; }

    // Sizes the arrays of table k (1 or 2) or of table 3 to the counts held.
    void sizeTable(int k);
    bool operator==(const HeadedTables&) const = default;

private:
    std::size_t index2(int k, int r, int c) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(Cols[k] + 1) + static_cast<std::size_t>(c);
    }
    std::size_t index3(int p, int r, int c) const {
        return (static_cast<std::size_t>(p) * static_cast<std::size_t>(Rows[3] + 1) + static_cast<std::size_t>(r)) *
                   static_cast<std::size_t>(Cols[3] + 1) +
               static_cast<std::size_t>(c);
    }
};

}  // namespace calc
