// Test main shared by every test executable: a QApplication on the offscreen
// platform (windows are created but never shown on a screen), the window
// layer behind vb::MsgBox, vb::Beep and vb::DoEvents, then GoogleTest.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/ui/dialogs.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // Questions asked by rules and stores reach the (scripted) dialogs.
    ui::installWindowInteraction();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
