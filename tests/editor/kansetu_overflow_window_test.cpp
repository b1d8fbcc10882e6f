// The indirect-cost window of a job whose direct cost is near 10^14: a
// figure typed into a box, or a code into the table, whose computation would
// pass what an amount is worked in is refused before anything is stored,
// in words that name the box and the limit, over this window, with the
// focus where the user was; figures at the boxes' edges that price are taken
// as typed.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "job/forms/kansetu.h"
#include "job/kansetu_rules.h"
#include "job/koji_store.h"
#include "kansetu_window_fixture.h"
#include "platform/vb/record_file.h"
#include "store/tanka_store_b.h"

namespace kansetu_overflow_window_test {

using editortest::KansetuWindow;

std::string jobFile() { return vb::BinaryFile::readAll(job::jobFilePath()); }

const std::string kPastLimit = "：工事費の計算が 922,337,203,685,477 円を超えるため設定できません。";

class KansetuOverflow : public KansetuWindow {
protected:
    // The window over a job whose direct cost is 99,000,000,000,000 yen,
    // with job price 2001 at 99,000,000,000,000 yen for the table.
    job::KANSETU& nearTheLimit() {
        breakdownWithOneLine();
        store::TankaRecordB p;
        p.Code = 2001;
        p.Name = "交通誘導員";
        p.Unit = "式";
        p.Price = {9.9e13, 9.9e13};
        store::AppendTankaB(job::ShownJobFiles(), p);
        job::KANSETU& f = openKansetu();
        activate(f);
        job::state().JobRecordBuffer =
            job::StoreJobField(job::state().CurrentJobRecord, [](job::KojiRecord& r) { r.DirectCost[1] = 9.9e13; });
        // Each message box: the window it stands over.
        dialogs.onUnexpected = [this](const std::string&) { owners.push_back(QApplication::activeWindow()); };
        return f;
    }
    std::vector<QWidget*> owners;
};

TEST_F(KansetuOverflow, AFigureTypedThatCannotBePricedIsRefusedNamingTheBoxAndTheLimit) {
    job::KANSETU& f = nearTheLimit();
    struct Case {
        ui::ImNumber* box;
        const char* typed;
        const char* caption;
        job::SinglePair job::KojiRecord::*field;
        bool taken;
    };
    // The rate adjustments at their upper edge price (the work price stays
    // below the limit); a correction factor of 9.9 on top of them does not.
    const Case cases[] = {
        {&f.imKyotuhosei, "99.999", "共通仮設費率調整", &job::KojiRecord::KyotuAddRate, true},
        {&f.imgenbahosei, "99.999", "現場管理費率調整", &job::KojiRecord::GenbaAddRate, true},
        {&f.imipanhosei, "99.999", "一般管理費率調整", &job::KojiRecord::IppanAddRate, true},
        {&f.imNuHOSEIK, "9.9", "共通仮設費補正", &job::KojiRecord::KyotuFactor, false},
        {&f.imNuHOSEIG, "9.9", "現場管理費補正", &job::KojiRecord::GenbaFactor, false},
    };
    for (const Case& c : cases) {
        const std::string before = jobFile();
        const vb::Single was = (onDisk().*c.field)[1];
        const std::size_t shown = dialogs.calls().size();
        owners.clear();
        typeInto(*c.box, c.typed);
        QTest::keyClick(c.box->editor(), Qt::Key_Return);
        if (c.taken) {
            EXPECT_EQ((onDisk().*c.field)[1], vb::Single(std::stof(c.typed))) << c.caption;
            EXPECT_EQ(dialogs.calls().size(), shown) << c.caption;
            continue;
        }
        EXPECT_EQ(jobFile(), before) << c.caption << ": nothing stored, not even the first key's figure";
        ASSERT_EQ(dialogs.calls().size(), shown + 1) << c.caption;
        EXPECT_EQ(dialogs.last().prompt, c.caption + kPastLimit);
        EXPECT_EQ(dialogs.last().title, job::kKeihiTitle);
        ASSERT_EQ(owners.size(), 1u);
        EXPECT_EQ(owners[0], &f) << c.caption << ": the message stands over the window";
        EXPECT_TRUE(c.box->isAncestorOf(QApplication::focusWidget()) || c.box == QApplication::focusWidget())
            << c.caption << ": the focus stays in the box";
        EXPECT_EQ(c.box->single(), was) << c.caption << ": the box shows what the job holds";
    }
}

TEST_F(KansetuOverflow, ACodeWhosePriceCannotBePricedIsRefusedAndTheRowStaysAsItWas) {
    job::KANSETU& f = nearTheLimit();
    // The rate adjustments at their upper edge, which price as the first
    // test shows; the price in row 1 takes the sum past the limit.
    job::state().JobRecordBuffer = job::StoreJobField(job::state().CurrentJobRecord, [](job::KojiRecord& r) {
        r.KyotuAddRate[1] = r.GenbaAddRate[1] = r.IppanAddRate[1] = 99.999f;
    });
    const std::string before = jobFile();
    f.ss.setFocus();
    f.ss.setActiveCell(3, 1);
    typeEnter(f.ss, "2001");
    EXPECT_EQ(jobFile(), before) << "the code is not stored";
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().prompt, job::state().TsumiageNames[0] + " のコード" + kPastLimit);
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0], &f);
    EXPECT_EQ(f.ss.getText(3, 1), "");
    EXPECT_EQ(f.ss.getText(5, 1), "");
    EXPECT_EQ(f.ss.activeRow(), 1);
    EXPECT_TRUE(f.ss.isAncestorOf(QApplication::focusWidget())) << "the focus stays in the table";
}

}  // namespace
