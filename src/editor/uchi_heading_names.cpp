#include "editor/uchi_heading_names.h"

#include "maint/dic_words.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"

namespace editor {

namespace {
const std::string kTable = "工種";
}

std::string HeadingBoxText(const std::string& cellText) {
    std::string t = cellText;
    // Drop the last UTF-8 character: its continuation bytes, then its lead byte.
    while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
    if (!t.empty()) t.pop_back();
    // The row puts two ideographic blanks before "計": they are no part of the title.
    const std::string wide = "　";
    for (;;) {
        t = text::trimBlanks(t);
        if (t.size() >= wide.size() && t.compare(t.size() - wide.size(), wide.size(), wide) == 0)
            t.erase(t.size() - wide.size());
        else if (t.compare(0, wide.size(), wide) == 0)
            t.erase(0, wide.size());
        else
            return t;
    }
}

HeadingWords FindHeadingWords(const db::Connection& connection, const std::string& typed) {
    HeadingWords out;
    try {
        out.words = maint::FindDicWords(connection, kTable, typed);
    } catch (const vb::PlatformError&) {
        out.ok = false;
    }
    return out;
}

void AddHeadingWord(const db::Connection& connection, const std::string& typed) {
    const std::string w = text::trimBlanks(typed);
    if (w.empty() || w == "**") return;
    try {
        maint::AddDicWord(connection, kTable, w);
    } catch (const vb::PlatformError&) {
    }
}

}  // namespace editor
