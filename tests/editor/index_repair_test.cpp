// Rebuilding a job's five index files from its unit prices and detail lines,
// and keeping the old ones when the rebuild fails.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/index_repair.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/error.h"
#include "uchi_fixture.h"

namespace index_repair_test {

using namespace editor;
using editortest::EditorTest;

class IndexRepairTest : public EditorTest {
protected:
    // 181 job prices, codes 1001.. (record r has code 1000 + r).
    void SetUp() override {
        EditorTest::SetUp();
        for (int r = 1; r <= 181; ++r) jobPrice({1000 + r, 1, 0, 0});
        store::SlotIndex::forgetAll();
    }
    bool exists(const std::string& name) { return std::filesystem::exists(area.path() / name); }
};

TEST_F(IndexRepairTest, AsksFirst) {
    ui::ScriptedDialogs dlg;
    dlg.answer(ui::vbNo).answer(ui::vbYes);
    EXPECT_FALSE(ConfirmIndexRepair());
    EXPECT_TRUE(ConfirmIndexRepair());
    EXPECT_EQ(dlg.calls()[0].prompt, "インデックスの修復を実行します");
    EXPECT_EQ(dlg.calls()[0].title, "積算データ");
    EXPECT_EQ(dlg.calls()[0].style, ui::vbYesNo);
}

TEST_F(IndexRepairTest, RebuildsDamagedIndexes) {
    area.writeText("n0000001.RX", std::string(900, 'x'));  // damaged
    std::filesystem::remove(area.path() / "n0000001.RX2");  // lost
    store::SlotIndex::forgetAll();

    std::vector<std::string> captions;
    const IndexRepairResult r = RepairJobIndexes(job::ShownJobFiles(), [&](const std::string& c) { captions.push_back(c); });
    ASSERT_TRUE(r.ok) << r.errorNumber;

    const std::string rx = area.readText("n0000001.RX");
    ASSERT_EQ(rx.size(), 1800u);
    EXPECT_EQ(rx.substr(0, 10), "0100101002");
    EXPECT_EQ(rx.substr(900, 5), "01181");
    EXPECT_EQ(rx.substr(905), std::string(895, '0'));
    EXPECT_EQ(area.readText("n0000001.RX2").size(), 7u * 300);
    EXPECT_EQ(area.readText("n0000001.RX3").size(), 7u * 300);
    // No detail lines: the two line indexes exist and are empty.
    EXPECT_EQ(area.readText("n0000001.REO"), "");
    EXPECT_EQ(area.readText("n0000001.REM"), "");
    EXPECT_FALSE(exists("n0000001.RX.old"));

    ASSERT_EQ(captions.size(), 181u);
    EXPECT_EQ(captions.back(), "インデックス修復処理中 0");
    EXPECT_EQ(captions.front(), "インデックス修復処理中 180");
    EXPECT_EQ(store::FindTankaByCodeB(job::ShownJobFiles(), 1150), 150);
}

TEST_F(IndexRepairTest, AFailedRebuildKeepsTheOldIndexes) {
    const std::string rx = area.readText("n0000001.RX");
    const std::string rx2 = area.readText("n0000001.RX2");
    ASSERT_FALSE(exists("n0000001.REO"));

    // A failure half-way through (a disk error while writing, say).
    const IndexRepairResult r = RepairJobIndexes(job::ShownJobFiles(), [](const std::string& c) {
        if (c == "インデックス修復処理中 90") throw vb::PlatformError(vb::err::PathFileAccessError);
    });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorNumber, vb::err::PathFileAccessError);
    EXPECT_EQ(area.readText("n0000001.RX"), rx);
    EXPECT_EQ(area.readText("n0000001.RX2"), rx2);
    EXPECT_FALSE(exists("n0000001.REO"));  // it was not there before
    EXPECT_FALSE(exists("n0000001.RX.old"));
    EXPECT_EQ(store::FindTankaByCodeB(job::ShownJobFiles(), 1181), 181);
}

}  // namespace
