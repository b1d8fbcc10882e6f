// The stop dialogs ask the stop of the operation they watch: the one that
// showed them last, never one that ran before it in the same dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/ui/form_registry.h"
#include "shell/form_names.h"
#include "shell/stop_token.h"
#include "shellui/stop_dialogs.h"

namespace stop_dialogs_test {

TEST(StopDialogs, EscAndTheStopButtonAskTheStopOfTheOperationShownLast) {
    shell::registerStopDialogs();
    const struct {
        const char* dialog;
        bool byEsc;
    } cases[] = {
        {shell::form::kenstop, true}, {shell::form::prstop, true}, {shell::form::CASTOP, true},
        {shell::form::CASTOP2, true}, {shell::form::kenstop, false}, {shell::form::CASTOP2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + (c.byEsc ? " Esc" : " 中止"));
        const shell::StopToken earlier, later;
        shell::ShowStopDialog(c.dialog, earlier);
        ui::forms().unload(c.dialog);
        shell::StopDialog& dialog = shell::ShowStopDialog(c.dialog, later);
        dialog.Show();  // the print's dialog is loaded hidden; its job shows it
        auto* button = dialog.findChild<ui::CommandButton*>();
        ASSERT_NE(button, nullptr);
        if (c.byEsc) {
            dialog.activateWindow();
            QApplication::setActiveWindow(&dialog);
            button->setFocus();
            QApplication::processEvents();
            QTest::keyClick(button, Qt::Key_Escape);
            QApplication::processEvents();
        } else {
            button->click();
        }
        EXPECT_TRUE(later.stopRequested());
        EXPECT_FALSE(later.printCancelled());
        EXPECT_FALSE(earlier.stopped()) << "a stop reaches only the operation the dialog watches";
        ui::forms().unload(c.dialog);
    }
}

}  // namespace stop_dialogs_test
