#pragma once
// The menu 文字 of a sheet window: the text selected in the name box (or, when
// none, in the 規格 (Spec) box) becomes the words of a unit-price search.
#include <optional>
#include <string>

namespace editor {

// Puts the selection of the name box on the clipboard, or the one of the
// 規格 (Spec) box when the name box has none (a selection of blanks only
// counts as none), and returns the clipboard's text for the search box.
// nullopt when neither box has a selection or the clipboard cannot be used:
// the search box then keeps its text.
std::optional<std::string> SearchTextFromSelection(const std::string& nameSelection,
                                                   const std::string& specSelection);

}  // namespace editor
