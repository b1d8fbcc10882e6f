#include "support/kill_points.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/vb/door.h"
#include "platform/vb/record_file.h"
#include "support/scratch.h"

namespace testsupport {

namespace {

struct Counting {
    int64_t killAt = 0;
    int64_t base = 0;         // the file layer's count when counting began
    int64_t doorChanges = 0;  // the door's changes counted
    int64_t layerSeen = 0;    // the file layer's changes already listed
    std::string lastPath;     // of the door's last operation
    std::vector<std::string> seen;
};

Counting& counting() {
    static Counting c;
    return c;
}

// A run of the file layer's changes longer than this is one writer's many
// records, of which the middle is a point of its own.
constexpr int64_t kLongRun = 8;

// What a door operation does and the folder it does it in.
std::string kindOf(const std::string& change) {
    const size_t blank = change.find(' ');
    const size_t slash = change.rfind('/');
    return slash == std::string::npos || slash < blank ? change.substr(0, blank) : change.substr(0, slash);
}

const char* nameOf(vb::door::Touch touch) {
    switch (touch) {
        case vb::door::Touch::Read:
            return "read";
        case vb::door::Touch::Write:
            return "open-to-write";
        case vb::door::Touch::Create:
            return "create";
        case vb::door::Touch::Rename:
            return "rename";
        case vb::door::Touch::RenamedTo:
            return "renamed-to";
        case vb::door::Touch::Remove:
            return "remove";
        case vb::door::Touch::MakeFolder:
            return "make-folder";
        case vb::door::Touch::RemoveFolder:
            return "remove-folder";
    }
    return "?";
}

// The file layer's changes since the last look, listed; the count of all.
int64_t catchUp() {
    Counting& c = counting();
    const int64_t layer = vb::diskChangesForTest() - c.base;
    for (; c.layerSeen < layer; ++c.layerSeen) c.seen.emplace_back(kLayerChange);
    return c.doorChanges + layer;
}

// The file layer kills the process at the point asked for when that point
// is one of its own changes: armed anew after each of the door's.
void arm(int64_t done) {
    const Counting& c = counting();
    vb::killAtDiskChangeForTest(c.killAt > done ? c.killAt - 1 - done : -1);
}

void doorChange(vb::door::Touch touch, const std::string& path) {
    Counting& c = counting();
    const int64_t done = catchUp();
    if (c.killAt == done + 1) std::raise(SIGKILL);
    ++c.doorChanges;
    c.seen.push_back(std::string(nameOf(touch)) + " " + path);
    arm(done + 1);
}

}  // namespace

void countDiskChanges(int64_t killAt) {
    Counting& c = counting();
    c = Counting{};
    c.killAt = killAt;
    c.base = vb::diskChangesForTest();
    arm(0);
    vb::door::setBeforeUseForTest([](vb::door::Touch touch, const std::string& path) {
        if (touch == vb::door::Touch::Read) return;
        doorChange(touch, path);
        counting().lastPath = path;
    });
    // Each entry of a folder being emptied is removed without an operation
    // of its own; the look before a single removal is that removal's.
    vb::door::setAtUseForTest([](vb::door::Touch touch, const std::string& path) {
        if ((touch == vb::door::Touch::Remove || touch == vb::door::Touch::RemoveFolder) &&
            path != counting().lastPath)
            doorChange(touch, path);
    });
}

std::vector<std::string> diskChangesSeen() {
    catchUp();
    return counting().seen;
}

std::vector<int64_t> killPointsToTake(const std::vector<std::string>& seen) {
    std::set<int64_t> points;
    const auto firstMiddleLast = [&points](std::vector<int64_t>& row) {
        if (row.empty()) return;
        points.insert({row.front(), row[(row.size() - 1) / 2], row.back()});
        row.clear();
    };
    // A row: door operations of one kind with the file layer's changes
    // between and after them.
    std::vector<int64_t> doors, layer;
    std::string kind;
    const auto size = static_cast<int64_t>(seen.size());
    for (int64_t i = 1; i <= size; ++i) {
        const std::string& change = seen[i - 1];
        if (change == kLayerChange) {
            layer.push_back(i);
            continue;
        }
        if (kindOf(change) != kind) {
            firstMiddleLast(doors);
            firstMiddleLast(layer);
            kind = kindOf(change);
        }
        doors.push_back(i);
    }
    firstMiddleLast(doors);
    firstMiddleLast(layer);
    // The middle of each long run of the layer's changes (many records
    // written one after another) as well.
    for (int64_t i = 1; i <= size;) {
        if (seen[i - 1] != kLayerChange) {
            ++i;
            continue;
        }
        int64_t end = i;
        while (end <= size && seen[end - 1] == kLayerChange) ++end;
        if (end - i > kLongRun) points.insert((i + end - 1) / 2);
        i = end;
    }
    return {points.begin(), points.end()};
}

namespace {

// Whether `change` holds the pieces of `pattern` (split at each '*') in order.
bool holds(const std::string& change, const std::string& pattern) {
    size_t at = 0, from = 0;
    for (;;) {
        const size_t star = pattern.find('*', from);
        const std::string piece = pattern.substr(from, star == std::string::npos ? std::string::npos : star - from);
        at = change.find(piece, at);
        if (at == std::string::npos) return false;
        at += piece.size();
        if (star == std::string::npos) return true;
        from = star + 1;
    }
}

}  // namespace

std::vector<std::string> phasesWithoutKillPoints(const std::vector<std::string>& seen,
                                                 const std::vector<int64_t>& points,
                                                 const std::vector<WriterPhase>& phases) {
    const std::set<int64_t> taken(points.begin(), points.end());
    std::vector<bool> doorKilled(phases.size(), false), bytesKilled(phases.size(), false);
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t phase = 0;        // the phase the writer is in: it never goes back
    size_t current = kNone;  // the phase of the last door operation
    for (int64_t i = 1; i <= static_cast<int64_t>(seen.size()); ++i) {
        const std::string& change = seen[i - 1];
        if (change == kLayerChange) {
            if (current != kNone && taken.count(i)) bytesKilled[current] = true;
            continue;
        }
        current = kNone;
        for (size_t p = phase; p < phases.size() && current == kNone; ++p)
            for (const std::string& part : phases[p].parts)
                if (holds(change, part)) {
                    current = phase = p;
                    break;
                }
        if (current != kNone && taken.count(i)) doorKilled[current] = true;
    }
    std::vector<std::string> without;
    for (size_t p = 0; p < phases.size(); ++p)
        if (!doorKilled[p]) without.push_back(phases[p].name);
        else if (phases[p].writesBytes && !bytesKilled[p]) without.push_back(phases[p].name + " (its bytes)");
    return without;
}

std::string rowsOf(const std::vector<std::string>& seen) {
    std::string out, kind;
    int64_t doors = 0, layer = 0, first = 0;
    const auto flush = [&] {
        if (doors > 0)
            out += std::to_string(first) + ": " + seen[first - 1] + (doors > 1 ? " and " + std::to_string(doors - 1) + " more" : "") +
                   " (" + std::to_string(layer) + " writes)\n";
    };
    for (int64_t i = 1; i <= static_cast<int64_t>(seen.size()); ++i) {
        const std::string& change = seen[i - 1];
        if (change == kLayerChange) {
            ++layer;
            continue;
        }
        if (kindOf(change) != kind) {
            flush();
            kind = kindOf(change);
            doors = layer = 0;
            first = i;
        }
        ++doors;
    }
    flush();
    return out;
}

int64_t firstChange(const std::vector<std::string>& seen, std::string_view part, int64_t from) {
    for (int64_t i = std::max<int64_t>(from, 1); i <= static_cast<int64_t>(seen.size()); ++i)
        if (seen[i - 1].find(part) != std::string::npos) return i;
    return 0;
}

int64_t middleOfTheWritesAfter(const std::vector<std::string>& seen, int64_t after) {
    int64_t end = after;
    while (end < static_cast<int64_t>(seen.size()) && seen[end] == kLayerChange) ++end;
    return after + (end - after + 1) / 2;
}

WrittenFile firstFileWritten(const std::vector<std::string>& seen, std::string_view part) {
    constexpr std::string_view kOpen = "open-to-write ";
    for (int64_t i = 1; i <= static_cast<int64_t>(seen.size()); ++i) {
        const std::string& change = seen[i - 1];
        if (change.rfind(kOpen, 0) != 0 || change.find(part) == std::string::npos) continue;
        if (i < static_cast<int64_t>(seen.size()) && seen[i] == kLayerChange) return {i + 1, change.substr(kOpen.size())};
    }
    return {};
}

namespace {
// The point a child is killed at (0: none, its changes listed).
constexpr const char* kPointVariable = "VARNEL_KILL_POINT";
// Where a child not killed lists its changes.
constexpr const char* kListVariable = "VARNEL_KILL_POINTS_LIST";
}  // namespace

void countDiskChangesAsAsked() {
    if (const char* point = std::getenv(kPointVariable)) countDiskChanges(std::atoll(point));
}

void listDiskChangesIfAsked() {
    const char* list = std::getenv(kListVariable);
    if (list == nullptr) return;
    const std::vector<std::string> seen = diskChangesSeen();
    std::ofstream out(list, std::ios::binary);
    for (const std::string& change : seen) out << change << '\n';
}

std::vector<std::string> changesOfChild(const std::string& childTest, ChildOptions options) {
    ScratchDir dir;
    const std::string list = (dir.path() / "changes").string();
    options.env.emplace_back(kPointVariable, "0");
    options.env.emplace_back(kListVariable, list);
    ChildProcess child(childTest, options);
    EXPECT_TRUE(child.started());
    EXPECT_TRUE(child.wait(std::chrono::seconds(60)));
    EXPECT_TRUE(WIFEXITED(child.status()) && WEXITSTATUS(child.status()) == 0) << child.output();
    std::vector<std::string> seen;
    std::ifstream in(list, std::ios::binary);
    for (std::string line; std::getline(in, line);) seen.push_back(line);
    return seen;
}

ChildOptions killedAt(ChildOptions options, int64_t point) {
    options.env.emplace_back(kPointVariable, std::to_string(point));
    return options;
}

bool endedKilled(ChildProcess& child, int64_t point) {
    EXPECT_TRUE(child.started());
    if (!child.wait(std::chrono::seconds(60))) {
        ADD_FAILURE() << "the child killed before change " << point << " did not end";
        return false;
    }
    const bool killed = WIFSIGNALED(child.status()) && WTERMSIG(child.status()) == SIGKILL;
    EXPECT_TRUE(killed) << "the child was not killed before change " << point << ": " << child.output();
    return killed;
}

bool childKilledAt(const std::string& childTest, const ChildOptions& options, int64_t point) {
    ChildProcess child(childTest, killedAt(options, point));
    return endedKilled(child, point);
}

}  // namespace testsupport
