#pragma once
// The calculation groups by number. Each group registers one definition
// (src/calc/groups, one file per group); the menu, the rerun, the compute
// step, the store of a result and the printers look a group up here instead
// of switching on its number. A group that registered nothing, or an item
// its definition leaves at the defaults, reads its files in layout 1, runs
// no engine and is stored by the common rules.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "calc/slots_and_tables.h"
#include "calc/works_frame.h"

namespace calc {

enum class TableLayout { Bare, Headed };  // layout 1 (three bare tables), layout 2 (headed)
enum class PricingRule { Scaled, Coefficient };

// What the framework needs to know about one item of a group.
struct ItemTraits {
    TableLayout tables = TableLayout::Bare;
    bool runsEngine = true;      // false: the rerun reads the files and runs nothing
    PricingRule pricing = PricingRule::Scaled;
    // Why OK cannot store the item however it computes ("" = it can).
    std::string storeRefusal;
    // The menu lists the item in red.
    bool markedInMenu = false;
    // A calculation sheet is printed after the item's detail sheet.
    bool sheetPrinted = true;
    // In the continuous print the item's calculation sheet starts a new page.
    bool sheetStartsPage = false;
};

// Fields the store of a result writes by the group's rules, each read from
// the calculation being stored (its item, answers, result and slots); each
// function may be left empty for the common rule named beside it.
struct StorePolicy {
    // Units the made sheet is for (common: 100).
    std::function<int16_t(const Calculation&)> sheetQty;
    // Conversion value of the made sheet (common: 1).
    std::function<double(const Calculation&)> unitBase;
    // Multiplier of the made sheet (common: 1).
    std::function<float(const Calculation&)> multiplier;
    // 諸雑費 rounding option of the made sheet (common: blank).
    std::function<std::string(const Calculation&)> zappiMode;
    // Whether a job sheet keeps the engine's result in its header (common: no).
    std::function<bool(const Calculation&)> storesEngineResult;
    // Quantity of the made sheet's line for resource row `row` (1-based)
    // (common: the coefficient rule's quantity of the engine's result).
    std::function<double(const Calculation&, int row)> lineQuantity;
    // The two base flags ("1" or blank) of the line of resource row `row`
    // (common: both blank).
    std::function<std::array<std::string, 2>(const Calculation&, int row)> lineFlags;
    // Whether the group packs conditions 12..15 into the stored 12 and 13
    // (two codes of 0..99 each); an item with more than conditions 0..13 is
    // refused otherwise (common: no).
    std::function<bool(int16_t item)> packsConditions;
    // Whether every line record the made sheet reuses keeps its initial
    // quantity and remark, its note blanked (common: only the first line
    // keeps them, with its note).
    std::function<bool(int16_t item)> keepsReusedLines;
    // The daily output a job sheet keeps in its header; when given it takes
    // the place of storesEngineResult.
    std::function<float(const Calculation&)> dailyOutput;
    // The component code of row `row` when the row has no unit price but is
    // still stored (a percentage row's negative code), 0 when it is not.
    std::function<int32_t(const Calculation&, int row)> costLine;
};

// What the group's calculation form shows differently from the template.
struct FormTraits {
    std::string pickerMenuCaption = "部材の設定(&K)";
    bool hasCoefficientEditor = false;
    // Scale of a numeric condition's code from its count n (< 0); most
    // forms scale by 10^|n|.
    std::function<int(int16_t item, int16_t n)> numericScale;
    // A condition with option count 0 is a whole number typed in, not a
    // single option the form answers itself (common: a single option).
    bool wholeNumberAtCountZero = false;
    // The part picker (CALS1_1) gives the focus back to the form when it closes.
    bool pickerRefocuses = false;
};

// The calculation sheet printed after a detail sheet made by the group, as
// data the one sheet frame (src/print/calc_sheets) prints.
//
// One piece of a formula line: a literal text, or a value read from the
// calculation being printed (a slot of its result, the result itself, an
// answer or a table value of its input) and printed by its type (a 16-bit
// integer as its digits, a Single to 7 and a Double to 15 significant
// digits, an empty slot as nothing), or by `format` when one is given. A
// value that cannot be read (a table index outside its table) is nothing:
// its line is not printed and the rest of the sheet is. A piece reads the
// calculation it is handed and nothing else; the figures it prints are the
// engine's, never worked out again here.
using SheetValue = std::function<std::optional<WorkValue>(const Calculation&)>;
struct SheetPiece {
    std::string text;
    SheetValue value;
    std::string format;
};
inline SheetPiece SheetText(std::string text) { return SheetPiece{std::move(text), {}, {}}; }
inline SheetPiece SheetNumber(SheetValue value, std::string format = {}) {
    return SheetPiece{{}, std::move(value), std::move(format)};
}
// A formula line: its block line (1 = level with condition 0), the
// standard column and cells right of it, and its pieces joined as they are.
struct FormulaLine {
    int line = 1;
    int column = 3;
    double cells = 0;
    std::vector<SheetPiece> pieces;
};
// The text lines of a table row as the sheet is printed, for a formula line
// that stands a row further down. The print library, which draws the
// sheets, names where it reads the figure (SetSheetLinesPerRow); until it
// does, the print setting.
int SheetLinesPerRow();
void SetSheetLinesPerRow(int (*linesPerRow)());
struct SheetDefinition {
    // The lines the group's table gives the item; nothing for an item the
    // table does not list. The frame reserves at least the item's conditions
    // and its last formula line besides.
    std::function<std::optional<int16_t>(int16_t item)> linesNeeded;
    // Cells right of column 0 where a condition's answer stands.
    double answerColumn = 20;
    // The item's own answer column, when its items differ (empty: answerColumn).
    std::function<double(int16_t item)> answerColumnOf;
    // The answer of answered condition `cond` of the calculation printed;
    // nothing prints the title alone. Empty: the chosen option's text.
    std::function<std::optional<std::string>(const Calculation& c, int cond)> answer;
    // The formula lines of the calculation printed (empty: the condition
    // list alone): which lines an item prints is data, the figures are the
    // result's slots.
    std::function<std::vector<FormulaLine>(const Calculation& c)> formulaLines;
    // Whether the item's block always starts on a new page, however much
    // room the page has left (empty: only when it does not fit).
    std::function<bool(int16_t item)> startsNewPage;
};

struct GroupDefinition {
    int16_t number = 0;
    std::string formName;  // "" for a group without a form
    FormTraits form;
    std::function<ItemTraits(int16_t item)> itemTraits;
    // The engine: a function of the calculation's input alone, giving the
    // result, its slots and whether it is invalid. Never shows a message.
    std::function<CalcResult(const CalcInput&)> engine;
    StorePolicy store;
    SheetDefinition sheet;
    // The rules of a works form (groups whose form is a WorksCalcForm).
    WorksRules works;
    // Whether a stored calculation of the group is computed again from its
    // item's files (false: the rerun stops after the answers).
    bool readsItemFiles = true;
};

// Registers (or replaces) the definition of its group.
void registerGroup(GroupDefinition definition);
// The definition of a group; nullptr when none was registered.
const GroupDefinition* findGroup(int group);
// Forgets every definition (the groups register again at start-up).
void clearGroups();

// The item's traits by its group's rules, defaults when the group has none.
ItemTraits itemTraitsOf(int group, int item);
// The scale of a numeric condition's code, by the group's rule; 10^|n|
// when the group has none.
int numericScaleOf(int group, int item, int16_t n);
// The scale of condition `cond`'s code in the input's item: a numeric
// condition's (n < 0) by numericScaleOf, else 1.
int codeScaleOf(const CalcInput& in, int cond);

}  // namespace calc
