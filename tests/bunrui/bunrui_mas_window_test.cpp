// The classification master driven by keys and clicks: names typed row after
// row, a renamed and a new middle class, the delete refusals and questions,
// deletions leaving holes, the index repair; the class files and both
// indexes checked byte by byte on disk after each step.
#include <gtest/gtest.h>

#include <functional>

#include "bunrui/bunrui_mas.h"
#include "bunrui_fixture.h"
#include "platform/ui/ui_keys.h"
#include "store/damage.h"
#include "store/slot_index.h"
#include "store/write_step.h"
#include "support/folder_files.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/small_disk.h"

namespace bunruitest {
namespace bunrui_mas_window_test {

std::string bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}
std::string zeros(std::size_t n) { return std::string(n, '\0'); }

class ClassMaster : public BunruiWindowTest {
protected:
    bunrui::bunrui_mas& open() {
        ui::forms().load(shell::form::bunrui_mas);
        auto& f = ui::forms().get<bunrui::bunrui_mas>(shell::form::bunrui_mas);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        return f;
    }
    // The name into the entry box of a level, committed with Enter.
    static void enterName(ui::ImText& box, const char* name) {
        box.setFocus();
        box.setText(name);
        uitest::enter(box.editor());
    }
    std::string file(const char* name) { return area.readText(name); }
};

TEST_F(ClassMaster, NamesEnteredRowAfterRowRenamedAndDeletedWithTheIndexesOnDisk) {
    auto& f = open();
    EXPECT_EQ(f.Caption(), "部  材  分  類  マ ス タ ー");
    EXPECT_EQ(file("bun1.mas").size(), 50u * 30u);  // 50 free large classes
    EXPECT_EQ(f.Label1.text().toStdString(), " 1");

    // Large classes 1 and 2 typed one after the other.
    enterName(f.imText1, "土工");
    EXPECT_EQ(f.ss1.row(), 2);
    EXPECT_EQ(f.imText1.text(), "");
    enterName(f.imText1, "舗装");
    EXPECT_EQ(f.ss1.row(), 3);
    EXPECT_EQ(store::GetBunrui1(1).ClassName, "土工                ");
    EXPECT_EQ(store::GetBunrui1(2).ClassNo, 2);
    EXPECT_EQ(store::GetBunrui1(3).ClassNo, 0);

    // Middle classes 1 and 2 of large class 1, then a small class of middle 1.
    click(f.ss1, 1);
    enterName(f.imText2, "掘削");
    enterName(f.imText2, "運搬");
    EXPECT_EQ(file("bun2.mas").size(), 60u);
    EXPECT_EQ(file("bunIX2.MAS"), bytes({1, 1}) + zeros(298));
    click(f.ss2, 1);
    enterName(f.imText3, "床掘");
    EXPECT_EQ(store::GetBunrui3(1).SmallCode, 1);
    EXPECT_EQ(file("bunIX3.MAS"), bytes({1, 1}) + zeros(298));

    // Renaming middle class 1 rewrites its record, nothing is appended.
    click(f.ss2, 1);
    enterName(f.imText2, "掘削工");
    EXPECT_EQ(file("bun2.mas").size(), 60u);
    EXPECT_EQ(store::GetBunrui2(1).ClassName, "掘削工              ");

    // Middle class 1 still has a small class: refused.
    click(f.ss2, 1);
    f.ss2.setFocus();
    dialogs.answer(ui::vbOK);
    f.cut.click();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().prompt, "削除できません");
    EXPECT_EQ(dialogs.last().title, "中分類:掘削工              ");

    // The small class goes first: its record stays as a hole, its slot zero.
    click(f.ss3, 1);
    dialogs.answer(ui::vbYes);
    f.cut.click();
    EXPECT_EQ(dialogs.last().prompt, "小分類:床掘                を削除します");
    EXPECT_EQ(dialogs.last().title, "");
    EXPECT_EQ(file("bun3.mas").size(), 30u);
    EXPECT_EQ(file("bun3.mas").substr(0, 3), zeros(3));
    EXPECT_EQ(file("bunIX3.MAS"), zeros(300));
    EXPECT_EQ(f.ss3.getText(0, 1), " ");

    // Then the middle class; a new middle class 1 is appended, not put into the hole.
    click(f.ss2, 1);
    dialogs.answer(ui::vbYes);
    f.cut.click();
    EXPECT_EQ(file("bunIX2.MAS"), bytes({0, 1}) + zeros(298));
    enterName(f.imText2, "新掘削");
    EXPECT_EQ(file("bun2.mas").size(), 90u);
    EXPECT_EQ(file("bunIX2.MAS"), bytes({0, 1, 1}) + zeros(297));
    EXPECT_EQ(store::MiddleClassMap(1)[1], 3);

    // A unit price filed under middle class 2 blocks its deletion; answering
    // No to the question deletes nothing.
    classed(2001, 100, {1, 2, 0});
    click(f.ss2, 2);
    dialogs.answer(ui::vbOK);
    f.cut.click();
    EXPECT_EQ(dialogs.last().title, "設定部材が有ります。");
    click(f.ss1, 2);
    dialogs.answer(ui::vbNo);
    f.cut.click();
    EXPECT_EQ(dialogs.last().prompt, "大分類:舗装                を削除します");
    EXPECT_EQ(store::GetBunrui1(2).ClassNo, 2);
}

TEST_F(ClassMaster, SmallClassesNeedAMiddleClassAndCopyPastesTheLastName) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(1, "土工");
    auto& f = open();
    // Middle class 1 of large class 1 does not exist: the small box refuses.
    f.imText3.setFocus();
    const int before = dialogs.beeps();
    uitest::type(f.imText3.editor(), "A");
    uitest::enter(f.imText3.editor());
    EXPECT_GT(dialogs.beeps(), before);
    EXPECT_EQ(file("bun3.mas"), "");
    // COPY pastes the last name committed in the box that has the focus.
    enterName(f.imText2, "掘削");
    f.imText2.setFocus();
    f.COPY.click();
    EXPECT_EQ(f.imText2.text(), "掘削");
}

TEST_F(ClassMaster, IndexRepairRebuildsALostIndexAndTheGridsShowTheClassesAgain) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(1, "土工");
    store::SaveMiddleClass(1, 1, 0, "掘削");
    store::SaveMiddleClass(1, 2, 0, "運搬");
    std::filesystem::remove(area.file("bunIX2.MAS"));
    store::SlotIndex::forgetAll();
    // The lost index is found as the window opens and rebuilt with a message.
    dialogs.answer(ui::vbOK);
    auto& f = open();
    EXPECT_EQ(dialogs.last().prompt, "索引が記録と合っていなかったため、記録から作り直しました。(bunIX2.MAS)");
    EXPECT_EQ(f.ss2.getText(1, 2), "運搬                ");
    // The manual repair rebuilds it as well.
    std::filesystem::remove(area.file("bunIX2.MAS"));
    store::SlotIndex::forgetAll();
    dialogs.answer(ui::vbYes);
    f.INDEX.click();
    EXPECT_EQ(dialogs.last().prompt, "インデックスの修復を実行します");
    EXPECT_EQ(file("bunIX2.MAS"), bytes({1, 1}) + zeros(298));
    EXPECT_EQ(f.ss2.getText(1, 2), "運搬                ");
    EXPECT_EQ(f.Caption(), "部  材  分  類  マ ス タ ー");
}

// Damaged class files found as the class master opens: an index out of step
// with its records is rebuilt from them, a record no class can have is
// named; the class records keep their bytes and every sound class is shown.
TEST_F(ClassMaster, DamagedClassFilesAreFoundAsTheMasterOpens) {
    store::ExtendLargeClassFile();
    store::SaveLargeClass(1, "土工");
    store::SaveLargeClass(2, "舗装");
    for (int m = 1; m <= 12; ++m) store::SaveMiddleClass(1, m, 0, "中" + std::to_string(m));
    store::SaveSmallClass(1, 1, 1, 0, "小");
    const std::string ix2 = file("bunIX2.MAS"), ix3 = file("bunIX3.MAS");
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* says;
        int middles;  // middle classes of large class 1 shown
    };
    const Case cases[] = {
        {"middle index zeroed", [&] { area.writeText("bunIX2.MAS", zeros(ix2.size())); },
         "作り直しました。(bunIX2.MAS)", 12},
        {"middle index emptied", [&] { area.writeText("bunIX2.MAS", ""); }, "作り直しました。(bunIX2.MAS)", 12},
        {"small index garbled", [&] { area.writeText("bunIX3.MAS", std::string(ix3.size(), '\x07')); },
         "作り直しました。(bunIX3.MAS)", 12},
        {"a middle class record garbled",
         [&] {
             std::string b = file("bun2.mas");
             b[30 * 4] = static_cast<char>(200);  // record 5: large class 200
             area.writeText("bun2.mas", b);
         },
         "bun2.mas の 5 番目のデータが読めません。", 11},
        {"a large class record garbled",
         [&] {
             std::string b = file("bun1.mas");
             b[30 * 1] = 9;  // record 2 holding class 9
             area.writeText("bun1.mas", b);
         },
         "bun1.mas の 2 番目のデータが読めません。", 12},
    };
    for (const Case& c : cases) {
        const std::string bun1 = file("bun1.mas"), bun2 = file("bun2.mas"), bun3 = file("bun3.mas");
        const std::string goodIx2 = file("bunIX2.MAS"), goodIx3 = file("bunIX3.MAS");
        c.damage();
        const std::string damaged1 = file("bun1.mas"), damaged2 = file("bun2.mas"), damaged3 = file("bun3.mas");
        store::SlotIndex::forgetAll();
        store::ForgetDamageNotes();
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        auto& f = open();
        ASSERT_EQ(dialogs.messages().size(), 1u) << c.what;
        EXPECT_NE(dialogs.messages()[0].find(c.says), std::string::npos) << c.what << ": " << dialogs.messages()[0];
        EXPECT_EQ(store::CountClasses(store::MiddleClassMap(1)), c.middles) << c.what;
        EXPECT_EQ(f.ss2.getText(1, 1), "中1" + std::string(17, ' ')) << c.what;
        // The records are read, never rewritten; a lost index is made again
        // as it was.
        EXPECT_EQ(file("bun1.mas"), damaged1) << c.what;
        EXPECT_EQ(file("bun2.mas"), damaged2) << c.what;
        EXPECT_EQ(file("bun3.mas"), damaged3) << c.what;
        if (std::string(c.what).find("index") != std::string::npos) {
            EXPECT_EQ(file("bunIX2.MAS"), goodIx2) << c.what;
            EXPECT_EQ(file("bunIX3.MAS"), goodIx3) << c.what;
        }
        ui::forms().unload(shell::form::bunrui_mas);
        // Sound files again for the next case.
        area.writeText("bun1.mas", bun1);
        area.writeText("bun2.mas", bun2);
        area.writeText("bun3.mas", bun3);
        area.writeText("bunIX2.MAS", goodIx2);
        area.writeText("bunIX3.MAS", goodIx3);
    }
    // Sound files open without a word.
    store::SlotIndex::forgetAll();
    store::ForgetDamageNotes();
    dialogs.clear();
    open();
    EXPECT_TRUE(dialogs.messages().empty());
}

// A new middle class whose slot cannot be written (a full disk): the
// disk-full box, the class files as they were, and the name entered again
// stores one record, not a second one after a record left behind.
TEST_F(ClassMaster, ANewClassThatFailsIsStoredOnceWhenEnteredAgain) {
    std::string report;
    testsupport::ProgramErrorHandling handling(report);
    auto& f = open();
    enterName(f.imText1, "土工");
    click(f.ss1, 1);
    enterName(f.imText2, "掘削");
    const auto before = testsupport::readFolderFiles(area.path());
    click(f.ss2, 2);
    store::WriteStep::failAfterWritesForTest(1);  // the record is written, its slot is not
    dialogs.answer(ui::vbOK);
    enterName(f.imText2, "運搬");
    store::WriteStep::failAfterWritesForTest(-1);
    EXPECT_EQ(dialogs.messages().back(), "ディスクがいっぱいです。");
    EXPECT_EQ(testsupport::filesChanged(before, testsupport::readFolderFiles(area.path())), "");

    click(f.ss2, 2);
    enterName(f.imText2, "運搬");
    EXPECT_EQ(file("bun2.mas").size(), 60u);
    EXPECT_EQ(file("bunIX2.MAS"), bytes({1, 1}) + zeros(298));
    EXPECT_EQ(store::GetBunrui2(2).ClassName, "運搬                ");
    EXPECT_EQ(report, "");
}

// New middle classes typed on a full disk: each refusal shows the disk-full
// box and leaves the class files as they were (whether the record or its new
// index block found no room); with room again the same name is stored once.
// A range classification on the full disk files its prices.
TEST_F(ClassMaster, NewClassesOnAFullDiskAreStoredWholeOrNotAtAll) {
    const auto run = testsupport::runTestInChild("ClassMasterInChild.NewClassesOnAFullDisk", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

// Run in a child process by the test above.
class ClassMasterInChild : public ClassMaster {};

TEST_F(ClassMasterInChild, NewClassesOnAFullDisk) {
    VARNEL_CHILD_ONLY();
    // 3900 middle classes: the index fills its first page (13 blocks), so
    // the slot of record 3901 needs a new page of the disk.
    for (int m = 1; m <= 3900; ++m) store::SaveMiddleClass(2, (m - 1) % 50 + 1, 0, "中");
    for (int32_t code : {101, 102, 103}) basic(code, 100);
    testsupport::SmallDisk disk(area.path());
    std::string report;
    testsupport::ProgramErrorHandling handling(report);
    dialogs.onUnexpected = [&](const std::string& what) { report += "unexpected: " + what + "; "; };
    auto& f = open();
    enterName(f.imText1, "土工");
    click(f.ss1, 1);
    int boxes = 0, stored = 0;
    for (int row = 1; row <= 3; ++row) {
        for (const std::size_t room : {0, 4096, 8192}) {
            const auto before = testsupport::readFolderFiles(area.path());
            disk.fill();
            disk.allow(room);
            dialogs.clear();
            dialogs.answer(ui::vbOK);
            click(f.ss2, row);
            enterName(f.imText2, "運搬");
            const auto shown = dialogs.messages();
            disk.free();
            if (shown.empty()) {
                ++stored;
                break;
            }
            ++boxes;
            for (const auto& m : shown)
                if (m != "ディスクがいっぱいです。") report += "box: " + m + "; ";
            report += testsupport::filesChanged(before, testsupport::readFolderFiles(area.path()));
        }
    }
    if (disk.kind() == testsupport::SmallDisk::Kind::Tmpfs && boxes == 0) report += "no disk-full box; ";
    // Every middle class typed is there once, with its slot.
    const store::ClassMap map = store::MiddleClassMap(1);
    if (stored != 3 || store::CountClasses(map) != 3 || store::Bunrui2Count() != 3903)
        report += "stored " + std::to_string(stored) + ", found " + std::to_string(store::CountClasses(map)) +
                  " of 3 in " + std::to_string(store::Bunrui2Count()) + " records; ";

    // A range classification rewrites records and slots that are there: it
    // needs no room and runs through on the full disk.
    disk.fill();
    try {
        if (store::SetClassForCodeRange(100, 199, {1, 1, 0}) != 3) report += "the range did not file 3 prices; ";
    } catch (const vb::PlatformError& e) {
        report += "range classification on the full disk: error " + std::to_string(e.number()) + "; ";
    }
    disk.free();
    if (store::CollectClassPrices({1, 1, 0}, -1).count() != 3) report += "the filed prices are not found; ";
    report += testsupport::storeReport();
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace bunruitest
