#pragma once
// How a message says a file refused by name, as the tests read it.
#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// Whether `text` names `name` the way a refusal does: "FOLDER/ の NAME
// は…" (or "が…", a file the check found damaged), or one of a list "の A、B
// は…".
inline bool namesInRefusal(const std::string& text, const std::string& name) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const std::string_view before(text.data(), at);
        const std::string_view after(text.data() + at + name.size(), text.size() - at - name.size());
        if ((before.ends_with(" の ") || before.ends_with("、")) &&
            (after.starts_with(" は") || after.starts_with(" が") || after.starts_with("、")))
            return true;
    }
    return false;
}

// A text that starts with an error number and a colon ("75:…").
inline bool startsWithNumber(const std::string& text) {
    std::size_t digits = 0;
    while (digits < text.size() && (std::isdigit(static_cast<unsigned char>(text[digits])) || (digits == 0 && text[0] == '-')))
        ++digits;
    return digits > 0 && digits < text.size() && text[digits] == ':';
}

}  // namespace testsupport
