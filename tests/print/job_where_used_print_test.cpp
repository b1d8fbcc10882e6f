// The printed job where-used list (tanka_B2's 印刷) on TANKA_D_PR's job: the
// title with the code, 31 entries a page, the job's current prices bare and
// a zero price left blank.
#include <gtest/gtest.h>

#include "print/state.h"
#include "print_fixture.h"
#include "shell/print_request.h"
#include "store/tanka_store_b.h"

namespace job_where_used_print_test {

class JobWhereUsedPrint : public printtest::PrintFixture {
protected:
    // Job prices 6001..6000+n: the first with prices, the rest all 0.
    void handOver(int n) {
        std::vector<int32_t> records{0};
        for (int i = 1; i <= n; ++i) {
            store::TankaRecordB p;
            p.Code = 6000 + i;
            p.Name = "舗装" + std::to_string(i);
            p.Unit = "m2";
            if (i == 1) {
                p.Price = {500, 1234.5};  // the current price is printed
                p.BudgetPrice = {0, 900};
                p.MeisaiMark = "+";
            }
            records.push_back(store::AppendTankaB(job::ShownJobFiles(), p));
        }
        request = {};
        request.PrintRecordList = records;
        request.JobWhereUsedCode = 1234;
        request.DirectPrint = 0;
    }
    shell::PrintRequest request;
    static std::vector<std::string> rowTexts(const std::vector<printdoc::TextEntry>& all, double y) {
        std::vector<std::string> out;
        for (const auto& e : all)
            if (e.page == 1 && e.y == y) out.push_back(e.text);
        return out;
    }
};

TEST_F(JobWhereUsedPrint, TitleWithTheCodeAndThirtyOneEntriesAPage) {
    handOver(32);
    ASSERT_TRUE(shell::runPrint(shell::form::TANKA_D_PR, request));
    ASSERT_TRUE(document().complete());
    ASSERT_EQ(document().pages().size(), 2u);
    const auto all = printed();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        EXPECT_NE(find(all, std::string(20, ' ') + "使用明細  No.1234", page), nullptr);
        EXPECT_NE(find(all, "Page " + std::to_string(page), page), nullptr);
        EXPECT_EQ(find(all, "分類番号", page), nullptr);
        EXPECT_EQ(find(all, "登録年月", page), nullptr);
    }
    EXPECT_NE(find(all, " 6031", 1), nullptr);
    EXPECT_NE(find(all, " 6032", 2), nullptr);
    const auto* first = find(all, " 6001");
    ASSERT_NE(first, nullptr);
    const auto row = rowTexts(all, first->y);
    // The current price and the budget price, bare (no frame), right-aligned;
    // the initial estimate 500 is not printed.
    EXPECT_EQ(row, (std::vector<std::string>{" 6001", "舗装1", "m2  ", "        1,234.5", "          900",
                                             std::string(10, ' '), std::string(10, ' '), "*"}));
    const auto* second = find(all, " 6002");
    ASSERT_NE(second, nullptr);
    // The zero prices leave their cells blank.
    EXPECT_EQ(rowTexts(all, second->y), (std::vector<std::string>{" 6002", "舗装2", "m2  ", std::string(10, ' '),
                                                                   std::string(10, ' ')}));
}

}  // namespace
