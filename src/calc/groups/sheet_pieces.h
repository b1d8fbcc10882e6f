#pragma once
// What every group's calculation sheet reads from the calculation it prints,
// written once: the answers and option texts, the result, the slots the
// group names by meaning, as the pieces of its formula lines. Each piece
// reads the calculation the sheet frame hands it and nothing else.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation.h"
#include "calc/registry.h"

namespace calc::sheet {

using SingleSlot = float& (*)(WorkSlots&);
using ValueSlot = WorkValue& (*)(WorkSlots&);
using SingleSlotAt = float& (*)(WorkSlots&, int);
using ValueSlotAt = WorkValue& (*)(WorkSlots&, int);

// The formula lines of a sheet being made, each at its block line: at the
// column and cells set last, or at its own.
class Lines {
public:
    Lines(int column, double cells) : column(column), cells(cells) {}
    void add(int line, std::vector<SheetPiece> pieces) {
        lines_.push_back(FormulaLine{line, column, cells, std::move(pieces)});
    }
    void at(int line, int atColumn, double atCells, std::vector<SheetPiece> pieces) {
        lines_.push_back(FormulaLine{line, atColumn, atCells, std::move(pieces)});
    }
    std::vector<FormulaLine> take() { return std::move(lines_); }

    int column;
    double cells;

private:
    std::vector<FormulaLine> lines_;
};

// A group's sheet from its parts: the lines its table gives an item, the
// answer column, the answers and the formula lines; a group sets the rest
// (an answer column per item, a new page per item) on what this returns.
SheetDefinition Definition(std::function<std::optional<int16_t>(int16_t item)> linesNeeded, double answerColumn,
                           std::function<std::optional<std::string>(const Calculation&, int cond)> answer,
                           std::function<std::vector<FormulaLine>(const Calculation&)> formulaLines);

// What a sheet's answer rule reads of condition i: the item, the answer
// and the condition's option count (`missing` where the texts give none).
struct Answered {
    int16_t item, code, count;
};
Answered AnswerOf(const Calculation& c, int i, int16_t missing = 0);

// Answer i the result stands on; 0 when the item has no such condition.
int16_t Answer(const Calculation& c, int i);
// The option count of condition i (negative: a number with that many
// decimals); `missing` when the item's texts do not give one.
int16_t OptionCount(const Calculation& c, int i, int16_t missing = 0);
// The text of option k (0-based) of condition `cond`; nothing when either is
// out of range.
std::optional<std::string> OptionText(const Calculation& c, int cond, int k);

// A slot of the calculation's result. The slot accessors name a slot for
// reading and writing alike; these read a copy, so a sheet never writes.
float Read(const Calculation& c, SingleSlot slot);
WorkValue Read(const Calculation& c, ValueSlot slot);

// A literal text.
SheetPiece T(std::string text);
// A slot of the result, printed as the type the engine gave it.
SheetPiece S(SingleSlot slot);
SheetPiece V(ValueSlot slot);
SheetPiece S(SingleSlotAt slot, int n);
SheetPiece V(ValueSlotAt slot, int n);
// A slot that is nothing while the engine has not written it (its line is
// left out).
SheetPiece Filled(ValueSlot slot);
SheetPiece Filled(ValueSlotAt slot, int n);
// The calculation's result, a Double.
SheetPiece R();
// A constant printed as the type it is given in.
SheetPiece K(WorkValue constant);
// A cell of the input's first or second bare table; nothing outside it.
SheetPiece TableA(int table, int i, int j, int k);

}  // namespace calc::sheet
