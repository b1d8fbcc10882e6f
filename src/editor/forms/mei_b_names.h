#pragma once
// What the name windows need of the open detail-sheet windows.

namespace editor {

// Draws the rows of every open detail-sheet window again, so that renamed
// rate lines show their new names at once.
void RedrawOpenSheets();

}  // namespace editor
