#pragma once
// The indirect-cost window of a job whose breakdown holds one line, opened
// from the breakdown as a person does it; the statement window read back by
// its row labels. The sheet windows of the piled-up items are those of the
// detail-sheet fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/forms/kansetu.h"
#include "job/forms/keihiss.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "mei_window_fixture.h"
#include "platform/text/fixed_field.h"

namespace editortest {

class KansetuWindow : public MeiWindow {
protected:
    static job::KojiRecord onDisk() {
        job::ReadKojiRecord(job::state().CurrentJobRecord);
        return job::state().JobRecordBuffer;
    }
    static std::string trimmed(const std::string& s) { return text::trimBlanks(s); }
    static std::string squeezed(std::string s) {
        std::erase(s, ' ');
        return s;
    }
    static std::vector<std::string> labels(job::keihiss& k) {
        std::vector<std::string> out;
        for (int r = 1; r <= k.ss.maxRows(); ++r) out.push_back(k.ss.getText(1, r));
        return out;
    }
    static int rowOf(job::keihiss& k, const std::string& label) {
        for (int r = 1; r <= k.ss.maxRows(); ++r)
            if (k.ss.getText(1, r) == label) return r;
        return 0;
    }
    static double amountAt(job::keihiss& k, int col, const std::string& label) {
        return std::stod(k.ss.getValue(col, rowOf(k, label)));
    }
    // 101 普通作業員 (22,000 in the district of the job) × 5,000 = 110,000,000
    // on job 1234567, work type 1 (guarantee option 1 as the job form sets it).
    editor::uchi& breakdownWithOneLine() {
        editor::uchi& u = UchiWindow::openBreakdown("1234567");
        typeEnter(u, "101");
        typeEnter(u, "5000");
        EXPECT_EQ(u.lines().count(), 1);
        return u;
    }
    job::KANSETU& openKansetu() {
        auto& u = ui::forms().get<editor::uchi>("uchi");
        EXPECT_TRUE(u.KANSETUKEIHI.isEnabled());
        u.KANSETUKEIHI.click();
        EXPECT_TRUE(ui::forms().isLoaded("KANSETU"));
        EXPECT_FALSE(ui::forms().isLoaded("uchi"));
        return ui::forms().get<job::KANSETU>("KANSETU");
    }
};

}  // namespace editortest
