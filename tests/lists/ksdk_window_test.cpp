// KSDK opened from the breakdown's KSDXファイル作成 on a job of the sample
// data area: the menu item only while a converter can be started, the rows,
// a 区分 correction, and the output started through a test converter.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <filesystem>
#include <fstream>

#include "editor/uchi_window_fixture.h"
#include "lists/forms/ksdk.h"
#include "lists/forms/register_forms.h"
#include "lists/ksdx_file.h"
#include "master/forms/register_forms.h"
#include "platform/text/cp932.h"
#include "print/print_jobs.h"
#include "shell/form_names.h"
#include "store/tanka_store_b.h"

namespace {

class KsdkWindow : public editortest::UchiWindow {
protected:
    void SetUp() override {
        UchiWindow::SetUp();
        print::registerForms();
        master::registerForms();
        lists::registerForms();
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
    store::AppendTankaB(p);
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

}  // namespace
