#pragma once
// A writer killed at each change it makes on the disk in turn, instead of
// after a random delay: a child process counts its changes in order (every
// door operation that makes, opens to write, renames or removes a name, each
// entry of a folder being emptied, and every change the file layer counts,
// a write of a file's bytes among them) and is killed (SIGKILL) just before
// the one asked for. A test runs the writer once to list the changes, then
// once for each point it takes (killPointsToTake), and checks what the
// rerun makes of what each kill left.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"

namespace testsupport {

// The description of a change the file layer counted without a door
// operation of its own (a write of a file's bytes); the door's own are
// "<what> <path>" ("rename /a/b", "remove /a/c",
// "open-to-write /a/d" for a file opened to be written or made).
inline constexpr const char* kLayerChange = "change";

// In the child: counts the changes from now on; with `killAt` > 0 the
// process is killed just before the killAt-th (1 the next one).
void countDiskChanges(int64_t killAt);
// The changes counted so far, in order, each described.
std::vector<std::string> diskChangesSeen();

// The points (1-based indexes into `seen`) a test kills at, in order, when
// a kill at every change would take too long: the changes fall into rows of
// door operations of one kind (what they do and the folder they do it in,
// such as the files made in a work folder, or renamed into the area) with
// the file layer's changes between them; of each row the first, middle and
// last door operation and the first, middle and last of the layer's changes
// are taken, and the middle of every long run of the layer's changes (a
// writer's many records). The other points of a row leave states like
// those of the points taken on either side of them.
std::vector<int64_t> killPointsToTake(const std::vector<std::string>& seen);

// A phase of a writer, known by its door operations: one of `parts` in
// their description (the operation and its path; a '*' stands for anything,
// as in "open-to-write *~lha-extract/new/"). With `writesBytes`, the file
// layer's changes that follow its door operations (the bytes of the files it
// writes) are the phase's too, and must be counted.
struct WriterPhase {
    std::string name;
    std::vector<std::string> parts;
    bool writesBytes = false;
};

// The phases of an archive's extraction into a folder, in order: the
// unpacking into a work folder of its own, then the renames it journals.
inline const std::vector<WriterPhase>& extractionPhases() {
    static const std::vector<WriterPhase> phases = {
        {"the work folder made, its owner written", {"make-folder *~lha-extract.done", "~lha-extract.done/owner"}, true},
        {"the work folder named", {"rename *~lha-extract.done"}},
        {"the members unpacked into it", {"open-to-write *~lha-extract/new/"}, true},
        {"the journal of the renames written", {"~lha-extract/journal"}},
        {"the files set aside and the new put in place", {"rename *"}},
        {"the work folder removed", {"remove*~lha-extract"}},
    };
    return phases;
}

// The names of the phases of `phases` (a writer's, in the order it goes
// through them) that the points taken (`points`, from the changes `seen`)
// leave without a kill: no point at one of its door operations, or, where it
// writes bytes, no point at one of its writes (none counted, or none taken).
// A door operation belongs to the first phase, from the writer's present one
// on, that knows it; a change of the file layer to the phase of the door
// operation before it.
std::vector<std::string> phasesWithoutKillPoints(const std::vector<std::string>& seen,
                                                 const std::vector<int64_t>& points,
                                                 const std::vector<WriterPhase>& phases);

// The rows of `seen` (door operations of one kind in one folder: the first
// of them, how many more, and the number of the file layer's changes among
// and after them), one a line: what a failure of phasesWithoutKillPoints
// shows.
std::string rowsOf(const std::vector<std::string>& seen);

// The first change (1-based) at or after change `from` whose description
// holds `part`; 0 when none does.
int64_t firstChange(const std::vector<std::string>& seen, std::string_view part, int64_t from = 1);
// The middle of the run of the file layer's changes that follows change
// `after` (part-way through a file's bytes, when `after` opened it); `after`
// + 1 when no such change follows.
int64_t middleOfTheWritesAfter(const std::vector<std::string>& seen, int64_t after);

// A file the writer opens and writes, and the point just before the first
// of the file layer's changes that follow its open: the first file opened to
// write ("open-to-write <path>") whose path holds `part` and that such a
// change follows. Counted as the writer writes them, its bytes are that
// change, and a kill there leaves the file short of what the writer makes
// it; a writer whose writes of bytes are not counted (its kill hook lost)
// is killed there only at the flush of the whole file. {0, ""} when none.
struct WrittenFile {
    int64_t point = 0;
    std::string path;
};
WrittenFile firstFileWritten(const std::vector<std::string>& seen, std::string_view part);
// The size of the member of `members` (anything with a name and data, as an
// archive's members) that the file at `path` is named after, whatever the
// case of its letters; 0 when none is.
template <class Members>
uintmax_t sizeOfMember(const Members& members, const std::string& path) {
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    };
    const std::string name = lower(path.substr(path.find_last_of('/') + 1));
    for (const auto& m : members)
        if (lower(m.name) == name) return m.data.size();
    return 0;
}

// In a child test: counts as its parent asked (childKilledAt,
// changesOfChild); nothing in a child not asked to.
void countDiskChangesAsAsked();
// At the end of a child test asked by changesOfChild: its changes listed
// for the parent.
void listDiskChangesIfAsked();

// The child test `childTest` (Suite.Name, which calls
// countDiskChangesAsAsked before its writer and listDiskChangesIfAsked
// after it) run to its end with `options`: every change its writer made, in
// order. The child is to pass.
std::vector<std::string> changesOfChild(const std::string& childTest, ChildOptions options);

// The options of the same child killed just before its change `point`,
// and the wait for its end: false (a failure recorded) when it was not
// killed there. Children of different points may run side by side.
ChildOptions killedAt(ChildOptions options, int64_t point);
bool endedKilled(ChildProcess& child, int64_t point);
// The two together.
bool childKilledAt(const std::string& childTest, const ChildOptions& options, int64_t point);

}  // namespace testsupport
