// Every registered window, opened the way the program opens it on a screen of
// 1920 by 1080 pixels, stands wholly on that screen once its placement has
// run, and so does every other window it opened on its way (a list, a
// preview, the window it serves).
#include <QApplication>
#include <QRect>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "every_window.h"
#include "platform/ui/screen.h"
#include "support/eventually.h"

namespace window_placement_test {

class WindowPlacement : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        EveryWindow::SetUp();
        ui::setScreenSizeTwips(ui::twipsFromPixels(kScreen.width()), ui::twipsFromPixels(kScreen.height()));
    }
    void TearDown() override {
        ui::setScreenSizeTwips(std::nullopt, std::nullopt);
        EveryWindow::TearDown();
    }
    static inline const QRect kScreen{0, 0, 1920, 1080};
};

TEST_P(WindowPlacement, OpensWhollyOnAFullHdScreen) {
    const std::string name = GetParam();
    dialogs.onUnexpected = [](const std::string&) {};
    ui::Form* form = nullptr;
    try {
        form = openAsTheProgramDoes(name);
    } catch (const shell::ProgramEnded&) {
    }
    ASSERT_NE(form, nullptr) << name << " did not open: " << unexpected;
    std::vector<ui::Form*> windows = ui::forms().loadedForms();
    if (std::find(windows.begin(), windows.end(), form) == windows.end()) windows.push_back(form);
    for (ui::Form* shown : windows) {
        if (!shown->isVisible()) continue;
        testsupport::waitUntilPlaced(*shown);
        const QRect frame = shown->frameGeometry();
        EXPECT_TRUE(kScreen.contains(frame)) << shown->formName() << " (opening " << name << ") stands at " << frame.x()
                                             << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, WindowPlacement, ::testing::ValuesIn(mainwintest::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace window_placement_test
