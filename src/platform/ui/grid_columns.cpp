/*
 * Turns a table of column descriptions into grid settings, written with row -1 so that they hold
 * for the whole column. Most fields left at their unset value write nothing, so the grid's present
 * setting stays in force there.
 */
#include "platform/ui/grid_columns.h"

#include "platform/ui/grid.h"

namespace ui {

void applyColumns(Grid& g, std::span<const GridColumn> columns) {
    if (columns.empty()) return;
    const GridFill fill(g);
    // Entry 0 is the row-header column, which the count leaves out: 5 entries give setMaxCols(4).
    g.setMaxCols(static_cast<int>(columns.size()) - 1);
    g.setProtect(true);
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const GridColumn& k = columns[static_cast<std::size_t>(c)];
        g.setColWidth(c, k.width);
        g.setText(c, 0, k.header);
        if (c == 0) continue;
        g.setLock(c, -1, k.locked);
        if (k.type) g.setCellType(c, -1, *k.type);
        if (k.decimals >= 0) g.setTypeNumberDecPlaces(c, -1, k.decimals);
        // Written for false too, since the newest setting wins and an earlier separator has to be
        // switched off.
        if (k.type == CellType::Number) g.setTypeNumberShowSep(c, -1, k.grouped);
        if (!k.min.empty()) g.setTypeNumberMin(c, -1, k.min);
        if (!k.max.empty()) g.setTypeNumberMax(c, -1, k.max);
        if (k.align != HAlign::Default) g.setTypeHAlign(c, -1, k.align);
        if (k.replace) g.setEditModeReplace(c, -1, true);
        if (k.figures != TypedFigures::None) g.setTypeFigures(c, -1, static_cast<int>(k.figures));
        if (k.maxLen >= 0) g.setTypeMaxEditLen(c, -1, k.maxLen);
        if (k.multiLine) g.setTypeEditMultiLine(c, -1, true);
        if (!k.fontName.empty()) g.setFontName(c, -1, k.fontName);
        if (k.fontSize > 0) g.setFontSize(c, -1, k.fontSize);
    }
}

}  // namespace ui
