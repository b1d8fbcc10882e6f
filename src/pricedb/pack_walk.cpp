/*
 * Turns the answers to a tree of up to nine condition levels into the number of a composition row
 * and loads that row into the shared PackCalcState. RecordChoice has to store an answer first,
 * because WalkConditions reads it back through PathOf before it returns the next list or the
 * leaf's number. The walk also leaves variant numbers in CondLevelFlag and CondLevelHno, which
 * LoadComposition uses to pick a material's variant, so the load must follow the walk on the same
 * state.
 */
#include "pricedb/pack_walk.h"

#include <cstdlib>

#include "platform/text/fixed_field.h"
#include "platform/text/narrow.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"
#include "shell/state.h"

namespace pricedb {

using store::cell;

namespace {

// Marks variant entries in a list; WalkConditions puts it in front of the text and RecordChoice
// recognises them by it, so both must use the same string.
const std::string kIndent = "　";

std::size_t at(int i) { return static_cast<std::size_t>(i); }

struct ItemFound {
    dec::Currency stdPrice, areaPrice;
    int32_t code = 0;
    std::string name, kind, unit, mark;
    bool missing = false;
    bool lookedUp = false;  // the code was looked up: classCode is its class
    std::string classCode;
};

// One item of 標準単価 and the area price of its code. An item number of 0
// or without a row finds nothing and is not missing; a code of 0 or less or
// an area price of 0 is.
ItemFound lookupStdItem(PackSource& db, int group, int32_t item, int variant, const ItemLookup& lookup) {
    ItemFound f;
    if (item == 0) return f;
    const auto row = db.stdItem(group, item, variant);
    if (!row) return f;
    f.stdPrice = row->stdPrice;
    f.code = row->code;
    f.name = text::Narrow(text::trimBlanks(row->name));
    // The standard price and name are already kept here, so an item without a usable code still
    // shows them; only the area price, texts and class stay empty.
    if (f.code <= 0) {
        f.missing = true;
        return f;
    }
    const PackItemPrice p = lookup(f.code);
    f.areaPrice = p.price;
    f.kind = p.name;
    f.unit = p.unit;
    f.mark = p.mark;
    f.lookedUp = true;
    f.classCode = p.classCode;
    if (p.price == dec::Currency{}) f.missing = true;
    return f;
}

// An item that was not looked up keeps the class of the item looked up
// before it (`lastClass`), where the class picker opens for its row.
void keepTexts(PackCalcState& s, int group, int i, const ItemFound& f, std::string& lastClass) {
    s.ItemName[at(group)][at(i)] = f.kind;
    s.ItemUnit[at(group)][at(i)] = f.unit;
    s.ItemMark[at(group)][at(i)] = f.mark;
    if (f.lookedUp) lastClass = f.classCode;
    s.ItemClassCode[at(group)][at(i)] = lastClass;
}

}  // namespace

std::string WorkTypeListText(const WorkTypeRow& w) {
    // A NULL order is listed as 0, so the text then starts with "000:"; an order of 12 gives
    // "012:".
    return vb::Format(w.order.value_or(0), "000") + ":" + text::trimBlanks(w.name);
}

WorkTypeInfo WorkTypeInfoOf(const WorkTypeRow& w) {
    WorkTypeInfo info;
    info.headings = w.conditions;
    info.name = text::Narrow(w.name);
    info.unit = w.unit;
    info.nameLevel1 = w.apply1;
    info.nameLevel2 = w.apply2;
    // A NULL order is not civil, and neither is 900 itself; 899 is the last that counts.
    info.civil = w.order && *w.order < 900;
    info.norin = w.orderNorin.has_value();
    info.chisan = w.orderChisan.has_value();
    return info;
}

PathFilter PathOf(const PackCalcState& s, int upTo) {
    PathFilter w;
    // Flag 3 on level 2 with ID 4 yields the pair (2, 1), so the path continues under entry 1;
    // without a flag it yields (2, 4).
    for (int j = 1; j <= upTo && j <= 9; ++j)
        w.emplace_back(j, s.CondLevelFlag[at(j)] > 1 ? 1 : s.CondLevelId[at(j)]);
    return w;
}

void ResetLevels(PackCalcState& s, int from) {
    for (int j = from; j <= 9; ++j) {
        s.CondLevelId[at(j)] = 0;
        s.CondLevelText[at(j)].clear();
        s.CondLevelPrintText[at(j)].clear();
        s.CondLevelTitle[at(j)].clear();
        s.CondLevelFlag[at(j)] = 0;
        s.CondLevelHno[at(j)] = 0;
    }
}

void RecordChoice(PackCalcState& s, int n, int position, const std::string& text, const std::string& title) {
    // IDs count from 1 in list order, which leaves 0 to mean that no choice was made on the level.
    s.CondLevelId[at(n)] = static_cast<int16_t>(position + 1);
    s.CondLevelText[at(n)] = text;
    const bool indented = position > 0 && text.starts_with(kIndent);
    s.CondLevelPrintText[at(n)] =
        indented && position - 1 < 100 ? s.CondEntryParent[at(n)][at(position - 1)] : text;
    s.CondLevelTitle[at(n)] = title;
    // Variant data of an earlier choice must go, or PathOf would still replace the new ID by 1.
    s.CondLevelFlag[at(n)] = 0;
    s.CondLevelHno[at(n)] = 0;
}

// Each pass tries the list below L, then the leaf at L, then a variant row at L, and goes one
// level down when none settles it. Levels below the start are reset only when the walk moves down;
// if the next list is found at once, their old choices remain in the state.
WalkResult WalkConditions(PackCalcState& s, PackSource& db, int32_t xid, int level) {
    WalkResult out;
    int L = level;
    PathFilter w = PathOf(s, L);
    bool redirected = false;
    while (L <= 9) {
        if (L < 9) {
            std::vector<CondRow> rows;
            try {
                rows = db.levelRows(xid, w, L + 1);
            } catch (const vb::PlatformError&) {
                // A missing condition table ends the choice without a message.
                return out;
            }
            if (!rows.empty()) {
                auto& parent = s.CondEntryParent[at(L + 1)];
                int i = -1;
                for (const CondRow& r : rows) {
                    // Entries past the hundredth are dropped from the list, which keeps the index
                    // into the parent texts below 100.
                    if (++i >= 100) break;
                    std::string t = r.name;
                    if (r.id < -1) {
                        t = kIndent + t;
                        // Consecutive variants all inherit the text of the last plain entry above
                        // them; a variant in first place has no parent and gets an empty text.
                        parent[at(i)] = i > 0 ? parent[at(i - 1)] : std::string();
                    } else {
                        parent[at(i)] = t;
                    }
                    out.entries.push_back(t);
                }
                out.filledLevel = L + 1;
                return out;
            }
            // Only the first empty level with a NULL row is kept, even if deeper levels turn up
            // others.
            if (!out.emptyLevel)
                if (const auto held = db.nullLevel(xid, w, L + 1)) {
                    out.emptyLevel = L + 1;
                    out.nullLevel = *held;
                }
        }
        if (const auto leaf = db.leafRow(xid, w, L)) {
            out.leaf = true;
            out.leafNumber = leaf->id;
            return out;
        }
        if (const auto variant = db.variantRow(xid, w, L); variant && variant->id < -1 && L < 9) {
            // An ID of -3 becomes variant number 3; the matching item number goes to CondLevelHno
            // for LoadComposition.
            s.CondLevelFlag[at(L)] = static_cast<int16_t>(std::abs(variant->id));
            s.CondLevelHno[at(L)] = variant->hno;
        }
        if (L == 9) break;
        ++L;
        // Starts at the level just entered, so the variant number set above on the level before
        // survives for the test below.
        ResetLevels(s, L);
        w = PathOf(s, L - 1);
        // A level with a variant number is tried a second time, now with entry 1 in its path: an
        // ID of -3 at level 2 searches level 3 again under (2, 1). This happens once per walk;
        // without that limit the flag, which stays set, would repeat the level forever.
        if (s.CondLevelFlag[at(L - 1)] > 0 && !redirected) {
            --L;
            redirected = true;
        } else {
            // The skipped level enters the path with the 0 it was just reset to.
            w.emplace_back(L, s.CondLevelId[at(L)]);
        }
    }
    // Ended with neither a choice nor a leaf: only a level left NULL tells why.
    if (out.filledLevel || out.leaf) out.emptyLevel = out.nullLevel = 0;
    return out;
}

std::string SpecificationText(int16_t n1, int16_t n2, const std::array<std::string, 10>& box) {
    // A level outside 1 to 9 gives an empty text instead of reading past the boxes.
    auto textOf = [&](int n) { return n >= 1 && n <= 9 ? box[at(n)] : std::string(); };
    if (n1 == -1) return {};
    // Levels 2 and 3 give the trimmed text of box 2, a space and box 3 as it stands. With neither
    // level above 0 the text of box 1 is used, while -1 above suppresses the specification
    // altogether.
    if (n1 > 0) return n2 > 0 ? text::trimBlanks(textOf(n1)) + " " + textOf(n2) : text::trimBlanks(textOf(n1));
    if (n2 > 0) return text::trimBlanks(textOf(n2));
    return text::trimBlanks(textOf(1));
}

CompositionLoad LoadComposition(PackCalcState& s, PackSource& db, int32_t xid, int32_t number, const ItemLookup& lookup) {
    CompositionLoad out;
    const auto row = db.composition(xid, number);
    // Without a row the state keeps whatever was loaded before, so the caller has to check
    // `found`.
    if (!row) return out;
    out.found = true;
    std::string lastClass(3, '\0');  // unclassified
    s.StdPrice = row->stdPrice;
    s.KRatio[0] = row->k[0];
    s.RRatio[0] = row->r[0];
    s.ZRatio[0] = row->z[0];
    s.SRatio[1] = row->s;
    // Ratios and prices are indexed from 1, with ratio 0 holding the group's own figure, but item
    // numbers, codes and names are stored from 0, hence the i - 1.
    for (int i = 1; i <= 3; ++i) {
        s.KRatio[at(i)] = row->k[at(i)];
        s.KItemNo[at(i - 1)] = row->kno[at(i)];
        const ItemFound f = lookupStdItem(db, 1, row->kno[at(i)], 1, lookup);
        cell(s.KPrice, i, 0) = f.stdPrice;
        cell(s.KUnitPrice, i, 1) = f.areaPrice;
        s.KCode[at(i - 1)] = f.code;
        s.KSpec[at(i - 1)] = f.name;
        keepTexts(s, kGroupK, i, f, lastClass);
        // Only the first item without a price is remembered; the loop goes on so that the
        // remaining items are loaded too.
        if (out.firstK == 0 && f.missing) out.firstK = i;
    }
    // Labour-style pairs of R and Z items are read alternately, and `lastClass` passes through
    // them in that order; splitting the loop would change the class an item without a lookup
    // inherits.
    for (int i = 1; i <= 4; ++i) {
        s.RRatio[at(i)] = row->r[at(i)];
        s.RItemNo[at(i - 1)] = row->rno[at(i)];
        const ItemFound r = lookupStdItem(db, 2, row->rno[at(i)], 1, lookup);
        cell(s.RPrice, i, 0) = r.stdPrice;
        cell(s.RUnitPrice, i, 1) = r.areaPrice;
        s.RCode[at(i - 1)] = r.code;
        s.RSpec[at(i - 1)] = r.name;
        keepTexts(s, kGroupR, i, r, lastClass);
        if (out.firstR == 0 && r.missing) out.firstR = i;

        s.ZRatio[at(i)] = row->z[at(i)];
        const int32_t zno = row->zno[at(i)];
        s.ZItemNo[at(i - 1)] = zno;
        cell(s.ZQty, 1, 0) = row->baseValue;
        int16_t variant = 1;
        // The lowest level whose variant names this item number wins; the test for zno >= 1 keeps
        // an empty item from matching a level whose CondLevelHno is 0.
        for (int j = 1; j <= 9; ++j)
            if (s.CondLevelFlag[at(j)] >= 2 && zno >= 1 && s.CondLevelHno[at(j)] == zno) {
                variant = s.CondLevelFlag[at(j)];
                break;
            }
        s.ZQtyLevel[at(i - 1)] = variant;
        const ItemFound z = lookupStdItem(db, 3, zno, variant, lookup);
        cell(s.ZUnitPrice, i, 0) = z.stdPrice;
        cell(s.ZUnitPrice, i, 1) = z.areaPrice;
        s.ZCode[at(i - 1)] = z.code;
        s.ZSpec[at(i - 1)] = z.name;
        keepTexts(s, kGroupZ, i, z, lastClass);
        if (out.firstZ == 0 && z.missing) out.firstZ = i;
    }
    s.SItemNo[0] = row->sno;
    const ItemFound m = lookupStdItem(db, 3, row->sno, 1, lookup);
    cell(s.SUnitPrice, 1, 0) = m.stdPrice;
    cell(s.SUnitPrice, 1, 1) = m.areaPrice;
    s.SCode[0] = m.code;
    s.SSpec[0] = m.name;
    s.RemarkText = row->remark.value_or(std::string());
    keepTexts(s, kGroupS, 1, m, lastClass);
    out.missingS = m.missing;
    return out;
}

std::vector<PackSearchHit> SearchPackages(PackSource& source, const std::string& word) {
    std::vector<PackSearchHit> out;
    for (const WorkTypeRow& w : source.workTypesNamed(word)) {
        if (w.xid <= 0) continue;
        PackSearchHit h;
        h.listed = WorkTypeListText(w);
        h.xid = w.xid;
        // Orders that are NULL, or 900 and above for this sector, leave the column empty, though
        // the listed text still shows the number.
        if (w.order && *w.order < 900) h.civil = vb::NumText(*w.order);
        if (w.orderChisan) h.chisan = vb::NumText(*w.orderChisan);
        if (w.orderNorin) h.norin = vb::NumText(*w.orderNorin);
        if (!w.category.empty())
            if (const auto c = source.category(w.category)) h.categoryName = c->name;
        out.push_back(h);
    }
    return out;
}

}  // namespace pricedb
