#pragma once
// Storing a calculation's result onto the detail sheet that asked for it, at
// file level: the sheet's header takes the made name, specification, unit,
// the calculation (group, item, conditions) and the sheet fields of the
// group's rules, and the sheet's lines are replaced by one line per resource
// row — all in one store::WriteStep, so a failure part-way leaves the sheet
// as it was. The header and lines are reached through SheetRecords, which a
// price book over the job's and the basic unit prices can replace.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calc/compute.h"
#include "calc/rerun.h"
#include "platform/vb/single.h"
#include "store/job_files.h"

namespace store {
class WriteStep;
}

namespace calc {

// The made sheet, as values.
struct MadeSheet {
    std::string name, spec, unit;
    StoredCalculation calculation;   // group, item and the codes to store
    int16_t sheetQty = 100;
    double unitBase = 1.0;           // conversion value
    vb::Single multiplier = 1.0f;
    std::string zappiMode;           // 諸雑費 rounding option
    std::string roundingFlag = "0";  // "1": the per-unit price is not cut to four digits
    std::optional<float> engineResult;  // kept in a job sheet's header when the group says so
    // Every reused line keeps its initial quantity and remark and has its
    // note blanked (otherwise only the first line keeps them, note too).
    bool keepsReusedLines = false;
    struct Line {
        int32_t component = 0;
        double quantity = 0;
        std::array<std::string, 2> flags;  // Base1Flag, Base2Flag
    };
    std::vector<Line> lines;         // resource row 1 first
};

// The header record and the lines of one sheet.
class SheetRecords {
public:
    virtual ~SheetRecords() = default;
    // The header's code (the code every line of the sheet is owned by).
    virtual int32_t headerCode() = 0;
    // Writes the header with the made fields.
    virtual void writeHeader(store::WriteStep& step, const MadeSheet& made) = 0;
    // The records of the sheet's lines, in row order.
    virtual std::vector<int32_t> lineRecords() = 0;
    virtual int32_t lineCount() = 0;
    // Writes line r: component, quantity and flags (owned by the header's
    // code); `keep` keeps the line's other fields as they are on disk, its
    // note blanked when `blankNote`.
    virtual void writeLine(store::WriteStep& step, int32_t r, const MadeSheet::Line& made, bool keep,
                           bool blankNote = false) = 0;
    // Writes line r empty (its slots "00000").
    virtual void clearLine(store::WriteStep& step, int32_t r) = 0;
};

// The sheet of the job's unit price at record r (its .RDM, .REI).
std::unique_ptr<SheetRecords> JobSheetRecords(const store::JobFiles& job, int32_t r);
// The basic sheet whose price is record r of the data area's master.
std::unique_ptr<SheetRecords> BasicSheetRecords(int32_t r);

// The codes a unit price stores for conditions 0..count: 0..13 as they are;
// a group that packs conditions 12..15 stores two to an element; any other
// item with conditions beyond 13 cannot be stored (nothing).
std::optional<std::array<int16_t, 14>> CodesToStore(int group, int item, std::span<const int16_t> cond, int count);

// The name and specification of a made price as its record keeps them: each
// cut to its field's CP932 width as the record's encoding cuts it (never
// splitting a double-byte character), without trailing blanks. The form
// shows the made price's name so, and the made sheet and price store it so.
struct MadeNames {
    std::string name, spec;
    bool operator==(const MadeNames&) const = default;
};
MadeNames StoredNamesOf(const std::string& name, const std::string& spec);

// The made sheet of a calculation by its group's store rules: the sheet
// quantity, the rounding option, the engine's result where the group keeps
// it, and one line per row code that is not 0 (a resource's code, or a
// negative rate-line code) with the line quantity and flags of its row.
// Nothing when the conditions cannot be stored or the item's traits refuse
// it (ItemTraits::storeRefusal).
std::optional<MadeSheet> MadeSheetOf(const Calculation& calc, const std::string& name, const std::string& spec,
                                     const std::string& unit, std::span<const int32_t> rowCodes);

// The unit price a calculation hands to a price form (OK into the job price
// dialog, the basic price dialog or the master form): the code, the name and
// specification as 30-byte fields and the unit as a 4-byte field without
// their trailing blanks, the price shown, the secondary and budget prices of
// the resource row the computation priced last (MadePricesOf), and the
// calculation to store with the price.
struct MadePrice {
    int32_t code = 0;
    std::string name, spec, unit;
    MadePrices prices;
    StoredCalculation calculation;
};
// `code` is the code of the price being made. Nothing when the conditions
// cannot be stored, the item's traits refuse it, or no row was priced.
std::optional<MadePrice> MadePriceOf(const Calculation& calc, int32_t code, const std::string& name,
                                     const std::string& spec, const std::string& unit, double price,
                                     std::span<const PricedRow> rows);

// Writes the made sheet: the header, the first line into the sheet's first
// line (keeping its note and initial quantity) or appended, further lines
// into the next existing records or appended, every other line of the sheet
// emptied. One step: all of it or nothing.
void StoreMadeSheet(SheetRecords& sheet, const MadeSheet& made);

}  // namespace calc
