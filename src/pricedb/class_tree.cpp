/*
 * Turns classification rows into numbered tree nodes and reads those rows, plus a few small side
 * tables, from an open connection. ReadClassLevel fetches one level; BuildTreeNodes walks the
 * levels from the top down, takes a row's text, key and parent key from NodePartsOf, and links the
 * row through the keys kept from the level above. Keys are plain joined code texts, so a level's
 * own key and the parent key of the level below must be built alike. The window is not touched
 * here: the caller gets a plain list of nodes and adds them in that order.
 */
#include "pricedb/class_tree.h"

#include <unordered_map>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/vb/error.h"
#include "platform/vb/math.h"

namespace pricedb {

namespace {

// The mask pads with zeros, so 3 becomes "03"; keys joined from such parts keep their codes at
// fixed places.
std::string f2(int32_t x) { return vb::Format(x, "00"); }
std::string f3(int32_t x) { return vb::Format(x, "000"); }

}  // namespace

NodeParts NodePartsOf(Browser b, int level, const ClassRow& r) {
    NodeParts p;
    if (b == Browser::Reference) {
        const int32_t* n = r.bun;
        switch (level) {
        // The first two levels are linked by the stored text ybun_1, not by the padded bun_1 that
        // the deeper levels use.
        case 1: p = {f2(n[1]) + ": " + r.name, r.ybun_1, ""}; break;
        case 2: p = {f2(n[2]) + ")) " + r.name, f2(n[1]) + f2(n[2]), r.ybun_1}; break;
        // With codes 1, 2, 3 this row keeps "010203" and looks for "0102", which is the key level
        // 2 built from its own two codes.
        case 3: p = {f2(n[3]) + "-- " + r.name, f2(n[1]) + f2(n[2]) + f2(n[3]), f2(n[1]) + f2(n[2])}; break;
        case 4:
            p = {f2(n[4]) + "-- " + r.name, f2(n[1]) + f2(n[2]) + f2(n[3]) + f2(n[4]), f2(n[1]) + f2(n[2]) + f2(n[3])};
            break;
        default: p = {f3(n[5]) + "-- " + r.name, "", f2(n[1]) + f2(n[2]) + f2(n[3]) + f2(n[4])}; break;
        }
        return p;
    }
    // The construction prices have no no2: their level-2 rows all hang
    // under the first level-1 node.
    const std::string no2 = b == Browser::Construction ? "" : r.no2;
    switch (level) {
    case 1: p = {b == Browser::Construction ? r.name : r.no2 + ": " + r.name, no2, ""}; break;
    case 2: p = {r.bun1 + ")) " + r.name, no2 + r.bun1, no2}; break;
    // With no2 "1", bun1 "02" and bun2 "03" the key is "10203" and the parent key "102"; for the
    // construction prices they are "0203" and "02".
    case 3: p = {r.bun2 + "- " + r.name, no2 + r.bun1 + r.bun2, no2 + r.bun1}; break;
    default: p = {r.bun3 + "- " + r.name, "", no2 + r.bun1 + r.bun2}; break;
    }
    return p;
}

namespace {

std::optional<uint32_t> colorOf(Browser b, int level) {
    const int lowest = TreeLevels(b);
    if (level < 3) return std::nullopt;
    // Tested before the fixed levels, because level 4 is the lowest of four levels (black) but not
    // of five (dark cyan, with level 5 black).
    if (level == lowest) return kLowestBlack;
    if (level == 3) return kLevel3Green;
    return kLevel4DarkCyan;
}

}  // namespace

int TreeCount(Browser b) { return b == Browser::Reference ? 3 : 1; }

std::string ClassTableOf(Browser b, int tree) {
    switch (b) {
    case Browser::Published:
    case Browser::Rental: return "分類";
    case Browser::Construction: return "BK分類";
    case Browser::Reference: break;
    }
    // Trees count from 0 and their tables from 1, so tree 0 reads 分類1.
    return "分類" + std::to_string(tree + 1);
}

namespace {

// The order of a level's rows: by the codes of the levels above and its own.
std::string orderOf(Browser b, int level) {
    static const char* codes[] = {"no2", "bun1", "bun2", "bun3"};
    std::vector<std::string> cols;
    if (b == Browser::Reference) {
        for (int k = 1; k <= level; ++k) cols.push_back("bun_" + std::to_string(k));
    } else if (b == Browser::Construction) {
        // Starts at bun1, since these rows have no no2: level 3 sorts by bun1, bun2, and level 1
        // gets no ORDER BY.
        for (int k = 1; k < level; ++k) cols.push_back(codes[k]);
    } else if (level > 1 || b == Browser::Rental) {
        for (int k = 0; k < level; ++k) cols.push_back(codes[k]);
    }
    std::string out;
    for (const std::string& c : cols) out += (out.empty() ? " ORDER BY " : ", ") + c;
    return out;
}

ClassRow readRow(Browser b, const db::Recordset& rs) {
    ClassRow r;
    if (b == Browser::Reference) {
        for (int k = 1; k <= 5; ++k) r.bun[k] = rs.field("bun_" + std::to_string(k)).toLong();
        r.name = rs.field("ybun").toText();
        r.ybun_1 = rs.field("ybun_1").toText();
        return r;
    }
    if (b != Browser::Construction) r.no2 = rs.field("no2").toText();
    r.bun1 = rs.field("bun1").toText();
    r.bun2 = rs.field("bun2").toText();
    r.bun3 = rs.field("bun3").toText();
    r.name = rs.field("bunname").toText();
    return r;
}

}  // namespace

int TreeLevels(Browser b) { return b == Browser::Reference ? 5 : 4; }

ClassTree BuildTreeNodes(Browser b, const std::vector<std::vector<ClassRow>>& levels, const std::function<bool()>& stop) {
    ClassTree tree;
    // Keys of the level above: the first node (lowest number) of each key.
    std::unordered_map<std::string, int16_t> above;
    // Stays 0 when level 1 has no rows; the construction level 2 is then dropped like other rows
    // without a parent.
    int16_t firstTopNode = 0;
    const int last = std::min<int>(TreeLevels(b), static_cast<int>(levels.size()));
    for (int level = 1; level <= last; ++level) {
        std::unordered_map<std::string, int16_t> kept;
        const bool stopTested = !(b == Browser::Rental && level == 2);
        for (const ClassRow& row : levels[level - 1]) {
            if (stopTested && stop && stop()) {
                // UpperNodeCount is still 0 here unless level 3 was finished, so a stopped tree is
                // not fit for use.
                tree.stopped = true;
                return tree;
            }
            const NodeParts p = NodePartsOf(b, level, row);
            int16_t parent = 0;
            if (level > 1) {
                if (b == Browser::Construction && level == 2) {
                    parent = firstTopNode;
                } else {
                    auto it = above.find(p.parentKey);
                    parent = it == above.end() ? 0 : it->second;
                }
                if (parent == 0) continue;
            }
            tree.nodes.push_back({parent, level, p.text, colorOf(b, level)});
            // Taken after the row was added, so the size is the node's number counted from 1.
            const auto number = static_cast<int16_t>(tree.nodes.size());
            if (level == 1 && firstTopNode == 0) firstTopNode = number;
            // emplace leaves an existing key alone: if nodes 4 and 7 share a key, the rows below
            // hang under 4.
            if (level < TreeLevels(b)) kept.emplace(p.key, number);
        }
        above = std::move(kept);
        if (level == 3 && b != Browser::Reference) tree.UpperNodeCount = static_cast<int16_t>(tree.nodes.size());
    }
    return tree;
}

std::vector<ClassRow> ReadClassLevel(const db::Connection& c, Browser b, int tree, int level) {
    // no1 is a number in the published and reference databases and a text
    // in the rental database.
    const db::Value no1 = b == Browser::Rental ? db::Value(std::to_string(level)) : db::Value(level);
    db::Recordset rs;
    // The column no1 holds the level, so one table serves the whole tree.
    rs.open("SELECT * FROM " + db::quoteName(ClassTableOf(b, tree)) + " WHERE no1 = ?" + orderOf(b, level), c, {no1});
    std::vector<ClassRow> rows;
    rows.reserve(static_cast<size_t>(rs.recordCount()));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) rows.push_back(readRow(b, rs));
    return rows;
}

std::vector<CodeRule> ReadCodeRules(const db::Connection& c, const std::string& table) {
    std::vector<CodeRule> rules;
    try {
        db::Recordset rs;
        rs.open("SELECT * FROM " + db::quoteName(table), c);
        for (rs.moveFirst(); !rs.eof() && rules.size() < kMaxCodeRules; rs.moveNext()) {
            CodeRule r;
            // cut: a tree number read from a database field, a whole number
            r.tree = vb::CInt(rs.field("fg1").toDouble());
            r.code = rs.field("fg2").toText();
            // Reached after both fields were read, so a failing column leaves no half-filled rule
            // behind.
            rules.push_back(std::move(r));
        }
    } catch (const vb::PlatformError&) {
        // A missing table or column leaves the rules read so far.
    }
    return rules;
}

std::optional<std::string> ReadRentalYear(const db::Connection& c) {
    try {
        db::Recordset rs;
        rs.open("SELECT * FROM " + db::quoteName("年度"), c);
        if (rs.recordCount() < 1) return std::nullopt;
        rs.moveFirst();
        return rs.field("年度").toText();
    } catch (const vb::PlatformError&) {
        // A table that cannot be read is an ordinary answer here: BuildClassTree then keeps the
        // rental layout at 0.
        return std::nullopt;
    }
}

}  // namespace pricedb
