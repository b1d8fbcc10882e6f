#include "editor/price_reach.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "editor/amount_bound.h"
#include "editor/uchi_totals.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/basic_price_parts.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/price_lookup.h"
#include "store/sheet_line_files.h"
#include "store/slot_index.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

// The codes of the sheets that hold `code` as a line (the owners of the
// lines the component index finds for it).
std::vector<int32_t> sheetsHolding(const store::SheetLineFiles& lines, int32_t code) {
    std::vector<int32_t> out;
    const store::SlotIndex owners = lines.ownerIndex();
    for (int32_t r : lines.componentIndex().findAll(store::codeSlotText(code))) {
        const auto owner = static_cast<int32_t>(vb::Val(owners.readSlot(r)));  // cut: a code of an index slot
        if (owner >= 1 && std::find(out.begin(), out.end(), owner) == out.end()) out.push_back(owner);
    }
    return out;
}

// The sheets that hold any of the `changed` prices at any depth, but those
// changed themselves.
template <class Changed>
std::set<int32_t> sheetsAbove(const store::SheetLineFiles& lines, const Changed& changed) {
    std::set<int32_t> above;
    std::vector<int32_t> todo;
    for (const auto& c : changed) todo.push_back(c.first);
    while (!todo.empty()) {
        const int32_t code = todo.back();
        todo.pop_back();
        for (int32_t owner : sheetsHolding(lines, code))
            if (changed.count(owner) == 0 && above.insert(owner).second) todo.push_back(owner);
    }
    return above;
}

}  // namespace

bool SheetFiguresPastBound(const store::JobSheetResult& r) {
    for (double v : {r.price, r.niji, r.budget, r.shobun, r.kanzai, r.beforeSozappi + r.sozappi})
        if (!WithinAmountBound(v)) return true;
    return false;
}

std::string PriceChangesPastBound(const store::JobFiles& files, int district, store::ComponentOverrides changed) {
    if (changed.empty()) return {};
    const vb::FileRun run;
    // The sheets above the changed prices, at any depth.
    const store::SheetLineFiles lineFiles = store::JobSheetLineFiles(files);
    lineFiles.open();
    const std::set<int32_t> above = sheetsAbove(lineFiles, changed);
    // Each priced again, the sheets it holds first; a price no longer
    // composed by its sheet keeps its price.
    // Nothing writes the job's prices meanwhile: their look-ups are shared.
    store::JobPriceLookups prices(files);
    const auto resolve = [&files, &prices](int32_t code) { return store::ResolvePrice(files, code, &prices).record; };
    // The component of each line's code resolved once, as the engine takes
    // it, and kept with the breakdown's sums while they hold.
    SheetLineComponents local;
    SheetLineComponents* held = SheetLineComponentsHeld(files, district);
    SheetLineComponents& known = held != nullptr ? *held : local;
    const int d = store::DistrictOr1(district);
    const auto componentOf = [&](int32_t code) -> const std::optional<store::JobComponent>& {
        if (const auto it = known.find(code); it != known.end()) return it->second;
        const store::ResolvedPrice p = store::ResolvePrice(files, code, &prices);
        std::optional<store::JobComponent> c;
        if (p.isJob() && p.jobFound) c = store::ComponentOf(*p.jobFound);
        else if (p.isBasic() && p.basicFound) c = store::ComponentAt(store::BasicPriceParts::of(*p.basicFound).component(), d);
        return known.emplace(code, c).first->second;
    };
    // The components the sheets are priced with: the changed ones, the
    // sheets above as they are priced, the others as the files hold them.
    store::ComponentOverrides taken = changed;
    std::set<int32_t> done;
    std::function<std::string(int32_t)> price = [&](int32_t code) -> std::string {
        if (changed.count(code) != 0 || !done.insert(code).second) return {};
        const store::Found<store::TankaRecordB> sheet = store::LookupTankaB(files, code);
        if (!sheet || sheet.value.MeisaiMark != "+") return {};
        const std::vector<store::JobLineFigures> lines =
            store::JobLineFiguresOf(files, store::SheetLinesOf(files, code));
        for (const store::JobLineFigures& l : lines)
            if (above.count(l.code) != 0)
                if (std::string past = price(l.code); !past.empty()) return past;
        for (const store::JobLineFigures& l : lines)
            if (store::ClassifyLine(l.code) == store::LineKind::Priced && taken.count(l.code) == 0)
                if (const std::optional<store::JobComponent>& c = componentOf(l.code)) taken.emplace(l.code, *c);
        store::TankaRecordB computed;
        const store::JobSheetResult r =
            store::ComputeJobSheetProposed(files, district, sheet.value, lines, resolve, &taken, &computed);
        if (SheetFiguresPastBound(r)) return AmountBoundRefusal("明細 " + std::to_string(code) + " の単価");
        changed[code] = taken[code] = store::ComponentOf(computed);
        return {};
    };
    for (int32_t code : above)
        if (std::string past = price(code); !past.empty()) return past;
    return BreakdownPastBoundWith(files, changed);
}

bool BasicFiguresPastBound(const store::BasicSheetResult& r) {
    for (std::size_t d = 0; d < r.price.size(); ++d)
        if (!WithinAmountBound(r.price[d]) || !WithinAmountBound(r.niji[d])) return true;
    for (double v : {r.budget, r.shobun, r.kanzai, r.beforeSozappi + r.sozappi})
        if (!WithinAmountBound(v)) return true;
    return false;
}

std::string BasicPriceChangesPastBound(store::BasicOverrides changed) {
    if (changed.empty()) return {};
    const vb::FileRun run;
    const store::Area area = store::OpenArea();
    const store::SheetLineFiles lineFiles = store::BasicSheetLineFiles(area);
    lineFiles.open();
    const std::set<int32_t> above = sheetsAbove(lineFiles, changed);
    std::set<int32_t> done;
    std::function<std::string(int32_t)> price = [&](int32_t code) -> std::string {
        if (changed.count(code) != 0 || !done.insert(code).second) return {};
        const store::Found<store::TankaRecordA> sheet = store::LookupTankaA(area, code);
        if (!sheet || sheet.value.MeisaiMark != "+") return {};
        const store::BasicSheetLines held = store::SheetLinesOfA(area, code);
        const std::vector<store::BasicLineFigures> lines = store::BasicLineFiguresOf(area, held.lines, held.prices);
        for (const store::BasicLineFigures& l : lines)
            if (above.count(l.code) != 0)
                if (std::string past = price(l.code); !past.empty()) return past;
        store::BasicSheetResult r;
        const store::TankaRecordA computed =
            store::ComputeBasicSheetProposed(area, sheet.value, lines, store::BasicSheetOptions{}, &changed, &r);
        if (BasicFiguresPastBound(r)) return AmountBoundRefusal("明細 " + std::to_string(code) + " の単価");
        changed[code] = store::DistrictComponentOf(computed);
        return {};
    };
    for (int32_t code : above)
        if (std::string past = price(code); !past.empty()) return past;
    // The job shown takes the master's prices of the codes it has no price
    // of its own for, in the current district.
    if (job::state().CurrentJobRecord < 1) return {};
    const store::JobFiles files = job::ShownJobFiles();
    const int district = shell::state().CurrentDistrict;
    store::ComponentOverrides inJob;
    for (const auto& [code, component] : changed)
        if (!store::LookupTankaB(files, code)) inJob[code] = store::ComponentAt(component, district);
    return PriceChangesPastBound(files, district, std::move(inJob));
}

}  // namespace editor
