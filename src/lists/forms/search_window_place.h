#pragma once
// Where the two search windows stand: as wide as their grid times `factor`
// and at least as wide as their menu bar (at most the screen), a third of the screen high, at the bottom right of
// the screen, at the bottom left while the package form DBpack asks.
namespace ui {
class Form;
class Grid;
class MenuBar;
}  // namespace ui

namespace lists {

void PlaceSearchWindow(ui::Form& window, const ui::Grid& grid, const ui::MenuBar& menu, double factor, bool atLeft);

}  // namespace lists
