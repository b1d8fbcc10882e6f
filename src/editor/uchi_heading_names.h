#pragma once
// What the heading-name box of the breakdown starts from and offers besides
// the stock names of SHOKEI.MAS (store/shokei_names.h): the words of the
// text database's table 工種.
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace editor {

// The title the box starts from for a heading row whose name cell shows
// `cellText`: the cell without its last character, trimmed of blanks and of
// ideographic blanks at both ends (so the "　　" before "計" goes too).
std::string HeadingBoxText(const std::string& cellText);

// The words of 工種 that match the typed text ("**" or "＊＊" all of them).
// A failing query gives `ok == false`, so the window keeps the list it shows.
struct HeadingWords {
    bool ok = true;
    std::vector<std::string> words;
};
HeadingWords FindHeadingWords(const db::Connection& connection, const std::string& typed);

// A title committed with Enter joins 工種 (reading Null) unless it is empty,
// "**" or already there. Database failures are passed over.
void AddHeadingWord(const db::Connection& connection, const std::string& typed);

}  // namespace editor
