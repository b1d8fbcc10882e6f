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
    if (const int32_t b = store::FindTankaByCodeB(lines.LineCode); b > 0) {
        lines.LineTankaRec = b;
        return;
    }
    if (const int32_t a = store::FindTankaByCodeA(lines.LineCode); a > 0) lines.LineTankaRec = -a;
}

}  // namespace editor
