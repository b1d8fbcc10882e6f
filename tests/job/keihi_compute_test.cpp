// The indirect costs of one job: a job alone end to end with every
// intermediate amount, the advance-payment and guarantee variant, the zeroing
// of a job that cannot be priced, a 随時契約 job priced against a whole work,
// and the recomputation by contract mode. Every figure was worked out by hand
// from the formulas and the fixture work type.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "job/kansetu_rules.h"
#include "job/keihi_compute.h"
#include "job/keihi_rates.h"
#include "job/keihi_statement.h"
#include "job/tsumiage_names.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "job/zentai_store.h"
#include "job_fixture.h"
#include "keihi_fixture.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/math.h"
#include "platform/vb/reset_registry.h"
#include "shell/era.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace keihi_compute_test {

using namespace job;
using dec::Currency;

// The piled-up amounts a test computes with and the last computation it ran,
// as a window holds them.
PiledUp piled;
PricedJob last;
// The computation `p` kept as the last one; its job record as stored.
KojiRecord kept(const PricedJob& p) {
    last = p;
    return p.Record;
}

class KeihiCompute : public jobtest::JobFolders {
protected:
    void SetUp() override {
        JobFolders::SetUp();
        piled = {};
        last = {};
        WriteKoshuRecord(1, jobtest::fixtureKoshu());
        state().Hosei = DefaultHoseiParameters();
        shell::InitWorkWeekFactors();

        // Job 1234567 at record 1: 100,000,000 direct, 市街地, 2,000,000 disposal
        // in the direct cost taken by code -1 (item 7), a preparation cost of
        // 500,000 as the job's unit price 2001 (item 6), tax 10 %.
        state().CurrentJobNo = 1234567;
        jobPrice(2001, 500000);
        ClearJobRecord();
        KojiRecord& r = state().JobRecordBuffer;
        r.JobNo = 1234567;
        jobtest::fixtureJob(r);
        WriteKojiRecord(1);
        WriteKojiIndexSlot(1, state().JobRecordBuffer.JobNo);
        state().CurrentJobRecord = 1;
    }
    static void jobPrice(int32_t code, double price) {
        store::ClearTankaRecordB();
        store::TankaRecordB& b = store::state().TankaBufferB;
        b.Code = code;
        b.Price = {price / 2, price};
        store::AppendTankaB(job::ShownJobFiles());
    }
    static KojiRecord onDisk() {
        ReadKojiRecord(1);
        return state().JobRecordBuffer;
    }
    static void change(const std::function<void(KojiRecord&)>& f) {
        ReadKojiRecord(1);
        f(state().JobRecordBuffer);
        WriteKojiRecord(1);
    }
    static void computeAlone() {
        ReadKojiRecord(1);
        piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
        state().JobRecordBuffer = kept(CalcKojiKeihi(state().JobRecordBuffer, state().CurrentJobRecord, piled));
    }
    // The part of the work price cut off, as the computation of the job
    // shown on the tables and settings in use returns it.
    static double cutOffOfShownJob() {
        const State& s = state();
        return ComputeKojiKeihi(s.JobRecordBuffer, GetKoshuRecord(s.JobRecordBuffer.WorkType), s.Hosei, piled, IppanToYen())
            .RoundAdjust;
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(KeihiCompute, PiledUpAmountsFromCodesAndDisposalFields) {
    change([](KojiRecord& r) {
        r.TsumiageCodeOrig[5] = 2001;
        r.ShikyuCode = {0, 2001};
        r.TsuikaCode = {2001, 9999};  // 9999 is not registered
    });
    piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
    EXPECT_EQ(piled.TsumiageAmounts[5], (Amount3{250000, 500000, 0}));
    EXPECT_EQ(piled.TsumiageAmounts[6], (Amount3{0, 2000000, 0}));  // -1: the record's disposal pair
    EXPECT_EQ(piled.ShikyuhinAmounts, (Amount3{0, 500000, 0}));
    EXPECT_EQ(piled.TsuikaKomokuAmounts, (Amount3{250000, 0, 0}));
    EXPECT_EQ(piled.TsumiageAmounts[0], (Amount3{0, 0, 0}));
}

TEST_F(KeihiCompute, JobAloneEveryIntermediateAmount) {
    computeAlone();
    const KeihiResults& k = last.Keihi.Keihi;
    const TaishoAmounts& t = last.Keihi.Taisho;
    // Common temporary: 2 % disposal counts whole, X = 100,000,000; 10.37 %.
    EXPECT_EQ(t[0], Currency::fromInt(100000000));
    EXPECT_EQ(vb::NumText(k.KyotuRate[1]), "10.37");
    EXPECT_EQ(k.KyotuAmount[1], 10370000);
    // Site environment 市街地 on 98,000,000 (disposal taken off): 2.30 %.
    EXPECT_EQ(t[1], Currency::fromInt(98000000));
    EXPECT_EQ(vb::NumText(k.KankyoRate[1]), "2.3");
    EXPECT_EQ(k.KankyoAmount[1], 2254000);
    // 共通仮設費計 with the 500,000 preparation cost; initial column from the record.
    EXPECT_EQ(k.KyotuTotal, (Amount3{11000000, 13124000, 0}));
    EXPECT_EQ(k.JunKojihi[1], 113124000);
    EXPECT_EQ(k.JunKojihi[0], 90000000 + 11000000);
    // Site management on 113,124,000: 26.76 %.
    EXPECT_EQ(t[2], Currency::fromInt(113124000));
    EXPECT_EQ(vb::NumText(k.GenbaRate[1]), "26.76");
    EXPECT_EQ(k.GenbaAmount[1], 30271000);
    EXPECT_EQ(k.KojiGenka[1], 143395000);
    EXPECT_EQ(k.KojiGenka[0], 101000000 + 28000000);
    // General administrative 14.72 % to the yen: 21,107,744; the work price
    // 164,502,744 rounds down to 164,502,000 and the 744 come off 一般管理費.
    EXPECT_EQ(t[3], Currency::fromInt(143395000));
    EXPECT_EQ(vb::NumText(k.IppanRate[1]), "14.72");
    EXPECT_EQ(vb::NumText(k.MaeFactor[1]), "1");
    EXPECT_EQ(vb::NumText(k.HoshoRate[1]), "0");
    EXPECT_EQ(k.KojihiRaw, 164502744);
    EXPECT_EQ(k.KojihiKei[1], 164502000);
    EXPECT_EQ(cutOffOfShownJob(), 744);
    EXPECT_EQ(k.IppanAmount[1], 21107000);
    EXPECT_EQ(k.KojihiKei[0], 150000000);
    // (12,624,000 + 30,271,000 + 21,107,744 − 744) / 100,000,000
    EXPECT_EQ(vb::NumText(k.Ratio), "64");

    const KojiRecord r = onDisk();
    EXPECT_EQ(r.ContractPrice[1], 164502000);
    EXPECT_EQ(r.TaxAmount[1], 16450200);
    EXPECT_EQ(r.KyotuAmount[1], 10370000);
    EXPECT_EQ(vb::NumText(r.KyotuRate[1]), "10.37");
    EXPECT_EQ(r.KankyoAmount[1], 2254000);
    EXPECT_EQ(vb::NumText(r.KankyoRate[1]), "2.3");
    EXPECT_EQ(r.GenbaAmount[1], 30271000);
    EXPECT_EQ(vb::NumText(r.GenbaRate[1]), "26.76");
    EXPECT_EQ(r.IppanAmount[1], 21107000);
    EXPECT_EQ(vb::NumText(r.IppanRate[1]), "14.72");
    EXPECT_EQ(r.ContractPrice[0], 150000000);  // initial results untouched
    EXPECT_EQ(state().JobRecordBuffer, r);
}

// The computation prices the job it is given, whatever job is shown: a job
// list or a copy can price a job while another one stays in the shown job.
TEST_F(KeihiCompute, ComputationPricesTheJobGivenAndLeavesTheShownJobAlone) {
    KojiRecord shown;
    shown.JobNo = 7654321;
    shown.DirectCost = {1, 1};
    shown.WorkType = 1;
    state().JobRecordBuffer = shown;
    const KojiRecord given = GetKojiRecord(1);
    piled = PiledUpOf(job::ShownJobFiles(), given);
    const KojiRecord stored = kept(RecalcKojiKeihi(given, 1, piled));
    EXPECT_EQ(state().JobRecordBuffer.encode(), shown.encode());
    EXPECT_EQ(stored.encode(), GetKojiRecord(1).encode());
    EXPECT_EQ(stored.JobNo, 1234567);
    EXPECT_EQ(stored.ContractPrice[1], 164502000);
    EXPECT_EQ(stored.TaxAmount[1], 16450200);

    // Record 0 (a job not stored) is priced without a write and comes back as given.
    const std::string before = GetKojiRecord(1).encode();
    KojiRecord unstored = given;
    unstored.DirectCost[1] = 50000000;
    const KojiRecord back = kept(CalcKojiKeihi(unstored, 0, piled));
    EXPECT_EQ(back.encode(), unstored.encode());
    EXPECT_EQ(GetKojiRecord(1).encode(), before);
    EXPECT_LT(last.Keihi.Keihi.KojihiKei[1], 164502000);
}

TEST_F(KeihiCompute, AdvancePaymentAndGuaranteeRaiseTheGeneralRate) {
    change([](KojiRecord& r) {
        r.AdvanceClass[1] = "2";    // factor 1.05
        r.GuaranteeClass[1] = "1";  // + 0.04 points
    });
    computeAlone();
    const KeihiResults& k = last.Keihi.Keihi;
    // 14.72 × 1.05 + 0.04 = 15.496 → 15.50 % of 143,395,000 = 22,226,225.
    EXPECT_EQ(vb::NumText(k.MaeFactor[1]), "1.05");
    EXPECT_EQ(vb::NumText(k.HoshoRate[1]), "0.04");
    EXPECT_EQ(vb::NumText(k.IppanRate[1]), "14.72");  // stored before corrections
    EXPECT_EQ(k.KojihiRaw, 165621225);
    EXPECT_EQ(k.KojihiKei[1], 165621000);
    EXPECT_EQ(k.IppanAmount[1], 22226000);
    EXPECT_EQ(vb::NumText(k.Ratio), "65.12");
    const KojiRecord r = onDisk();
    EXPECT_EQ(r.TaxAmount[1], 16562100);
    EXPECT_EQ(r.ContractPrice[1], 165621000);
}

TEST_F(KeihiCompute, DisposalAboveThreePercentIsLeftOutOfEveryObject) {
    change([](KojiRecord& r) { r.DisposalInDirect[1] = 3100000; });
    computeAlone();
    const TaishoAmounts& t = last.Keihi.Taisho;
    EXPECT_EQ(t[0], Currency::fromInt(99900000));   // P − 3,100,000 + 3,000,000
    EXPECT_EQ(t[2], Currency::fromInt(112997000));  // 純工事費 − 100,000
    EXPECT_EQ(t[3], Currency::fromInt(143234000));
    EXPECT_EQ(last.Keihi.Keihi.KojihiKei[1], 164418000);
}

TEST_F(KeihiCompute, GeneralCostToThousandYenKeepsItsAmount) {
    shell::state().MarumeSetting = 1;
    computeAlone();
    // 143,395,000 × 14.72 % = 21,107,744 → 21,107,000; nothing taken off.
    EXPECT_EQ(last.Keihi.Keihi.IppanAmount[1], 21107000);
    EXPECT_EQ(last.Keihi.Keihi.KojihiKei[1], 164502000);
    EXPECT_EQ(cutOffOfShownJob(), 0);
}

TEST_F(KeihiCompute, AnyOtherRoundingSettingCountsAsToTheYen) {
    computeAlone();
    const KojiRecord yen = onDisk();
    shell::state().MarumeSetting = 2;
    computeAlone();
    EXPECT_EQ(onDisk(), yen);
}

TEST_F(KeihiCompute, AJobThatCannotBePricedGetsZeros) {
    computeAlone();
    ASSERT_NE(onDisk().ContractPrice[1], 0);
    for (auto emptied : {+[](KojiRecord& r) { r.DirectCost[1] = 0; }, +[](KojiRecord& r) { r.WorkType = 0; }}) {
        change([](KojiRecord& r) { r.WorkType = 1, r.DirectCost[1] = 100000000; });
        computeAlone();
        change(emptied);
        computeAlone();
        const KojiRecord r = onDisk();
        EXPECT_EQ(r.ContractPrice[1], 0);
        EXPECT_EQ(r.TaxAmount[1], 0);
        EXPECT_EQ(r.KyotuAmount[1], 0);
        EXPECT_EQ(r.KankyoAmount[1], 0);
        EXPECT_EQ(r.GenbaAmount[1], 0);
        EXPECT_EQ(r.IppanAmount[1], 0);
        EXPECT_EQ(vb::NumText(r.KyotuRate[1]), "0");
        EXPECT_EQ(vb::NumText(r.IppanRate[1]), "0");
        EXPECT_EQ(r.ContractPrice[0], 150000000);
        EXPECT_EQ(last.Keihi.Keihi.KojihiKei[1], 0);
    }
    EXPECT_EQ(dialogs.beeps(), 2);
}

// The job of the fixture computed from values alone: no file, no shared
// state read or written. Its piled-up amounts come from a price table.
class KeihiOnValues : public ::testing::Test {
protected:
    void SetUp() override { vb::resetSharedState(); }
    static KojiRecord job() {
        KojiRecord r;
        jobtest::fixtureJob(r);
        return r;
    }
    static PiledUp piled(const KojiRecord& r) {
        return ComputePiledUp(r, [](int32_t code) {
            return code == 2001 ? PiledUpPrice{250000, 500000, 0} : PiledUpPrice{};
        });
    }
};

TEST_F(KeihiOnValues, PiledUpAmountsFromAPriceTable) {
    KojiRecord r = job();
    r.TsumiageCodeOrig[5] = 2001;
    r.TsuikaCode = {2001, 9999};  // 9999 is not in the table
    const PiledUp p = piled(r);
    EXPECT_EQ(p.TsumiageAmounts[5], (Amount3{250000, 500000, 0}));
    EXPECT_EQ(p.TsumiageAmounts[6], (Amount3{0, 2000000, 0}));  // -1: the record's disposal pair
    EXPECT_EQ(p.TsuikaKomokuAmounts, (Amount3{250000, 0, 0}));
    EXPECT_EQ(p.amount(6, 1), 500000);
    EXPECT_EQ(p.amount(14, 0), 250000);
}

TEST_F(KeihiOnValues, JobAloneGivesTheFiguresOfTheStoredComputation) {
    const KojiRecord r = job();
    const JobKeihi out = ComputeKojiKeihi(r, jobtest::fixtureKoshu(), DefaultHoseiParameters(), piled(r), true);
    ASSERT_TRUE(out.Priced);
    const KeihiResults& k = out.Keihi;
    EXPECT_EQ(out.Taisho, (TaishoAmounts{Currency::fromInt(100000000), Currency::fromInt(98000000),
                                         Currency::fromInt(113124000), Currency::fromInt(143395000)}));
    EXPECT_EQ(vb::NumText(k.KyotuRate[1]), "10.37");
    EXPECT_EQ(k.KyotuAmount[1], 10370000);
    EXPECT_EQ(k.KankyoAmount[1], 2254000);
    EXPECT_EQ(k.KyotuTotal, (Amount3{11000000, 13124000, 0}));
    EXPECT_EQ(k.GenbaAmount[1], 30271000);
    EXPECT_EQ(vb::NumText(k.IppanRate[1]), "14.72");
    EXPECT_EQ(k.KojihiRaw, 164502744);
    EXPECT_EQ(k.KojihiKei[1], 164502000);
    EXPECT_EQ(out.RoundAdjust, 744);
    EXPECT_EQ(k.IppanAmount[1], 21107000);
    EXPECT_EQ(k.KojihiKei[0], 150000000);
    EXPECT_EQ(vb::NumText(k.Ratio), "64");

    // To the thousand yen: nothing is cut off the general cost.
    const JobKeihi thousand = ComputeKojiKeihi(r, jobtest::fixtureKoshu(), DefaultHoseiParameters(), piled(r), false);
    EXPECT_EQ(thousand.Keihi.IppanAmount[1], 21107000);
    EXPECT_EQ(thousand.RoundAdjust, 0);
}

TEST_F(KeihiOnValues, AJobThatCannotBePricedKeepsOnlyItsInitialColumn) {
    for (auto emptied : {+[](KojiRecord& r) { r.DirectCost[1] = 0; }, +[](KojiRecord& r) { r.WorkType = 0; }}) {
        KojiRecord r = job();
        emptied(r);
        const JobKeihi out = ComputeKojiKeihi(r, jobtest::fixtureKoshu(), DefaultHoseiParameters(), piled(r), true);
        EXPECT_FALSE(out.Priced);
        EXPECT_EQ(out.Keihi.KojihiKei, (std::array<double, 2>{150000000, 0}));
        EXPECT_EQ(out.Keihi.KyotuAmount, (std::array<double, 2>{9000000, 0}));
        EXPECT_EQ(out.Taisho, TaishoAmounts{});
    }
}

TEST_F(KeihiOnValues, WholeWorkOnValuesAndItsZeroingWithoutDirectCost) {
    ZentaiRecord w;
    w.ZentaiKoshu = 1;
    w.ZentaiChokko = 200000000;
    w.ZentaiZeiRate = 10;
    const WorkWeekFactors weeks{};
    const WholeWorkKeihi out = ComputeZentaiKeihi(w, jobtest::fixtureKoshu(), DefaultHoseiParameters(), weeks, true);
    ASSERT_TRUE(out.Priced);
    EXPECT_EQ(out.Keihi.KyotuAmount, 18440000);
    EXPECT_EQ(out.Record.ZentaiKyotuAmount, 18440000);
    EXPECT_EQ(out.Record.ZentaiKojihi, out.Keihi.KojihiKei);
    EXPECT_EQ(out.Record.ZentaiZeiAmount, vb::Int(out.Keihi.KojihiKei / 10 + 0.0001));
    EXPECT_EQ(w.ZentaiKyotuAmount, 0) << "the record handed in is not changed";

    w.ZentaiChokko = 0;
    const WholeWorkKeihi none = ComputeZentaiKeihi(w, jobtest::fixtureKoshu(), DefaultHoseiParameters(), weeks, true);
    EXPECT_FALSE(none.Priced);
    EXPECT_EQ(none.Record.ZentaiKojihi, 0);
    EXPECT_EQ(none.Record.ZentaiZeiAmount, 0);
    EXPECT_EQ(none.Keihi.KojihiKei, 0);
}

// Whole work 55 at record 1: 200,000,000 direct, no site environment, its
// site management doubled by a correction factor of 2.0.
class ZuijiCompute : public KeihiCompute {
protected:
    void SetUp() override {
        KeihiCompute::SetUp();
        ZentaiRecord w;
        w.ZentaiNo = 55;
        w.ZentaiKoshu = 1;
        w.ZentaiChokko = 200000000;
        w.ZentaiHoseiGenba = 2.0f;
        w.ZentaiHosho = "1";  // ignored for its own costs under 随時契約
        w.ZentaiZeiRate = 10;
        WriteZentaiRecord(1, w);
        WriteZentaiIndexSlot(1, 55);
        change([](KojiRecord& r) {
            r.DisposalInDirect[1] = 0;
            r.TsumiageCodeCur[5] = 0;
            r.ContractMode = 2;
            r.ZentaiNo = 55;
            r.ZuijiWorkType = 1;
        });
    }
};

TEST_F(ZuijiCompute, SharesAreCombinedLessTheWholeWorksCappedByTheJobAlone) {
    ReadKojiRecord(1);
    piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
    state().JobRecordBuffer = kept(RecalcKojiKeihi(state().JobRecordBuffer, state().CurrentJobRecord, piled));
    const KeihiResults& k = last.Keihi.Keihi;
    // Whole work alone (no guarantee): 18,440,000 / 0 / 102,142,000 / 41,034,000.
    ZentaiRecord unguaranteed = ReadZentaiRecord(1);
    unguaranteed.ZentaiHosho = " ";
    const ZentaiKeihiResults whole = CalcZentaiKeihi(unguaranteed).Keihi;
    EXPECT_EQ(whole.KyotuAmount, 18440000);
    EXPECT_EQ(whole.GenbaAmount, 102142000);
    EXPECT_EQ(whole.IppanAmount, 41034000);
    // Combined on 300,000,000: 25,800,000 / 5,700,000 / 71,139,000 / 49,363,000.
    // Job alone: 10,370,000 / 2,300,000 / 30,173,000 / 21,040,000.
    EXPECT_EQ(k.KyotuAmount[1], 25800000 - 18440000);  // the difference, below the job alone
    EXPECT_EQ(k.KankyoAmount[1], 2300000);              // 5,700,000 − 0, capped by the job alone
    EXPECT_EQ(k.GenbaAmount[1], 0);                     // 71,139,000 − 102,142,000 never below 0
    EXPECT_EQ(k.IppanAmount[1], 49363000 - 41034000);
    EXPECT_EQ(k.KyotuTotal[1], 9660000);
    EXPECT_EQ(k.JunKojihi[1], 109660000);
    EXPECT_EQ(k.KojiGenka[1], 109660000);
    EXPECT_EQ(k.KojihiKei[1], 117989000);
    // Effective rates of the shares.
    EXPECT_EQ(vb::NumText(k.KyotuRate[1]), "7.36");
    EXPECT_EQ(vb::NumText(k.KankyoRate[1]), "2.3");
    EXPECT_EQ(vb::NumText(k.GenbaRate[1]), "0");
    EXPECT_EQ(vb::NumText(k.IppanRate[1]), "7.6");
    EXPECT_EQ(vb::NumText(k.Ratio), "17.99");
    const KojiRecord r = onDisk();
    EXPECT_EQ(r.ContractPrice[1], 117989000);
    EXPECT_EQ(r.TaxAmount[1], 11798900);
    EXPECT_EQ(r.GenbaAmount[1], 0);
    EXPECT_EQ(r.ContractMode, 2);
    // The whole work keeps its guarantee option; it was read as a value and
    // the whole work shown is left alone.
    EXPECT_EQ(ReadZentaiRecord(1).ZentaiHosho, "1");
    EXPECT_EQ(state().ZentaiRecordBuffer, ZentaiRecord{});
}

TEST_F(ZuijiCompute, AMissingWholeWorkIsReportedAndTheJobPricedAlone) {
    change([](KojiRecord& r) { r.ZentaiNo = 77; });
    dialogs.answer(ui::vbOK);
    ReadKojiRecord(1);
    piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
    state().JobRecordBuffer = kept(RecalcKojiKeihi(state().JobRecordBuffer, state().CurrentJobRecord, piled));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].prompt, MissingZentaiMessage(77));
    EXPECT_EQ(dialogs.calls()[0].title, "間接工事費積算");
    const KojiRecord r = onDisk();
    EXPECT_EQ(r.KyotuAmount[1], 10370000);  // the job alone
    EXPECT_EQ(r.ContractMode, 2);
    EXPECT_EQ(r.ZentaiNo, 77);
}

TEST_F(ZuijiCompute, ModeOneAppliesTheWholeWorksSavedRates) {
    ZentaiRecord w = ReadZentaiRecord(1);
    w.ZentaiKyotuRate = 9.22f;
    w.ZentaiGenbaRate = 23.38f;
    w.ZentaiIppanRate = 12.8f;
    WriteZentaiRecord(1, w);
    change([](KojiRecord& r) { r.ContractMode = 1; });
    ReadKojiRecord(1);
    piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
    state().JobRecordBuffer = kept(RecalcKojiKeihi(state().JobRecordBuffer, state().CurrentJobRecord, piled));
    const KeihiResults& k = last.Keihi.Keihi;
    EXPECT_EQ(k.KyotuAmount[1], 9220000);
    EXPECT_EQ(k.KankyoAmount[1], 0);               // only kind "1" is computed here
    EXPECT_EQ(k.JunKojihi[1], 109220000);
    EXPECT_EQ(k.GenbaAmount[1], 25535000);          // 109,220,000 × 23.38 %
    EXPECT_EQ(k.KojiGenka[1], 134755000);
    EXPECT_EQ(k.KojihiRaw, 134755000 + 17248640);   // 12.80 % to the yen
    EXPECT_EQ(k.KojihiKei[1], 152003000);
    EXPECT_EQ(onDisk().ContractPrice[1], 152003000);
}

TEST(ZentaiRecordLayout, OffsetsAndClear) {
    ZentaiRecord w;
    EXPECT_EQ(w.encode().size(), 352u);
    EXPECT_EQ(w.ZentaiShukyu, "0");
    w.ZentaiNo = 1234567;
    w.ZentaiKoshu = 23;
    w.ZentaiTsumiage[8] = 5;
    w.ZentaiRoundMode = 3;
    w.ZentaiTsuika = 7;
    const std::string bytes = w.encode();
    EXPECT_EQ(static_cast<uint8_t>(bytes[105]), 23);
    EXPECT_EQ(bytes.substr(335, 1), "0");
    EXPECT_EQ(ZentaiRecord::decode(bytes), w);
    double item9 = 0, tsuika = 0;
    std::memcpy(&item9, bytes.data() + 284, 8);
    std::memcpy(&tsuika, bytes.data() + 344, 8);
    EXPECT_EQ(item9, 5);
    EXPECT_EQ(tsuika, 7);
    ClearZentaiRecord(w);
    EXPECT_EQ(w.ZentaiNo, 0);
    EXPECT_EQ(w.ZentaiRoundMode, 3);  // kept
    EXPECT_EQ(w.ZentaiShukyu, "0");
}

TEST_F(KeihiCompute, WholeWorkIndexFindsOnlySlotStarts) {
    EXPECT_EQ(FindZentaiRecord(5), 0);  // empty index
    for (int32_t r = 1; r <= 43; ++r) {
        ZentaiRecord w;
        w.ZentaiNo = r == 43 ? 1234567 : 0;
        WriteZentaiRecord(r, w);
    }
    WriteZentaiIndexSlot(43, 1234567);  // first slot of the second index record
    EXPECT_EQ(FindZentaiRecord(1234567), 43);
    EXPECT_EQ(FindZentaiRecord(0), 1);
    EXPECT_EQ(LastZentaiNo(), 0);
    WriteLastZentaiNo(42);
    EXPECT_EQ(LastZentaiNo(), 42);
}

TEST_F(KeihiCompute, WholeWorkWithoutDirectCostClearsItsResults) {
    ZentaiRecord w;
    w.ZentaiKoshu = 1;
    w.ZentaiChokko = 200000000;
    w.ZentaiZeiRate = 10;
    w = CalcZentaiKeihi(w).Record;
    EXPECT_EQ(w.ZentaiKyotuAmount, 18440000);
    EXPECT_NE(w.ZentaiKojihi, 0);
    w.ZentaiChokko = 0;
    const WholeWorkKeihi emptied = CalcZentaiKeihi(w);
    w = emptied.Record;
    EXPECT_EQ(w.ZentaiKojihi, 0);
    EXPECT_EQ(w.ZentaiKyotuAmount, 0);
    EXPECT_EQ(w.ZentaiIppanAmount, 0);
    EXPECT_EQ(w.ZentaiZeiAmount, 0);
    EXPECT_EQ(emptied.Keihi.KojihiKei, 0);
}

}  // namespace

namespace keihi_compute_test {

using job::KeihiStatement;
using job::StatementRow;

std::vector<std::string> labelsOf(const KeihiStatement& st) {
    std::vector<std::string> out;
    for (const StatementRow& r : st.Rows) out.push_back(r.Label);
    return out;
}

TEST_F(KeihiCompute, StatementRowsLabelsRatesAndColours) {
    LoadTsumiageNames();
    change([](KojiRecord& r) {
        r.ChangeCount = 1;
        r.TsumiageCodeOrig[2] = 2001;  // item No3 only in the initial estimate
        r.KyotuFactor[1] = 1.1f;
    });
    computeAlone();
    const KeihiStatement st = BuildKeihiStatement(state().JobRecordBuffer, last.Keihi, piled);
    ASSERT_TRUE(st.Written);
    EXPECT_TRUE(st.ObjectColumnShown);
    EXPECT_EQ(labelsOf(st), (std::vector<std::string>{
                                "直 接 工 事 費", "現場環境改善費(率)", "共 通 仮 設 費（率)", "積　上　1", "準　備　費",
                                "共　通　仮　設　費  計", "純  工  事  費　計", "現 場 管 理 費", "工  事  原  価　計",
                                "一 般 管 理 費", "工　事　費　計", "消 費 税 相 当 額", "請　負　金　額"}));
    const auto& rows = st.Rows;
    EXPECT_EQ(rows[0].Colour, kStatementYellow);
    EXPECT_EQ(rows[0].Amount, 100000000);
    EXPECT_EQ(rows[0].Amount0, 90000000);
    EXPECT_EQ(rows[1].Rate, "    2.30%");
    EXPECT_EQ(rows[1].Taisho, 98000000);
    // 10.37 × 1.1 = 11.407 → 11.41 %.
    EXPECT_EQ(rows[2].Rate, "   11.41%");
    EXPECT_EQ(rows[2].Colour, kStatementWhite);
    // The initial-only item: its own row, no current amount.
    EXPECT_FALSE(rows[3].Amount.has_value());
    EXPECT_EQ(rows[3].Amount0, 250000);
    EXPECT_EQ(rows[4].Amount, 500000);
    EXPECT_EQ(rows[5].Colour, kStatementYellow);
    // The factor raised 共通仮設費, so 工事原価 is 144,7xx,000: 14.70 %.
    EXPECT_EQ(rows[9].Rate, "   14.70%");
    EXPECT_EQ(rows[10].Colour, kStatementGreen);
    EXPECT_EQ(rows[10].Amount, last.Keihi.Keihi.KojihiKei[1]);
    EXPECT_EQ(rows[11].Rate, "   10.00%");
    EXPECT_EQ(rows[12].Colour, kStatementYellow);
    EXPECT_EQ(*rows[12].Amount, *rows[11].Amount + *rows[10].Amount);
    EXPECT_EQ(state().JobRecordBuffer.ContractPrice[1], last.Keihi.Keihi.KojihiKei[1]);
}

TEST_F(KeihiCompute, StatementRatesOfTheGeneralCostAndTheEdges) {
    change([](KojiRecord& r) {
        r.AdvanceClass[1] = "2";
        r.GuaranteeClass[1] = "1";
        r.EnvClass[1] = "0";
        r.JobTaxRate[1] = 0;
    });
    computeAlone();
    KeihiStatement st = BuildKeihiStatement(state().JobRecordBuffer, last.Keihi, piled);
    // 工事原価 140,660,000: 14.77 × 1.05 + 0.04 = 15.5485 → 15.55.
    EXPECT_EQ(st.Rows[1].Label, "共 通 仮 設 費（率)");  // no site-environment row
    EXPECT_EQ(st.Rows.back().Label, "工　事　費　計");    // no tax: ends with the work price
    EXPECT_EQ(st.Rows[st.Rows.size() - 2].Rate, "   15.55%");
    change([](KojiRecord& r) { r.DirectCost[1] = 0; });
    computeAlone();
    st = BuildKeihiStatement(state().JobRecordBuffer, last.Keihi, piled);
    EXPECT_FALSE(st.Written);
    EXPECT_TRUE(st.Rows.empty());
}

}  // namespace

namespace keihi_compute_test {

// Unit prices of the job besides 2001 (500,000): 2002 a disposal price of
// 80,000 (kind "1"), 2003 a composed price of 120,000 with 30,000 disposal.
class TsumiageTable : public KeihiCompute {
protected:
    void SetUp() override {
        KeihiCompute::SetUp();
        price(2002, 80000, "1", false, 0);
        price(2003, 120000, " ", true, 30000);
        change([](KojiRecord& r) { r.TsumiageCodeCur[5] = 0; });
        ReadKojiRecord(1);
        piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
    }
    static void price(int32_t code, double p, const char* kind, bool composed, double shobun) {
        store::ClearTankaRecordB();
        store::TankaRecordB& b = store::state().TankaBufferB;
        b.Code = code;
        b.Price = {0, p};
        b.PriceKind = kind;
        b.MeisaiMark = composed ? "+" : " ";
        b.ShobunAmount = {0, shobun};
        store::AppendTankaB(job::ShownJobFiles());
    }
};

TEST_F(TsumiageTable, CodesAreTakenOnlyWhereTheyBelong) {
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 3, -1), CommitResult::Refused);     // -1 only in rows 7 and 8
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 3, 100000), CommitResult::Refused); // beyond 99999
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 3, 101), CommitResult::Refused);    // not a price of the job
    EXPECT_EQ(onDisk().TsumiageCodeCur[2], 0);
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 3, 2001), CommitResult::Stored);
    EXPECT_EQ(onDisk().TsumiageCodeCur[2], 2001);
    EXPECT_EQ(piled.TsumiageAmounts[2][1], 500000);
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 11, 2001), CommitResult::Stored);
    EXPECT_EQ(onDisk().MushoCode[1], 2001);
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 3, 0), CommitResult::Stored);       // 0 removes the item
    EXPECT_EQ(onDisk().TsumiageCodeCur[2], 0);
    EXPECT_EQ(piled.TsumiageAmounts[2][1], 0);
}

TEST_F(TsumiageTable, PreparationCostCarriesItsDisposalToItemEight) {
    change([](KojiRecord& r) { r.TsumiageCodeCur[7] = 0; });
    ReadKojiRecord(1);
    // A disposal price in No6: 913 takes its price and No8 has no code: ask.
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 6, 2002), CommitResult::AskNo8);
    EXPECT_EQ(onDisk().DisposalInJunbi[1], 80000);
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 8, -1), CommitResult::Stored);
    EXPECT_EQ(piled.TsumiageAmounts[7][1], 80000);
    // A composed price: its sheet's disposal part; No8 (-1) follows.
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 6, 2003), CommitResult::Stored);
    EXPECT_EQ(onDisk().DisposalInJunbi[1], 30000);
    EXPECT_EQ(piled.TsumiageAmounts[7][1], 30000);
    // No6 cleared: no disposal in the preparation cost any more.
    EXPECT_EQ(CommitTsumiageCode(job::ShownJobFiles(), state().JobRecordBuffer, piled, state().CurrentJobRecord, 6, 0), CommitResult::Stored);
    EXPECT_EQ(onDisk().DisposalInJunbi[1], 0);
    EXPECT_EQ(piled.TsumiageAmounts[7][1], 0);
}

}  // namespace

namespace keihi_compute_test {

TEST_F(ZuijiCompute, RecomputingUsesOnlyTheJobsOwnWholeWork) {
    ASSERT_TRUE(LoadZentaiByNumber(55));
    ReadKojiRecord(1);
    piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
    state().JobRecordBuffer =
        kept(RecomputeByContractMode(state().JobRecordBuffer, state().CurrentJobRecord, state().ZentaiRecordBuffer, piled));
    EXPECT_EQ(onDisk().KyotuAmount[1], 25800000 - 18440000);  // priced with whole work 55
    // The job leaves its whole work but keeps mode 2: the buffer still holds
    // whole work 55, which must not price it any more.
    change([](KojiRecord& r) { r.ZentaiNo = 0; });
    ReadKojiRecord(1);
    state().JobRecordBuffer =
        kept(RecomputeByContractMode(state().JobRecordBuffer, state().CurrentJobRecord, state().ZentaiRecordBuffer, piled));
    EXPECT_EQ(onDisk().KyotuAmount[1], 10370000);  // the job alone
}

// The recalculation by contract mode (the breakdown's close, the continuous
// print, the work-type rows, the copies) reads the job's whole work from the
// file as a value: the whole work a window shows, here whole work 55 with an
// edit not saved yet, prices nothing and stays as it was, with its number
// and record.
TEST_F(ZuijiCompute, RecalculationReadsTheWholeWorkAndLeavesTheOneShownAlone) {
    EXPECT_FALSE(GetZentaiByNumber(0));
    EXPECT_FALSE(GetZentaiByNumber(77));
    ASSERT_TRUE(GetZentaiByNumber(55));
    EXPECT_EQ(*GetZentaiByNumber(55), ReadZentaiRecord(1));

    ZentaiRecord shown = ReadZentaiRecord(1);
    shown.ZentaiChokko = 1;
    state().ZentaiRecordBuffer = shown;
    state().CurrentZentaiNo = 99;
    state().CurrentZentaiRecord = 7;
    for (const int16_t mode : {1, 2}) {
        SCOPED_TRACE(mode);
        change([mode](KojiRecord& r) { r.ContractMode = mode; });
        ReadKojiRecord(1);
        piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
        state().JobRecordBuffer = kept(RecalcKojiKeihi(state().JobRecordBuffer, state().CurrentJobRecord, piled));
        EXPECT_EQ(state().ZentaiRecordBuffer, shown);
        EXPECT_EQ(state().CurrentZentaiNo, 99);
        EXPECT_EQ(state().CurrentZentaiRecord, 7);
    }
    // Mode 2 with the stored 200,000,000 direct cost, not the one shown.
    EXPECT_EQ(onDisk().KyotuAmount[1], 25800000 - 18440000);
}

// A window's whole work given to 随時契約 keeps its guarantee option, which
// the whole work's own costs leave out while they are computed.
TEST_F(ZuijiCompute, AGivenWholeWorkKeepsItsGuaranteeOption) {
    ZentaiRecord whole = ReadZentaiRecord(1);
    ReadKojiRecord(1);
    piled = PiledUpOf(job::ShownJobFiles(), state().JobRecordBuffer);
    state().JobRecordBuffer = kept(CalcZuijiKeihi(state().JobRecordBuffer, state().CurrentJobRecord, whole, piled));
    EXPECT_EQ(whole.ZentaiHosho, "1");
    EXPECT_EQ(whole.ZentaiKyotuAmount, 18440000);  // its own costs, without the guarantee add-on
    EXPECT_EQ(onDisk().KyotuAmount[1], 25800000 - 18440000);
}

}  // namespace
