// A job copied into another data area while the breakdown of the open area
// recalculates: the recalculation runs from inside the copy, between its
// writes, as it would when the copy lets events through. Each must see only
// its own area: the breakdown its figures and files as a recalculation alone
// leaves them, the target the bytes an uninterrupted copy writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/uchi_window_fixture.h"
#include "maint/job_copy_fixture.h"
#include "maint/job_copy_runs.h"
#include "store/tanka_store_a.h"
#include "store/write_step.h"
#include "support/opened_area.h"
#include "tools/sample_area.h"

namespace copy_beside_breakdown_test {

using copytest::differing;

class CopyBesideBreakdown : public editortest::UchiWindow {
protected:
    void TearDown() override {
        store::WriteStep::beforeEachWriteForTest({});
        UchiWindow::TearDown();
    }
    // A sample area whose operator's wage (105, three levels below 5201) is
    // dearer than the open area's: a recalculation that read its master would
    // price the breakdown differently and rewrite the master's sheets.
    static void otherSampleArea(const testsupport::Folder& folder) {
        sample::writeSampleArea(folder.path().string());
        testsupport::OpenedArea in(folder.path().string());
        const int32_t r = store::FindTankaByCodeA(105);
        ASSERT_GT(r, 0);
        store::ReadTankaA(r);
        for (int d = 1; d <= 28; ++d) store::state().TankaBufferA.Price[d] += 1000;
        store::WriteTankaA(r);
    }
    static std::string figures(editor::uchi& u) {
        std::string out = u.Labelkei[1].caption() + "|" + u.Labelkei[2].caption() + "|" + u.LabelNIJI[1].caption() +
                          "|" + u.LabelJIKO[1].caption();
        for (int row = 1; row <= u.lines().count(); ++row) out += "|" + u.ss.getText(8, row);
        return out;
    }
    void recalculate(editor::uchi& u) {
        dialogs.answer(ui::vbYes);
        u.Command5.click();
    }
    maint::AreaJobCopy copyInto(const testsupport::Folder& target, int32_t sourceRecord) const {
        maint::AreaJobCopy c;
        c.sourceFolder = area.path().string() + "/";
        c.targetFolder = target.path().string() + "/";
        c.sourceRecord = sourceRecord;
        c.targetNo = 21;
        c.convertMasterPrices = true;  // the copy reads the source's master too
        return c;
    }

    testsupport::Folder interleaved{root.path() / "interleaved"};
    testsupport::Folder alone{root.path() / "alone"};
};

TEST_F(CopyBesideBreakdown, EachSeesOnlyItsOwnArea) {
    otherSampleArea(interleaved);
    otherSampleArea(alone);
    const std::string openArea = shell::state().DataFolderPath;
    editor::uchi& u = breakdownWith("21", {-1, 5201, 5101, 101, -3, 5004, 102}, 2);
    const int32_t sourceRecord = job::state().CurrentJobRecord;

    // What the recalculation alone shows and leaves in the open area.
    recalculate(u);
    const std::string shown = figures(u);
    const copytest::Tree openAreaAfter = copytest::readTree(area.path());
    // What the copy alone writes.
    maint::AreaJobCopy uninterrupted = copyInto(alone, sourceRecord);
    ASSERT_TRUE(maint::CopyJobBetweenAreas(uninterrupted));
    const copytest::Tree copied = copytest::readTree(alone.path());
    // The copy's direct cost is that of its own files (the master prices it
    // uses converted at the job's district); its other figures are the
    // source job's, which a plain copy does not price again.
    EXPECT_EQ(copytest::FiguresOffOwnFiles(alone.path().string(), 21, true), "");
    {
        const job::KojiRecord source = job::GetKojiRecord(openArea, sourceRecord);
        const job::KojiRecord copy =
            job::GetKojiRecord(alone.path().string() + "/", maint::FindJobInArea(alone.path().string(), 21));
        EXPECT_NE(copy.DirectCost[1], 0);
        for (const auto figure : {&job::KojiRecord::DirectCost, &job::KojiRecord::IppanAmount,
                                  &job::KojiRecord::ContractPrice, &job::KojiRecord::TaxAmount})
            EXPECT_EQ(copy.*figure, source.*figure);
    }
    ASSERT_EQ(differing(copytest::readTree(area.path()), openAreaAfter), "");

    // The copy again, into a twin of that area, with the breakdown
    // recalculated before every fifth of its writes.
    struct Seen {
        std::string figures;
        std::string area;
    };
    std::vector<Seen> seen;
    int writes = 0;
    store::WriteStep::beforeEachWriteForTest([&] {
        if (++writes % 5 != 0) return;
        recalculate(u);
        seen.push_back({figures(u), shell::state().DataFolderPath});
    });
    maint::AreaJobCopy copy = copyInto(interleaved, sourceRecord);
    const bool done = maint::CopyJobBetweenAreas(copy);
    store::WriteStep::beforeEachWriteForTest({});
    ASSERT_TRUE(done);

    ASSERT_GE(seen.size(), 3u) << "the copy wrote " << writes << " times";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("recalculation " + std::to_string(i + 1));
        EXPECT_EQ(seen[i].area, openArea);
        EXPECT_EQ(seen[i].figures, shown);
    }
    EXPECT_EQ(differing(copytest::readTree(area.path()), openAreaAfter), "")
        << "the open area as the recalculation alone leaves it";
    EXPECT_EQ(differing(copytest::readTree(interleaved.path()), copied), "")
        << "the target as the uninterrupted copy leaves it";
    EXPECT_EQ(copy.lacking.size(), uninterrupted.lacking.size());
    EXPECT_EQ(shell::state().DataFolderPath, openArea);
}

}  // namespace copy_beside_breakdown_test
