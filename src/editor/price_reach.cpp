#include "editor/price_reach.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "editor/amount_bound.h"
#include "editor/uchi_totals.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/basic_price_parts.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/damage.h"
#include "store/price_lookup.h"
#include "store/sheet_figures_bound.h"
#include "store/sheet_line_files.h"
#include "store/sheet_shapes_held.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

// The sheets that hold any of the `changed` prices at any depth, but those
// changed themselves (`holders(code)`: the sheets holding a code).
template <class Changed, class Holders>
std::set<int32_t> sheetsAbove(const Changed& changed, Holders&& holders) {
    std::set<int32_t> above;
    std::vector<int32_t> todo;
    for (const auto& c : changed) todo.push_back(c.first);
    while (!todo.empty()) {
        const int32_t code = todo.back();
        todo.pop_back();
        for (int32_t owner : holders(code))
            if (changed.count(owner) == 0 && above.insert(owner).second) todo.push_back(owner);
    }
    return above;
}

// The component of each line's code of the job's sheets as the engine takes
// it, resolved once and kept with the breakdown's sums while they hold
// (SheetLineComponentsHeld), else for this check alone.
class LineComponents {
public:
    LineComponents(const store::JobFiles& files, int district)
        : files_(files), district_(store::DistrictOr1(district)), prices_(files) {
        SheetLineComponents* held = SheetLineComponentsHeld(files, district);
        known_ = held != nullptr ? held : &local_;
    }
    const std::optional<store::JobComponent>& of(int32_t code) {
        if (const auto it = known_->byCode.find(code); it != known_->byCode.end()) return it->second;
        const store::ResolvedPrice p = store::ResolvePrice(files_, code, &prices_);
        std::optional<store::JobComponent> c;
        if (p.isJob() && p.jobFound) c = store::ComponentOf(*p.jobFound);
        else if (p.isBasic() && p.basicFound)
            c = store::ComponentAt(store::BasicPriceParts::of(*p.basicFound).component(), district_);
        return known_->byCode.emplace(code, c).first->second;
    }
    // The split of the lines of a sheet of `shape` (SheetLineComponents::Split).
    const SheetLineComponents::Split& splitOf(int32_t code, const store::HeldSheetShape& shape) {
        if (const auto it = known_->splits.find(code); it != known_->splits.end() && it->second.generation == shape.generation)
            return it->second;
        SheetLineComponents::Split split;
        split.generation = shape.generation;
        for (const store::SheetBoundShape::Line& l : shape.shape.priced) {
            const std::optional<store::JobComponent>& c = of(l.code);
            if (c && c->composed) split.composed.push_back(l);
            else split.plainGiven += l.quantity * (c ? store::ComponentSize(*c) : 0) + 1;
        }
        return known_->splits.insert_or_assign(code, std::move(split)).first->second;
    }
    // The bounds above a changed price held with the components; null when
    // the components are this check's alone.
    SheetLineComponents::AboveBounds* aboveBounds() { return known_ == &local_ ? nullptr : &known_->aboveBounds; }
    // Nothing writes the job's prices while a check runs: the look-ups are shared.
    store::JobPriceLookups& prices() { return prices_; }

private:
    const store::JobFiles& files_;
    int district_;
    store::JobPriceLookups prices_;
    SheetLineComponents local_;
    SheetLineComponents* known_ = nullptr;
};

// The bounds of every figure of the sheets `above` the prices of the codes
// of `changedSizes` (code → the size it takes), each sheet above bounded
// from its shape held and the sizes of the prices its lines take
// (store/sheet_figures_bound.h): the changed ones at the sizes given, those
// of the sheets above as bounded, the others as the files hold them
// (`components`); nothing when one may pass the amount bound, or a sheet
// holds itself.
std::optional<std::unordered_map<int32_t, double>> AboveBoundsAt(const store::JobSheetShapes& shapes,
                                                                  const std::map<int32_t, double>& changedSizes,
                                                                  const std::set<int32_t>& above,
                                                                  LineComponents& components) {
    constexpr double kUnsure = std::numeric_limits<double>::infinity();
    std::unordered_map<int32_t, double> sizes;  // code → the bound of every figure of its price
    std::unordered_set<int32_t> open;           // sheets being bounded
    std::function<double(int32_t)> sizeOf = [&](int32_t code) -> double {
        if (const auto it = changedSizes.find(code); it != changedSizes.end()) return it->second;
        if (above.count(code) == 0) {
            const std::optional<store::JobComponent>& c = components.of(code);
            return c ? store::ComponentSize(*c) : 0;
        }
        if (const auto it = sizes.find(code); it != sizes.end()) return it->second;
        if (!open.insert(code).second) return kUnsure;
        const store::HeldSheetShape* sheet = shapes.shapeOf(code);
        double size = 0;
        if (sheet != nullptr && sheet->composed) {
            const SheetLineComponents::Split& split = components.splitOf(code, *sheet);
            double given = split.plainGiven;
            for (const store::SheetBoundShape::Line& l : split.composed) given += l.quantity * sizeOf(l.code) + 1;
            size = store::SheetFiguresBoundOfGiven(sheet->shape, given);
        } else {
            const std::optional<store::JobComponent>& c = components.of(code);
            size = c ? store::ComponentSize(*c) : 0;
        }
        open.erase(code);
        return sizes.emplace(code, size).first->second;
    };
    for (int32_t code : above)
        if (!(sizeOf(code) <= store::kAmountBound)) return std::nullopt;
    return sizes;
}

// Whether the prices `changed` certainly leave every sheet above them
// (`above()`) and the job's breakdown within the amount bound, told without
// pricing any sheet: the sheets above bounded (AboveBoundsAt) and the
// breakdown from its sums held with those bounds and the changed prices'
// sizes. False sends the change to the exact pricing, which tells whether a
// figure passes and which: so a bound that is not sure, a sheet that holds
// itself, a breakdown whose sums are not held.
// The bounds above one changed price are held with the components
// (SheetLineComponents::AboveBounds), told at twice its size when that
// stays within, so that the commits that follow within that size take them
// as held.
template <class Above>
bool CertainlyWithinBound(const store::JobSheetShapes& shapes, const store::ComponentOverrides& changed,
                          Above&& above, LineComponents& components) {
    // The lines of plain prices of each sheet are told once (the splits):
    // a changed price that lines take as a plain one is told exactly.
    std::map<int32_t, double> changedSizes;
    for (const auto& [code, component] : changed) {
        if (const std::optional<store::JobComponent>& now = components.of(code); !now || !now->composed) return false;
        changedSizes.emplace(code, store::ComponentSize(component));
    }
    SheetLineComponents::AboveBounds* held = components.aboveBounds();
    const bool one = changedSizes.size() == 1 && held != nullptr;
    const auto [code, size] = *changedSizes.begin();
    if (!(one && held->code == code && held->shapesEpoch == shapes.epoch() && size <= held->size)) {
        std::optional<std::unordered_map<int32_t, double>> bounds;
        double at = size;
        if (one) {
            at = 2 * size + 1;
            bounds = AboveBoundsAt(shapes, {{code, at}}, above(), components);
        }
        if (!bounds) {
            at = size;
            bounds = AboveBoundsAt(shapes, changedSizes, above(), components);
        }
        if (!bounds) return false;
        if (!one) {
            for (const auto& [c, s] : changedSizes) bounds->insert_or_assign(c, s);
            return BreakdownCertainlyWithin(shapes.files(), *bounds);
        }
        // The lines of the sheets above move the breakdown by the same at
        // every size within: told once with the bounds.
        std::optional<BreakdownMoves> moves = BreakdownMovesOf(shapes.files(), *bounds);
        if (!moves) return false;
        *held = {code, shapes.epoch(), at, std::move(*bounds), std::move(*moves)};
    }
    const std::optional<BreakdownMoves> own = BreakdownMovesOf(shapes.files(), {{code, size}});
    return own && BreakdownMovesWithin(shapes.files(), held->moves, *own);
}

}  // namespace

bool SheetFiguresPastBound(const store::JobSheetResult& r) {
    for (double v : {r.price, r.niji, r.budget, r.shobun, r.kanzai, r.beforeSozappi + r.sozappi})
        if (!WithinAmountBound(v)) return true;
    return false;
}

store::ComponentOverrides HeldLineComponents(const store::JobFiles& files, int district,
                                             const std::vector<store::JobLineFigures>& lines) {
    store::ComponentOverrides out;
    if (SheetLineComponentsHeld(files, district) == nullptr) return out;
    const vb::FileRun run;
    LineComponents components(files, district);
    for (const store::JobLineFigures& l : lines)
        if (store::ClassifyLine(l.code) == store::LineKind::Priced && out.count(l.code) == 0)
            if (const std::optional<store::JobComponent>& c = components.of(l.code)) out.emplace(l.code, *c);
    return out;
}

std::string PriceChangesPastBound(const store::JobFiles& files, int district, store::ComponentOverrides changed) {
    if (changed.empty()) return {};
    const vb::FileRun run;
    // The breakdown's sums held first: the components of the lines are
    // resolved once and held with them.
    HoldBreakdownSums(files);
    // The sheets above the changed prices, at any depth, found when asked.
    const store::JobSheetShapes shapes(files);
    std::optional<std::set<int32_t>> aboveFound;
    const auto aboveSheets = [&]() -> const std::set<int32_t>& {
        if (!aboveFound)
            aboveFound = sheetsAbove(
                changed, [&shapes](int32_t code) -> const std::vector<int32_t>& { return shapes.holdersOf(code); });
        return *aboveFound;
    };
    LineComponents components(files, district);
    if (CertainlyWithinBound(shapes, changed, aboveSheets, components)) return {};
    // Each priced again, the sheets it holds first; a price no longer
    // composed by its sheet keeps its price.
    const std::set<int32_t>& above = aboveSheets();
    store::JobPriceLookups& prices = components.prices();
    const auto resolve = [&files, &prices](int32_t code) { return store::ResolvePrice(files, code, &prices).record; };
    const auto componentOf = [&components](int32_t code) -> const std::optional<store::JobComponent>& {
        return components.of(code);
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
    const std::set<int32_t> above =
        sheetsAbove(changed, [&lineFiles](int32_t code) { return lineFiles.holdersOf(code); });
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
