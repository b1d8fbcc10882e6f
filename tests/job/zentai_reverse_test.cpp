// The reverse calculation on the fixture work type: it reaches a planned
// price within one yen of the direct cost, a price no direct cost can give
// restores the entered one, a stop leaves the direct cost of that moment;
// and the search for a free whole-work number, which always ends.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "job/zentai_keihi.h"
#include "job/zentai_reverse.h"
#include "job/zentai_store.h"
#include "job_fixture.h"
#include "keihi_fixture.h"
#include "platform/ui/scripted_dialogs.h"

namespace zentai_reverse_test {

using namespace job;

class ZentaiReverse : public jobtest::JobFolders {
protected:
    void SetUp() override {
        JobFolders::SetUp();
        jobtest::installFixtureKoshu();
        ZentaiRecord& w = state().ZentaiRecordBuffer;
        w.ZentaiKoshu = 1;
        w.ZentaiChokko = 100000000;
        w.ZentaiKankyoKind = "2";
        w.ZentaiTsumiage[0] = 1200000;
        w.ZentaiTsumiage[5] = 800000;
        w.ZentaiRoundMode = 0;
    }
    static double rawAt(double chokko) {
        ZentaiRecord w = state().ZentaiRecordBuffer;
        w.ZentaiChokko = chokko;
        return CalcZentaiKeihi(w).Keihi.KojihiRaw;
    }
    static ReversePoll never() {
        return {[] { return false; }, [] { return false; }};
    }
    // The computation a run leaves, as the whole-work window keeps it.
    WholeWorkKeihi computed;
};

TEST_F(ZentaiReverse, ReachesThePlannedPriceWithinOneYen) {
    ZentaiRecord& w = state().ZentaiRecordBuffer;
    for (const double price : {150000000.0, 150000123.0, 98765432.0}) {
        w.ZentaiChokko = 100000000;
        ASSERT_EQ(ReverseCalcZentai(w, price, never(), computed), ReverseResult::Reached) << price;
        const double chokko = w.ZentaiChokko;
        EXPECT_GE(computed.Keihi.KojihiRaw, price) << price;
        EXPECT_LT(rawAt(chokko - 1), price) << price;
        if (computed.Keihi.KojihiRaw == price && price == 150000000.0) {
            EXPECT_EQ(w.ZentaiKojihi, price);
        }
    }
}

TEST_F(ZentaiReverse, AFailureRestoresTheEnteredDirectCost) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    ZentaiRecord& w = state().ZentaiRecordBuffer;
    w.ZentaiTsumiage[0] = 0;
    w.ZentaiTsumiage[5] = 0;
    w.ZentaiMusho = 50000000;  // leaves no direct cost for a small price
    const double entered = w.ZentaiChokko;
    EXPECT_EQ(ReverseCalcZentai(w, 20000000, never(), computed), ReverseResult::Failed);
    EXPECT_EQ(w.ZentaiChokko, entered);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kReverseFailed});
    EXPECT_EQ(dialogs.calls()[0].title, kReverseTitle);
    EXPECT_EQ(dialogs.beeps(), 1);
    // The results are those of the entered direct cost again.
    EXPECT_EQ(computed.Keihi.KojihiRaw, rawAt(entered));
}

TEST_F(ZentaiReverse, StopLeavesTheDirectCostOfThatMoment) {
    ZentaiRecord& w = state().ZentaiRecordBuffer;
    w.ZentaiChokko = 100000000;
    int polls = 0;
    double seen = 0;
    const ReversePoll stopAfter{[&] {
                                    if (++polls == 6) {
                                        seen = w.ZentaiChokko;
                                        return true;
                                    }
                                    return false;
                                },
                                [] { return false; }};
    EXPECT_EQ(ReverseCalcZentai(w, 150000000, stopAfter, computed), ReverseResult::Stopped);
    EXPECT_EQ(w.ZentaiChokko, seen);
    EXPECT_GT(w.ZentaiChokko, 0);
    EXPECT_EQ(computed.Keihi.KojihiRaw, rawAt(seen));
}

TEST_F(ZentaiReverse, StepChokkoToTargetComesDownAndGoesUp) {
    ZentaiRecord& w = state().ZentaiRecordBuffer;
    const double target = rawAt(87654321);
    for (const double start : {120000000.0, 60000000.0}) {
        w.ZentaiChokko = start;
        computed = CalcZentaiKeihi(w);
        w = computed.Record;
        ASSERT_EQ(StepChokkoToTarget(w, target, never(), computed), ReverseResult::Reached);
        EXPECT_GE(computed.Keihi.KojihiRaw, target);
        EXPECT_LT(rawAt(w.ZentaiChokko - 1), target);
    }
}

class ZentaiNumbers : public jobtest::JobFolders {};

TEST_F(ZentaiNumbers, NextFreeNumberSkipsTakenOnesAndWraps) {
    ui::ScriptedDialogs dialogs;
    WriteLastZentaiNo(41);
    for (int32_t n : {42, 43}) {
        ZentaiRecord w;
        w.ZentaiNo = n;
        WriteZentaiRecord(n - 41, w);
        WriteZentaiIndexSlot(n - 41, n);
    }
    EXPECT_EQ(NextFreeZentaiNo(), 44);
    EXPECT_EQ(state().CurrentZentaiRecord, 3);
    EXPECT_EQ(state().ZentaiRecordBuffer.ZentaiNo, 44);
    EXPECT_EQ(LastZentaiNo(), 41);

    WriteLastZentaiNo(9999999);
    EXPECT_EQ(NextFreeZentaiNo(), 1);
    EXPECT_EQ(dialogs.beeps(), 0);
}

// A whole work whose sums of its jobs pass what its record can hold is not
// stored (it would be read back as damage): the user is told and the
// stored record stays; one at the bound is stored and read back.
TEST_F(ZentaiNumbers, SumsPastWhatTheRecordHoldsAreNotStored) {
    ZentaiRecord w;
    w.ZentaiNo = 5;
    w.ZentaiChokko = 1e15;
    StoreZentai(1, w, true);
    EXPECT_EQ(ReadZentaiRecord(1).ZentaiChokko, 1e15);
    const auto bytes = [] {
        std::ifstream in(zentaiFilePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    for (auto change : std::initializer_list<void (*)(ZentaiRecord&)>{
             [](ZentaiRecord& r) { r.ZentaiChokko = 1000000000000001.0; },
             [](ZentaiRecord& r) { r.ZentaiKojihi = -2e15; },
             [](ZentaiRecord& r) { r.ZentaiTsumiage[2] = 3e15; }}) {
        ui::ScriptedDialogs said;
        said.answer(ui::vbOK);
        ZentaiRecord past = w;
        change(past);
        StoreZentai(1, past, false);
        EXPECT_EQ(said.messages(),
                  std::vector<std::string>{"全体工事の金額が 1000000000000000 を超えるため、保存されている値のままです。"});
        EXPECT_EQ(bytes(), before);
    }
}

}  // namespace
