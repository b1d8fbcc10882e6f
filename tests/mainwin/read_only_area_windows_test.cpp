// An area where no lock can be had is opened for reading only: every window
// that only reads opens there as elsewhere (the job form, the price windows,
// the sheets, the lists), nothing in the area changes by its opening, and
// the change the user asks for is refused once, by the words that say why
// the area cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "job/forms/ktoroku.h"
#include "mainwin/every_window.h"
#include "platform/sys/folder_lock.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "support/strangers.h"

namespace read_only_area_windows_test {

namespace fs = std::filesystem;

class ReadOnlyArea : public mainwintest::EveryWindow {
protected:
    void SetUp() override {
        EveryWindow::SetUp();
        sys::FolderLock::failLocksForTest(ENOLCK);
        dialogs.answer(ui::vbOK);
        ASSERT_TRUE(shell::HoldDataArea(area.path().string()));
        ASSERT_TRUE(shell::DataAreaReadOnly());
        dialogs.clear();
        before = testsupport::treeOf(area.path());
    }
    void TearDown() override {
        sys::FolderLock::failLocksForTest(0);
        shell::ReleaseDataArea();
        EveryWindow::TearDown();
    }
    // The bytes of every file of the area as they were before the window.
    std::string changedFiles() {
        vb::closeOpenFiles();
        const auto after = testsupport::treeOf(area.path());
        std::string changed;
        for (const auto& [name, bytes] : after)
            if (!before.contains(name) || before.at(name) != bytes) changed += name + " ";
        for (const auto& [name, bytes] : before)
            if (!after.contains(name)) changed += name + "(gone) ";
        return changed;
    }
    // The words of the refusal: the lock file named, the area not written.
    static bool refusal(const std::string& said) {
        return said.find("VARNEL.LCK がロックできません") != std::string::npos &&
               said.find("このデータ領域には書き込めません。") != std::string::npos;
    }
    std::map<std::string, std::string> before;
};

// The windows that only read, opened as the program opens them.
const char* const kReadingWindows[] = {
    shell::form::KTOROKU,   // the job form
    shell::form::TANKA_MAS, // basic prices
    shell::form::MEITANB,   // the job's unit prices
    shell::form::tankaall,  shell::form::MEI_MAS,  // a basic price and its sheet
    shell::form::MEIcopy,   shell::form::MEIcopyB, // the sheet viewers
    shell::form::KANSETU,   shell::form::ZENTAI,   // the job's indirect costs, the whole work
    shell::form::koji_l,    shell::form::koji_ly,  shell::form::tanka_d, shell::form::tanka_p,
    shell::form::bunken,    shell::form::bunkenB,  shell::form::suuryoub, shell::form::TANKATEI,
    shell::form::Zkoji_l,   // the lists
    shell::form::EXCEL,     shell::form::KSDK,     // the export and a print of the job
};

TEST_F(ReadOnlyArea, EveryWindowThatOnlyReadsOpensAndWritesNothing) {
    for (const char* name : kReadingWindows) {
        SCOPED_TRACE(name);
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        std::string raised;
        ui::Form* form = nullptr;
        try {
            form = openAsTheProgramDoes(name);
        } catch (const vb::PlatformError& e) {
            raised = e.text();
        }
        EXPECT_EQ(raised, "");
        EXPECT_NE(form, nullptr) << "did not open";
        const std::vector<std::string> said = dialogs.messages();
        EXPECT_TRUE(std::none_of(said.begin(), said.end(), refusal)) << testing::PrintToString(said);
        EXPECT_EQ(changedFiles(), "");
        ui::forms().reset();
        editor::meiBSlots().reset();
        editor::meiMasSlots().reset();
        shell::registerProgramForms();
    }
}

// The job form's 登録: the one change asked for is refused once, saying
// why, the form stays open on the job, and nothing is written.
TEST_F(ReadOnlyArea, TheJobFormRefusesItsRegistrationOnceAndWritesNothing) {
    ui::forms().openMain(shell::form::KTOROKU);
    auto& k = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
    ASSERT_TRUE(k.isVisible());
    dialogs.clear();
    dialogs.onUnexpected = [](const std::string&) {};
    k.ComPUT.click();
    const std::vector<std::string> said = dialogs.messages();
    EXPECT_EQ(std::count_if(said.begin(), said.end(), refusal), 1) << testing::PrintToString(said);
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::KTOROKU));
    EXPECT_EQ(changedFiles(), "");
}

}  // namespace read_only_area_windows_test
