/*
 * Turns the text selected in one of two boxes into search words by passing it through the
 * clipboard, which replaces what the clipboard held.
 */
#include "editor/forms/mei_search.h"

#include "platform/text/fixed_field.h"
#include "platform/ui/clipboard.h"

namespace editor {

std::optional<std::string> SearchTextFromSelection(const std::string& nameSelection,
                                                   const std::string& specSelection) {
    const std::string* chosen = nullptr;
    if (!text::trimBlanks(nameSelection).empty()) {
        chosen = &nameSelection;
    } else if (!text::trimBlanks(specSelection).empty()) {
        chosen = &specSelection;
    }
    if (chosen == nullptr) return std::nullopt;
    ui::clipboardClear();
    // The selection goes out untrimmed; blanks matter only to the choice above.
    ui::clipboardSetText(*chosen);
    return ui::clipboardGetText();
}

}  // namespace editor
