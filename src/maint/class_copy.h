#pragma once
// Copy of the classification master (bun1.mas, bun2.mas with bunIX2.MAS,
// bun3.mas with bunIX3.MAS) from one data area (the program's open one) into
// another one, both named as values.
//
// Mode 1 adds the classes the target lacks, mode 2 adds and replaces, mode 3
// empties the target's five files and writes the chosen classes anew, the
// middle and small classes packed from record 1. The large classes copied can
// be limited to 1..32 or 29..32; the small classes under large class 24,
// middle class 1 are never copied. Every middle and small class is written
// with its index slot, so the two indexes stay in step with their masters.
// The copy is built beside the target (maint/master_copy_commit.h) and put
// in place whole at its end, so that the target holds its old classes or
// the copy's, whatever stops the program.
#include <functional>
#include <string>

namespace maint {

struct ClassCopyJob {
    std::string sourceFolder;  // with or without its closing separator
    std::string targetFolder;
    int mode = 1;
    bool only29to32 = true;  // 大分類29-32に限定
    bool only1to32 = false;  // 大分類1-32までに限定
};

// Whether large class n is copied under the two restrictions.
bool largeClassSelected(int n, const ClassCopyJob& job);

struct ClassCopyHooks {
    std::function<void(int)> gauge;                   // percent of the level being copied
    std::function<void(const std::string&)> caption;  // empty: the form's own caption again
    // A class of a level ("大分類", "中分類", "小分類") copied into the target
    // (a blank record written to keep a large class's place is none).
    std::function<void(const std::string& level)> copied;
    // As MasterCopyHooks::folderLeft.
    std::function<void(const std::string&)> folderLeft;
};

enum class ClassCopyEnd {
    Finished,  // copied, or nothing to copy and Yes: back to the main menu
    Stay,      // No to a question, or the target's class files damaged or not writable
               // (said, nothing written): the form stays, the focus goes into the chooser
    Left,      // a file error answered by leaving the copy
};

// The copy. Questions through vb::MsgBox, file errors through shell::TrapFileErrors
// around one record (a retry repeats that record; leaving keeps nothing of
// the copy). A copy of masters a kill left in the target is finished or put
// back first. Before anything is written, the target's class files are
// checked (CopyTargetSound: whole, unless mode 3 replaces them, and
// writable): such a target is refused, nothing written. What was written is
// on the disk before the copy ends Finished.
ClassCopyEnd runClassCopy(const ClassCopyJob& job, const ClassCopyHooks& hooks = {});

}  // namespace maint
