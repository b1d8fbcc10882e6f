#pragma once
// The bound shapes of a job's sheets (sheet_figures_bound.h), read once and
// held per program, so that a change of a price is told safe for the sheets
// above it without reading them again at every commit. They are held while
// the job's sheet lines, the owner index, the job's prices and their code
// index are as they were when read: a write of any of them by another road
// (another program, a copy, a restore, any write not carried over below)
// leaves a stamp behind and the shapes are read again. The writes a sheet's
// commit makes carry them over: a line written through the line files drops
// the shapes of the sheets it left and joined, a sheet's price written
// drops that sheet's shape (JobSheetPricesWritten). The sheets that hold
// each code as a line are held the same way.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "store/job_files.h"
#include "store/sheet_figures_bound.h"

namespace store {

struct HeldSheetShape {
    bool composed = false;  // the price is composed by its sheet ("+")
    SheetBoundShape shape;
    uint64_t generation = 0;  // one for each read of a shape in the program
};

// The shapes held for the job of `files`, looked at once when made: what
// it answers describes the files as they were then. Made for one check
// that writes nothing.
class JobSheetShapes {
public:
    explicit JobSheetShapes(const JobFiles& files);
    // The shape of the job's sheet of `code`: null when the job has no price
    // of that code.
    const HeldSheetShape* shapeOf(int32_t code) const;
    // The codes of the sheets that hold `code` as a line, each once.
    const std::vector<int32_t>& holdersOf(int32_t code) const;
    const JobFiles& files() const { return files_; }
    // Changes whenever a shape or a list of holders once answered is dropped
    // or the shapes are read afresh: what was told from them holds while it
    // stays the same.
    uint64_t epoch() const;

private:
    JobFiles files_;
};

// Asked before a write of the job's prices: whether the shapes held describe
// the files as they are now.
bool JobSheetShapesHeld(const JobFiles& files);

// After a write that changed the job's prices of `codes` and nothing else of
// the files the shapes are read from: those shapes dropped and the rest
// carried over when they were held before it (`heldBefore`), else nothing
// is held.
void JobSheetPricesWritten(const JobFiles& files, const std::vector<int32_t>& codes, bool heldBefore);

// For the line files' writes (sheet_line_files.cpp): whether the shapes held
// are those of the lines of `linesPath` and describe the files now, and,
// after a line of `linesPath` was written as one step, the shapes of the
// sheets it left and joined (`owners`) and the holders of the codes it took
// and takes (`components`) dropped and the rest carried over when held
// before it.
bool SheetLineShapesHeld(const std::string& linesPath);
void SheetLinesWritten(const std::string& linesPath, std::initializer_list<int32_t> owners,
                       std::initializer_list<int32_t> components, bool heldBefore);

}  // namespace store
