#include <string>
#include <vector>
#include "platform/ui/controls.h"
double first(ui::Grid& ss) {
    std::vector<std::string> cells;
    for (int i = 1; i <= 28; ++i) cells.push_back(ss.getText(2, i));
    return vb::Val(cells[0]);  // spelling: Val of a container of cell texts
}
double sum(ui::Grid& ss) {
    std::vector<std::string> cells(28);
    for (int i = 0; i < 28; ++i) cells[i] = ss.getText(2, i + 1);
    double total = 0;
    for (const std::string& c : cells) total += vb::Val(c);  // spelling: Val of each cell text looped over
    return total;
}
