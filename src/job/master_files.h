#pragma once
// The orderer (HACHU.MAS) and route (ROSEN.MAS) masters of a data area: 60-byte
// records whose record number is the entry's code (1..99). A new file gets 99
// empty records; clearing a name frees its code.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_codec.h"

namespace job {

struct HachuRosenRecord : store::Record<HachuRosenRecord> {
    static constexpr int kLength = 60;
    static constexpr int kNameWidth = 40;
    static constexpr int kEmptyRecords = 99;

    int16_t MasterCode = 0;             // equals the record number when in use; 0 = empty
    std::string MasterName;             // (40)
    store::Bytes<18> MasterReserved{};  // zero bytes

    HachuRosenRecord();
    static const store::codec::Table<HachuRosenRecord>& fields();
    bool operator==(const HachuRosenRecord&) const = default;
};

enum class MasterKind { Orderer, Route };

// Opens the file for one operation: a file without a whole record gets 99
// empty records first. Returns the record count. The readers below call it,
// but in an area opened for reading only, where they read the file as it
// is and a file without a whole record as 99 empty records.
int32_t OpenMasterFile(MasterKind kind);
void OpenHachuFile();
void OpenRosenFile();

// The names of every record, index 0 = code 1, without trailing blanks; a
// record whose code is not its record number reads as "".
std::vector<std::string> LoadMasterNames(MasterKind kind);
// Writes every record of the file from names (index 0 = code 1): a name of
// blanks only (or a row beyond the list) frees the entry, any other name is
// stored with code r, cut to 40 bytes.
void SaveMasterNames(MasterKind kind, const std::vector<std::string>& names);

// The 40-byte name of record `code` when the entry is in use (code above 0),
// nothing otherwise (the name box stays).
std::optional<std::string> LookupMasterName(MasterKind kind, int32_t code);
inline std::optional<std::string> LookupOrdererName(int32_t code) { return LookupMasterName(MasterKind::Orderer, code); }
inline std::optional<std::string> LookupRouteName(int32_t code) { return LookupMasterName(MasterKind::Route, code); }

// The pick list of a master: the names of the registered entries (code
// above 0) in record order, the code of each list position and the position
// (1-based, 0 = not registered) of each code 1..99.
struct MasterPickList {
    std::vector<std::string> Names;   // 40-byte names as stored
    std::vector<int16_t> CodeAtPos;   // index 0 = position 1
    std::array<int16_t, 100> PosOfCode{};
    // The 0-based list index to preselect for the text of the code box, or
    // nothing (no selection) for a code that is not registered, 0, above 99
    // or not a number.
    std::optional<int> preselect(std::string_view codeText) const;
};
MasterPickList LoadMasterPickList(MasterKind kind);

}  // namespace job
