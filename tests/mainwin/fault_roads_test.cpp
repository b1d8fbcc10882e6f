// A fault of the program (an exception that is no runtime error: an index
// out of range, as one read while another program wrote it) thrown in the
// middle of a command's write, on every kind of road the window system
// runs a command by: a menu entry chosen, a button clicked, a key in a grid,
// a window's close box, a key queued to run after the handler that sent it.
// The fault is said once, naming the command, as a runtime error is
// ("51:内部エラーです。"); the program runs on in a window of its own,
// and the area holds every file byte for byte as before. The command run
// again then stores what it stores on an untouched area: the window holds
// nothing of the write that was put back.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/forms/mei_b.h"
#include "platform/ui/keys.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/door.h"
#include "refusal_roads.h"

namespace fault_roads_test {

namespace fs = std::filesystem;
using vb::door::Touch;

class FaultRoads : public refusalroads::RefusalRoads {
protected:
    void TearDown() override {
        vb::door::setBeforeUseForTest(nullptr);
        RefusalRoads::TearDown();
    }

    editor::uchi& shownBreakdown() {
        editor::uchi& u = breakdown();
        u.ss.setFocus();
        return u;
    }

    // Whether the door's use changes the area.
    bool changesArea(Touch t, const std::string& path) const {
        const std::string in = area.path().string() + "/";
        return t != Touch::Read && path.compare(0, in.size(), in) == 0;
    }

    // The changes of the area `act` makes, counted; with `throwAt` > 0 the
    // throwAt-th is not made: an index out of range is thrown just before.
    int runCounting(const std::function<void()>& act, int throwAt) {
        int changes = 0;
        vb::closeOpenFiles();
        vb::door::setBeforeUseForTest([&](Touch t, const std::string& path) {
            if (!changesArea(t, path)) return;
            if (++changes == throwAt) throw std::out_of_range("vector::_M_range_check");
        });
        try {
            act();
            QApplication::processEvents();
        } catch (const shell::ProgramEnded&) {
            ended = true;
        }
        vb::door::setBeforeUseForTest(nullptr);
        return changes;
    }

public:
    // A command: its name, the road it goes by, what takes the user to the
    // window it starts from and returns the act, and the command as the
    // fault's message names it.
    struct Command {
        const char* name;
        std::function<Act(FaultRoads&)> prepare;
        const char* named;
    };
    static const std::vector<Command>& table() {
        static const std::vector<Command> commands = {
            {"MenuEntry_SheetClose", [](FaultRoads& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 editor::MEI_b* w = editor::OpenMeiSheetB(
                     1, store::LookupTankaB(job::ShownJobFiles(), mainwintest::EveryWindow::kComposedJob).record, u,
                     editor::CommandOf(u, "ss"));
                 c.shown(w);
                 return [w] { w->cancel.action()->trigger(); };
             }, "「閉じる」"},
            {"Button_JobRegister", [](FaultRoads& c) -> Act {
                 job::KTOROKU& k = c.jobForm();
                 // The focus on the button already: the click is the command.
                 k.ComPUT.setFocus();
                 return [&k] { QTest::mouseClick(&k.ComPUT, Qt::LeftButton); };
             }, "「登録」"},
            {"GridKey_CodeEntered", [](FaultRoads& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 return [&u] {
                     QWidget* cell = u.ss.editor() ? u.ss.editor() : static_cast<QWidget*>(u.ss.view());
                     uitest::type(cell, QStringLiteral("2001"));
                     uitest::enter(u.ss.editor() ? u.ss.editor() : cell);
                 };
             }, "操作"},
            {"Button_BreakdownInsertRow", [](FaultRoads& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 u.ss.setActiveCell(2, 1);
                 u.Comins.setFocus();
                 return [&u] { QTest::mouseClick(&u.Comins, Qt::LeftButton); };
             }, "「行挿入」"},
            {"CloseBox_Sheet", [](FaultRoads& c) -> Act {
                 editor::uchi& u = c.shownBreakdown();
                 editor::MEI_b* w = editor::OpenMeiSheetB(
                     1, store::LookupTankaB(job::ShownJobFiles(), mainwintest::EveryWindow::kComposedJob).record, u,
                     editor::CommandOf(u, "ss"));
                 c.shown(w);
                 return [w] { w->close(); };
             }, "を閉じる操作"},
            {"QueuedKey_BreakdownClose", [](FaultRoads& c) -> Act {
                 c.shownBreakdown();
                 return [] { ui::qtKeySender().send(ui::kKeyAlt, ui::kKeyQ); };
             }, "操作"},
        };
        return commands;
    }
};

class EveryRoad : public FaultRoads, public ::testing::WithParamInterface<std::string> {};

const FaultRoads::Command& commandNamed(const std::string& name) {
    for (const FaultRoads::Command& c : FaultRoads::table())
        if (name == c.name) return c;
    throw std::runtime_error("no command " + name);
}

TEST_P(EveryRoad, AFaultMidWriteIsSaidOnceAndLeavesTheAreaAsItWas) {
    const Command& command = commandNamed(GetParam());
    // The command on a fresh area: the changes it makes, and what it stores.
    afresh();
    Act act = command.prepare(*this);
    const auto cleanBefore = testsupport::treeOf(area.path());
    const int changes = runCounting(act, 0);
    ASSERT_FALSE(ended);
    ASSERT_GT(changes, 0) << "the command changes nothing of the area";
    const auto cleanAfter = testsupport::treeOf(area.path());

    // Again, thrown in the middle of its first write: after its first
    // change of the area, which the write puts back as the exception
    // leaves it. (A command that commits several writes keeps those it
    // committed before a later one fails, as for a file error there.)
    afresh();
    act = command.prepare(*this);
    ui::Form* from = ui::activeForm();
    ASSERT_NE(from, nullptr);
    const auto before = testsupport::treeOf(area.path());
    dialogs.clear();
    runCounting(act, changes >= 2 ? 2 : 1);
    EXPECT_FALSE(ended) << "the program ended";
    const std::vector<std::string> said = dialogs.messages();
    ASSERT_EQ(said.size(), 1u) << testing::PrintToString(said);
    EXPECT_TRUE(said[0].starts_with("51:内部エラーです。\n")) << said[0];
    EXPECT_NE(said[0].find(command.named), std::string::npos) << said[0];
    EXPECT_TRUE(said[0].ends_with("を中止しました。")) << said[0];
    EXPECT_EQ(dialogs.last().title, "エラー");
    const auto after = testsupport::treeOf(area.path());
    for (const auto& [path, what] : after)
        if (!before.contains(path) || before.at(path) != what) ADD_FAILURE() << path << " changed";
    for (const auto& [path, what] : before)
        if (!after.contains(path)) ADD_FAILURE() << path << " gone";
    // The program runs on in a window of its own.
    ui::Form* now = ui::activeForm();
    ASSERT_NE(now, nullptr) << "no window";
    EXPECT_TRUE(now->isLoaded() && now->isVisible() && now->isEnabled()) << now->formName();

    // The command run again works, said nothing, and stores what it stored
    // on the untouched area (what differs between the two areas before,
    // the holder's lock, aside).
    dialogs.clear();
    runCounting(act, 0);
    EXPECT_FALSE(ended) << "the program ended";
    EXPECT_TRUE(dialogs.messages().empty()) << testing::PrintToString(dialogs.messages());
    const auto again = testsupport::treeOf(area.path());
    auto at = [](const auto& tree, const std::string& path) {
        return tree.contains(path) ? tree.at(path) : std::string("(none)");
    };
    std::set<std::string> paths;
    for (const auto* tree : {&cleanAfter, &again})
        for (const auto& [path, what] : *tree) paths.insert(path);
    for (const std::string& path : paths) {
        if (at(cleanBefore, path) != at(before, path)) continue;
        if (at(again, path) != at(cleanAfter, path)) ADD_FAILURE() << path << " is not as the command stores it";
    }
}

std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const FaultRoads::Command& c : FaultRoads::table()) names.emplace_back(c.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Roads, EveryRoad, ::testing::ValuesIn(commandNames()), [](const auto& i) { return i.param; });

}  // namespace fault_roads_test
