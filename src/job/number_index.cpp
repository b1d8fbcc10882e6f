/*
 * Derives the expected index text from the data file's records, for the whole file or for one
 * block, and compares it slot by slot with the index on disk. Both builders place numbers through
 * placeSlot, so their layouts agree. The repair path runs build, compare, check the records,
 * replace, in that order: an index that matches costs no record check, and one that differs is
 * replaced only once no record is found unreadable.
 */
#include "job/number_index.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "job/koji_store.h"
#include "job/record_checks.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "store/damage.h"
#include "store/slot_index.h"

namespace job {

namespace {
std::string slotTextOf(int32_t number) {
    // Cut to the slot width because placeSlot overwrites exactly that many characters: a longer
    // text would lengthen the index and shift every later slot. With seven-digit slots, 12345678
    // becomes "1234567".
    return JobNumberText(number).substr(0, static_cast<std::size_t>(kJobSlots.slotWidth));
}

// Record i's slot in `index`, whose first byte is that of block `firstBlock`.
void placeSlot(std::string& index, int32_t firstBlock, int32_t i, int32_t number) {
    // Block and position both count from 1, so record 1 with firstBlock 1 lands at offset 0.
    const std::size_t at = static_cast<std::size_t>(kJobSlots.blockOf(i) - firstBlock) * kJobSlots.blockLength +
                           static_cast<std::size_t>(kJobSlots.positionOf(i) - 1);
    index.replace(at, static_cast<std::size_t>(kJobSlots.slotWidth), slotTextOf(number));
}
}  // namespace

std::string NumberIndexFromRecords(const NumberIndexFiles& files, const std::function<void(int32_t)>& remaining) {
    const int32_t n = vb::RecordFile(files.dataPath, files.recordLength).recordCount();  // a missing file is empty
    vb::RecordFile f(files.dataPath, files.recordLength, vb::RecordFile::Access::Read);
    const int per = kJobSlots.slotsPerBlock();
    // Rounds up to whole blocks: if a block had 10 slots, 21 records would give (21 + 9) / 10 = 3
    // blocks, and no records give 0 and an empty index.
    const int32_t blocks = (n + per - 1) / per;
    std::string index(static_cast<std::size_t>(blocks) * kJobSlots.blockLength, kJobSlots.fill);
    for (int32_t i = 1; i <= n; ++i) {
        placeSlot(index, 1, i, files.numberOf(f.get(i)));
        if (remaining) remaining(n - i);
    }
    return index;
}

NumberIndexBlock NumberIndexBlockFromRecords(const NumberIndexFiles& files, int32_t block) {
    NumberIndexBlock out{std::string(static_cast<std::size_t>(kJobSlots.blockLength), kJobSlots.fill)};
    // Tested before the file is opened, so a missing data file yields the blank block prepared
    // above.
    if (block < 1 || !vb::fileExists(files.dataPath)) return out;
    const int per = kJobSlots.slotsPerBlock();
    const int32_t first = (block - 1) * per + 1;
    const vb::OpenRecordFile f(files.dataPath, files.recordLength);
    // A block past the last record gives last < first and stays blank; the final block may be
    // filled only in part.
    const int32_t last = std::min(f.recordCount(), first + per - 1);
    if (last < first) return out;
    // The block's records in one read.
    std::string records;
    f.getMany(first, last - first + 1, records);
    const auto length = static_cast<std::size_t>(files.recordLength);
    // The size test stops at the last record read in full, so if fewer bytes come back than asked
    // for, the remaining slots stay blank.
    for (int32_t i = first; i <= last && static_cast<std::size_t>(i - first + 1) * length <= records.size(); ++i) {
        const std::string bytes = records.substr(static_cast<std::size_t>(i - first) * length, length);
        // The slot is still filled from such a record; the flag is what tells the caller not to
        // rely on it.
        if (files.unreadable && files.unreadable(bytes)) out.unreadable = true;
        placeSlot(out.wanted, block, i, files.numberOf(bytes));
    }
    return out;
}

bool NumberIndexDiffers(const NumberIndexFiles& files, const std::string& wanted) {
    const store::SlotIndex index(files.indexPath, kJobSlots);
    const int32_t blocks = index.blockCount();
    const int32_t wantedBlocks = static_cast<int32_t>(wanted.size()) / kJobSlots.blockLength;
    const int per = kJobSlots.slotsPerBlock();
    const auto width = static_cast<std::size_t>(kJobSlots.slotWidth);
    const std::string blank = JobNumberText(0);
    // Too few blocks is a difference at once, while surplus blocks pass as long as each of their
    // slots is blank.
    if (blocks < wantedBlocks) return true;
    for (int32_t e = 1; e <= blocks; ++e) {
        const std::string block = index.readBlock(e);
        for (int k = 0; k < per; ++k) {
            const std::size_t at = static_cast<std::size_t>(k) * width;
            // Slots of records the data file does not have must be blank.
            const std::string expected =
                e <= wantedBlocks
                    ? wanted.substr(static_cast<std::size_t>(e - 1) * kJobSlots.blockLength + at, width)
                    : blank;
            if (block.compare(at, width, expected) != 0) return true;
        }
    }
    return false;
}

void ReplaceNumberIndex(const std::string& indexPath, const std::string& index) {
    // Put in place whole, through a new file under a name no one can guess.
    vb::replaceFileWhole(vb::resolveExisting(indexPath), index);
    // Reached only after the new file is in place, since a failed replacement raises first.
    store::SlotIndex::forgetAll();
}

bool RepairNumberIndexIfDamaged(const NumberIndexFiles& files, const char* message, const char* title) {
    const std::string wanted = NumberIndexFromRecords(files);
    if (!NumberIndexDiffers(files, wanted)) return false;
    if (files.unreadable) {
        // The scan goes through all records before stopping, so one message can name every
        // unreadable one.
        vb::RecordFile f(files.dataPath, files.recordLength);
        bool damaged = false;
        for (int32_t r = 1; r <= f.recordCount(); ++r)
            if (files.unreadable(f.get(r))) {
                store::NoteUnreadableRecord(files.dataPath, r);
                damaged = true;
            }
        if (damaged) {
            ShowDamageNotes(title);
            vb::raise(vb::err::InputPastEnd);
        }
    }
    ReplaceNumberIndex(files.indexPath, wanted);
    vb::MsgBox(message, vb::vbExclamation, title);
    return true;
}

}  // namespace job
