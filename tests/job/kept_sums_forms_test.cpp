// A job whose breakdown sums could not be stored (its note of kept sums
// beside its files) as the job windows meet it: the job form shows no direct
// cost, work price or tax and says why; the indirect-cost window and the
// whole work of the job refuse to open on it with the same words. Once the
// note is gone the job shows its figures again.
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/forms/kansetu.h"
#include "job/forms/ktoroku.h"
#include "job/forms/zentai.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/error.h"
#include "sample_area_fixture.h"
#include "store/kept_sums.h"
#include "support/full_disk.h"

namespace kept_sums_forms_test {

using namespace job;

const std::string kWords = "見出し「道路工」の計が 100000000000000 を超えるため、工事の合計を保存できません。";

class KeptSumsForms : public jobtest::SampleAreaForms {
protected:
    void SetUp() override {
        SampleAreaForms::SetUp();
        dialogs.onUnexpected = [](const std::string&) {};
        auto& f = form();
        typeIn(f.imNO, "1000007");
        QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
        typeIn(f.imNAM1, QString::fromUtf8("県道改良工事"));
        typeIn(f.imKOSHU, "1");
        f.ComPUT.click();
        f.ComCAN.click();
        show();
        const int32_t record = state().CurrentJobRecord;
        ASSERT_GT(record, 0);
        KojiRecord r = GetKojiRecord(record);
        r.DirectCost = {91100, 91100};
        r.ContractPrice = {120000, 120000};
        r.TaxAmount = {12000, 12000};
        PutKojiRecord(record, r);
    }
    KTOROKU& form() {
        if (!ui::forms().isLoaded("KTOROKU")) return open<KTOROKU>("KTOROKU");
        return ui::forms().get<KTOROKU>("KTOROKU");
    }
    static void typeIn(ui::InputBox& box, const QString& text) {
        box.setFocus();
        uitest::type(box.editor(), text);
    }
    // The job form shows the job; what it said meanwhile.
    std::vector<std::string> show() {
        auto& f = form();
        if (!f.imNO.isEnabled()) f.ComCAN.click();
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        typeIn(f.imNO, "1000007");
        QTest::keyClick(f.imNO.editor(), Qt::Key_Return);
        EXPECT_EQ(state().JobRecordBuffer.JobNo, 1000007);
        return dialogs.messages();
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(KeptSumsForms, TheJobWindowsSayWhyInsteadOfShowingTheKeptTotals) {
    show();
    store::MarkKeptSums(ShownJobFiles(), "見出し「道路工」の計");

    // The job form: the words, and no figure beside them.
    EXPECT_EQ(show(), std::vector<std::string>{kWords});
    EXPECT_EQ(dialogs.last().title, "土木工事");
    auto& f = form();
    for (ui::Label* l : {&f.LaBCHOKO, &f.LabUKE, &f.labUKEZEI}) EXPECT_EQ(l->caption(), "");

    // The indirect-cost window does not open: the words as a refusal by name.
    try {
        ui::forms().load("KANSETU");
        ADD_FAILURE() << "KANSETU opened";
    } catch (const vb::PlatformError& e) {
        EXPECT_TRUE(vb::refusedByName(e));
        EXPECT_EQ(e.text(), kWords);
    }
    ui::forms().unload("KANSETU");

    // The whole work of the job (its job-expense mode): said once, the job
    // form left as it was.
    {
        std::string report;
        testsupport::ProgramErrorHandling handling(report);
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        form().ComZentai.click();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kWords});
        EXPECT_EQ(report, "");
        EXPECT_FALSE(ui::forms().isLoaded("ZENTAI") && ui::forms().get("ZENTAI").isVisible());
    }

    // The note gone (a run stored the sums): the figures again, no word.
    ui::forms().unload("ZENTAI");
    store::ClearKeptSums(ShownJobFiles());
    EXPECT_EQ(show(), std::vector<std::string>{});
    EXPECT_EQ(text::trimBlanks(form().LaBCHOKO.caption()), "91,100");
    EXPECT_NE(form().LabUKE.caption(), "");
}

}  // namespace kept_sums_forms_test
