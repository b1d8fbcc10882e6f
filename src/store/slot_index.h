#pragma once
// Slot index files: fixed blocks of `blockLength` bytes cut into slots of
// `slotWidth` bytes; slot k of block e belongs to record (e - 1) × n + k,
// n being the slots per block. A key is searched as a plain substring of each
// block and a hit counts only at the start of a slot, so the lowest record
// whose slot begins with the key wins. A block that does not exist yet is
// created filled with the layout's fill byte when a slot in it is written.
//
// Every index file of the program is read and written through this class.
// It keeps an in-memory copy of each index it has read, with a map from slot
// contents to record numbers, so that a look-up does not rescan the file.
// Every write goes to disk at once and updates that copy; a file changed by
// anything else (another program, a copied file) is noticed by its size,
// modification and change times and inode, and read again.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

struct SlotLayout {
    int blockLength;  // bytes per block (the record length of the file)
    int slotWidth;    // bytes per slot
    char fill;        // byte a new block is made of

    constexpr int slotsPerBlock() const { return blockLength / slotWidth; }
    // Block (1-based) and character position (1-based) of record r's slot.
    constexpr int32_t blockOf(int32_t r) const { return (r - 1) / slotsPerBlock() + 1; }
    constexpr int positionOf(int32_t r) const { return ((r - 1) % slotsPerBlock()) * slotWidth + 1; }
    // Record of the slot that starts at character position p of block e.
    constexpr int32_t recordAt(int32_t e, int p) const { return (e - 1) * slotsPerBlock() + (p - 1) / slotWidth + 1; }
};

// Code indexes (nM-IXO.mas, .RX, nMEIXo.MAS, nMEIXm.MAS, .REO, .REM):
// 180 slots of five digits per 900-character block.
inline constexpr SlotLayout kCodeSlots{900, 5, '0'};
// Classification index nM-IXR.mas: 100 slots of the three ClassCode bytes.
inline constexpr SlotLayout kClassSlots{300, 3, '\0'};
// Code 2, code 3 and CodeB indexes (nM-IXO2/3/5.mas, .RX2, .RX3): 30 slots of 10.
inline constexpr SlotLayout kText10Slots{300, 10, '0'};
// Code12 index nM-IXO4.mas: 20 slots of 15, the code in the first 12.
inline constexpr SlotLayout kCode12Slots{300, 15, '0'};
// Classification name indexes: bunIX2.MAS one byte, bunIX3.MAS two bytes per record.
inline constexpr SlotLayout kBunrui2Slots{300, 1, '\0'};
inline constexpr SlotLayout kBunrui3Slots{300, 2, '\0'};

// The five-digit slot text of a code: Format(code, "00000") cut to five
// characters (a negative code gives a minus sign and four digits: -2 gives
// "-0000", -200 gives "-0020"; a code above 99999 keeps its first five digits).
std::string codeSlotText(int32_t code);

// Whether a code lies in lowest..99999, the codes a five-digit slot holds as
// themselves: a larger code would be indexed as another code.
constexpr bool slotCodeFits(int32_t code, int32_t lowest) { return code >= lowest && code <= 99999; }
// Refuses (error 6, overflow) a code that does not fit before anything is
// written.
void checkSlotCode(int32_t code, int32_t lowest);

// One index slot a record has: the index file, its layout and the text the
// record's slot holds.
struct IndexSlot {
    std::string path;
    SlotLayout layout;
    std::string text;
};

class SlotIndex {
public:
    // Opening for random access creates a missing file empty.
    SlotIndex(const std::string& path, SlotLayout layout);

    const std::string& path() const { return path_; }
    SlotLayout layout() const { return layout_; }

    // Whole blocks in the file (length \ block length).
    int32_t blockCount() const;
    // Block e (1-based) as stored; a block beyond the end reads as fill bytes.
    std::string readBlock(int32_t e) const;
    // The slot of record r; a slot beyond the end reads as fill bytes.
    std::string readSlot(int32_t r) const;

    // Replaces the first bytes of record r's slot with `bytes` (at most one
    // slot wide; the rest of the slot keeps what it held). A block beyond the
    // end of the file is created filled with the fill byte, and so is every
    // missing block before it.
    void writeSlot(int32_t r, std::string_view bytes);

    // Lowest record whose slot begins with `key`, 0 when there is none. A key
    // wider than a slot raises 5 (invalid procedure call).
    int32_t findFirst(std::string_view key) const;
    // Every such record in ascending order.
    std::vector<int32_t> findAll(std::string_view key) const;
    // The records up to `last` whose slot `take` takes, in ascending order
    // (one pass over the in-memory copy, nothing read when it is current).
    std::vector<int32_t> findWhere(const std::function<bool(std::string_view slot)>& take, int32_t last) const;
    // What findFirst answers for each five-digit code "00000".."99999", at
    // its code's place; an index of five-byte slots only. For many look-ups
    // of codes in one state of the index.
    std::vector<int32_t> findFirstOfEveryCode() const;

    // Forgets every in-memory copy (tests, or after writing an index file by
    // other means than this class).
    static void forgetAll();
    // Forgets the copies of the index files in `path`'s folder and below
    // (folders compared without regard to case, so that more is forgotten
    // rather than less): after files there were renamed or replaced.
    static void forgetBeside(const std::string& path);

private:
    std::string path_;
    SlotLayout layout_;
};

}  // namespace store
