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

void ResolveUchiCode(UchiLines& lines) {
    lines.LineTankaRec = 0;
    // Prices have codes 1..99999: the blank line of an inserted row (code 0)
    // is no price, and looking 0 up would read past the master's end.
    if (lines.LineCode < 1) return;
    if (const int32_t b = store::FindTankaByCodeB(lines.LineCode); b > 0) {
        lines.LineTankaRec = b;
        return;
    }
    if (const int32_t a = store::FindTankaByCodeA(lines.LineCode); a > 0) lines.LineTankaRec = -a;
}

}  // namespace editor
