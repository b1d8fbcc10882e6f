#include "editor/uchi_line_ops.h"

#include <algorithm>

#include "editor/uchi_commit.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace editor {

std::string DeleteRowsQuestion(int32_t first, int32_t last) {
    std::string q = std::to_string(first) + "行";
    if (last > first) q += "～" + std::to_string(last) + "行";
    return q + "を削除します";
}

std::optional<UchiTotals> DeleteUchiRows(UchiLines& lines, int32_t first, int32_t last, double firstCodeCell) {
    const int32_t count = lines.count();
    if (first > count || first < 1) return std::nullopt;
    if (last < 0) last = first;
    if (last > count) last = count;
    if (last < first) return std::nullopt;
    // The rows left must keep their sums within the amount bound: a delete
    // that would take one past it is refused at once, nothing written.
    if (const std::string past = UchiDeletePastBound(lines, first, last, UchiTotalsKeptHold(lines)); !past.empty()) {
        vb::MsgBox(past, vb::vbOKOnly, kUchiTitle);
        return std::nullopt;
    }
    // Ask whenever any row of the block holds a line, not only when the first
    // row shows a code: a block starting on an empty-looking row still holds lines.
    bool holdsLine = firstCodeCell != 0;
    for (int32_t row = first; row <= last && !holdsLine; ++row) holdsLine = lines.recordOf(row) > 0;
    if (holdsLine) {
        const int answer = vb::MsgBox(DeleteRowsQuestion(first, last),
                                      vb::vbYesNo | vb::vbDefaultButton2, std::string());
        if (answer != vb::vbYes) return std::nullopt;
    }
    store::OpenUchiFiles(lines.Files);
    for (int32_t row = first; row <= last; ++row) {
        store::ClearUchiRecord();
        store::WriteUchiLine(lines.Files, lines.recordOf(row));
    }
    lines.LineRecs.erase(lines.LineRecs.begin() + first, lines.LineRecs.begin() + last + 1);
    return ComputeUchiTotals(lines);
}

InsertResult InsertUchiRow(UchiLines& lines, int32_t r) {
    const int32_t count = lines.count();
    if (r > count || r < 1) return InsertResult::NotOnALine;
    if (count >= kMaxUchiLines) return InsertResult::Full;
    store::OpenUchiFiles(lines.Files);
    // The lines from row r move one row down, the last into a new record; the
    // row map takes that record once it is written (a write that fails puts
    // itself back and leaves the map as the files are).
    const int32_t added = store::UchiLineCount(lines.Files) + 1;
    for (int32_t k = count; k >= r; --k) {
        store::ClearUchiRecord();
        store::ReadUchiLine(lines.Files, lines.recordOf(k));
        store::WriteUchiLine(lines.Files, k == count ? added : lines.recordOf(k + 1));
        if (k == count) lines.LineRecs.push_back(added);
    }
    store::ClearUchiRecord();
    store::WriteUchiLine(lines.Files, lines.recordOf(r));
    return InsertResult::Inserted;
}

HeadingStep NextHeadingStep(double cellValue) {
    if (cellValue == 0 || cellValue == kShokei) return {kDaikei, true};
    if (cellValue == kDaikei) return {kChukei, true};
    if (cellValue == kChukei) return {kShokei, true};
    return {kDaikei, false};
}

std::optional<UchiTotals> DeleteWholeBreakdown(UchiLines& lines) {
    const int answer = vb::MsgBox("内訳表の行をすべて削除します。（明細等は削除されません）",
                                  vb::vbYesNo | vb::vbCritical | vb::vbDefaultButton2, std::string());
    if (answer != vb::vbYes) return std::nullopt;
    const store::JobFiles job = lines.Files;
    for (std::string_view ext : {store::files::kJobUchi, store::files::kJobUchiExt}) {
        try {
            vb::removeFileIfThere(job.path(ext));
        } catch (const vb::PlatformError&) {
            // A file that cannot go is passed over: the rows are cleared all the same.
        }
    }
    // The breakdown stays the job's: only its rows go.
    lines = UchiLines{};
    lines.Files = job;
    lines.DeletedWhole = true;
    return ComputeUchiTotals(lines);
}

}  // namespace editor
