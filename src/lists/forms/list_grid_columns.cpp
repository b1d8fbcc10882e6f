/*
 * Turns a column table into grid columns one for one, where '>' aligns right, '^' centres and
 * anything else aligns left.
 */
#include "lists/forms/list_grid_columns.h"

namespace lists {

std::vector<ui::GridColumn> GridColumnsOf(std::span<const ListColumn> columns) {
    std::vector<ui::GridColumn> out;
    for (const ListColumn& c : columns) {
        ui::GridColumn g;
        g.header = c.caption;
        g.width = c.width;
        g.align = c.align == '>' ? ui::HAlign::Right : c.align == '^' ? ui::HAlign::Center : ui::HAlign::Left;
        out.push_back(g);
    }
    return out;
}

}  // namespace lists
