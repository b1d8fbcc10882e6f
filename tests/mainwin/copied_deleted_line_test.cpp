// Every copy of a job whose breakdown had a line deleted (a blank record left
// in its line files, which the copy drops while its extensions reach the
// source's line count): the job copy into the same area and from another
// area, each to a new number and over a registered job with a longer
// breakdown, and the price-adjusted copy to a new number and over such a
// job. Each copy opens in the breakdown window and recalculates without a
// message, its totals those of its lines priced by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/uchi_window_fixture.h"
#include "maint/job_copy_fixture.h"
#include "maint/job_copy_runs.h"
#include "platform/text/fixed_field.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"
#include "support/written_once.h"

namespace copied_deleted_line_test {

using copytest::jobPrice;
using copytest::uchiLine;

class CopiedDeletedLine : public editortest::UchiWindow {
protected:
    std::string here() const { return area.path().string() + "/"; }
    std::string there() const { return elsewhere.path().string() + "/"; }

    // Job `no` of `folder` with its own prices 9001 at 1,500 and 9002 at
    // 4,000 and the lines 大計, 9001 × 2, a deleted line, 9002 × 3 (15,000 by
    // hand); it stores a direct cost of 1,000,000, which its copies carry
    // until their breakdown is totalled.
    static int32_t sourceJob(const std::string& folder, int32_t no) {
        const int32_t record = copytest::AddJob(folder, no, 3, "工事", 1);
        copytest::InJob(folder, no, [] {
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(9001, 1500));
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(9002, 4000));
            const store::UchiLine lines[] = {uchiLine(-1, 0, "大計"), uchiLine(9001, 2), uchiLine(9002, 1),
                                             uchiLine(9002, 3)};
            int32_t n = 0;
            for (const store::UchiLine& l : lines) store::WriteUchiLine(job::ShownJobFiles(), ++n, l);
            // Line 3 deleted as the breakdown deletes one: a blank record
            // stays in both files.
            store::WriteUchiLine(job::ShownJobFiles(), 3, store::UchiLine{});
        });
        return record;
    }
    // Job `no` of `folder` with six lines, the fifth a 中計 whose extension
    // holds a pipe-material sum: a copy over it leaves its longer extension
    // file behind the copied lines.
    static int32_t longerJob(const std::string& folder, int32_t no) {
        const int32_t record = copytest::AddJob(folder, no, 3, "工事", 1);
        copytest::InJob(folder, no, [] {
            store::AppendTankaB(job::ShownJobFiles(), jobPrice(9003, 700));
            for (int32_t n = 1; n <= 6; ++n) {
                store::UchiLine l = n == 5 ? uchiLine(-2, 0, "中計") : uchiLine(9003, n);
                if (n == 5) l.ext.KanzaiAmount = {0, 777};
                store::WriteUchiLine(job::ShownJobFiles(), n, l);
            }
        });
        return record;
    }

    testsupport::Folder elsewhere{root.path() / "elsewhere"};
};

TEST_F(CopiedDeletedLine, EveryCopyOpensAndRecalculatesWithoutAMessageAndItsTotalsAreItsLines) {
    testsupport::copySampleArea(elsewhere.path());
    const int32_t here61 = sourceJob(here(), 61);
    const int32_t there61 = sourceJob(there(), 61);
    for (int32_t no : {63, 65, 67}) longerJob(here(), no);
    vb::closeOpenFiles();
    store::SlotIndex::forgetAll();

    const auto jobCopy = [&](const std::string& from, int32_t record, int32_t no) {
        maint::AreaJobCopy c;
        c.sourceFolder = from;
        c.targetFolder = here();
        c.sourceRecord = record;
        c.targetNo = no;
        c.targetRecord = maint::FindJobInArea(here(), no);
        return maint::CopyJobBetweenAreas(c);
    };
    const auto rateCopy = [&](int32_t no) {
        maint::RateJobCopy c;
        c.sourceRecord = here61;
        c.targetNo = no;
        c.targetRecord = maint::FindJobInArea(here(), no);
        return maint::CopyJobWithRates(c);
    };
    const struct {
        const char* what;
        int32_t no;
        std::function<bool()> copy;
    } copies[] = {
        {"job copy in the area, new number", 62, [&] { return jobCopy(here(), here61, 62); }},
        {"job copy in the area, over a longer job", 63, [&] { return jobCopy(here(), here61, 63); }},
        {"job copy from another area, new number", 64, [&] { return jobCopy(there(), there61, 64); }},
        {"job copy from another area, over a longer job", 65, [&] { return jobCopy(there(), there61, 65); }},
        {"price-adjusted copy, new number", 66, [&] { return rateCopy(66); }},
        {"price-adjusted copy, over a longer job", 67, [&] { return rateCopy(67); }},
    };
    dialogs.onUnexpected = [](const std::string&) {};  // a message is said below, not thrown
    for (const auto& c : copies) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        ASSERT_TRUE(c.copy());
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{});

        // The job form, its last job cleared (取消), takes the copy's number.
        const std::string no = std::to_string(c.no);
        if (ui::forms().isLoaded("KTOROKU")) ui::forms().get<job::KTOROKU>("KTOROKU").ComCAN.click();
        editor::uchi& u = openBreakdown(no.c_str());
        ASSERT_EQ(job::state().CurrentJobNo, c.no);
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{}) << "on opening";
        EXPECT_EQ(u.lines().count(), 3);
        EXPECT_EQ(text::trimBlanks(u.Labelkei[1].caption()), "15,000");
        EXPECT_EQ(job::GetKojiRecord(job::state().CurrentJobRecord).DirectCost[1], 15000);

        dialogs.clear();
        dialogs.answer(ui::vbYes);
        u.Command5.click();  // 再計算, after its question
        ASSERT_EQ(dialogs.messages().size(), 1u) << "the question only";
        EXPECT_EQ(text::trimBlanks(u.Labelkei[1].caption()), "15,000");
        EXPECT_EQ(job::GetKojiRecord(job::state().CurrentJobRecord).DirectCost[1], 15000);
        u.cancel.click();
    }
}

}  // namespace copied_deleted_line_test
