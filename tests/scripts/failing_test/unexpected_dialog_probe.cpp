// A test program run by failing_test_goes_on_test.sh: three tests show a
// dialog nobody answers, from a button's click handler, from a destructor (a
// window that asks as it closes: an exception there ends the whole program)
// and one a scripted dialog has no answer for; the last test passes. The
// script checks that the three fail, each on its own, and the last still runs.
#include "platform/ui/dialogs.h"
#include "platform/ui/scripted_dialogs.h"

#include <QObject>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace unexpected_dialog_probe {

TEST(FailingTestProbe, DialogNobodyAnswersInAClickHandler) {
    QPushButton button("削除");
    int answer = -1;
    QObject::connect(&button, &QPushButton::clicked, [&] { answer = ui::msgBox("削除しますか？", ui::vbYesNo); });
    QTest::mouseClick(&button, Qt::LeftButton);
    // The box was cancelled as Escape would: No.
    EXPECT_EQ(answer, ui::vbNo);
    std::puts("probe: the click handler went on");
}

// Asks as it goes, as a window asks whether to keep its changes on closing.
struct AsksOnClosing {
    int* answer;
    ~AsksOnClosing() { *answer = ui::msgBox("変更を保存しますか？", ui::vbYesNoCancel); }
};

TEST(FailingTestProbe, DialogNobodyAnswersInADestructor) {
    int answer = -1;
    { AsksOnClosing closing{&answer}; }
    EXPECT_EQ(answer, ui::vbCancel);
    std::puts("probe: the closing window went on");
}

TEST(FailingTestProbe, ScriptedDialogWithoutItsAnswer) {
    ui::ScriptedDialogs dialogs;
    dialogs.answerText("12");
    EXPECT_EQ(ui::msgBox("保存しますか？", ui::vbYesNoCancel), ui::vbCancel);
    std::puts("probe: the scripted test went on");
}

TEST(FailingTestProbe, TheNextTestRuns) {
    std::puts("probe: the next test ran");
}

}  // namespace unexpected_dialog_probe
