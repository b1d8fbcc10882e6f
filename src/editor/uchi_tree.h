#pragma once
// The breakdown as a tree, read-only: under the root "直接工事費" the heading
// rows (大計 > 中計 > 小計), under each the priced lines that follow it, under
// a composed price the lines of its detail sheet down through nested sheets,
// and after all lines the piled-up expense items of the job at the top level.
//
// The window puts the nodes into its tree control in this order. A node names
// its parent by key; only nodes that can have children get a key. Keys keep
// the counters they are made of apart ("1.2.0" for 中計 2 of 大計 1,
// "1.2.0/0.3" for the third line under it, "1.2.0/1.7" for the seventh
// first-level sheet line), so two nodes never share a key.
#include <string>
#include <vector>

#include "editor/uchi_lines.h"
#include "job/koji_record.h"

namespace editor {

inline constexpr const char* kUchiTreeRootKey = "0.0.0";
inline constexpr const char* kUchiTreeRootText = "直接工事費";
// Job sheets nest at most this deep below a line; deeper is taken for a sheet
// that contains itself.
inline constexpr int kUchiTreeMaxDepth = 20;
// Lines of one sheet the tree can take.
inline constexpr int kUchiTreeMaxSheetLines = 300;

struct UchiTreeNode {
    std::string parentKey;  // "" at the top level
    std::string key;        // "" when nothing hangs under the node
    std::string text;
    int palette = 0;        // text colour, index into the classic 16 colours

    bool operator==(const UchiTreeNode&) const = default;
};

// Reads the job's breakdown lines (rows of `lines`), their unit prices and
// sheets, and the piled-up item codes of the job record `job` with the
// names in job::state().TsumiageNames. Writes nothing. A line or item whose
// code is registered nowhere gets no node. When job sheets nest deeper than
// kUchiTreeMaxDepth, "明細の構築が異常です。中止します。" is shown once and no
// further sheet is expanded; the remaining lines and items are still listed.
// A basic sheet that would lie below that depth, a sheet of more than
// kUchiTreeMaxSheetLines lines or a read that fails ends the expansion of the
// line in progress; the build goes on with the next line or item.
// Afterwards lines.LineCode and LineTankaRec hold the last code resolved.
std::vector<UchiTreeNode> BuildUchiTree(UchiLines& lines, const job::KojiRecord& job);

}  // namespace editor
