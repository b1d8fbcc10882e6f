// The largest line, heading and direct cost the breakdown takes (each held
// to 10^14 yen as it is typed) print whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/math.h"
#include "print_fixture.h"

namespace printtest {
namespace bounded_amounts_print_test {

constexpr int32_t kLarge = 61, kYen = 62;
constexpr int64_t kLargePrice = 122703713;
constexpr int64_t kBound = 100000000000000;

// A whole figure grouped by thousands, by hand.
std::string grouped(int64_t v) {
    std::string digits = std::to_string(v), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

class BoundedAmounts : public PrintFixture {};

TEST_F(BoundedAmounts, TheLargestAcceptedLineHeadingAndTotalPrintWhole) {
    for (auto [code, price] : {std::pair{kLarge, kLargePrice}, std::pair{kYen, int64_t{1}}}) {
        store::TankaRecordB b;
        b.Code = code;
        b.Name = "大型工";
        b.Unit = "式";
        b.Price = {static_cast<double>(price), static_cast<double>(price)};
        store::AppendTankaB(job::ShownJobFiles(), b);
    }
    // The breakdown as the commits leave it at the bound (the editor's tests
    // show each of these accepted and one yen more refused): the fixture's
    // four lines (91,100 yen), then a 中計 over the largest line at the
    // nine-digit price that keeps the direct cost within the bound and
    // one-yen units filling it up to the bound.
    const int64_t others = 91100;
    const int64_t thousandths = (kBound - others) * 1000 / kLargePrice;
    const int64_t largest = thousandths * kLargePrice / 1000;
    const int64_t fill = kBound - others - largest;
    uchiLine(1, -1, 0, "道路工", static_cast<double>(kBound));
    uchiLine(5, -2, 0, "擁壁工", static_cast<double>(largest + fill));
    uchiLine(6, kLarge, static_cast<double>(thousandths) / 1000);
    uchiLine(7, kYen, static_cast<double>(fill));
    auto& h = testsupport::handedPrint();
    h.DirectPrint = 0;
    h.ShokeiPrintMode = 0;
    h.PrintRecordList = {0, 1, 2, 3, 4, 5, 6, 7};
    h.PrintLineRatios.assign(8, 0.0f);
    h.PrintCostRatios.assign(8, 0.0f);
    h.PrintCostRatioTotal = 0;
    runJob(shell::kUchiPrintJob);
    ASSERT_TRUE(document().complete());
    const auto all = printed();
    const int64_t heading = largest + fill;
    for (int64_t figure : {largest, fill, heading, kBound}) {
        const std::string text = grouped(figure);
        EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                [&](const printdoc::TextEntry& e) {
                                    const std::size_t at = e.text.find(text);
                                    // Whole: no digit or comma runs on before it.
                                    return at != std::string::npos &&
                                           (at == 0 || e.text[at - 1] == ' ' || e.text[at - 1] == '-');
                                }))
            << text;
    }
}

}  // namespace bounded_amounts_print_test
}  // namespace printtest
