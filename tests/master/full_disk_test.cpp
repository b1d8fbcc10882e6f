// Storing new basic prices through TANKA_MAS on a data area whose disk runs
// full: the disk-full box instead of the end of the program, the window still
// in use with the price it shows, every record file whole with its six
// indexes in step; once there is room the same 登録 stores the price.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "master/forms/tanka_mas.h"
#include "master_window_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/ui_keys.h"
#include "store/tanka_store_a.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/small_disk.h"

namespace mastertest {
namespace full_disk_test {

namespace fs = std::filesystem;

// Run in a child process by the FullDisk test below.
class PriceFullDiskInChild : public MasterWindowTest {
protected:
    ui::ScriptedDialogs dialogs;
};

TEST(FullDisk, StoringNewPricesShowsTheDiskFullBoxAndKeepsEveryFileWhole) {
    const auto run = testsupport::runTestInChild("PriceFullDiskInChild.StoringNewPrices", testsupport::onSmallDisk());
    EXPECT_TRUE(run.passed) << run.output;
}

TEST_F(PriceFullDiskInChild, StoringNewPrices) {
    VARNEL_CHILD_ONLY();
    price(2001, "既存");
    testsupport::SmallDisk disk(area.path());
    std::string report;
    testsupport::ProgramErrorHandling handling(report);
    dialogs.onUnexpected = [&](const std::string& what) { report += "unexpected: " + what + "; "; };
    master::TANKA_MAS& f = openWindow<master::TANKA_MAS>("TANKA_MAS");
    auto typeNewPrice = [&](int32_t code) {
        f.imText1.setText("");
        f.imText1.setFocus();
        uitest::type(f.imText1.editor(), QString::number(code));
        uitest::enter(f.imText1.editor());
        f.imText2.setFocus();
        uitest::type(f.imText2.editor(), QString::fromUtf8("満杯単価"));
    };

    disk.fill();
    int boxes = 0;
    int32_t code = 3000;
    for (; code < 3100 && boxes == 0; ++code) {
        typeNewPrice(code);
        dialogs.clear();
        dialogs.answer(ui::vbOK).answer(ui::vbOK);
        f.ComPUT.click();
        for (const auto& msg : dialogs.messages()) {
            if (msg == "ディスクがいっぱいです。")
                ++boxes;
            else
                report += "box: " + msg + "; ";
        }
    }
    const int32_t refused = code - 1;
    disk.free();
    if (disk.kind() == testsupport::SmallDisk::Kind::Tmpfs && boxes == 0) report += "no disk-full box; ";
    if (!ui::forms().isLoaded("TANKA_MAS") || !f.isVisible()) report += "the window went away; ";
    if (boxes > 0 && store::LookupTankaA(refused)) report += "the refused price was stored; ";
    report += testsupport::storeReport();

    // Room again: the same 登録 stores the price the window still shows.
    if (boxes > 0) {
        dialogs.clear();
        if (f.imText1.text() != std::to_string(refused)) report += "the window lost the price it showed; ";
        f.ComPUT.click();
        if (!dialogs.messages().empty()) report += "a box after room was made; ";
        if (!store::LookupTankaA(refused)) report += "not stored once there was room; ";
    }
    report += testsupport::storeReport();
    EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace mastertest
