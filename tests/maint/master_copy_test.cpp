// The basic master copy into another data area: the selection, the three
// modes, the target's index slots and appended sheet lines, checked on the
// bytes of the target files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "maint/master_copy.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/paths.h"
#include "shell/file_error.h"
#include "shell/state.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/tanka_store_a.h"
#include "support/opened_area.h"
#include "support/data_area.h"

namespace master_copy_test {

namespace fs = std::filesystem;
using maint::CodeRange;
using store::MeiLineRecordA;
using store::TankaRecordA;

// Nearly every field is derived from the code, so that a record or an index slot found in the
// target tells which price it came from: price(31) has "C2-31", "C3-31", "B31" and "K31". The
// calculation fields are not zero, so that clearing them can be seen.
TankaRecordA price(int32_t code) {
    TankaRecordA p;
    p.Code = code;
    p.Name = "Mat" + std::to_string(code);
    p.Unit = "m";
    p.Price[1] = code * 10.0;
    p.NijiPrice[1] = code * 2.0;
    p.Code2 = "C2-" + std::to_string(code);
    p.Code3 = "C3-" + std::to_string(code);
    p.CodeB = "B" + std::to_string(code);
    p.Code12 = "K" + std::to_string(code);
    p.ClassCode = {1, 2, 3};
    p.CalcGroup = 3;
    p.CalcItem = 12;
    p.CondCodes[0] = 4;
    p.Reserved737 = 0;
    return p;
}

MeiLineRecordA line(int32_t component, int32_t owner, double qty) {
    MeiLineRecordA l;
    l.ComponentCode = component;
    l.OwnerCode = owner;
    l.Quantity = qty;
    return l;
}

// The current data area is the source and `target` a second folder beside it. Store calls name no
// area and work on the one open at the time, so the helpers that touch the target open it for
// their own scope only.
class MasterCopy : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(target.path());
        // Ending the program does nothing of its own here, so that a copy that fails can be
        // followed to its end within the test. TearDown takes this action out again before the
        // base class cleans up.
        shell::setProgramEndAction([] {});
    }
    void TearDown() override {
        shell::setProgramEndAction(nullptr);
        testsupport::DataArea::TearDown();
    }
    std::string targetFolder() const { return target.path().string() + "/"; }
    void addSource(const std::vector<int32_t>& codes) {
        for (int32_t c : codes) store::AppendTankaA(price(c));
    }
    void addTarget(const TankaRecordA& p) {
        testsupport::OpenedArea in(targetFolder());
        store::AppendTankaA(p);
    }
    // Lists the codes in record order, which starts at 1, and does not sort them; the tests of
    // appending and of sorting rely on that.
    std::vector<int32_t> targetCodes() {
        testsupport::OpenedArea in(targetFolder());
        std::vector<int32_t> out;
        for (int32_t r = 1; r <= store::TankaRecordCountA(); ++r) out.push_back(store::GetTankaA(r).Code);
        return out;
    }
    // By default the range takes in the codes 1 to 99999 with its third member off, so a test that
    // does not care about selection gets all its prices copied.
    maint::MasterCopyJob job(int mode, CodeRange range = {1, 99999, false}) {
        maint::MasterCopyJob j;
        j.sourceFolder = shell::state().DataFolderPath;
        j.targetFolder = targetFolder();
        j.mode = mode;
        j.range = range;
        return j;
    }
    std::string targetBytes(const std::string& name) const { return target.readText(name); }

    // Built from `root`, which belongs to the base class and therefore exists already when this
    // member is initialized.
    testsupport::Folder target{root.path() / "target"};
    ui::ScriptedDialogs dialogs;
};

TEST(MasterCopySelection, RangeAndNorinNuki) {
    // Both ends of the range belong to it. The third member cuts out 45000 to 79999: 44999 and
    // 80000 are still selected, and 50000 is selected when it is off. A negative code is refused
    // even where the range reaches below zero, as -5 in -10 to 9999.
    struct Case {
        int32_t code;
        CodeRange range;
        bool selected;
    } cases[] = {
        {45000, {1, 99999, true}, false}, {79999, {1, 99999, true}, false}, {44999, {1, 99999, true}, true},
        {80000, {1, 99999, true}, true},  {0, {1, 9999, false}, false},     {1, {1, 9999, false}, true},
        {9999, {1, 9999, false}, true},   {10000, {1, 9999, false}, false}, {-5, {-10, 9999, false}, false},
        {50000, {1, 99999, false}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(maint::isSelected(c.code, c.range), c.selected) << c.code;
}

TEST_F(MasterCopy, IndexSlotsOfTheTargetFollowTheBlockRule) {
    // Each index by itself: record r's slot lies in block (r-1)\S+1 at ((r-1) mod S)*W+1.
    struct Case {
        // The records are chosen at block borders. nM-IXO.mas has 5-byte slots, 180 to a block of
        // 900: record 180 is the last of block 1, at 179*5+1 = 896, and record 181 opens block 2.
        // In blocks of 300, nM-IXR.mas holds 100 slots of 3 bytes, nM-IXO4.mas 20 of 15, and the
        // other three 30 of 10.
        const char* file;
        int blockLength;
        int32_t record;
        int block;
        int position;  // 1-based
        std::string text;
    } cases[] = {
        {"nM-IXO.mas", 900, 181, 2, 1, "00181"},  {"nM-IXO.mas", 900, 180, 1, 896, "00180"},
        {"nM-IXR.mas", 300, 101, 2, 1, "\1\2\3"}, {"nM-IXO2.mas", 300, 31, 2, 1, "C2-31     "},
        {"nM-IXO3.mas", 300, 31, 2, 1, "C3-31     "}, {"nM-IXO5.mas", 300, 31, 2, 1, "B31       "},
        {"nM-IXO4.mas", 300, 21, 2, 1, "K21         000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " record " + std::to_string(c.record));
        fs::remove_all(target.path());
        fs::create_directories(target.path());
        // The files were just deleted under the index code, so what it remembers of them must go
        // too, or the next write would build on the previous case.
        store::SlotIndex::forgetAll();
        maint::writeTargetPrice(store::Area{targetFolder(), 1}, c.record, price(c.record), {});
        const std::string bytes = targetBytes(c.file);
        // An index grows by whole blocks. Writing record 181 alone gives 2*900 = 1800 bytes, with
        // the skipped block 1 there as filler.
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(c.block * c.blockLength));
        const std::size_t at = static_cast<std::size_t>((c.block - 1) * c.blockLength + c.position - 1);
        EXPECT_EQ(bytes.substr(at, c.text.size()), c.text);
        // A new block of nM-IXR.mas is zero bytes; of every other index "0".
        const char fill = std::string(c.file) == "nM-IXR.mas" ? '\0' : '0';
        // With the slot itself painted over with filler, the whole file must be filler, which
        // shows that no other byte was written.
        std::string rest = bytes;
        rest.replace(at, c.text.size(), c.text.size(), fill);
        EXPECT_EQ(rest, std::string(bytes.size(), fill));
    }
}

TEST_F(MasterCopy, Code12SlotChangesOnlyItsFirstTwelveCharacters) {
    // Two blocks of 300 bytes, so the slot of record 21 is already there at offset 300. Its 15
    // bytes get 12 new characters, and the last three keep their x.
    target.writeText("nM-IXO4.mas", std::string(600, 'x'));
    maint::writeTargetPrice(store::Area{targetFolder(), 1}, 21, price(21), {});
    const std::string bytes = targetBytes("nM-IXO4.mas");
    EXPECT_EQ(bytes.substr(300, 15), "K21         xxx");
    EXPECT_EQ(bytes.substr(0, 300), std::string(300, 'x'));
    EXPECT_EQ(bytes.substr(315), std::string(285, 'x'));
}

TEST_F(MasterCopy, Mode1AppendsOnlyNewCodesAndKeepsExistingRecords) {
    // One code for each way out: 0 and 10000 lie outside the range 1 to 9999, 1 is in the target
    // already, and only 9999 is appended, as record 2.
    addSource({0, 1, 9999, 10000});
    TankaRecordA existing = price(1);
    existing.Name = "was-there";
    addTarget(existing);
    EXPECT_EQ(maint::runMasterCopy(job(1, {1, 9999, false})), maint::MasterCopyEnd::Finished);
    EXPECT_EQ(targetCodes(), (std::vector<int32_t>{1, 9999}));
    testsupport::OpenedArea in(targetFolder());
    EXPECT_EQ(store::GetTankaA(1).Name.substr(0, 9), "was-there");
    // The search by code has to find the new record too, not only a reading by record number.
    EXPECT_EQ(store::FindTankaRecordA(9999), 2);
}

TEST_F(MasterCopy, Mode2SortsByCodeOnlyWhenAsked) {
    addSource({30, 10, 20});
    for (bool sorted : {false, true}) {
        SCOPED_TRACE(sorted);
        auto j = job(2);
        j.sortByCode = sorted;
        // The first round meets an empty target and asks nothing; the second finds the three
        // records of the first and asks. An answer queued in both rounds would be left over and
        // fail the check of pending answers below.
        if (!targetCodes().empty()) dialogs.answer(vb::vbYes);  // delete the target's master first
        EXPECT_EQ(maint::runMasterCopy(j), maint::MasterCopyEnd::Finished);
        EXPECT_EQ(targetCodes(), sorted ? (std::vector<int32_t>{10, 20, 30}) : (std::vector<int32_t>{30, 10, 20}));
    }
    EXPECT_EQ(dialogs.pending(), 0u);
}

TEST_F(MasterCopy, Mode2AnsweredNoOrCancelLeavesTheTargetUntouched) {
    addSource({5});
    addTarget(price(7));
    const std::string before = targetBytes("nM-DATA.mas");
    for (int answer : {vb::vbNo, vb::vbCancel}) {
        dialogs.answer(answer);
        // No still counts as a finished run, though nothing is copied, while Cancel is reported as
        // such. A caller can tell the two apart only by this result, as the target is the same
        // after both.
        EXPECT_EQ(maint::runMasterCopy(job(2)),
                  answer == vb::vbNo ? maint::MasterCopyEnd::Finished : maint::MasterCopyEnd::Cancelled);
        EXPECT_EQ(targetBytes("nM-DATA.mas"), before);
    }
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>(2, "コピー先の基本単価データを削除していいですか？")));
}

TEST_F(MasterCopy, StopBetweenRecordsLeavesWholeRecords) {
    addSource({1, 2, 3, 4, 5});
    int polls = 0;
    maint::MasterCopyHooks hooks;
    // The first three polls let the copy go on and the fourth stops it. Three whole records in the
    // target show that the poll comes between records, so a stop does not leave a price without
    // its index slots.
    hooks.stopRequested = [&] { return ++polls > 3; };  // 中止 pressed during the third record
    EXPECT_EQ(maint::runMasterCopy(job(1), hooks), maint::MasterCopyEnd::Finished);
    EXPECT_EQ(targetCodes(), (std::vector<int32_t>{1, 2, 3}));
    // A price record takes 769 bytes, so a torn fourth record would show in the size.
    EXPECT_EQ(targetBytes("nM-DATA.mas").size(), 3u * 769u);
    EXPECT_EQ(targetBytes("nM-IXO.mas").substr(0, 20), "00001000020000300000");
}

TEST_F(MasterCopy, CopiedRecordEqualsItsSourceExceptTheUnreadField) {
    TankaRecordA source = price(42);
    // Not zero, so that the test can see that this field is not carried over: its two bytes, at
    // offset 737, have to be zero in the copy.
    source.Reserved737 = 0x3131;
    store::AppendTankaA(source);
    const std::string sourceBytes = area.readText("nM-DATA.mas");
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear);
        fs::remove_all(target.path());
        fs::create_directories(target.path());
        store::SlotIndex::forgetAll();
        auto j = job(1);
        j.clearCalc = clear;
        maint::runMasterCopy(j);
        const std::string copied = targetBytes("nM-DATA.mas");
        ASSERT_EQ(copied.size(), 769u);
        std::string expected = sourceBytes;
        expected[737] = expected[738] = '\0';
        // Clearing the calculation zeroes two stretches of the record, 600 to 603 and 709 to 736,
        // and no other byte may differ from the source.
        if (clear) {
            for (std::size_t k = 600; k < 604; ++k) expected[k] = '\0';
            for (std::size_t k = 709; k < 737; ++k) expected[k] = '\0';
        }
        EXPECT_EQ(copied, expected);
    }
}

TEST_F(MasterCopy, Mode3WithOnlyCode3ChangesOnlyCode3AndItsSlot) {
    TankaRecordA source = price(8);
    source.Code3 = "NEW3";
    source.CalcGroup = 9;  // another calculation: stays with the prices, which are not copied
    source.Name = "other";
    store::AppendTankaA(source);
    // Price 7 goes in first, so that the price to be changed is record 2 of the target and a write
    // to the wrong record or slot would show.
    addTarget(price(7));
    addTarget(price(8));
    const std::string data = targetBytes("nM-DATA.mas");
    const std::string ixo3 = targetBytes("nM-IXO3.mas");
    const std::string others = targetBytes("nM-IXO.mas") + targetBytes("nM-IXO2.mas") + targetBytes("nM-IXR.mas");
    auto j = job(3);
    j.fields.code3 = true;
    EXPECT_EQ(maint::runMasterCopy(j), maint::MasterCopyEnd::Finished);
    std::string expected = data;
    // Record 2 starts at offset 769 and its Code3 at 587 within the record, 10 characters filled
    // up with blanks. In nM-IXO3.mas the second slot of 10 starts at offset 10.
    expected.replace(769 + 587, 10, "NEW3      ");
    EXPECT_EQ(targetBytes("nM-DATA.mas"), expected);
    std::string expectedIx = ixo3;
    expectedIx.replace(10, 10, "NEW3      ");
    EXPECT_EQ(targetBytes("nM-IXO3.mas"), expectedIx);
    EXPECT_EQ(targetBytes("nM-IXO.mas") + targetBytes("nM-IXO2.mas") + targetBytes("nM-IXR.mas"), others);
}

TEST_F(MasterCopy, Mode3FieldRules) {
    TankaRecordA source = price(8);
    source.Code2 = "";           // blank: the target keeps its own
    source.BudgetManual = " ";   // no budget price: nothing of it is copied
    source.BudgetPrice = 99;
    source.Price[1] = 555;
    source.CalcGroup = 9;
    store::AppendTankaA(source);
    TankaRecordA old = price(8);
    old.BudgetManual = "1";
    old.BudgetPrice = 11;
    old.CalcGroup = 2;
    addTarget(old);
    // The old record has budget price 11 and calculation 2, the source 99 and 9. In the first row
    // the chosen fields are blank in the source and change nothing; in the second the prices bring
    // 555 and calculation 9; in the third no field is chosen, yet the clear box sets the
    // calculation to 0.
    struct Case {
        maint::ChosenFields fields;
        bool clear;
        double price;
        int16_t calcGroup;
    } cases[] = {
        {{false, false, true, true, false}, false, old.Price[1], 2},  // budget and code 2 chosen: both kept
        {{false, true, false, false, false}, false, 555, 9},          // prices bring their calculation
        {{false, false, false, false, false}, true, old.Price[1], 0},  // the clear box alone clears it
    };
    for (const Case& c : cases) {
        const TankaRecordA out = maint::copyChosenFields(source, old, c.fields, c.clear);
        // These hold in each row, chosen or not: a blank Code2, or a budget price without its
        // mark, never replaces what the target has.
        EXPECT_EQ(out.Code2, old.Code2);
        EXPECT_EQ(out.BudgetPrice, 11);
        EXPECT_EQ(out.Price[1], c.price);
        EXPECT_EQ(out.CalcGroup, c.calcGroup);
        EXPECT_EQ(out.Code, 8);
    }
}

TEST_F(MasterCopy, SheetLinesAreAppendedInSourceOrderWithTheirSlots) {
    TankaRecordA sheet = price(50);
    // The mark makes this price a sheet with lines of its own. Sheet 60 has no price record in the
    // source, so its lines have nothing to be copied with.
    sheet.MeisaiMark = "+";
    store::AppendTankaA(sheet);
    // Source lines 1..12: lines 5, 9 and 12 belong to sheet 50, line 7 is a
    // blank line under it; the rest belong to sheet 60.
    for (int32_t r = 1; r <= 12; ++r) {
        MeiLineRecordA l = line(100 + r, 60, r);
        if (r == 5 || r == 9 || r == 12) l = line(100 + r, 50, r);
        if (r == 7) l = line(0, 50, 0);
        store::WriteMeiLineA(r, l);
    }
    {
        testsupport::OpenedArea in(targetFolder());
        store::AppendMeiLineA(line(1, 99, 1));  // a line the target had
    }
    maint::runMasterCopy(job(1));
    testsupport::OpenedArea in(targetFolder());
    ASSERT_EQ(store::MeiLineCountA(), 4);
    const int32_t components[] = {105, 109, 112};
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(store::GetMeiLineA(k + 2).ComponentCode, components[k]);
        EXPECT_EQ(store::GetMeiLineA(k + 2).OwnerCode, 50);
    }
    // Slots of five digits, one for each line: the component codes 1, 105, 109 and 112 here, and
    // the owners 99, 50, 50 and 50 in nMEIXm.MAS.
    EXPECT_EQ(targetBytes("nMEIXo.MAS").substr(0, 20), "00001001050010900112");
    EXPECT_EQ(targetBytes("nMEIXm.MAS").substr(0, 20), "00099000500005000050");
}

TEST_F(MasterCopy, SheetOfMoreThan300LinesIsCopiedWhole) {
    TankaRecordA sheet = price(50);
    sheet.MeisaiMark = "+";
    store::AppendTankaA(sheet);
    // One line more than 300. The last line's component code, 301, shows that the end of the sheet
    // was neither cut off nor moved.
    for (int32_t r = 1; r <= 301; ++r) store::AppendMeiLineA(line(r, 50, r));
    EXPECT_EQ(maint::runMasterCopy(job(2)), maint::MasterCopyEnd::Finished);
    testsupport::OpenedArea in(targetFolder());
    EXPECT_EQ(store::MeiLineCountA(), 301);
    EXPECT_EQ(store::GetMeiLineA(301).ComponentCode, 301);
}

TEST_F(MasterCopy, SourceAndCurrentAreaStayAsTheyWereAlsoAfterAFailure) {
    addSource({1, 2});
    const auto before = areaFiles();
    const std::string current = shell::state().DataFolderPath;
    maint::runMasterCopy(job(1));
    EXPECT_EQ(areaFiles(), before);
    // The copy works in another area on the way, so the current folder has to be checked as well
    // as the files: later store calls would otherwise go to the target.
    EXPECT_EQ(shell::state().DataFolderPath, current);

    // A target that cannot be written: the file error is answered by leaving.
    dialogs.onUnexpected = [](const std::string&) {};
    auto j = job(1);
    // The parent folder does not exist either, so no file can be created at this path.
    j.targetFolder = (root.path() / "no-such" / "area").string();
    try {
        maint::runMasterCopy(j);
    } catch (const shell::ProgramEnded&) {
    }
    EXPECT_EQ(areaFiles(), before);
    EXPECT_EQ(shell::state().DataFolderPath, current);
}

}  // namespace
