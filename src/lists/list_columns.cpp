/*
 * Turns a column table and the cells of a grid row into the format, titles and body rows of a
 * printed table. Each function starts at index 1, so the three stay in step.
 */
#include "lists/list_columns.h"

#include "platform/text/fixed_field.h"

namespace lists {

std::string TableFormatOf(std::span<const ListColumn> columns) {
    std::string out;
    for (std::size_t c = 1; c < columns.size(); ++c) {
        if (c > 1) out += "|";
        // Columns of 9 right and 13 centred give "+>9|+^13;".
        out += std::string("+") + columns[c].align + std::to_string(columns[c].width);
    }
    return out + ";";
}

std::vector<std::string> TableTitlesOf(std::span<const ListColumn> columns) {
    std::vector<std::string> out;
    for (std::size_t c = 1; c < columns.size(); ++c) out.emplace_back(columns[c].caption);
    return out;
}

std::vector<std::string> TableRowOf(std::span<const std::string> cells) {
    std::vector<std::string> out;
    for (std::size_t c = 1; c < cells.size(); ++c) out.push_back(text::rtrimBlanks(cells[c]));
    return out;
}

}  // namespace lists
