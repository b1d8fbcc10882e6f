// The rate formulas and amount roundings of the indirect costs, pinned to the
// hundredth of a percent and to the yen with the default parameters and a
// small work-type record.
#include <gtest/gtest.h>

#include <cmath>

#include "job/keihi_rates.h"
#include "keihi_fixture.h"
#include "job/state.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/rounding.h"
#include "shell/state.h"

namespace keihi_rates_test {

using dec::Currency;
using namespace job;

using jobtest::fixtureKoshu;

Currency cur(double v) { return Currency::fromDouble(v); }

TEST(KeihiRates, CommonTemporaryAndSiteManagementRanges) {
    const KoshuRecord k = fixtureKoshu();
    struct Case {
        double p;
        double kyotu;      // CalcKeihiRateA
        double genba;      // CalcKeihiRateB, flag 0
        double genbaLevee; // flag 1
    };
    const Case cases[] = {
        {0, 13.64, 42.02, 44.02},
        {6000000, 13.64, 42.02, 44.02},             // at the lower limit: fixed rate
        {6000001, 16.75, 48.85, 50.85},              // just above: the formula
        {100000000, 10.37, 27.44, 29.44},
        {1000000000, 7.01, 17.12, 19.12},            // at the upper limit: still the formula
        {1000000001, 7.65, 17.56, 19.56},            // one yen above: fixed rate
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(CalcKeihiRateA(k, c.p), c.kyotu, 1e-5) << c.p;
        EXPECT_NEAR(CalcKeihiRateB(k, c.p, 0), c.genba, 1e-5) << c.p;
        EXPECT_NEAR(CalcKeihiRateB(k, c.p, 1), c.genbaLevee, 1e-5) << c.p;
    }
}

TEST(KeihiRates, SiteManagementRoundsWithItsOwnBias) {
    // A × p^b × 100 lands just below .5 above a hundredth: 10.125 ×
    // (10^6)^(-5E-09) × 100 is 1,012.49993. 0.5 keeps it down, 0.5001 of the
    // site management formula lifts it.
    KoshuRecord k;
    k.KyotuLow = k.GenbaLow = 0;
    k.KyotuHigh = k.GenbaHigh = 1000;
    k.KyotuA = k.GenbaA = 10.125f;
    k.KyotuB = k.GenbaB = -5e-9f;
    EXPECT_NEAR(CalcKeihiRateA(k, 1e6), 10.12, 1e-9);
    EXPECT_NEAR(CalcKeihiRateB(k, 1e6, 0), 10.13, 1e-9);
}

TEST(KeihiRates, SiteEnvironmentBothKinds) {
    const HoseiParameters h = DefaultHoseiParameters();
    struct Case {
        double p;
        const char* kind;
        double rate;
    };
    const Case cases[] = {
        {0, "1", 0},                 // object 0 or less: the zero rate
        {-5, "2", 0},
        {0.5, "1", 0.71},            // below one yen: the kind's fixed rate
        {0.5, "2", 1.73},
        {100000000, "1", 0.98},      // 39.9 × p^-0.201
        {100000000, "2", 2.30},      // 56.6 × p^-0.174
        {500000000, "1", 0.71},      // at the limit: the formula
        {500000000, "2", 1.73},
        {600000000, "1", 0.71},      // above the limit: the fixed rate
        {600000000, "2", 1.73},
        {100000000, "0", 0},         // no kind, no rate
        {100000000, " ", 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(CalcKankyoRate(h, c.p, c.kind), c.rate, 1e-5) << c.p << c.kind;
}

TEST(KeihiRates, GeneralAdministrativeBothClasses) {
    const HoseiParameters h = DefaultHoseiParameters();
    struct Case {
        double c;
        int cls;
        double rate;
    };
    const Case cases[] = {
        {1000000, 1, 22.72},         {5000000, 1, 22.72},   // at the low limit: fixed
        {5000001, 1, 22.72},         {143395000, 1, 14.72}, {3000000000.0, 1, 7.47},  // at the high limit: formula
        {3000000001.0, 1, 7.47},     {1000000, 2, 20.29},   {5000000, 2, 20.29},
        {143395000, 2, 13.53},       {3000000000.0, 2, 7.41}, {5000000000.0, 2, 7.41},
    };
    for (const Case& c : cases) EXPECT_NEAR(CalcIppanKanriRate(h, c.c, c.cls), c.rate, 1e-5) << c.c << " " << c.cls;
}

TEST(KeihiRates, AmountRoundings) {
    ui::ScriptedDialogs dialogs;
    struct Case {
        double p;
        double rate;
        double thousand;
        double yen;
    };
    const Case cases[] = {
        {99900, 1, 900, 999},                  // 999 yen: down to 100 yen
        {100000, 1, 1000, 1000},               // exactly 1,000: to 1,000 yen
        {100000000, 10.37, 10370000, 10370000},
        {98765432, 7.47, 7377000, 7377777},
        {143395000, 14.72, 21107000, 21107744},
        {-100000, 1, -1000, -1000},
        {0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalcRateAmount1000(c.p, cur(c.rate)), c.thousand) << c.p;
        EXPECT_EQ(CalcRateAmountYen(c.p, cur(c.rate)), c.yen) << c.p;
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(KeihiRates, AmountTooLargeIsReportedAndGivesZero) {
    ui::ScriptedDialogs dialogs;
    dialogs.answer(ui::vbOK);
    dialogs.answer(ui::vbOK);
    EXPECT_EQ(CalcRateAmount1000(1e300, cur(10)), 0);
    EXPECT_EQ(CalcRateAmountYen(1e300, cur(10)), 0);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "計算できません");
    EXPECT_EQ(dialogs.calls()[0].title, "金額が多すぎます");
    EXPECT_EQ(dialogs.calls()[0].style, ui::vbExclamation);
}

TEST(KeihiRates, OptionFactors) {
    const HoseiParameters h = DefaultHoseiParameters();
    EXPECT_EQ(vb::NumText(GetMaeHoseiFactor(h, 0)), "1");
    EXPECT_EQ(vb::NumText(GetMaeHoseiFactor(h, 1)), "1");
    EXPECT_EQ(vb::NumText(GetMaeHoseiFactor(h, 2)), "1.05");
    EXPECT_EQ(vb::NumText(GetMaeHoseiFactor(h, 5)), "1.01");
    EXPECT_EQ(vb::NumText(GetMaeHoseiFactor(h, 6)), "1");
    HoseiParameters odd = h;
    odd.HoshoAddRates[3] = 0.5f;
    EXPECT_EQ(vb::NumText(GetHoshoAddRate(odd, 0)), "0");
    EXPECT_EQ(vb::NumText(GetHoshoAddRate(odd, 1)), "0.04");
    EXPECT_EQ(vb::NumText(GetHoshoAddRate(odd, 2)), "0.09");
    EXPECT_EQ(vb::NumText(GetHoshoAddRate(odd, 3)), "0");  // option 3 never adds, whatever the file says
}

TEST(KeihiRates, CorrectedRates) {
    // factor 1.1 × 8.12 = 8.932 → 8.93 (+ adjustment); factor 0: rate + adjustment unrounded.
    EXPECT_EQ(CorrectedRate(1.1f, 8.12f, 0), cur(8.93));
    EXPECT_EQ(CorrectedRate(1.1f, 8.12f, 0.5f), cur(9.43));
    EXPECT_EQ(CorrectedRate(0, 8.125f, 0.001f), cur(8.126));
    // 22.72 × 1.05 + 0.04 = 23.896 → 23.90
    EXPECT_EQ(IppanAppliedRate(1.05f, 22.72f, 0.04f, 0, 0.5001), cur(23.90));
    EXPECT_EQ(IppanAppliedRate(1.0f, 14.72f, 0, 0, 0.5001), cur(14.72));
    EXPECT_EQ(IppanAppliedRate(1.05f, 14.72f, 0.04f, 0, 0.5001), cur(15.50));
}

TEST(KeihiRates, SiteEnvironmentAmountTakesTheRateAsShown) {
    // 2.30 % held as a Single is 2.2999999...; the amount must still be 2,300,000.
    EXPECT_EQ(KankyoAmount(100000000, 0, 2.3f, 0.00001), 2300000);
    EXPECT_EQ(KankyoAmount(98000000, 0, 2.3f, 0.00001), 2254000);
    EXPECT_EQ(KankyoAmount(98000000, 0.5f, 2.3f, 0.00001), 2744000);  // add-on in points
    EXPECT_EQ(KankyoAmount(500000000, 0, 0.71f, 0.0001), 3550000);
    EXPECT_EQ(KankyoAmount(99999, 0, 1.0f, 0.00001), 1000);  // 0.99999 lifted by the bias
    EXPECT_EQ(KankyoAmount(99998, 0, 1.0f, 0.00001), 0);
}

TEST(KeihiRates, DisposalThreePercentRule) {
    struct Case {
        double p, d7, d8;
        double x, z;
    };
    const Case cases[] = {
        {100000000, 0, 0, 100000000, 0},
        {0, 5000, 0, 0, 0},                                 // no object, nothing in the preparation cost
        {100000000, 3000000, 0, 100000000, 0},              // 3.0 %: every yen counts
        {100000000, 2000000, 1000000, 101000000, 0},        // both kinds within 3 %: X = P + D8
        {100000000, 3100000, 0, 99900000, 100000},          // 3.1 %: 3 % of P counts
        {2000000000, 40000000, 0, 1990000000, 10000000},    // 2 % but above 30,000,000: capped
        {50000000, 0, 2000000, 51560000, 440000},           // only in the preparation cost
    };
    for (const Case& c : cases) {
        const DisposalSplit s = SplitDisposal(c.p, c.d7, c.d8);
        EXPECT_EQ(s.Object, c.x) << c.p << " " << c.d7 << " " << c.d8;
        EXPECT_EQ(s.Left, c.z) << c.p << " " << c.d7 << " " << c.d8;
    }
}

TEST(KeihiRates, TruncAmountByModeOnEveryChoice) {
    shell::state().reset();
    const double expected[] = {123456000, 123450000, 123400000, 123000000, 123456700, 123456780, 123456789};
    for (int16_t choice = 0; choice <= 6; ++choice) {
        int16_t mode = choice;
        const shell::TruncatedAmount t = shell::TruncAmountByMode(mode, 123456789);
        EXPECT_EQ(t.Amount, expected[choice]) << choice;
        EXPECT_EQ(t.CutOff, 123456789 - expected[choice]) << choice;
    }
    int16_t beyond = 9;
    EXPECT_EQ(shell::TruncAmountByMode(beyond, 123456789).Amount, 123456000);
    EXPECT_EQ(beyond, 0);
    shell::state().reset();
}

}  // namespace
