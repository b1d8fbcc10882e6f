/*
 * Builds the row map of a breakdown, then reads through it the code each row stores and resolves
 * the code in hand to a price. StoredRowCodes takes its record numbers from the map that
 * LoadUchiLines filled.
 */
#include "editor/uchi_lines.h"

#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

UchiLines LoadUchiLines(const store::JobFiles& files) {
    UchiLines lines;
    lines.Files = files;
    for (int32_t rec : store::ListUchiLines(files)) lines.LineRecs.push_back(rec);
    return lines;
}

std::vector<int32_t> StoredRowCodes(const UchiLines& lines) {
    const int32_t n = lines.count();
    std::vector<int32_t> codes(static_cast<std::size_t>(n) + 1, 0);
    // The size test keeps rows[at] in range: 5 rows make 6 codes, so kept.rows needs 6 elements
    // too.
    const bool kept = UchiKeptTotalsHold(lines.kept, lines.Files) && lines.kept.rows.size() == codes.size();
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t rec = lines.recordOf(i);
        if (rec <= 0) continue;
        const auto at = static_cast<std::size_t>(i);
        // A kept code counts only while the row still has the record it was read from.
        codes[at] = kept && lines.kept.rows[at].record == rec ? lines.kept.rows[at].code
                                                               : store::GetUchiLine(lines.Files, rec).line.Code;
    }
    return codes;
}

store::ResolvedPrice ResolveUchiCode(UchiLines& lines) {
    // Codes below 1 (the blank line of an inserted row) name no price.
    store::ResolvedPrice p = store::ResolvePrice(lines.Files, lines.LineCode);
    lines.LineTankaRec = p.record;
    return p;
}

}  // namespace editor
