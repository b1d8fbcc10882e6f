/*
 * Computes a search window's size and position in twips from its grid, its menu and the screen.
 */
#include "lists/forms/search_window_place.h"

#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "platform/ui/screen.h"
#include "shell/state.h"

namespace lists {

void PlaceSearchWindow(ui::Form& window, const ui::Grid& grid, const ui::MenuBar& menu, double factor, bool atLeft) {
    window.placeBy([&window, &grid, &menu, factor, atLeft] {
        double chars = 0;
        for (int c = 0; c <= grid.maxCols(); ++c) chars += grid.colWidth(c);
        const double gridWidth = chars * grid.charWidth() * ui::twipsPerPixel();
        // Every command of the menu stays in sight.
        const double menuWidth = (menu.sizeHint().width() + 8) * ui::twipsPerPixel();
        // With a screen 15000 wide, a grid of 8000, a factor of 1.5 and a menu of 6000, w is
        // 12000.
        const double w = std::min<double>(ui::screenWidthTwips(), std::max(gridWidth * factor, menuWidth));
        // On a screen 10000 high, h is 3500 and the top 6100, leaving 400 free below.
        const double h = ui::screenHeightTwips() * 0.35;
        const double left = atLeft ? 0 : ui::screenWidthTwips() - w;
        window.Move(left, ui::screenHeightTwips() * 0.96 - h, w, h);
    });
}

}  // namespace lists
