// The breakdown's two lists of the job's package prices: packSAI lists them,
// recalculates them once and has the breakdown reloaded on closing; packDISP
// lists their packages and conditions; both preview their table.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

#include "job/koji_store.h"
#include "job/state.h"
#include "master/code_receiver.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "pricedb/forms/pack_lists.h"
#include "pricedb/forms/register_forms.h"
#include "print/print_jobs.h"
#include "print/table_print.h"
#include "print/tanka_p.h"
#include "shell/form_names.h"
#include "shell/print_handover.h"
#include "shell/print_request.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "store/pack_record.h"
#include "store/state.h"
#include "store/tanka_store_b.h"
#include "support/data_area.h"
#include "support/printer_titles.h"
#include "support/program_output.h"

namespace pack_lists_window_test {

using store::cell;
using Money = dec::Currency;

// Each test stores job prices, loads a list window by name, presses its buttons and checks the
// grid, the stored records or the print request that results. price() and twoPackages() build the
// data, and they have to run before the window is loaded, because the grid is filled from the
// files. Questions, messages and file dialogs are answered from a queue in dialogs, so answers are
// queued before the click that needs them. The counter refreshed records how often a closing
// window asked for the breakdown to be reloaded.
class PackListsWindow : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        print::registerForms();
        pricedb::registerForms();
        shell::registerStopDialogs();
        job::state().CurrentJobNo = 1;
        shell::state().CurrentDistrict = 1;
        // The callback captures this fixture, so TearDown has to clear it after the forms are
        // gone.
        master::jobPriceLinks().refreshBreakdown = [this] { ++refreshed; };
    }
    void TearDown() override {
        ui::forms().reset();
        master::jobPriceLinks().refreshBreakdown = nullptr;
        DataArea::TearDown();
    }
    static int32_t price(int32_t code, double current, int16_t packNo, const store::PackRecord* pack,
                         const std::string& memo = "") {
        store::ClearTankaRecordB();
        auto& b = store::state().TankaBufferB;
        b.Code = code;
        b.Name = "名称" + std::to_string(code);
        b.Unit = "m2";
        b.Memo = memo;
        // Both entries get the same amount; the tests read entry 1, which belongs to
        // CurrentDistrict 1.
        b.Price = {current, current};
        b.PackWorkType = packNo;
        // The number returned here pairs the two files: the package record is put at the same
        // record number as its price.
        const int32_t r = store::AppendTankaB(job::ShownJobFiles());
        store::PadPackRecords(job::ShownJobFiles());
        if (pack) vb::RecordFile(store::PackFilePath(job::ShownJobFiles()), store::kPackRecordLength).put(r, pack->encode());
        return r;
    }
    // Two package prices: code 200 with labour 3002 (now 22,000 instead of
    // the stored 20,000), code 100 with a code on file nowhere.
    void twoPackages() {
        price(3002, 22000, 0, nullptr);
        store::PackRecord a;
        a.WorkTypeId = 5;
        a.StdPrice = 10000;
        a.RRatio = {100, 100, 0, 0, 0};
        a.RCode[0] = 3002;
        // Row 1 belongs to RCode[0]. Its entry 0 is the price the ratio is measured against, entry
        // 1 the price that a recalculation replaces.
        cell(a.RPrice, 1, 0) = cell(a.RPrice, 1, 1) = Money::fromInt(20000);
        // Entry 0 is the package name with its number before a colon; the entries after it are the
        // conditions by level, and an empty one keeps its place.
        a.CondLevelText = {"005:ＢＬ積工", "大型", "", "特殊"};
        price(200, 10000, 5, &a, "SP");
        store::PackRecord b = a;
        b.RCode[0] = 9999;
        b.CondLevelText = {"名称だけ", "", "B種"};
        price(100, 10000, 5, &b);
    }
    // Needs the preview already open and the answers for the file dialog and the closing message
    // already queued. `path` must be the file named in that queued answer, since it is only used
    // to read the PDF back as text.
    static std::string pdfOf(const std::string& path) {
        auto& preview = ui::forms().get<print::tanka_p>(shell::kPreviewForm);
        preview.makePDF.click();
        return testsupport::ProgramOutput("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    }
    static bool havePdfText() { return testsupport::ProgramAvailable("pdftotext"); }

    ui::ScriptedDialogs dialogs;
    int refreshed = 0;
};

TEST_F(PackListsWindow, WithoutPackagePricesBothListsSayAndClose) {
    // A package number of 0 makes this a plain job price, so the lists have nothing to show.
    price(100, 5, 0, nullptr);
    for (const char* name : {shell::form::packSAI, shell::form::packDISP}) {
        // Drops the first window's message, so that messages() below holds the current window's
        // alone.
        dialogs.clear();
        dialogs.answer(ui::vbOK);
        ui::forms().load(name);
        QApplication::setActiveWindow(ui::forms().find(name));
        QApplication::processEvents();
        EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"施工ﾊﾟｯｹｰｼﾞ単価はありません"}));
        EXPECT_FALSE(ui::forms().isLoaded(name)) << name;
    }
    // Closing without a recalculation leaves the breakdown as it is.
    EXPECT_EQ(refreshed, 0);
}

// The recalculation: rows in code order; declined, nothing changes; run,
// the new price beside the old, the message names the item found nowhere,
// the run cannot be repeated, and closing reloads the breakdown.
TEST_F(PackListsWindow, RecalculationRunsOnceAndReloadsTheBreakdown) {
    twoPackages();
    ui::forms().load(shell::form::packSAI);
    auto& s = ui::forms().get<pricedb::packSAI>(shell::form::packSAI);
    ASSERT_EQ(s.ss.maxRows(), 2);
    EXPECT_EQ(s.ss.getText(1, 1), "  100");
    EXPECT_EQ(s.ss.getText(1, 2), "  200");
    EXPECT_EQ(s.ss.getText(8, 2), "2");
    EXPECT_TRUE(s.Command1.isVisibleTo(&s));

    dialogs.answer(ui::vbNo);
    s.Command1.click();
    EXPECT_EQ(s.ss.getText(6, 2), "");
    // Record 2 is code 200: twoPackages() appends 3002, then 200, then 100, while the grid is
    // sorted by code.
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), 2).Price[1], 10000);

    // Yes is for the question before the run, OK for the closing message.
    dialogs.answer(ui::vbYes).answer(ui::vbOK);
    s.Command1.click();
    EXPECT_EQ(dialogs.last().title, "再計算終了");
    EXPECT_NE(dialogs.last().prompt.find("100(9999)"), std::string::npos);
    // 10,000 × 22,000 / 20,000 = 11,000, as labour makes up 100 percent of this package.
    EXPECT_EQ(s.ss.getText(6, 2), "11,000.0");
    // Code 9999 has no current price, so the stored 20,000 stands against itself and the price
    // remains 10,000.
    EXPECT_EQ(s.ss.getText(6, 1), "10,000.0");
    EXPECT_EQ(store::GetTankaB(job::ShownJobFiles(), 2).Price[1], 11000);
    EXPECT_FALSE(s.Command1.isVisibleTo(&s));
    EXPECT_EQ(s.RecalcDone, 1);

    s.fmcancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::packSAI));
    EXPECT_EQ(refreshed, 1);
}

TEST_F(PackListsWindow, ItemListShowsPackagesAndConditionsAndPreviews) {
    twoPackages();
    // Only the record buffer gets 42; CurrentJobNo stays 1, so the list still reads job 1's files
    // while the heading takes its number and name from the buffer.
    job::state().JobRecordBuffer.JobNo = 42;
    job::state().JobRecordBuffer.JobName1 = "水路工事 ";
    ui::forms().load(shell::form::packDISP);
    auto& d = ui::forms().get<pricedb::packDISP>(shell::form::packDISP);
    ASSERT_EQ(d.ss.maxRows(), 2);
    EXPECT_EQ(d.ss.getText(2, 1), "");  // no colon
    // The comma stands for the empty first level, so B種 can still be read as a second-level
    // condition.
    EXPECT_EQ(d.ss.getText(3, 1), ",   B種");
    EXPECT_EQ(d.ss.getText(2, 2), "005: ＢＬ積工");
    EXPECT_EQ(d.ss.getText(3, 2), "大型,   ,   特殊");
    EXPECT_EQ(d.ss.getText(4, 2), "SP");

    std::vector<shell::PrintRequest> asked;
    // This handler only collects the requests, so the title can be checked without a preview being
    // built.
    shell::registerPrint(shell::form::KOJI_L_PR, [&](const shell::PrintRequest& r) { asked.push_back(r); });
    d.dprintV.click();
    ASSERT_EQ(asked.size(), 1u);
    // The blank at the end of the job name is trimmed before the line break.
    EXPECT_EQ(asked[0].TableTitle, "[42]  水路工事\n|施工パッケージ区分一覧表|  PAGE %d");
    EXPECT_EQ(asked[0].DirectPrint, 0);

    if (!havePdfText()) GTEST_SKIP() << "no pdftotext";
    // Puts the real table print in place of the collecting handler, so the next click opens the
    // preview that pdfOf() needs.
    print::registerTablePrint();
    d.dprintV.click();
    const std::string path = root.path().string() + "/区分一覧.PDF";
    dialogs.answerFile(path).answer(ui::vbOK);
    const std::string text = pdfOf(path);
    for (const char* want : {"施工パッケージ区分一覧表", "[42]", "水路工事", "No", "005: ＢＬ積工", "特殊", "B種", "内容", "SP", "200"})
        EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

// 一覧表印刷 of each list sends its table to the printer under the list's
// own title, handed in its request; the preview after it is untitled, not
// titled by the print before.
TEST_F(PackListsWindow, EachListPrintsUnderTheTitleOfItsOwnRequest) {
    twoPackages();
    testsupport::PrinterTitles printer;
    const std::pair<const char*, const char*> lists[] = {{shell::form::packSAI, "施工パッケージ・一覧 印刷"},
                                                         {shell::form::packDISP, "施工パッケージ区分一覧表 印刷"}};
    for (const auto& [name, title] : lists) {
        SCOPED_TRACE(name);
        // Both lists share one recorder, so it is emptied to count this list's print alone.
        printer.sent.clear();
        ui::forms().load(name);
        auto& l = dynamic_cast<pricedb::PackListForm&>(ui::forms().get(name));
        dialogs.confirmPrint();
        l.dprint.click();
        EXPECT_EQ(printer.sent, std::vector<std::string>{title});
        l.dprintV.click();
        ASSERT_TRUE(ui::forms().isLoaded(shell::kPreviewForm));
        EXPECT_EQ(ui::forms().get<print::tanka_p>(shell::kPreviewForm).JobTitle, "");
        EXPECT_EQ(printer.sent.size(), 1u) << "the preview sends nothing";
        // The preview and the list are unloaded so that the second round starts without windows
        // left from the first.
        ui::forms().unload(shell::kPreviewForm);
        ui::forms().unload(name);
    }
}

// ﾍﾙﾌﾟ of the recalculation opens its topic; the item list's, without a
// topic of its own, the help file's contents.
TEST_F(PackListsWindow, HelpOfTheRecalculationOpensItsTopic) {
    ui::RecordingHelp help;
    shell::state().HelpFilePath = "/opt/help/vxhelp.chm";
    // Needed even for a help test: a list without package prices closes itself and leaves no
    // button to click.
    twoPackages();
    ui::forms().load(shell::form::packSAI);
    ui::forms().get<pricedb::packSAI>(shell::form::packSAI).HELP.click();
    ui::forms().load(shell::form::packDISP);
    ui::forms().get<pricedb::packDISP>(shell::form::packDISP).HELP.click();
    EXPECT_EQ(help.calls(), (std::vector<ui::RecordingHelp::Call>{
                                {ui::RecordingHelp::Call::Context, "/opt/help/vxhelp.chm", 10236},
                                {ui::RecordingHelp::Call::Contents, "/opt/help/vxhelp.chm", 0}}));
}

}  // namespace
