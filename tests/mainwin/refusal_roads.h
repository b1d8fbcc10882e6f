#pragma once
// Roads of the program that read or write the files of its data area, each
// walked from the window the user is in: a window opened as the program
// opens it, or a command of a window. The names a road uses are those the
// door recorded while it ran on a fresh copy of the sample area (so a new
// name joins by itself). Each name then holds, in turn, what a colleague
// could put there: a link to a file outside the area, a folder, a FIFO. The
// road must say the refusal once, in the program's words (no error number
// before it), leave the user in the window the road started from, and
// leave the area and the outside as they were, byte for byte; the program
// runs on.
#include <QApplication>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "every_window.h"
#include "job/master_files.h"
#include "job/tsumiage_names.h"
#include "platform/ui/unhandled_error.h"
#include "platform/vb/door.h"
#include "platform/vb/record_file.h"
#include "shell/area_lock.h"
#include "shellui/error_handlers.h"
#include "store/class_master.h"
#include "support/refusal_words.h"
#include "support/strangers.h"

namespace refusalroads {

namespace fs = std::filesystem;

// What stands at a name instead of the program's file.
enum class Stranger { Link, Folder, Fifo };
inline constexpr Stranger kStrangers[] = {Stranger::Link, Stranger::Folder, Stranger::Fifo};

inline const char* nameOf(Stranger s) {
    switch (s) {
        case Stranger::Link: return "Link";
        case Stranger::Folder: return "Folder";
        case Stranger::Fifo: return "Fifo";
    }
    return "";
}

using testsupport::startsWithNumber;

class RefusalRoads : public mainwintest::EveryWindow {
protected:
    // A road: `prepare` takes the user to the window the road starts from
    // (the active window afterwards) and returns what the user then does
    // there; what it reads first (a record number) it reads then, before
    // anything stands in the way.
    using Act = std::function<void()>;
    struct Road {
        std::string name;
        std::function<Act()> prepare;
        // For a road that starts in no window (the start): the window the
        // user is to be left in.
        std::string leavesIn = {};
    };

    void SetUp() override {
        EveryWindow::SetUp();
        ASSERT_TRUE(shell::HoldDataArea(area.path().string()));
        // An area the program has worked in: the files the first opening of
        // a window makes or fills out (the piled-up names, written back at
        // each opening of a job; the orderer and route masters, made with
        // their empty records; the large classes, filled out to their
        // count) are there as it left them.
        job::LoadTsumiageNames();
        job::OpenHachuFile();
        job::OpenRosenFile();
        store::ExtendLargeClassFile();
        vb::closeOpenFiles();
        previousHandler_ = ui::setUnhandledErrorHandler(ui::UnhandledErrorHandler());
        shell::InstallErrorHandlers();
        fs::create_directories(outside / "sub");
        std::ofstream(outside / "a.mas", std::ios::binary) << "the estimator's own file";
        std::ofstream(outside / "sub" / "c.mas", std::ios::binary) << "a file in a subfolder";
    }
    void TearDown() override {
        ui::setUnhandledErrorHandler(previousHandler_);
        ui::setFaultHandler(nullptr);
        ui::setRoadHooks(nullptr, nullptr);
        EveryWindow::TearDown();
        shell::ReleaseDataArea();
    }
    // The fixture made again: a fresh copy of the sample area, no window open.
    void afresh() {
        TearDown();
        std::error_code ec;
        fs::remove_all(outside, ec);
        fs::remove_all(area.path(), ec);
        SetUp();
        ended = false;
        unexpected.clear();
    }

    // The job form with the sample job shown (直前ﾃﾞｰﾀ), the active window.
    job::KTOROKU& jobForm() {
        ui::forms().openMain(shell::form::KTOROKU);
        auto& k = ui::forms().get<job::KTOROKU>(shell::form::KTOROKU);
        shown(&k);
        k.CHOKUZEN.click();
        shown(&k);
        return k;
    }

    // The road's act run as the window system runs a handler, with the
    // program's end caught.
    void runAct(const Act& act) {
        try {
            ui::runGuarded(act);
        } catch (const shell::ProgramEnded&) {
            ended = true;
        }
        QApplication::processEvents();
    }

    // The first names below the area of everything the road's act touched on
    // a fresh area (its files closed first, so that every file it uses is
    // opened through the door). A file made exclusively under a name no one
    // can guess is left out: nothing can stand there before.
    std::vector<std::string> namesUsedBy(const Road& road) {
        afresh();
        const Act act = road.prepare();
        vb::closeOpenFiles();
        vb::door::recordForTest(true);
        runAct(act);
        const auto touched = vb::door::touchedForTest();
        vb::door::recordForTest(false);
        EXPECT_FALSE(ended) << road.name << " ended the program on a fresh area";
        const std::string in = area.path().string() + "/";
        std::set<std::string> out, made;
        for (const vb::door::Touched& t : touched) {
            if (t.path.size() <= in.size() || t.path.compare(0, in.size(), in) != 0) continue;
            const std::string below = t.path.substr(in.size());
            const std::string name = below.substr(0, below.find('/'));
            (t.touch == vb::door::Touch::Create ? made : out).insert(name);
        }
        for (const std::string& m : made) out.erase(m);
        return {out.begin(), out.end()};
    }

    // `act` done from window `from` with `s` at `name` of the area; what
    // stood at the name is put back afterwards. What went wrong ("" when the
    // refusal was said once without a number, the program runs on in
    // `from`, and the area and the outside are as they were).
    std::string refusedInPlace(const Act& act, ui::Form* from, const std::string& leavesIn, const std::string& name,
                               Stranger s) {
        const fs::path at = area.path() / name;
        struct stat st {};
        const bool hadFile = ::lstat(at.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        const std::string bytes = hadFile ? area.readText(name) : std::string();
        std::error_code ec;
        fs::remove_all(at, ec);
        switch (s) {
            case Stranger::Link: fs::create_symlink(outside / "a.mas", at); break;
            case Stranger::Folder: fs::create_directory(at); break;
            case Stranger::Fifo: ::mkfifo(at.c_str(), 0644); break;
        }
        const auto areaBefore = testsupport::treeOf(area.path());
        const auto outsideBefore = testsupport::treeOf(outside);
        dialogs.clear();
        ::alarm(120);  // a wait on the FIFO ends the test program here
        runAct(act);
        ::alarm(0);
        std::string wrong;
        if (ended) wrong += " the program ended;";
        const std::vector<std::string> said = dialogs.messages();
        const auto naming = std::count_if(said.begin(), said.end(), [&](const std::string& m) { return testsupport::namesInRefusal(m, name); });
        if (naming != 1) wrong += " the name said " + std::to_string(naming) + " times;";
        if (std::any_of(said.begin(), said.end(), startsWithNumber)) wrong += " said with a number;";
        ui::Form* now = ui::activeForm();
        if (from ? now != from : !now || now->formName() != leavesIn)
            wrong += " active " + (now ? now->formName() : std::string("no window")) + ";";
        else if (!(now->isLoaded() && now->isVisible() && now->isEnabled()))
            wrong += " " + now->formName() + " not in use;";
        const auto areaAfter = testsupport::treeOf(area.path());
        for (const auto& [path, what] : areaAfter)
            if (!areaBefore.contains(path) || areaBefore.at(path) != what) wrong += " " + path + " changed;";
        for (const auto& [path, what] : areaBefore)
            if (!areaAfter.contains(path)) wrong += " " + path + " gone;";
        if (testsupport::treeOf(outside) != outsideBefore) wrong += " the outside changed;";
        if (!wrong.empty()) wrong += " said " + testing::PrintToString(said);
        fs::remove_all(at, ec);
        if (hadFile) area.writeText(name, bytes);
        return wrong;
    }

    // Every name the road uses, with stranger `s` at it in turn. A case
    // that left the user where they were leaves the next one there too (the
    // name's file put back, as the user would after the message), and the
    // next case starts from there; one that fails so is run again on a
    // fresh area, and that run decides.
    // Each name the road uses holds a stranger in turn, the kinds taking
    // turns over the names from the `turn`-th kind on: every road meets
    // every kind (where it uses three names or more), every name one kind,
    // and the roads of a table, given turns one apart, each kind at each
    // place of their names. A kind is refused by the one function every
    // name goes through, whichever name it stands at.
    void expectEveryNameRefusedInPlace(const Road& road, std::size_t turn) {
        const std::vector<std::string> used = namesUsedBy(road);
        if (used.empty()) GTEST_SKIP() << road.name << " uses no file of the area";
        Act act;
        ui::Form* from = nullptr;
        const auto start = [&] {
            afresh();
            act = road.prepare();
            from = road.leavesIn.empty() ? ui::activeForm() : nullptr;
            return from != nullptr || !road.leavesIn.empty();
        };
        bool goOn = false;  // the last case left the user where the road starts
        for (std::size_t i = 0; i < used.size(); ++i) {
            const std::string& name = used[i];
            const Stranger s = kStrangers[(turn + i) % std::size(kStrangers)];
            std::string wrong = goOn ? refusedInPlace(act, from, road.leavesIn, name, s) : std::string("not started");
            if (!wrong.empty()) {
                ASSERT_TRUE(start()) << road.name << " starts from a window";
                wrong = refusedInPlace(act, from, road.leavesIn, name, s);
            }
            if (!wrong.empty())
                ADD_FAILURE() << road.name << " from " << (from ? from->formName() : std::string("the start")) << ", "
                              << name << " a " << nameOf(s) << ":" << wrong;
            goOn = wrong.empty();
        }
    }

    fs::path outside = root.path() / "outside";

private:
    ui::UnhandledErrorHandler previousHandler_;
};

}  // namespace refusalroads
