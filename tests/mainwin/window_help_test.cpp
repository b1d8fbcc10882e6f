// Every ヘルプ command of the program opens help: each registered window is
// made, its ヘルプ chosen, and the page the help window then shows is read
// back from the sample installation's help file. A window whose help has a
// topic opens that page; a window without one opens the contents. A window
// that gains or loses a ヘルプ command shows up here as a difference.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "mainwin/register.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/help.h"
#include "platform/ui/help_window.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "support/data_area.h"
#include "support/sample_help.h"

namespace window_help_test {

namespace f = shell::form;

constexpr const char* kContents = "/pages/index.htm";

// The page each window's ヘルプ opens, by window name (the main menu's two
// entries of its ヘルプ menu by their captions).
const std::map<std::string, std::string>& expectedPages() {
    static const std::map<std::string, std::string> pages = {
        // Windows with a topic of their own.
        {f::KTOROKU, "/pages/job.htm"},
        {f::uchi, "/pages/uchi.htm"},
        {f::MEIcopy, "/pages/sheet_view_basic.htm"},
        {f::MEIcopyX, "/pages/sheet_view_basic.htm"},
        {f::MEIcopyB, "/pages/sheet_view_job.htm"},
        {f::MEI_b, "/pages/sheet_view_job.htm"},
        {f::MEI_MAS, "/pages/sheet_view_basic.htm"},
        {f::MEITAN, "/pages/basic_prices.htm"},
        {f::suuryoub, "/pages/qty_totals.htm"},
        {f::KANSETU, "/pages/kansetu.htm"},
        {f::ZENTAI, "/pages/zentai.htm"},
        {f::COPYDATA, "/pages/job_copy.htm"},
        {f::TANKA_MAS, "/pages/basic_prices.htm"},
        {f::tanka_d, "/pages/price_list.htm"},
        {f::BUN_SENTAKU, "/pages/price_list.htm"},
        {f::BUNSETEI, "/pages/price_list.htm"},
        {f::CHIKU_MAS, "/pages/districts.htm"},
        {f::bunrui_mas, "/pages/classes.htm"},
        {f::tani_mas, "/pages/units.htm"},
        {f::copymas, "/pages/master_copy.htm"},
        {f::copymas2, "/pages/master_copy.htm"},
        {f::backmas, "/pages/archive.htm"},
        {f::backupDb, "/pages/archive.htm"},
        {f::backup, "/pages/backup.htm"},
        {f::PASSET, "/pages/password.htm"},
        {f::JISHA, "/pages/company.htm"},
        {f::CALMENU, "/pages/calc.htm"},
        {f::CAL1_1, "/pages/calc.htm"},
        {f::CAL2_1, "/pages/calc.htm"},
        {f::CAL3_1, "/pages/calc.htm"},
        {f::CAL4_1, "/pages/calc.htm"},
        {f::CAL5_1, "/pages/calc.htm"},
        {f::CAL6_1, "/pages/calc.htm"},
        {f::CAL7_1, "/pages/calc.htm"},
        {f::CAL8_1, "/pages/calc.htm"},
        {f::CAL9_1, "/pages/calc.htm"},
        {f::CAL10_1, "/pages/calc.htm"},
        {f::CAL12_1, "/pages/calc.htm"},
        {f::CAL13_1, "/pages/calc.htm"},
        {f::CAL14_1, "/pages/calc.htm"},
        {f::CAL15_1, "/pages/calc.htm"},
        {f::CAL16_1, "/pages/calc.htm"},
        {f::DicCfg, "/pages/text_db.htm"},
        {f::DBpack, "/pages/package.htm"},
        {f::packSAI, "/pages/package_lists.htm"},
        // Windows without a topic: the contents.
        {std::string(f::MainMenu) + " 目次", kContents},
        {std::string(f::MainMenu) + " ヘルプの使い方", kContents},
        {f::STARTSET, kContents},
        {f::MEITANB, kContents},
        {f::TANKATEI, kContents},
        {f::KOUMOKUZ, kContents},
        {f::SHOKEI, kContents},
        {f::HACHU, kContents},
        {f::ROSEN, kContents},
        {f::zei_mas, kContents},
        {f::KEIHIMAS, kContents},
        {f::KOUMOKUK, kContents},
        {f::CALS1_1, kContents},
        {f::CALP1_1, kContents},
        {f::koji_l, kContents},
        {f::koji_lX, kContents},
        {f::koji_ly, kContents},
        {f::KOJI_KEN, kContents},
        {f::Zkoji_l, kContents},
        {f::bunken, kContents},
        {f::bunkenB, kContents},
        {f::bunkenBX, kContents},
        {f::copyDAT2, kContents},
        {f::copymas3, kContents},
        {f::packDISP, kContents},
    };
    return pages;
}

bool isHelpCaption(const QString& text) {
    return text == QStringLiteral("ヘルプ(&H)") || text == QStringLiteral("ﾍﾙﾌﾟ(&H)");
}

// The entries of a ヘルプ menu that open help (not the publisher's page or
// the version box).
bool isHelpEntry(const QString& text) {
    return text == QStringLiteral("目次") || text == QStringLiteral("ヘルプの使い方");
}

class WindowHelp : public testsupport::DataArea {
protected:
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        shell::registerProgramForms();
        shell::state().HelpFilePath = testsupport::SampleHelpFile();
        ASSERT_TRUE(std::filesystem::is_regular_file(shell::state().HelpFilePath));
    }
    void TearDown() override {
        ui::closeHelpWindow();
        ui::forms().reset();
        DataArea::TearDown();
    }

    // Chooses the entry as the user does, and says which page the help
    // window shows then ("" when none opened).
    static std::string pageOpenedBy(QAction& entry) {
        ui::closeHelpWindow();
        entry.trigger();
        const ui::HelpBrowser* w = ui::openHelpWindow();
        return w && w->isVisible() ? w->pagePath() : std::string();
    }
};

TEST_F(WindowHelp, EveryHelpCommandOpensItsTopicOrTheContents) {
    ui::ScriptedDialogs dialogs;  // a message (no file, no page) would be unexpected here
    std::map<std::string, std::string> opened;
    for (const std::string& name : ui::forms().names()) {
        ui::Form& form = ui::forms().get(name);
        for (QMenuBar* bar : form.findChildren<QMenuBar*>()) {
            for (QAction* heading : bar->actions()) {
                if (!isHelpCaption(heading->text())) continue;
                if (QMenu* menu = heading->menu()) {
                    for (QAction* entry : menu->actions())
                        if (isHelpEntry(entry->text()))
                            opened[name + " " + entry->text().toStdString()] = pageOpenedBy(*entry);
                } else {
                    opened[name] = pageOpenedBy(*heading);
                }
            }
        }
    }
    // Each difference on a line of its own: the window, what opened, what should.
    std::vector<std::string> differences;
    std::map<std::string, std::string> all = expectedPages();
    all.insert(opened.begin(), opened.end());
    for (const auto& [window, page] : all) {
        const auto got = opened.find(window);
        const auto want = expectedPages().find(window);
        const std::string gotText = got == opened.end() ? "(no ヘルプ)" : got->second.empty() ? "(nothing)" : got->second;
        const std::string wantText = want == expectedPages().end() ? "(not in the table)" : want->second;
        if (gotText != wantText) differences.push_back(window + ": " + gotText + ", expected " + wantText);
    }
    EXPECT_EQ(differences, std::vector<std::string>{});
}

}  // namespace window_help_test
