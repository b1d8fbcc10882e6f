// What the rows of a job's detail sheet show: price marks, amounts of unit
// prices and rate lines, the disposal and pipe-material parts, classification.
#include <gtest/gtest.h>

#include "editor/mei_rows.h"
#include "store/mei_store.h"
#include "uchi_fixture.h"

namespace mei_rows_test {

using namespace editor;
using editortest::EditorTest;
using editortest::Price;

// Checks the cells computed for the lines of one stored detail sheet. Each test writes prices and
// sheet lines into the open job's files, then loads the sheet and compares cells by index. The
// helpers share the global record buffers of store::state(), so each fills a buffer and writes it
// out before the next one runs. Rows count from 1 in the order the lines were appended.
class MeiRowsTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Must stay the first price stored: show() loads the sheet by record number 1, while
        // addLine ties its lines to code 500.
        jobPrice({500, 0, 0, 0, " ", " ", true});  // the sheet, record 1
    }
    // A line of sheet 500 with current and initial quantity, base marks and a note.
    static void addLine(int32_t code, double qty, double initial = 0, const std::string& base1 = " ",
                        const std::string& base2 = " ", const std::string& note = "") {
        // Clears what the line before left in the shared buffer; an empty note is not written
        // below.
        store::ClearMeiLine();
        auto& l = store::state().MeiLineBuffer;
        l.OwnerCode = 500;
        l.ComponentCode = code;
        l.Quantity = {initial, qty};
        l.Base1Flag = base1;
        l.Base2Flag = base2;
        if (!note.empty()) l.LineNote = note;
        store::AppendMeiLine(job::ShownJobFiles());
    }
    static MeiRowView show(int32_t row, MeiBaseSums g1 = {}, MeiBaseSums g2 = {}) {
        // Loads from the files on each call, so prices and lines must be stored before it.
        MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), 1);
        return ShowMeiRow(s, row, g1, g2);
    }
    static void changeJob(int32_t code, const std::function<void(store::TankaRecordB&)>& f) {
        const int32_t r = store::FindTankaByCodeB(job::ShownJobFiles(), code);
        f(store::state().TankaBufferB);
        store::WriteTankaB(job::ShownJobFiles(), r);
    }
    static void changeBasic(int32_t code, const std::function<void(store::TankaRecordA&)>& f) {
        const int32_t r = store::FindTankaByCodeA(code);
        f(store::state().TankaBufferA);
        store::WriteTankaA(r);
    }
};

TEST_F(MeiRowsTest, PriceMarksAndDecimals) {
    jobPrice({201, 1234.5, 0, 0, " ", " ", true});
    changeJob(201, [](auto& b) { b.PackWorkType = 3; });
    jobPrice({202, 1234, 0, 0});
    basicPrice({101, 1234.56, 0, 0, " ", " ", true});
    addLine(201, 1);
    addLine(202, 1);
    addLine(101, 1);
    struct Case {
        int32_t row;
        const char* mark;
        double price;
        int decimals;
    };
    // The mark joins + or a blank for composed or not, B or A for a job or basic price, and p for
    // pack work type 3.
    const Case cases[] = {{1, "+Bp", 1234.5, 1}, {2, " B", 1234, 0}, {3, "+A", 1234.56, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const MeiRowView v = show(c.row);
        EXPECT_EQ(v.cells[1].text, c.mark);
        EXPECT_EQ(v.cells[8].number, c.price);
        EXPECT_EQ(v.cells[8].decimals, c.decimals);
    }
}

TEST_F(MeiRowsTest, RateLinesShowTheirBase) {
    store::state().CostItemNames[2] = "諸雑費";
    addLine(-2, 5, 4);
    addLine(-4, 5, 4, " ", " ", "  注 ");
    // The initial sum is 999, so the empty cell 10 of line -4 does not come from a zero base.
    const MeiBaseSums g1{1000, 200, 300, 999};
    // Line -2 takes its base from g2, line -4 from g1. Amounts are rounded down: 5 % of 13702 is
    // 685.1, shown as 685.
    const MeiBaseSums g2{13702, 0, 2000, 10001};
    const MeiRowView r2 = show(1, g1, g2);
    EXPECT_EQ(r2.cells[9].number, 685);
    EXPECT_EQ(r2.cells[8].number, 13702);
    EXPECT_EQ(r2.cells[5].text, "％");
    EXPECT_EQ(r2.cells[4].text, "諸雑費");
    EXPECT_EQ(r2.cells[10].number, 400);  // floor(4 / 100 × 10001)
    EXPECT_EQ(r2.cells[19].number, 100);
    EXPECT_EQ(r2.cells[18].number, 2000);
    const MeiRowView r4 = show(2, g1, g2);
    EXPECT_EQ(r4.cells[9].number, 50);
    EXPECT_EQ(r4.cells[17].number, 10);
    EXPECT_EQ(r4.cells[10].kind, UchiCell::Kind::Empty);  // group 1 has no initial amount
    EXPECT_EQ(r4.cells[13].text, "注");
    EXPECT_EQ(r4.cells[7].palette, 13);
}

TEST_F(MeiRowsTest, DisposalAndPipeParts) {
    jobPrice({201, -100, 0, 0, "1", " "});     // disposal kind, negative price
    jobPrice({202, -100, 0, 0, " ", "1"});     // pipe material, negative price
    jobPrice({203, 100, 0, 0, "1", " "});      // disposal kind, positive
    jobPrice({204, 100, 0, 0, "1", "1", true, 7.5, 2.5});  // composed: its own parts
    for (int32_t code : {201, 202, 203, 204}) addLine(code, 2);
    struct Case {
        int32_t row;
        double shobun, kanzai;
        const char* kind;
    };
    // A negative price gives no disposal part but does count as pipe material: 2 × -100 = -200.
    // The composed price uses its own parts instead of its price: 2 × 7.5 = 15 and 2 × 2.5 = 5.
    const Case cases[] = {{1, 0, 0, "1"}, {2, 0, -200, " "}, {3, 200, 0, "1"}, {4, 15, 5, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const MeiRowView v = show(c.row);
        EXPECT_EQ(v.cells[14].number, c.shobun);
        EXPECT_EQ(v.cells[14].kind == UchiCell::Kind::Empty, c.shobun == 0);
        EXPECT_EQ(v.cells[15].number, c.kanzai);
        EXPECT_EQ(v.cells[22].text, c.kind);
    }
}

TEST_F(MeiRowsTest, BasicPricesTakeTheDistrictAndClass) {
    basicPrice({101, 10, 0, 0});
    changeBasic(101, [](auto& a) { a.ClassCode = {12, 3, 45}; });
    addLine(101, 2, 1, "1", "1");
    // Set before show(), because the row takes the price of the current district: 37 here, so 2 ×
    // 37 = 74 now and 1 × 37 initially.
    shell::state().CurrentDistrict = 28;
    const MeiRowView v = show(1);
    EXPECT_EQ(v.cells[8].number, 37);
    EXPECT_EQ(v.cells[9].number, 74);
    EXPECT_EQ(v.cells[10].number, 37);
    EXPECT_EQ(v.cells[20].text, "12- 3-45");
    EXPECT_EQ(v.cells[11].text, "*");
    EXPECT_EQ(v.cells[12].text, "*");
    EXPECT_EQ(v.cells[4].text, "基本101\r");
}

TEST_F(MeiRowsTest, UnregisteredCodeShowsItself) {
    addLine(777, 3);
    // Kept in a local instead of using show(), because the sheet's LineTankaRec is checked after
    // the row is built.
    MeiSheet s = LoadMeiSheet(job::ShownJobFiles(), 1);
    const MeiRowView v = ShowMeiRow(s, 1, {}, {});
    EXPECT_TRUE(v.unregistered);
    EXPECT_EQ(v.cells[4].text, "未登録\r");
    EXPECT_EQ(v.cells[9].number, 0);
    EXPECT_EQ(v.cells[6].number, 3);
    EXPECT_EQ(s.LineTankaRec, 0);
}

}  // namespace
