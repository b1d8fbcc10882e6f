#pragma once
// The fixture of the key-road tests: the desktop roads' fixture with the
// walks several of these tests share.
#include <chrono>
#include <string>
#include <thread>

#include "desktop_roads.h"

namespace desktoptest {

class KeyRoads : public DesktopRoads {
protected:
    // The job form, its 検索 opened and closed with Alt+Q: the control of the
    // job form that has the keys again ("" when a step failed).
    std::string closeTheJobSearch() {
        if (!openJobForm()) return {};
        const std::string left = focused();
        key("alt+s");
        if (!expect("検索", "KOJI_KEN", "KOJI_KEN", inGrid)) return {};
        key("alt+q");
        if (!expectOn("Alt+Q on 工事検索", "KTOROKU", left)) return {};
        return left;
    }

    // Enter in the breakdown's search panel with words found nowhere: waits
    // until the result list has opened and closed again.
    void searchFindingNothing(const std::string& step) {
        const int before = program_->timesHidden("bunken");
        key("Return");
        if (!program_->waitFor([&](const FocusState&) { return program_->timesHidden("bunken") > before; }))
            ADD_FAILURE() << "after " << step << ": the result list did not open and close";
    }

    // The breakdown's 歩掛計算新規明細 for a new sheet of code `code`: the
    // calculation menu over the new sheet, the keys in its groups.
    bool openCalcMenuForANewSheet(const std::string& code) {
        if (openBreakdown().empty()) return false;
        for (int i = 0; i < 4; ++i) key("Tab");  // the combo box and two buttons before it
        if (!expect("Tab", "uchi", "uchi",
                    [](const std::string& c) { return c.find("[歩掛計算新規明細]") != std::string::npos; }))
            return false;
        key("space");
        if (!expect("歩掛計算新規明細", "QInputDialog", "QInputDialog")) return false;
        type(code);
        key("Return");
        return expect("the new code", "CALMENU", "CALMENU");
    }

    // The sample job's breakdown → 臨時単価作成 → the code proposed: the job
    // price dialog on a new price.
    bool openNewJobPrice() {
        if (openBreakdown().empty()) return false;
        for (int i = 0; i < 3; ++i) key("Tab");  // the combo box and 間接工事費積算 before 臨時単価作成
        if (!expect("Tab", "uchi", "uchi",
                    [](const std::string& c) { return c.find("[臨時単価作成]") != std::string::npos; }))
            return false;
        key("space");
        if (!expect("臨時単価作成", "QInputDialog", "QInputDialog")) return false;
        key("Return");  // the code proposed
        return expect("the new code", "MEITANB", "MEITANB");
    }
    // Waits until the active window's title starts with `title`: a browser
    // names its database and file there once its tree is built.
    bool builtAndTitled(const std::string& title, int tries = 100) {
        std::string seen;
        for (int i = 0; i < tries; ++i) {
            seen = desktop_->titleOf(desktop_->activeWindow());
            if (seen.rfind(title, 0) == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        ADD_FAILURE() << "the title never started with \"" << title << "\": \"" << seen << "\"";
        return false;
    }
};

}  // namespace desktoptest
