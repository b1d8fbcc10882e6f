#pragma once
// The check of one row of a Jet data page against its table's definition.
//
// The reader takes a row's bytes as they come: a row overwritten with zeros
// (a page cut short by an interrupted copy, a sector lost) reads as a row
// whose every value is empty, and the import would keep it as data. A row
// written by the engine has a shape its table's definition fixes, and this
// tells one that has not.
//
// A row holds its column count (2 bytes in Jet 4, 1 in Jet 3), the values of
// its fixed-length columns at offsets the definition gives, the values of its
// variable-length ones, then, counted from its end: a bit for every column
// (set: not empty), the number of variable-length values, and their offsets
// inside the row ending with the offset where their data ends. Jet 3 keeps
// those offsets in one byte each and adds a byte for every 256 bytes the row
// is long, telling where the offsets pass the next 256.
#include <string>
#include <string_view>
#include <vector>

namespace db::detail {

struct JetRowColumn {
    std::string name;
    unsigned number = 0;       // its bit in the row's mask of empty values
    bool fixed = false;        // fixed-length (numbers, dates, yes/no)
    unsigned fixedOffset = 0;  // fixed: where its value begins after the column count
    unsigned size = 0;         // fixed: its length in bytes
    unsigned varIndex = 0;     // variable-length: its place in the row's offsets
    bool required = false;     // never empty (a key of the primary index, an autonumber)
};

struct JetRowLayout {
    bool jet4 = true;
    bool hasVariable = false;           // the table has variable-length columns
    std::vector<JetRowColumn> columns;  // in the table's order
};

// Why the bytes of `row` cannot be a row of a table laid out as `layout`;
// empty when they can.
std::string jetRowFault(std::string_view row, const JetRowLayout& layout);

// Why `list` cannot be the property list of a catalog row (its LvProp
// column); empty when it can. The list is "MR2\0" (Jet 4) or "KKD\0"
// (Jet 3) and blocks of a 4-byte length (the 6-byte head included) and a
// 2-byte type: 0x80 a list of names (each a 2-byte length and the name),
// 0 to 2 the properties of one object (a 4-byte length, a name, then
// properties of a 2-byte length, the 8-byte head included, and a value of
// a length given at byte 6). The reader walks such a list trusting those
// lengths: one of 0, left by zeros over the list, keeps it walking in place,
// allocating on every step, until the memory allowance ends it.
std::string jetPropertiesFault(std::string_view list);

}  // namespace db::detail
