/*
 * Turns a finished calculation into the records of a detail sheet or the values of a unit price.
 * MadeSheetOf and MadePriceOf build plain values, or nothing when the item is refused or its
 * conditions do not fit. StoreMadeSheet then writes a MadeSheet through SheetRecords, whose
 * template implementation picks job or basic records at compile time. The header, the reused and
 * appended lines and the cleared ones share one WriteStep.
 */
#include "calc/store_result.h"

#include <algorithm>
#include <cmath>

#include "calc/compute.h"
#include "calc/registry.h"
#include "platform/text/fixed_field.h"
#include "shell/paths.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/mei_line_record.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/write_step.h"

namespace calc {

namespace {

// The header fields every made sheet sets.
template <class Header>
void fillHeader(Header& h, const MadeSheet& made) {
    h.Name = made.name;
    h.Spec = made.spec;
    h.Unit = made.unit;
    h.CalcGroup = made.calculation.group;
    h.CalcItem = made.calculation.item;
    h.CondCodes = made.calculation.codes;
    h.SheetQty = made.sheetQty;
    h.ZappiMode = made.zappiMode;
    h.MeisaiMark = "+";
    h.UnitBase = made.unitBase;
    h.Sig4Off = made.roundingFlag;
    h.TwoDecimals = "";
    h.Multiplier = made.multiplier;
}

struct LineFiles {
    std::string lines, components, owners;
};

// Job and basic sheets differ in their records and files only; a job's
// sheet names the job's files (`job`).
template <class Header, class Line>
class Sheet final : public SheetRecords {
public:
    Sheet(store::JobFiles job, int32_t r, std::string headerPath, LineFiles files)
        : job_(std::move(job)), r_(r), headerPath_(std::move(headerPath)), files_(std::move(files)) {}

    int32_t headerCode() override { return header().Code; }

    void writeHeader(store::WriteStep& step, const MadeSheet& made) override {
        // Work on a copy of the stored header: fields that fillHeader leaves alone keep their
        // values, and the cached record stays as read.
        Header h = header();
        fillHeader(h, made);
        // Written for the job's header alone; without an engine result it is set to 0 instead of
        // keeping its old value.
        if constexpr (std::is_same_v<Header, store::TankaRecordB>) h.SekouQty = made.engineResult.value_or(0.0f);
        step.put(headerPath_, Header::kLength, r_, store::StorableBytes(h, headerPath_, r_));
    }

    std::vector<int32_t> lineRecords() override {
        if constexpr (std::is_same_v<Header, store::TankaRecordB>)
            return store::SheetLinesOf(job_, headerCode());
        else
            return store::SheetLinesOfA(headerCode()).lines;
    }

    // Counts the records of the whole line file, not of this sheet, because StoreMadeSheet numbers
    // appended lines from it.
    int32_t lineCount() override {
        if constexpr (std::is_same_v<Header, store::TankaRecordB>)
            return store::MeiLineCount(job_);
        else
            return store::MeiLineCountA();
    }

    // The stored record is read first, the note blanked next, and the made fields laid over both.
    // Without keep the line starts from a default record and the old contents are lost.
    void writeLine(store::WriteStep& step, int32_t r, const MadeSheet::Line& made, bool keep, bool blankNote) override {
        Line line;
        if (keep) line = readLine(r);
        if (blankNote) line.LineNote.clear();
        line.ComponentCode = made.component;
        line.OwnerCode = headerCode();
        // The job's Quantity is indexed and element 1 takes the made quantity; the rest stays as
        // read for a kept line.
        if constexpr (std::is_same_v<Line, store::MeiLineRecord>)
            line.Quantity[1] = made.quantity;
        else
            line.Quantity = made.quantity;
        line.Base1Flag = made.flags[0];
        line.Base2Flag = made.flags[1];
        put(step, r, line);
    }

    // Going through put also rewrites the line's two index slots, so neither keeps the codes of
    // the emptied line.
    void clearLine(store::WriteStep& step, int32_t r) override { put(step, r, Line{}); }

private:
    // The header is loaded at the first call and reused, so headerCode can be asked for each line
    // without another read.
    const Header& header() {
        if (!header_) {
            if constexpr (std::is_same_v<Header, store::TankaRecordB>)
                header_ = store::GetTankaB(job_, r_);
            else
                header_ = store::GetTankaA(r_);
        }
        return *header_;
    }
    Line readLine(int32_t r) {
        if constexpr (std::is_same_v<Line, store::MeiLineRecord>)
            return store::GetMeiLine(job_, r);
        else
            return store::GetMeiLineA(r);
    }
    // The record and its two index slots share position r and one step, so the indexes cannot
    // drift from the line file.
    void put(store::WriteStep& step, int32_t r, const Line& line) {
        store::checkSlotCode(line.ComponentCode, -210);
        store::checkSlotCode(line.OwnerCode, 0);
        step.put(files_.lines, Line::kLength, r, store::StorableBytes(line, files_.lines, r));
        step.writeSlot(store::SlotIndex(files_.components, store::kCodeSlots), r,
                       store::codeSlotText(line.ComponentCode));
        step.writeSlot(store::SlotIndex(files_.owners, store::kCodeSlots), r, store::codeSlotText(line.OwnerCode));
    }

    store::JobFiles job_;
    int32_t r_;
    std::string headerPath_;
    LineFiles files_;
    std::optional<Header> header_;
};

}  // namespace

std::unique_ptr<SheetRecords> JobSheetRecords(const store::JobFiles& job, int32_t r) {
    namespace f = store::files;
    return std::make_unique<Sheet<store::TankaRecordB, store::MeiLineRecord>>(
        job, r, job.path(f::kJobTankaData),
        LineFiles{job.path(f::kJobMeiLines), job.path(f::kJobMeiComponentIndex),
                  job.path(f::kJobMeiOwnerIndex)});
}

std::unique_ptr<SheetRecords> BasicSheetRecords(int32_t r) {
    namespace f = store::files;
    // The basic branches of Sheet never read job_, so an empty JobFiles is enough here.
    return std::make_unique<Sheet<store::TankaRecordA, store::MeiLineRecordA>>(
        store::JobFiles{}, r, shell::dataFile(f::kTankaData),
        LineFiles{shell::dataFile(f::kMeiLinesA), shell::dataFile(f::kMeiComponentIndexA),
                  shell::dataFile(f::kMeiOwnerIndexA)});
}

std::optional<std::array<int16_t, 14>> CodesToStore(int group, int item, std::span<const int16_t> cond, int count) {
    // Conditions past the end of the span count as 0, so a short answer list can still be stored.
    auto at = [&cond](int i) -> int16_t { return static_cast<std::size_t>(i) < cond.size() ? cond[static_cast<std::size_t>(i)] : int16_t{0}; };
    std::array<int16_t, 14> codes{};
    const GroupDefinition* g = findGroup(group);
    const bool packs = g && g->store.packsConditions && g->store.packsConditions(static_cast<int16_t>(item));
    if (count > 13 && !(packs && count <= 15)) return std::nullopt;
    // A packed code takes two decimal digits: anything else would unpack
    // as other answers.
    if (packs)
        for (int i = 12; i <= 15; ++i)
            if (at(i) < 0 || at(i) > 99) return std::nullopt;
    for (int i = 0; i <= std::min(count, 13); ++i) codes[static_cast<std::size_t>(i)] = at(i);
    if (packs) {
        // With answer 12 equal to 25 and answer 13 equal to 7 this stores 725. The range check
        // above keeps the result at 9,999 or less, which fits 16 bits.
        codes[12] = static_cast<int16_t>(at(13) * 100 + at(12));
        codes[13] = static_cast<int16_t>(at(15) * 100 + at(14));
    }
    return codes;
}

// The trim follows the fit because cutting at the field width can leave blanks at the new end.
MadeNames StoredNamesOf(const std::string& name, const std::string& spec) {
    // The basic and the job price records hold the same widths.
    return {text::rtrimBlanks(text::fitText(name, store::TankaRecordB::width("Name"))),
            text::rtrimBlanks(text::fitText(spec, store::TankaRecordB::width("Spec")))};
}

std::optional<MadeSheet> MadeSheetOf(const Calculation& calc, const std::string& name, const std::string& spec,
                                     const std::string& unit, std::span<const int32_t> rowCodes) {
    const int16_t group = calc.input.group, item = calc.input.item;
    const std::vector<int16_t>& answers = calc.result.answers;
    if (!itemTraitsOf(group, item).storeRefusal.empty()) return std::nullopt;
    const auto codes = CodesToStore(group, item, answers, calc.input.lastCondition);
    if (!codes) return std::nullopt;
    MadeSheet made;
    MadeNames names = StoredNamesOf(name, spec);
    made.name = std::move(names.name);
    made.spec = std::move(names.spec);
    made.unit = unit;
    made.calculation = {group, item, *codes};
    const GroupDefinition* g = findGroup(group);
    // A group without a definition falls back to a default StorePolicy; where a rule is unset, the
    // MadeSheet default remains.
    const StorePolicy none;
    const StorePolicy& p = g ? g->store : none;
    const double result = calc.result.value;
    if (p.sheetQty) made.sheetQty = p.sheetQty(calc);
    if (p.unitBase) made.unitBase = p.unitBase(calc);
    if (p.multiplier) made.multiplier = p.multiplier(calc);
    if (p.zappiMode) made.zappiMode = p.zappiMode(calc);
    // cut: the sheet's Single field is written
    if (p.storesEngineResult && p.storesEngineResult(calc)) made.engineResult = static_cast<float>(result);
    // dailyOutput wins over storesEngineResult when a group sets both, as it assigns last.
    if (p.dailyOutput) made.engineResult = p.dailyOutput(calc);
    made.keepsReusedLines = p.keepsReusedLines && p.keepsReusedLines(item);
    for (std::size_t i = 0; i < rowCodes.size(); ++i) {
        // Rows count from 1 and keep their number when earlier rows are skipped, so the group's
        // rules get the form's row.
        const int row = static_cast<int>(i) + 1;
        // A row without a price of its own may still be stored under the
        // group's rate-line code; a negative code shown is a rate line.
        int32_t component = rowCodes[i];
        // A negative code gives way only to a cost that is not 0: -5 with cost -12 becomes -12,
        // with cost 0 it stays -5. A code of 0 takes whatever costLine returns, and a positive
        // code never asks.
        if (component <= 0 && p.costLine) {
            const int32_t cost = p.costLine(calc, row);
            if (cost != 0 || component == 0) component = cost;
        }
        // Skipped rows leave no gap: codes 101, 0 and 205 become two lines when costLine supplies
        // nothing.
        if (component == 0) continue;
        // A result of 0 makes no quantity of the coefficient rule (a form
        // that prices its own rows puts their quantities in afterwards).
        const double q = p.lineQuantity ? p.lineQuantity(calc, row) : result != 0 ? CoefficientQuantity(result) : 0.0;
        MadeSheet::Line line{component, q, {}};
        if (p.lineFlags) line.flags = p.lineFlags(calc, row);
        made.lines.push_back(std::move(line));
    }
    return made;
}

// Applies the same refusals as MadeSheetOf, then searches rows from the end, so they must be in
// the order the computation priced them.
std::optional<MadePrice> MadePriceOf(const Calculation& calc, int32_t code, const std::string& name,
                                     const std::string& spec, const std::string& unit, double price,
                                     std::span<const PricedRow> rows) {
    const int16_t group = calc.input.group, item = calc.input.item;
    if (!itemTraitsOf(group, item).storeRefusal.empty()) return std::nullopt;
    const auto codes = CodesToStore(group, item, calc.result.answers, calc.input.lastCondition);
    if (!codes) return std::nullopt;
    // The prices follow the resource the computation looked up last.
    const auto last = std::find_if(rows.rbegin(), rows.rend(), [](const PricedRow& r) { return r.priced(); });
    if (last == rows.rend()) return std::nullopt;
    MadePrice made;
    made.code = code;
    MadeNames names = StoredNamesOf(name, spec);
    made.name = std::move(names.name);
    made.spec = std::move(names.spec);
    made.unit = text::rtrimBlanks(text::fitText(unit, store::TankaRecordB::width("Unit")));
    made.prices = MadePricesOf(price, calc.result.value, *last);
    made.calculation = {group, item, *codes};
    return made;
}

void StoreMadeSheet(SheetRecords& sheet, const MadeSheet& made) {
    // Both reads come before the first write: the old records decide what is reused, and the count
    // fixes where appending starts.
    const std::vector<int32_t> existing = sheet.lineRecords();
    int32_t next = sheet.lineCount();
    store::WriteStep step;
    sheet.writeHeader(step, made);
    for (std::size_t i = 0; i < made.lines.size(); ++i) {
        const bool exists = i < existing.size();
        // Sheet records 5, 9 and 12 with a file count of 120: four made lines go to 5, 9, 12 and
        // 121, since next is raised before use.
        const int32_t r = exists ? existing[i] : ++next;
        // The first line keeps its note and initial quantity; the others start
        // empty, unless the group keeps every reused line.
        sheet.writeLine(step, r, made.lines[i], exists && (i == 0 || made.keepsReusedLines), made.keepsReusedLines);
    }
    // Two made lines for records 5, 9 and 12 leave 12 to be cleared; with no made lines the whole
    // sheet is emptied.
    for (std::size_t i = made.lines.size(); i < existing.size(); ++i) sheet.clearLine(step, existing[i]);
    step.done();
}

}  // namespace calc
