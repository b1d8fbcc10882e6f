#pragma once
// A productivity calculation as a value: what an engine reads (CalcInput)
// and what it gives (CalcResult). An engine is a function from one to the
// other; each window that computes (a calculation form, the rerun of a
// stored calculation for its sheet, the recalculation runs) holds its own
// pair and hands it to nobody else's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/slots_and_tables.h"
#include "platform/vb/single.h"

namespace calc {

// The texts of an item's conditions as its KL file gives them, for the
// form's boxes and the printed sheet.
struct ConditionTexts {
    std::string title;
    std::vector<std::string> names;             // condition titles
    std::vector<int16_t> optionCounts;          // n >= 0 options 0..n; n < 0 numeric
    std::vector<std::vector<std::string>> options;  // [condition][option k - 1]

    // The text of option k (1-based) of condition `cond`; nothing when
    // either is out of range.
    const std::string* option(int cond, int k) const;
    bool operator==(const ConditionTexts&) const = default;
};

// What an engine reads: the group and item, the answers, the item's texts
// and tables.
struct CalcInput {
    int16_t group = 0;
    int16_t item = 0;
    // Condition codes by condition number; 0 = unanswered.
    std::vector<int16_t> answers;
    int16_t lastCondition = 0;
    ConditionTexts texts;
    Table3 tabA1, tabA2;
    std::vector<float> tabA3;  // 0..k, element 0 unused
    HeadedTables tabB;
    // The figures the calculation held before this run: the result and
    // the slots, which a step that computes nothing leaves as they were (a
    // calculation computed afresh holds none), and group 7's multiplier
    // (item 20 keeps it).
    double previousValue = 0;
    WorkSlots previousWork;
    std::vector<vb::Single> marketAddRate;
    // The district whose prices the resource rows are priced at.
    int16_t district = 0;

    // Answer i; 0 when the item has no such condition.
    int16_t answer(int i) const {
        return i >= 0 && static_cast<std::size_t>(i) < answers.size() ? answers[static_cast<std::size_t>(i)]
                                                                      : int16_t{0};
    }
};

// One resource row of a computed calculation, as the form shows it and the
// store writes it: the nKI line it is priced from (0: none; a negative
// rate-line code for a percentage row), the code chosen there (0: none),
// the quantity, the unit price at the input's district and the amount.
struct ResultRow {
    int line = 0;
    int32_t code = 0;
    double quantity = 0;
    bool priced = false;
    double price = 0;
    double amount = 0;

    bool operator==(const ResultRow&) const = default;
};

// Why a calculation is invalid: the condition (0-based, as the boxes are
// numbered) or the resource row (1-based) that makes it so, and a reason a
// message can name. Nothing named when the engine refused the answers as a
// whole.
struct Refusal {
    static constexpr int kNone = -1;
    int condition = kNone;
    int row = 0;
    std::string reason;

    bool namesCondition() const { return condition != kNone; }
    bool namesRow() const { return row > 0; }
    bool operator==(const Refusal&) const = default;
};

// The refusals a calculation can carry.
Refusal ConditionRefusal(int condition, std::string reason);
Refusal RowRefusal(int row, std::string reason);
Refusal EngineRefusal(std::string reason);

// What an engine gives: the result, whether it can be used, and its
// intermediate values in the slots its group names by meaning. After the
// rows are priced it also holds the rows and the unit price made of them.
struct CalcResult {
    double value = 0;
    // 1 when the answers give no usable result, else 0.
    int16_t invalid = 0;
    WorkSlots work;
    // The answers the result stands on (an engine may settle one, as group
    // 2's item 3 settles condition 0 to its length class).
    std::vector<int16_t> answers;
    // Group 7: the factors K1..Kn and the multiplier M of the result.
    std::vector<vb::Single> marketFactorK, marketAddRate;
    // The resource rows, row 1 first, once they are priced.
    std::vector<ResultRow> rows;
    // The unit price made of the rows; nothing before the rows are priced
    // or when no price could be made.
    std::optional<double> unitPrice;
    // Why the result cannot be used, when it is invalid.
    Refusal refusal;

    bool valid() const { return invalid == 0; }
    // Marks the result invalid for the reason given.
    void refuse(Refusal why);
};

// A result begun on an input: its answers, and the result and slots the
// calculation held before the run.
CalcResult ResultBegunOn(const CalcInput& in);

// A calculation: its input and the result an engine made of it.
struct Calculation {
    CalcInput input;
    CalcResult result;
};

// The figures of `from` (result, slots, answers, group 7's factors) written
// into `into`, whose rows, unit price, refusal and flag stay as they are.
void TakeFigures(CalcResult& into, const CalcResult& from);
// The code of condition `cond` as a group's rule settles it without a
// computation (a box it empties or writes without a change of its own): in
// the answers read and in the answers the result stands on.
void SettleAnswer(Calculation& c, int cond, int16_t code);

}  // namespace calc
