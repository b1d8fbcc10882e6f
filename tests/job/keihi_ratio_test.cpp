// The ratio of the indirect costs to the direct cost, printed beside the
// work price of a job and of a whole work, in hundredths of a percent with
// half up: worked by hand from the amounts, where the binary quotient falls
// a hair below the half (2,032,500 / 10,000,000 × 10,000 is
// 2,032.4999999999998 as a double) and the ratio would print a hundredth low.
#include <gtest/gtest.h>

#include <string>

#include "job/hosei_tables.h"
#include "job/keihi_compute.h"
#include "job/keihi_rates.h"
#include "job/zentai_keihi.h"
#include "platform/vb/reset_registry.h"

namespace keihi_ratio_test {

using dec::Currency;

struct Row {
    double indirect;  // the indirect costs (the ratio's numerator)
    double direct;
    const char* ratio;
};

// Exact halves, and beside them.
const Row kJobRows[] = {
    {2032500, 10000000, "20.33"},
    {1045, 100000, "1.05"},
    {21271250, 85000000, "25.03"},
    {12345000, 100000000, "12.35"},
    {2032499, 10000000, "20.32"},   // a yen below the half
    {12344000, 100000000, "12.34"}, // not a half
};

class KeihiRatio : public ::testing::Test {
protected:
    void SetUp() override { vb::resetSharedState(); }
};

// The job's ratio is closed with its work price: the indirect costs as
// summed, less what the rounding of the work price took off.
TEST_F(KeihiRatio, TheJobsRatioIsCutFromTheExactAmounts) {
    for (const Row& r : kJobRows) {
        SCOPED_TRACE(std::to_string(r.indirect) + " of " + std::to_string(r.direct));
        job::KojiRecord rec;
        rec.DirectCost[1] = r.direct;
        rec.KojihiRounding = 6;  // to the yen: nothing taken off
        job::JobKeihi out;
        out.Keihi.KojiGenka[1] = r.direct + r.indirect;
        job::CloseJobKeihi(out, rec, Currency::fromDouble(r.indirect), job::PiledUp{}, true);
        EXPECT_EQ(vb::NumText(out.Keihi.Ratio), r.ratio);
    }
    // 2,032,597 summed, 97 yen of it taken off by the cut to 100 yen.
    job::KojiRecord rec;
    rec.DirectCost[1] = 10000000;
    rec.KojihiRounding = 4;
    job::JobKeihi out;
    out.Keihi.KojiGenka[1] = 12032597;
    job::CloseJobKeihi(out, rec, Currency::fromInt(2032597), job::PiledUp{}, true);
    EXPECT_EQ(out.Keihi.KojihiKei[1], 12032500);
    EXPECT_EQ(vb::NumText(out.Keihi.Ratio), "20.33");
}

// A whole work priced with a fixed common temporary rate and no other
// indirect cost: its ratio is that rate's amount over the direct cost. The
// amounts are whole thousands, so the direct costs are scaled to give the
// same quotients as the job's rows.
TEST_F(KeihiRatio, TheWholeWorksRatioIsCutFromTheExactAmounts) {
    const struct {
        float rate;  // the fixed common temporary rate, %
        double direct;
        double amount;  // rate × direct, worked by hand
        const char* ratio;
    } rows[] = {
        {20.325f, 80000000, 16260000, "20.33"},
        {1.045f, 200000000, 2090000, "1.05"},
        {25.025f, 40000000, 10010000, "25.03"},
        {12.345f, 200000000, 24690000, "12.35"},
        {12.344f, 100000000, 12344000, "12.34"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ratio);
        job::KoshuRecord koshu;
        koshu.KyotuLow = koshu.GenbaLow = 1000;  // millions: every amount is below the lower limit
        koshu.KyotuHigh = koshu.GenbaHigh = 2000;
        koshu.KyotuLowRate = r.rate;
        koshu.GenbaLowRate = 0;
        job::HoseiParameters h = job::DefaultHoseiParameters();
        for (auto& t : h.IppanKanriRateTable) {
            t.LowLimit = Currency::fromDouble(1e12);
            t.LowRate = 0;
        }
        job::ZentaiRecord w;
        w.ZentaiKoshu = 1;
        w.ZentaiChokko = r.direct;
        w.ZentaiRoundMode = 6;
        const job::WholeWorkKeihi out = job::ComputeZentaiKeihi(w, koshu, h, job::WorkWeekFactors{}, true);
        ASSERT_TRUE(out.Priced);
        EXPECT_EQ(out.Keihi.KyotuAmount, r.amount);
        EXPECT_EQ(out.Keihi.KojihiKei, r.direct + r.amount);
        EXPECT_EQ(vb::NumText(out.Keihi.Ratio), r.ratio);
    }
}

// The one cut both take: part / whole in hundredths of a percent with the
// bias their rules give.
TEST_F(KeihiRatio, PercentToHundredthsTakesTheExactQuotient) {
    const auto d = [](const char* s) { return dec::Decimal::fromString(s); };
    EXPECT_EQ(vb::NumText(job::PercentToHundredths(d("2032500"), 10000000, 0.5)), "20.33");
    // The shares of a job priced with its whole work keep their own biases:
    // 2,032.4999 is lifted by 0.5001, not by 0.5.
    EXPECT_EQ(vb::NumText(job::PercentToHundredths(d("20324999"), 100000000, 0.5)), "20.32");
    EXPECT_EQ(vb::NumText(job::PercentToHundredths(d("20324999"), 100000000, 0.5001)), "20.33");
    EXPECT_EQ(vb::NumText(job::PercentToHundredths(d("20324998"), 100000000, 0.5001)), "20.32");
    EXPECT_EQ(vb::NumText(job::PercentToHundredths(d("-1045"), 100000, 0.5)), "-1.04");
    EXPECT_EQ(vb::NumText(job::PercentToHundredths(d("1045"), 0, 0.5)), "0");
}

}  // namespace keihi_ratio_test
