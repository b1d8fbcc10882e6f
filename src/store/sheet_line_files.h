#pragma once
// The three files of one set of detail-sheet lines: the line file and its two
// cross indexes, by component code and by owner (sheet) code. Slot r of both
// indexes mirrors line r. Used by the basic sheets (nMEI.mas) and the job
// sheets (.REI) alike.
#include <cstdint>
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/mei_line_record.h"
#include "store/record_io.h"
#include "store/slot_index.h"

namespace store {

class WriteStep;

struct SheetLineFiles {
    std::string lines, components, owners;

    // Opens (and so creates when missing) the three files, as every listing
    // and search does.
    void open() const;

    SlotIndex componentIndex() const { return SlotIndex(components, kCodeSlots); }
    SlotIndex ownerIndex() const { return SlotIndex(owners, kCodeSlots); }

    // Slot r of both indexes from the line's codes.
    template <class Line>
    void writeSlots(int32_t r, const Line& line) const {
        componentIndex().writeSlot(r, codeSlotText(line.ComponentCode));
        ownerIndex().writeSlot(r, codeSlotText(line.OwnerCode));
    }

    // Line r and its slots.
    template <class Line>
    void write(int32_t r, const Line& line) const {
        checkSlotCode(line.ComponentCode, kLowestComponentCode);
        checkSlotCode(line.OwnerCode, 0);
        put(r, Line::kLength, StorableBytes(line, lines, r), line.ComponentCode, line.OwnerCode);
    }
    // Line r and its slots as part of a larger step.
    template <class Line>
    void write(WriteStep& step, int32_t r, const Line& line) const {
        checkSlotCode(line.ComponentCode, kLowestComponentCode);
        checkSlotCode(line.OwnerCode, 0);
        put(step, r, Line::kLength, StorableBytes(line, lines, r), line.ComponentCode, line.OwnerCode);
    }
    // The line's bytes and its two slots as one step (store/write_step.h):
    // together or not at all (a full disk).
    void put(int32_t r, int length, const std::string& bytes, int32_t component, int32_t owner) const;
    void put(WriteStep& step, int32_t r, int length, const std::string& bytes, int32_t component,
             int32_t owner) const;

    // Record numbers of the lines of the sheet with this code, in row order
    // (ascending record numbers), as the owner index lists them.
    std::vector<int32_t> ownedBy(int32_t sheetCode) const {
        open();
        return ownerIndex().findAll(codeSlotText(sheetCode));
    }

    // Where-used: the first line whose component is the code, and the code of
    // the sheet that holds it (its owner slot); {0, 0} when none.
    struct Use {
        int32_t line = 0;
        int32_t owner = 0;
    };
    Use firstUse(int32_t code) const;
    // The codes of the sheets that hold `code` as a line (the owners of the
    // lines the component index finds for it), each once.
    std::vector<int32_t> holdersOf(int32_t code) const;
};

// The lines of the basic sheets of an area (nMEI.mas, nMEIXo.MAS,
// nMEIXm.MAS; without an area the open one) and of a job's sheets (.REI,
// .REO, .REM).
SheetLineFiles BasicSheetLineFiles(const Area& area);
SheetLineFiles BasicSheetLineFiles();
SheetLineFiles JobSheetLineFiles(const JobFiles& job);

}  // namespace store
