// The price book: reading and writing a sheet through either book leaves the
// records and the bytes the basic and job stores give on their own, and a
// replacement of a sheet's lines is one step.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/price_book.h"
#include "store/sheet_area.h"
#include "store/write_step.h"

namespace price_book_test {

using namespace store;

// The test parameter: each TEST_P below runs once against the basic master and once against a job.
enum class Book { Basic, Job };

class PriceBookTest : public storetest::SheetArea, public ::testing::WithParamInterface<Book> {
protected:
    bool jobBook() const { return GetParam() == Book::Job; }
    // The first argument selects the book, 1 for the job and 0 for the basic master. Each call
    // makes a new PriceBook, so a check that follows a write does not depend on an object kept
    // from before it.
    PriceBook book() const { return PriceBookFor(jobBook() ? 1 : 0, openJob()); }

    // Sheet 500 at record 3 of the book with three lines (a line of sheet
    // 600 and a cleared line between them), component prices 100 and 200.
    void buildSheet() {
        // The order of the calls fixes the record numbers the tests rely on. The two prices come
        // first, so the sheet gets price record 3, and the lines get records 1 to 5, of which 1, 3
        // and 5 belong to sheet 500.
        if (jobBook()) {
            job(100, 1500);
            job(200, 800);
            sheetRecord = jobSheet(500, [](TankaRecordB& t) {
                t.Name = "側溝";
                t.Memo = "memo";
                t.Price = {7000, 7200};
                t.SheetQty = 10;
            });
            // The last argument is the initial quantity, 2 beside a current 2.5. The line with
            // component 200 leaves it out and reads back with its quantity, 4, as the initial one.
            jobLine(500, 100, 2.5, true, false, 2);
            jobLine(600, 100, 1);
            jobLine(500, 200, 4, false, true);
            jobLine(0, 0, 0);
            jobLine(500, -2, 10);
        } else {
            basic(100, 1500);
            basic(200, 800);
            sheetRecord = basicSheet(500, [](TankaRecordA& t) {
                t.Name = "側溝";
                t.Memo = "memo";
                // The basic price has one element per district, counted from 1, and the value
                // carries its index, so reading the wrong district shows up as a wrong number.
                for (int d = 1; d <= 28; ++d) t.Price[d] = 7000 + d;
                t.SheetQty = 10;
            });
            basicLine(500, 100, 2.5, true, false);
            basicLine(600, 100, 1);
            basicLine(500, 200, 4, false, true);
            basicLine(0, 0, 0);
            basicLine(500, -2, 10);
        }
    }

    // The area put back as `files` were, with the shared state as a test starts.
    void restore(const std::map<std::string, std::string>& files) {
        // Every file goes first, so one that was created after the snapshot does not survive into
        // the comparison. An empty map leaves an empty area.
        for (const auto& e : std::filesystem::directory_iterator(area.path())) std::filesystem::remove(e.path());
        for (const auto& [name, bytes] : files) area.writeText(name, bytes);
        // The stores work through shared state, so putting back the files alone would let the
        // first way of writing influence the second. The reset comes before SetUp, which prepares
        // the fixture again.
        resetShared();
        SheetArea::SetUp();
    }

    // Set by buildSheet and left alone by restore, so it still points at the sheet after the files
    // are put back.
    int32_t sheetRecord = 0;
};

TEST_P(PriceBookTest, ReadsWhatTheBooksOwnStoreReads) {
    buildSheet();
    const SheetHeader h = book().header(sheetRecord);
    EXPECT_EQ(book().isJob(), jobBook());
    EXPECT_EQ(h.Code, 500);
    EXPECT_EQ(h.MeisaiMark, "+");
    EXPECT_EQ(h.SheetQty, 10);
    EXPECT_EQ(text::trimBlanks(h.Memo), "memo");
    if (jobBook()) {
        EXPECT_EQ(h.Name, GetTankaB(openJob(), sheetRecord).Name);
        EXPECT_EQ(book().districtPrice(sheetRecord, 2), 7200);  // the current element, whatever the district
    } else {
        EXPECT_EQ(h.Name, GetTankaA(sheetRecord).Name);
        EXPECT_EQ(book().districtPrice(sheetRecord, 2), 7002);
        EXPECT_EQ(book().districtPrice(sheetRecord, 28), 7028);
    }

    const std::vector<BookLine> lines = book().sheetLines(500);
    // The line records according to the book's own store, used as the reference for which lines
    // the book must return and in what order.
    const std::vector<int32_t> twin = jobBook() ? SheetLinesOf(openJob(), 500) : SheetLinesOfA(500).lines;
    ASSERT_EQ(lines.size(), twin.size());
    // The loop below indexes twin and expected with the same i, so both lengths are asserted
    // before it starts.
    ASSERT_EQ(lines.size(), 3u);
    // Records 2 and 4 are missing because they are the line of sheet 600 and the cleared line. The
    // rate line -2 is listed like any other.
    const struct {
        int32_t record, code;
        double qty, initial;
        const char *base1, *base2;
    } expected[] = {{1, 100, 2.5, 2, "1", " "}, {3, 200, 4, 4, " ", "1"}, {5, -2, 10, 10, " ", " "}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const BookLine& l = lines[i];
        EXPECT_EQ(l.Record, twin[i]);
        EXPECT_EQ(l.Record, expected[i].record);
        EXPECT_EQ(l.ComponentCode, expected[i].code);
        EXPECT_EQ(l.OwnerCode, 500);
        EXPECT_EQ(l.Quantity, expected[i].qty);
        EXPECT_EQ(l.InitialQuantity, jobBook() ? expected[i].initial : 0);  // a basic line has one quantity
        EXPECT_EQ(l.Base1Flag, expected[i].base1);
        EXPECT_EQ(l.Base2Flag, expected[i].base2);
        // Reading one line by its record number must agree with the listing.
        EXPECT_EQ(book().line(l.Record).ComponentCode, l.ComponentCode);
    }
}

// The same change is made twice from the same starting files, first through the book and then
// through the store, and the two results are compared byte for byte.
TEST_P(PriceBookTest, AHeaderWrittenLeavesTheBytesOfTheStoresOwnWrite) {
    buildSheet();
    const auto before = areaFiles();

    // The header is read before it is changed, so the fields not assigned here go back with their
    // present values.
    SheetHeader h = book().header(sheetRecord);
    h.Name = "Ｕ型側溝";
    h.Code2 = "A-1";
    h.SheetQty = 3;
    h.Multiplier = 1.5f;
    book().writeHeader(sheetRecord, h);
    const auto throughBook = areaFiles();

    restore(before);
    if (jobBook()) {
        TankaRecordB t = GetTankaB(openJob(), sheetRecord);
        t.Name = "Ｕ型側溝";
        t.Code2 = "A-1";
        t.SheetQty = 3;
        t.Multiplier = 1.5f;
        WriteTankaB(openJob(), sheetRecord, t);
        EXPECT_EQ(GetTankaB(openJob(), sheetRecord).Price[1], 7200);  // what the header does not hold stays
    } else {
        TankaRecordA t = GetTankaA(sheetRecord);
        t.Name = "Ｕ型側溝";
        t.Code2 = "A-1";
        t.SheetQty = 3;
        t.Multiplier = 1.5f;
        WriteTankaA(sheetRecord, t);
        EXPECT_EQ(GetTankaA(sheetRecord).Price[28], 7028);
    }
    // Without this check two writes that both did nothing would compare equal and pass.
    EXPECT_NE(throughBook, before);
    EXPECT_EQ(throughBook, areaFiles());
}

// Replacing the sheet's lines writes its own records again in record order,
// appends what does not fit and clears what is left, as the line stores'
// own writes would.
TEST_P(PriceBookTest, ReplacedLinesLeaveTheBytesOfTheStoresOwnWrites) {
    const struct {
        const char* name;
        int count;
    } cases[] = {{"fewer", 2}, {"as many", 3}, {"more", 5}, {"none", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty area, so that the records built next are numbered from 1
        // again.
        restore({});
        buildSheet();
        const auto before = areaFiles();
        std::vector<BookLine> lines;
        for (int i = 0; i < c.count; ++i) {
            BookLine l;
            // The components alternate between 200 and 100 and so differ from the old order of
            // 100, 200, -2; a line left unwritten would be noticed.
            l.ComponentCode = i % 2 == 0 ? 200 : 100;
            l.OwnerCode = 999;  // taken by the sheet whatever it says
            l.Quantity = 1.25 * (i + 1);
            // The basic book has no initial quantity and reads it back as 0, so the comparison
            // below needs 0 here as well.
            l.InitialQuantity = jobBook() ? 1.0 * (i + 1) : 0;
            l.Base1Flag = i == 1 ? "1" : " ";
            l.Base2Flag = " ";
            l.LineNote = "n" + std::to_string(i);
            lines.push_back(l);
        }
        {
            WriteStep step;
            book().replaceSheetLines(step, 500, lines);
            // The step is completed inside its own block, so the files are compared after it has
            // ended.
            step.done();
        }
        const auto throughBook = areaFiles();
        std::vector<BookLine> read = book().sheetLines(500);
        ASSERT_EQ(read.size(), lines.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].ComponentCode, lines[i].ComponentCode);
            EXPECT_EQ(read[i].Quantity, lines[i].Quantity);
            EXPECT_EQ(read[i].InitialQuantity, lines[i].InitialQuantity);
            EXPECT_EQ(read[i].OwnerCode, 500);
        }

        // The same through the line stores: records 1, 3 and 5 are the
        // sheet's, new ones follow record 5.
        restore(before);
        const int32_t records[] = {1, 3, 5, 6, 7};
        // The loop covers at least the three old records. With two lines, records 1 and 3 are
        // filled and record 5 gets a cleared record; with five, records 6 and 7 are added; with
        // none, all three are cleared.
        for (int i = 0; i < std::max(c.count, 3); ++i) {
            const int32_t r = records[i];
            if (jobBook()) {
                MeiLineRecord m;
                if (i < c.count) {
                    const BookLine& l = lines[static_cast<std::size_t>(i)];
                    m.ComponentCode = l.ComponentCode;
                    m.OwnerCode = 500;
                    // The job record keeps the initial quantity first and the current one second.
                    m.Quantity = {l.InitialQuantity, l.Quantity};
                    m.Base1Flag = l.Base1Flag;
                    m.Base2Flag = l.Base2Flag;
                    m.LineNote = l.LineNote;
                }
                WriteMeiLine(openJob(), r, m);
            } else {
                MeiLineRecordA m;
                if (i < c.count) {
                    const BookLine& l = lines[static_cast<std::size_t>(i)];
                    m.ComponentCode = l.ComponentCode;
                    m.OwnerCode = 500;
                    m.Quantity = l.Quantity;
                    m.Base1Flag = l.Base1Flag;
                    m.Base2Flag = l.Base2Flag;
                    m.LineNote = l.LineNote;
                }
                WriteMeiLineA(r, m);
            }
        }
        EXPECT_EQ(throughBook, areaFiles());
    }
}

// The replacement has to take effect as a whole or not at all. Nothing is restored between the
// passes, so each one also relies on the previous one having left the files unchanged.
TEST_P(PriceBookTest, AReplacementThatFailsPartWayLeavesTheSheetAsItWas) {
    buildSheet();
    const auto before = areaFiles();
    // Four lines against the sheet's three, so the step has to overwrite records and append one
    // before it is complete.
    std::vector<BookLine> lines(4);
    for (BookLine& l : lines) {
        l.ComponentCode = 200;
        l.Quantity = 9;
    }
    // The number of writes let through before the failure. Zero fails at the first write, and the
    // larger values fail with part of the work already done.
    for (int writes : {0, 1, 4, 9}) {
        SCOPED_TRACE(writes);
        WriteStep::failAfterWritesForTest(writes);
        try {
            WriteStep step;
            book().replaceSheetLines(step, 500, lines);
            step.done();
            ADD_FAILURE() << "the disk never filled";
        } catch (const vb::PlatformError& e) {
            // Error 61 is Visual Basic's "Disk full".
            EXPECT_EQ(e.number(), 61);
        }
        // The simulated failure is switched off before the checks, so that it cannot reach the
        // next pass or a later test.
        WriteStep::failAfterWritesForTest(-1);
        EXPECT_EQ(areaFiles(), before);
        EXPECT_EQ(book().sheetLines(500).size(), 3u);
    }
}

// The name generator makes the two runs appear as Basic and Job in the test names instead of as 0
// and 1.
INSTANTIATE_TEST_SUITE_P(BothBooks, PriceBookTest, ::testing::Values(Book::Basic, Book::Job),
                         [](const auto& info) { return info.param == Book::Job ? "Job" : "Basic"; });

}  // namespace
