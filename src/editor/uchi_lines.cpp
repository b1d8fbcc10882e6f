#include "editor/uchi_lines.h"

#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

UchiLines LoadUchiLines() {
    UchiLines lines;
    for (int32_t rec : store::ListUchiLines()) lines.LineRecs.push_back(rec);
    return lines;
}

store::ResolvedPrice ResolveUchiCode(UchiLines& lines) {
    // Codes below 1 (the blank line of an inserted row) name no price.
    store::ResolvedPrice p = store::ResolvePrice(lines.LineCode);
    lines.LineTankaRec = p.record;
    return p;
}

}  // namespace editor
