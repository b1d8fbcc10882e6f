#pragma once
// The system clipboard as the search boxes use it: clear, put a text, read
// it back. A clipboard that cannot be used is ignored without a message.
#include <optional>
#include <string>

namespace ui {

void clipboardClear();
void clipboardSetText(const std::string& text);
// The clipboard's text; std::nullopt when there is no clipboard to read.
std::optional<std::string> clipboardGetText();

}  // namespace ui
