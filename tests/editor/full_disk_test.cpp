// Adding breakdown lines and sheet lines on a data area whose disk runs full:
// the disk-full box, the window still in use, and every record file whole
// with its indexes (and the line file with its extension) in step; once
// there is room the same typing stores.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/mei_entry.h"
#include "job/koji_store.h"
#include "mei_window_fixture.h"
#include "platform/vb/record_file.h"
#include "store/mei_store.h"
#include "store/uchi_record.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/small_disk.h"
#include "uchi_window_fixture.h"

namespace full_disk_test {

namespace fs = std::filesystem;

// Run in a child process by the FullDisk test of the same name.
class FullDiskInChild : public editortest::UchiWindow {};

// Whole records only in the job's line files, the extension in step with the
// lines, and the job file in step with its index; "" when so.
std::string areaReport(const fs::path& area, const std::string& base) {
    std::string report;
    const auto lines = fs::file_size(area / (base + ".UCH"));
    const auto ext = fs::file_size(area / (base + ".UC2"));
    if (lines % store::UchiRecord::kLength != 0) report += ".UCH holds a cut line; ";
    if (ext % store::UchiExtRecord::kLength != 0) report += ".UC2 holds a cut record; ";
    if (lines / store::UchiRecord::kLength != ext / store::UchiExtRecord::kLength)
        report += ".UCH and .UC2 hold different numbers of records; ";
    if (fs::file_size(area / "N_KOJI.RDM") % job::KojiRecord::kLength != 0) report += "N_KOJI.RDM holds a cut record; ";
    store::SlotIndex::forgetAll();
    ui::ScriptedDialogs quiet;
    quiet.onUnexpected = [&](const std::string& what) { report += "job index out of step: " + what + "; "; };
    job::RepairKojiIndexIfDamaged();
    return report + testsupport::storeReport();
}

TEST(FullDisk, AddingLinesShowsTheDiskFullBoxAndKeepsEveryFileWhole) {
    const auto run = testsupport::runTestInChild("FullDiskInChild.AddingLines", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

TEST_F(FullDiskInChild, AddingLines) {
    VARNEL_CHILD_ONLY();
    const fs::path area = root.path() / "area";
    testsupport::SmallDisk disk(area);
    std::string report;
    editor::uchi& u = openBreakdown("61");
    dialogs.onUnexpected = [&](const std::string& what) { report += "unexpected: " + what + "; "; };
    // A line stored first: the files have room left in their last pages,
    // so the disk runs full part-way through a record.
    typeEnter(u, "102");
    typeEnter(u, "1");
    disk.fill();
    int boxes = 0;
    for (int added = 0; added < 60 && boxes == 0; ++added) {
        dialogs.clear();
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        const int32_t before = u.lines().count();
        typeEnter(u, "101");
        typeEnter(u, "2");
        for (const auto& m : dialogs.messages()) {
            if (m == "ディスクがいっぱいです。")
                ++boxes;
            else
                report += "box: " + m + "; ";
        }
        if (boxes > 0 && u.lines().count() != before && u.lines().count() != before + 1)
            report += "the window lost count of its lines; ";
    }
    disk.free();
    if (disk.kind() == testsupport::SmallDisk::Kind::Tmpfs && boxes == 0) report += "no disk-full box; ";
    report += areaReport(area, "n0000061");
    if (!ui::forms().isLoaded("uchi") || !u.isVisible()) report += "the window went away; ";

    // Room again: a line typed now is stored with its totals.
    dialogs.clear();
    u.ss.setActiveCell(2, u.lines().count() + 1);
    const int32_t before = u.lines().count();
    typeEnter(u, "102");
    typeEnter(u, "3");
    if (!dialogs.messages().empty()) report += "a box after room was made; ";
    if (u.lines().count() != before + 1) report += "the line typed with room was not added; ";
    if (store::GetUchiLine(job::ShownJobFiles(), u.lines().recordOf(before + 1)).line.Code != 102) report += "line 102 not stored; ";
    report += areaReport(area, "n0000061");
    EXPECT_EQ(report, "");
}

// Run in a child process by the FullDisk test of the same name.
class SheetFullDiskInChild : public editortest::MeiWindow {};

TEST(FullDisk, AddingSheetLinesShowsTheDiskFullBoxAndKeepsEveryFileWhole) {
    const auto run = testsupport::runTestInChild("SheetFullDiskInChild.AddingLines", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

TEST_F(SheetFullDiskInChild, AddingLines) {
    VARNEL_CHILD_ONLY();
    const fs::path area = root.path() / "area";
    testsupport::SmallDisk disk(area);
    std::string report;
    testsupport::ProgramErrorHandling handling(report);
    editor::MEI_b& m = sheetFromBreakdown("21", 2001, {{101, 1}});
    dialogs.onUnexpected = [&](const std::string& what) { report += "unexpected: " + what + "; "; };
    auto linesInFiles = [] { return static_cast<int32_t>(store::SheetLinesOf(job::ShownJobFiles(), 2001).size()); };

    disk.fill();
    int boxes = 0;
    for (int added = 0; added < 80 && boxes == 0; ++added) {
        dialogs.clear();
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        enterAt(m.ss, 2, m.SheetLineCount() + 1, "102");
        typeEnter(m.ss, "2");
        for (const auto& msg : dialogs.messages()) {
            if (msg == "ディスクがいっぱいです。")
                ++boxes;
            else
                report += "box: " + msg + "; ";
        }
    }
    disk.free();
    if (disk.kind() == testsupport::SmallDisk::Kind::Tmpfs && boxes == 0) report += "no disk-full box; ";
    if (m.SheetLineCount() != linesInFiles()) report += "the window shows lines the files do not hold; ";
    if (editor::meiBSlots().loaded(1) != &m || !m.isVisible()) report += "the window went away; ";
    report += testsupport::storeReport();

    // Room again: a line typed now is stored.
    dialogs.clear();
    const int32_t before = linesInFiles();
    enterAt(m.ss, 2, m.SheetLineCount() + 1, "102");
    typeEnter(m.ss, "3");
    if (!dialogs.messages().empty()) report += "a box after room was made; ";
    if (linesInFiles() != before + 1 || m.SheetLineCount() != before + 1) report += "the line typed with room was not added; ";
    report += testsupport::storeReport();
    EXPECT_EQ(report, "");
}

}  // namespace
