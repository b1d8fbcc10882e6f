// KSDK opened from the breakdown's KSDXファイル作成 on a job of the sample
// data area: the menu item only while a converter can be started, the rows,
// a 区分 correction, and the output started through a test converter.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <filesystem>
#include <fstream>

#include "job_lists_window_fixture.h"
#include "lists/forms/ksdk.h"
#include "lists/ksdx_file.h"
#include "platform/text/cp932.h"
#include "shell/form_names.h"
#include "store/tanka_store_b.h"
#include "support/earlier_stop.h"

namespace ksdk_window_test {

class KsdkWindow : public liststest::JobListsWindow {
protected:
    void SetUp() override {
        JobListsWindow::SetUp();
        adata = area.path().string() + "/adata";
        std::filesystem::create_directories(adata);
        auto& s = shell::state();
        s.KsdxTempFile = adata + "/KSDXdmy.KSDX";
        s.KsdxTargetFile = adata + "/KSDXdmy.INI";
        s.KsdxConverterPath = adata + "/KSDX.EXE";
        s.KsdxPdfPath = adata + "/280711.pdf";
        s.KsdxConverterReplacement.clear();
    }
    // A converter that notes its start in `started`.
    void writeConverter(const std::string& path) {
        {
            std::ofstream f(path);
            f << "#!/bin/sh\necho started > '" << started() << "'\n";
        }
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    std::string started() const { return adata + "/started.txt"; }
    bool waitForStart() const {
        QElapsedTimer t;
        t.start();
        while (!std::filesystem::exists(started()) && t.elapsed() < 10000) QThread::msleep(20);
        return std::filesystem::exists(started());
    }
    static std::string readAll(const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }

    std::string adata;
};

TEST_F(KsdkWindow, ConverterStartedAfterAKindCorrection) {
    writeConverter(shell::state().KsdxConverterPath);
    editor::uchi& u = openBreakdown("61");
    ASSERT_TRUE(u.makKSDX.visible());
    store::TankaRecordB p;
    p.Code = 1234;
    p.Name = "砕石";
    p.Unit = "m3";
    p.Price = {0, 2500};
    store::AppendTankaB(job::ShownJobFiles(), p);
    typeEnter(u, "1234");
    typeEnter(u, "2");
    u.makKSDX.click();
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::KSDK));
    auto& k = ui::forms().get<lists::KSDK>(shell::form::KSDK);
    EXPECT_TRUE(k.Caption().starts_with("KSDXファイル作成      No.61  "));
    EXPECT_TRUE(k.makeKSDX.enabled());
    int row = 0;
    for (int r = 1; r <= k.ss.maxRows(); ++r)
        if (k.ss.getText(13, r) == "B 1234") row = r;
    ASSERT_GT(row, 0);
    EXPECT_EQ(k.ss.getText(5, row), "砕石");
    EXPECT_EQ(k.ss.getText(8, row), "2");
    EXPECT_EQ(k.ss.comboIndex(3, row), 0);
    EXPECT_EQ(k.ss.comboIndex(4, row), 0);

    // 山積みデータ: Type 資材.
    k.ss.setRow(row);
    k.ss.setCol(3);
    k.ss.setTypeComboBoxCurSel(1);
    k.ss.onChange(3, row);
    EXPECT_EQ(k.ss.comboIndex(4, row), 2);
    EXPECT_EQ(k.ss.comboItems(4, row), lists::kKsdxResourceTypes);

    const std::string target = area.path().string() + "/out.KSDX";
    dialogs.answerFile(target);
    k.makeKSDX.click();
    const std::string xml = text::fromCp932(readAll(shell::state().KsdxTempFile));
    EXPECT_NE(xml.find("<山積みデータ Type=\"2\" Name=\"砕石\">"), std::string::npos) << xml;
    EXPECT_EQ(readAll(shell::state().KsdxTargetFile), "\"" + target + "\"\r\n");
    EXPECT_TRUE(waitForStart());
    EXPECT_FALSE(std::filesystem::exists(target));  // the converter's file, not ours
}

// No converter: the item is hidden; a replacement set up for this host
// shows it again and is the one started.
TEST_F(KsdkWindow, ReplacementStandsInForAMissingConverter) {
    editor::uchi& u = openBreakdown("62");
    EXPECT_FALSE(u.makKSDX.visible());
    u.Unload();
    const std::string replacement = adata + "/convert.sh";
    writeConverter(replacement);
    shell::state().KsdxConverterReplacement = replacement;
    editor::uchi& again = openBreakdown("62");
    ASSERT_TRUE(again.makKSDX.visible());
    again.makKSDX.click();
    auto& k = ui::forms().get<lists::KSDK>(shell::form::KSDK);
    dialogs.answerFile(area.path().string() + "/x.KSDX");
    k.makeKSDX.click();
    EXPECT_TRUE(waitForStart());

    // The instructions are not installed.
    dialogs.answer(ui::vbOK);
    k.openPDF.click();
    EXPECT_EQ(dialogs.last().prompt, "インストールされていません。");
    EXPECT_EQ(dialogs.last().title, "KDSXファイル出力操作説明");
}

// The user stopped an earlier operation (a word search, a print): the
// output's rows are built all the same and the output is offered. The
// breakdown holds 3 of a composed price (2,500 per m2) whose sheet takes 2
// of another: the job, the line, its sheet's line (3 × 2 = 6 of it) and the
// three indirect costs.
TEST_F(KsdkWindow, AStopOfAnEarlierOperationDoesNotSkipTheRows) {
    writeConverter(shell::state().KsdxConverterPath);
    editor::uchi& u = openBreakdown("64");
    jobPrice(5100, "舗装", true);
    jobPrice(5101, "砕石", false);
    sheetLine(5100, 5101, 2);
    typeEnter(u, "5100");
    typeEnter(u, "3");
    ASSERT_TRUE(testsupport::stopAnEarlierOperation().stopRequested());
    u.makKSDX.click();
    auto& k = ui::forms().get<lists::KSDK>(shell::form::KSDK);
    ASSERT_EQ(k.ss.maxRows(), 6);
    struct Row {
        const char* level;
        const char* name;
        const char* qty;
        const char* price;
        const char* amount;
        const char* code;
    } const rows[] = {
        {"0", "水路工事", "", "", nullptr, ""},
        {"1", "舗装", "3", "2500", "7500", "B 5100"},
        {"2", "砕石", "6", "2500", "15000", "B 5101"},
        {"1", "共通仮設費", "1", "", nullptr, ""},
        {"1", "現場管理費", "1", "", nullptr, ""},
        {"1", "一般管理費", "1", "", nullptr, ""},
    };
    for (int r = 1; r <= 6; ++r) {
        const Row& want = rows[r - 1];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(k.ss.getText(1, r), std::to_string(r));
        EXPECT_EQ(k.ss.getText(2, r), want.level);
        EXPECT_EQ(k.ss.getText(5, r), want.name);
        EXPECT_EQ(k.ss.getText(8, r), want.qty);
        EXPECT_EQ(k.ss.getText(9, r), want.price);
        if (want.amount != nullptr) {
            EXPECT_EQ(k.ss.getText(10, r), want.amount);
        }
        EXPECT_EQ(k.ss.getText(13, r), want.code);
    }
    EXPECT_TRUE(k.makeKSDX.enabled());
}

// Sheets nested too deep: the message, then the rows built so far on the
// screen at their levels, and KSDXファイル出力 disabled so that no file is
// written from a cut-off estimate.
TEST_F(KsdkWindow, ANestingStopLeavesTheOutputDisabled) {
    writeConverter(shell::state().KsdxConverterPath);
    editor::uchi& u = openBreakdown("63");
    for (int32_t i = 0; i < 22; ++i) {
        jobPrice(5000 + i, "入れ子", true);
        if (i > 0) sheetLine(5000 + i - 1, 5000 + i, 1);
    }
    typeEnter(u, "5000");
    typeEnter(u, "1");
    ASSERT_TRUE(u.makKSDX.visible());
    dialogs.answer(ui::vbOK);
    u.makKSDX.click();
    EXPECT_EQ(dialogs.last().prompt, "明細の構築が異常です。中止します。");
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::KSDK));
    auto& k = ui::forms().get<lists::KSDK>(shell::form::KSDK);
    EXPECT_TRUE(k.isVisible());
    EXPECT_FALSE(k.makeKSDX.enabled());
    EXPECT_TRUE(k.fmcancel.enabled());
    // The job, then 5000 on the breakdown at level 4 and each sheet one
    // deeper, down to level 20.
    ASSERT_GE(k.ss.maxRows(), 3);
    EXPECT_EQ(k.ss.getText(13, 2), "B 5000");
    for (int r = 2; r <= k.ss.maxRows(); ++r) EXPECT_EQ(k.ss.getText(2, r), std::to_string(r + 2)) << r;
    EXPECT_EQ(k.ss.getText(2, k.ss.maxRows()), "20");

    const std::size_t shown = dialogs.calls().size();
    k.makeKSDX.click();
    EXPECT_EQ(dialogs.calls().size(), shown);
    EXPECT_FALSE(std::filesystem::exists(shell::state().KsdxTempFile));
    EXPECT_FALSE(std::filesystem::exists(shell::state().KsdxTargetFile));
    EXPECT_FALSE(std::filesystem::exists(started()));
}

}  // namespace
