// Copies of basic and job sheets into the open job and the deletion of a
// job sheet, checked on the bytes of the job's files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/fixed_field.h"
#include "platform/ui/scripted_dialogs.h"
#include "store/mei_store.h"
#include "store/price_lookup.h"
#include "store/sheet_area.h"
#include "store/sheet_copies.h"

namespace sheet_copies_test {

class SheetCopies : public storetest::SheetArea {
protected:
    static constexpr std::size_t kRdm = 333, kRei = 76;
    std::string file(const char* ext) const { return area.readText(std::string("n0000001") + ext); }

    // Job sheet 900 (codes 2 and 3 "A-9", "B-9") of three lines: 610 × 2
    // (base B), -2 × 5 with a remark, basic 101 × 1.5; its lines' records.
    std::vector<int32_t> threeLineSheet() {
        job(610, 2000);
        sheet900 = jobSheet(900, [](store::TankaRecordB& t) {
            t.Code2 = "A-9";
            t.Code3 = "B-9";
            t.Price = {100, 7777};
        });
        return {jobLine(900, 610, 2, false, true), jobLine(900, -2, 5), jobLine(900, 101, 1.5)};
    }
    int32_t sheet900 = 0;
    ui::ScriptedDialogs dialogs;
};

TEST_F(SheetCopies, JobSheetCopyAppendsOneHeaderAndItsLinesWithTheirSlots) {
    const std::vector<int32_t> lines = threeLineSheet();
    for (const store::CopiedCodes codes : {store::CopiedCodes::Kept, store::CopiedCodes::Blank}) {
        const std::string rdm = file(".RDM"), rei = file(".REI");
        const int32_t code = codes == store::CopiedCodes::Kept ? 1234 : 1235;
        const int32_t n = store::CopyJobSheet(openJob(), sheet900, lines, code, codes);

        // One new .RDM record at the end: the shown header's bytes but its code
        // (and, for the sheet window's copy, codes 2 and 3).
        ASSERT_EQ(file(".RDM").size(), rdm.size() + kRdm);
        EXPECT_EQ(file(".RDM").substr(0, rdm.size()), rdm);
        EXPECT_EQ(n, static_cast<int32_t>(rdm.size() / kRdm) + 1);
        store::TankaRecordB expected = jobRecord(sheet900);
        expected.Code = code;
        const store::TankaRecordB made = jobRecord(n);
        if (codes == store::CopiedCodes::Blank) {
            EXPECT_EQ(text::rtrimBlanks(made.Code2), "");
            EXPECT_EQ(text::rtrimBlanks(made.Code3), "");
            expected.Code2 = made.Code2;
            expected.Code3 = made.Code3;
        }
        EXPECT_EQ(made, expected);
        EXPECT_EQ(store::ResolvePrice(openJob(), code).record, n);
        EXPECT_EQ(shell::state().NextTempCode, code);

        // Three new .REI records at the end, owned by the copy, in row order.
        ASSERT_EQ(file(".REI").size(), rei.size() + 3 * kRei);
        EXPECT_EQ(file(".REI").substr(0, rei.size()), rei);
        const std::vector<int32_t> copied = store::SheetLinesOf(openJob(), code);
        ASSERT_EQ(copied.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            store::MeiLineRecord a = store::GetMeiLine(openJob(), lines[i]), b = store::GetMeiLine(openJob(), copied[i]);
            EXPECT_EQ(b.OwnerCode, code);
            a.OwnerCode = code;
            EXPECT_EQ(a, b) << i;
        }
        // The source is still there as it was.
        EXPECT_EQ(store::SheetLinesOf(openJob(), 900), lines);
    }
}

TEST_F(SheetCopies, BasicSheetCopyTakesTheStoredHeaderAtTheCurrentDistrict) {
    basic(101, 1200);
    const int32_t sheet = basicSheet(400, [](store::TankaRecordA& t) {
        t.Price[2] = 5555;  // district 2 is current
        t.Price[1] = 1111;
        t.BudgetPrice = 4000;
        t.Code2 = "K-2";
    });
    basicLine(400, 101, 2, true, false);
    basicLine(400, -2, 5);
    const int32_t n = store::CopyBasicSheetToJob(openJob(), shell::state().CurrentDistrict, sheet, 4123);
    const store::TankaRecordB b = jobRecord(n);
    EXPECT_EQ(b.Code, 4123);
    EXPECT_EQ(b.Price[1], 5555);
    EXPECT_EQ(b.Price[0], 0);
    EXPECT_EQ(b.BudgetPrice[1], 4000);
    EXPECT_EQ(b.MeisaiMark, "+");
    EXPECT_EQ(text::rtrimBlanks(b.Code2), "K-2");
    const std::vector<int32_t> lines = store::SheetLinesOf(openJob(), 4123);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(store::GetMeiLine(openJob(), lines[0]).ComponentCode, 101);
    EXPECT_EQ(store::GetMeiLine(openJob(), lines[0]).Quantity[1], 2);
    EXPECT_EQ(store::GetMeiLine(openJob(), lines[0]).Quantity[0], 0);
    EXPECT_EQ(store::GetMeiLine(openJob(), lines[0]).Base1Flag, "1");
    EXPECT_EQ(store::GetMeiLine(openJob(), lines[1]).ComponentCode, -2);
}

// A sheet another sheet uses asks first; No (to either question) changes
// no byte; Yes to both clears the header and the lines in place.
TEST_F(SheetCopies, DeletingASheetInUseAsksFirst) {
    const std::vector<int32_t> lines = threeLineSheet();
    jobSheet(950);
    jobLine(950, 900, 1);
    const struct {
        int inUse, deleteIt;
        bool deleted;
    } cases[] = {{ui::vbNo, 0, false}, {ui::vbYes, ui::vbNo, false}, {ui::vbYes, ui::vbYes, true}};
    for (const auto& c : cases) {
        const auto before = areaFiles();
        dialogs.answer(c.inUse);
        if (c.deleteIt != 0) dialogs.answer(c.deleteIt);
        EXPECT_EQ(store::DeleteJobSheet(openJob(), sheet900, 900, lines), c.deleted);
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(dialogs.calls().front().title, "900は明細No950 に使用中です");
        if (!c.deleted) {
            EXPECT_EQ(areaFiles(), before);
        } else {
            EXPECT_EQ(dialogs.last().prompt, "本明細書を削除します。");
            EXPECT_EQ(jobRecord(sheet900).Code, 0);
            EXPECT_EQ(file(".RDM").size(), before.at("n0000001.RDM").size());
            EXPECT_EQ(store::ResolvePrice(openJob(), 900).record, 0);
            for (int32_t r : lines) EXPECT_EQ(store::GetMeiLine(openJob(), r).ComponentCode, 0);
            EXPECT_TRUE(store::SheetLinesOf(openJob(), 900).empty());
            EXPECT_EQ(store::SheetLinesOf(openJob(), 950).size(), 1u);  // the user's line still names 900
        }
        dialogs.clear();
    }
}

}  // namespace
