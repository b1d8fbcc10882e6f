// An area where no lock can be had is opened for reading only: every window
// that only reads opens there as elsewhere (the job form, the price windows,
// the sheets, the lists), nothing in the area changes by its opening, and
// the change the user asks for is refused once, by the words that say why
// the area cannot be written.
#include <QApplication>
#include <QString>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "editor/forms/uchi.h"
#include "job/forms/ktoroku.h"
#include "job/forms/master_forms.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "master/forms/tanka_mas.h"
#include "platform/ui/ui_keys.h"
#include "platform/ui/unhandled_error.h"
#include "mainwin/every_window.h"
#include "platform/sys/folder_lock.h"
#include "platform/vb/math.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shellui/error_handlers.h"
#include "support/failing_locks.h"
#include "support/strangers.h"

namespace read_only_area_windows_test {

namespace fs = std::filesystem;

class ReadOnlyArea : public mainwintest::EveryWindow {
protected:
    void SetUp() override {
        EveryWindow::SetUp();
        testsupport::failLocks(ENOLCK);
        // Errors that leave a command are handled as the program handles them.
        previousHandler_ = ui::setUnhandledErrorHandler(ui::UnhandledErrorHandler());
        shell::InstallErrorHandlers();
        dialogs.answer(ui::vbOK);
        ASSERT_TRUE(shell::HoldDataArea(area.path().string()));
        ASSERT_TRUE(shell::DataAreaReadOnly());
        dialogs.clear();
        before = testsupport::treeOf(area.path());
    }
    void TearDown() override {
        ui::setUnhandledErrorHandler(previousHandler_);
        ui::setRoadHooks(nullptr, nullptr);
        testsupport::failLocks(0);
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
    static QWidget* focused() { return QApplication::focusWidget(); }
    // Types `text` into `box` and presses Enter there, as the keyboard does.
    static void typeEnter(QWidget* box, const char* text) {
        uitest::type(box, QString::fromUtf8(text));
        uitest::enter(box);
    }
    static void typeEnter(ui::ImText& box, const char* text) {
        box.setText("");
        box.setFocus();
        typeEnter(box.editor(), text);
    }
    static bool refusal(const std::string& said) {
        return said.find("VARNEL.LCK がロックできません") != std::string::npos &&
               said.find("このデータ領域には書き込めません。") != std::string::npos;
    }
    std::map<std::string, std::string> before;
    ui::UnhandledErrorHandler previousHandler_;
};

// The windows that only read, opened as the program opens them and closed.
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
    shell::form::uchi,      shell::form::MEI_b,    // the job's breakdown and a sheet of it
    shell::form::bunrui_mas,                       // the classes
    shell::form::CALS1_1,                          // the resources a calculation chooses
    shell::form::HACHU,     shell::form::ROSEN,    // the orderer and route lists
    shell::form::KOJI_KEN,                         // the job search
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
        // Closed again as it was opened, nothing changed in it.
        if (form) ui::runGuarded([&] { ui::forms().unload(name); });
        const std::vector<std::string> said = dialogs.messages();
        EXPECT_TRUE(std::none_of(said.begin(), said.end(), refusal)) << testing::PrintToString(said);
        EXPECT_EQ(changedFiles(), "");
        ui::forms().reset();
        editor::meiBSlots().reset();
        editor::meiMasSlots().reset();
        shell::registerProgramForms();
    }
}

// What the breakdown of the sample job shows: the job, its sums and every
// cell of its rows.
std::string breakdownShown(const editor::uchi& u) {
    std::string shown = u.LabelCODE.caption() + "|" + u.LabelKNM1.caption() + "|";
    for (const ui::Label& l : u.Labelkei) shown += l.caption() + "|";
    for (int row = 1; row <= u.ss.maxRows(); ++row) {
        shown += "\n";
        for (int col = 1; col <= u.ss.maxCols(); ++col) shown += u.ss.getText(col, row) + "|";
    }
    return shown;
}

// The breakdown opened where the area is read only shows the job as it
// shows it where the area can be written.
TEST_F(ReadOnlyArea, TheBreakdownShowsTheJobAsWhereTheAreaCanBeWritten) {
    // The sums the job record holds are not those of its lines (the lines
    // changed since): the breakdown shows the sums of the lines.
    {
        const int32_t r = job::state().CurrentJobRecord;
        const auto at = static_cast<std::streamoff>(r - 1) * job::KojiRecord::kLength;
        std::fstream file(job::jobFilePath(), std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes(job::KojiRecord::kLength, '\0');
        file.seekg(at);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        job::KojiRecord stale = job::KojiRecord::decode(bytes);
        ASSERT_NE(stale.DirectCost[1], 0);
        stale.DirectCost[1] = 0;
        file.seekp(at);
        file.write(stale.encode().data(), static_cast<std::streamsize>(bytes.size()));
    }
    before = testsupport::treeOf(area.path());
    const std::string readOnly = breakdownShown(breakdown());
    EXPECT_EQ(changedFiles(), "");
    ui::forms().reset();
    shell::registerProgramForms();
    shell::ReleaseDataArea();
    testsupport::failLocks(0);
    ASSERT_TRUE(shell::HoldDataArea(area.path().string()));
    ASSERT_FALSE(shell::DataAreaReadOnly());
    const std::string writable = breakdownShown(breakdown());
    EXPECT_NE(writable.find('\n'), std::string::npos) << "no rows shown";
    EXPECT_EQ(readOnly, writable);
}

// Each change the user asks for, made in the window it belongs to: refused
// once, saying why, the user left in that window (a list written as it
// closes is closed), and nothing written.
TEST_F(ReadOnlyArea, TheChangeTheUserAsksForIsRefusedOnceAndWritesNothing) {
    namespace f = shell::form;
    struct Change {
        const char* name;
        std::function<void()> act;  // made from the window it belongs to
        const char* staysIn;        // the window left open after, "" for none
    };
    const Change changes[] = {
        {"the job form's 登録 of a job renamed",
         [] {
             ui::forms().openMain(f::KTOROKU);
             auto& k = ui::forms().get<job::KTOROKU>(f::KTOROKU);
             shown(&k);
             k.CHOKUZEN.click();
             k.imNAM1.setText("名前を変えた工事");
             k.ComPUT.click();
         },
         f::KTOROKU},
        {"the basic prices' 登録 of a new price",
         [] {
             auto& t = dynamic_cast<master::TANKA_MAS&>(*ui::forms().openMain(f::TANKA_MAS));
             shown(&t);
             typeEnter(t.imText1, "7001");
             ASSERT_EQ(t.IsNewPrice, 1);
             for (const char* typed : {"側溝", "U型300", "ｍ", "1500", "200", "1400"}) typeEnter(focused(), typed);
             t.ComPUT.click();
         },
         f::TANKA_MAS},
        {"the orderer list closed with a name typed",
         [] {
             auto& h = ui::forms().get<job::HACHU>(f::HACHU);
             ui::forms().open(f::HACHU);
             shown(&h);
             h.ss.setText(1, 5, "新しい発注者");
             h.cancel.onClick();
         },
         ""},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        dialogs.clear();
        dialogs.onUnexpected = [](const std::string&) {};
        ui::runGuarded(change.act);
        const std::vector<std::string> said = dialogs.messages();
        EXPECT_EQ(std::count_if(said.begin(), said.end(), refusal), 1) << testing::PrintToString(said);
        if (*change.staysIn) {
            EXPECT_TRUE(ui::forms().isLoaded(change.staysIn));
        }
        EXPECT_EQ(changedFiles(), "");
        ui::forms().reset();
        shell::registerProgramForms();
    }
}

// A quantity typed on a breakdown line where the area is read only is
// refused once, and every cell of the breakdown shows again what it showed
// before: the line's quantity and amount, and the 構成比 and 経費率 of every
// row.
TEST_F(ReadOnlyArea, ARefusedQuantityLeavesEveryCellShowingTheStoredFigures) {
    editor::uchi& u = breakdown();
    int line = 0;
    for (int r = 1; r <= u.ss.maxRows() && line == 0; ++r)
        if (vb::Val(u.ss.getValue(2, r)) > 0) line = r;
    ASSERT_GT(line, 0);
    const std::string shownBefore = breakdownShown(u);
    ASSERT_NE(u.ss.getText(21, line), "") << "the line shows its 経費率";
    dialogs.clear();
    dialogs.onUnexpected = [](const std::string&) {};
    u.ss.setActiveCell(6, line);
    u.ss.setFocus();
    QApplication::processEvents();
    for (const char ch : std::string("4321.5")) {
        QWidget* at = u.ss.editor() ? u.ss.editor() : static_cast<QWidget*>(u.ss.view());
        QTest::keyClicks(at, QString(QChar(ch)));
    }
    QTest::keyClick(u.ss.editor() ? u.ss.editor() : static_cast<QWidget*>(u.ss.view()), Qt::Key_Return);
    QApplication::processEvents();
    const std::vector<std::string> said = dialogs.messages();
    EXPECT_EQ(std::count_if(said.begin(), said.end(), refusal), 1) << testing::PrintToString(said);
    EXPECT_EQ(breakdownShown(u), shownBefore);
    EXPECT_EQ(changedFiles(), "");
}

}  // namespace read_only_area_windows_test
