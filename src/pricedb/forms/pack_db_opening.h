#pragma once
// The package database opened by a package window as it loads (DBpack and
// the four table editors). A file the opening refuses (damaged, cut short,
// another database, no database) is said once, in a message under the
// window's title, and the window is closed again before anything else of
// its load runs: nothing goes on to read the closed connection (which said
// a second message) and no empty window is left open. A check of the file
// that the user stopped closes the window the same way, without a word.
#include <string>

namespace ui {
class Form;
}

namespace pricedb {

// OpenPackDb for `window`, which is loading. False when the file was
// refused: the refusal has been shown under `title` and `window` unloaded;
// the caller's load ends there.
bool OpenPackDbForWindow(ui::Form& window, const std::string& title);

}  // namespace pricedb
