#pragma once
// An index of seven-digit numbers (laid out as kJobSlots) beside a data file
// whose record n holds the number of slot n: the job index and the
// whole-work index. The index can always be made again from its data file;
// these helpers make it, compare it and put a new one in place.
#include <cstdint>
#include <functional>
#include <string>

namespace job {

struct NumberIndexFiles {
    std::string dataPath;
    int recordLength = 0;
    std::string indexPath;
    // The number a record holds (0 for a blank or deleted record).
    std::function<int32_t(const std::string& recordBytes)> numberOf;
    // A record that cannot be read (none when not given): the index is not
    // rebuilt while the data file holds one.
    std::function<bool(const std::string& recordBytes)> unreadable;
};

// The index as it should be for the data file: one slot per record holding
// its number ("0000000" for a blank record; a damaged number outside
// 0..9999999 keeps its first seven characters), padded to whole blocks with
// blank slots. `remaining` is told the records still to do after each one.
std::string NumberIndexFromRecords(const NumberIndexFiles& files,
                                   const std::function<void(int32_t remaining)>& remaining = {});

// Block `block` (1-based) of the index as NumberIndexFromRecords makes it,
// from the records of that block alone (blank slots past the data file's
// last record; a missing data file holds none and is not made), and whether
// one of those records cannot be read (`files.unreadable`, when given).
struct NumberIndexBlock {
    std::string wanted;
    bool unreadable = false;
};
NumberIndexBlock NumberIndexBlockFromRecords(const NumberIndexFiles& files, int32_t block);

// True when the index file differs from `wanted` (made by
// NumberIndexFromRecords): a slot of a record that does not hold its
// record's number, too few blocks, or a number in a slot past the last record.
bool NumberIndexDiffers(const NumberIndexFiles& files, const std::string& wanted);

// Writes a whole index beside the old one and renames it over it, so a
// failure (raised to the caller) leaves the old index as it was.
void ReplaceNumberIndex(const std::string& indexPath, const std::string& index);

// Compares the index with its data file and, when they differ, puts the
// index made from the records in place and tells the user so (`message`,
// `title`). True when it was rebuilt. A data file holding a record that
// cannot be read is reported instead (the records noted as damage and shown)
// and 62 raised, the index left as it is: a slot is never made from such a
// record.
bool RepairNumberIndexIfDamaged(const NumberIndexFiles& files, const char* message, const char* title);

}  // namespace job
