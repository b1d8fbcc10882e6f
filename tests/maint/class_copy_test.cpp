// Copy of the classification master into another data area.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "maint/class_copy.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/paths.h"
#include "store/bunrui_records.h"
#include "store/class_master.h"
#include "support/class_records.h"
#include "support/data_area.h"
#include "support/opened_area.h"

namespace class_copy_test {

using testsupport::large;
using testsupport::middle;
using testsupport::small;

namespace fs = std::filesystem;
using maint::ClassCopyEnd;
using maint::ClassCopyJob;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class ClassCopy : public testsupport::DataArea {
protected:
    void SetUp() override {
        testsupport::DataArea::SetUp();
        fs::create_directories(target.path());
        // Source: large classes 1, 24, 29, 32 and 33 with their middle and small classes.
        for (int n : {1, 24, 29, 32, 33}) store::PutBunrui1(n, large(n, "L" + std::to_string(n)));
        int r = 0;
        for (auto [l, m] : std::vector<std::pair<int, int>>{{1, 1}, {29, 1}, {33, 1}, {29, 2}, {24, 1}, {32, 5}})
            store::PutBunrui2(++r, middle(l, m, "M" + std::to_string(l) + "-" + std::to_string(m)));
        store::PutBunrui2(++r, middle(0, 0, ""));  // an unused record
        r = 0;
        for (auto s : std::vector<std::array<int, 3>>{{29, 1, 1}, {24, 1, 3}, {24, 1, 0}, {1, 1, 1}, {32, 5, 2}})
            store::PutBunrui3(++r, small(s[0], s[1], s[2], "S" + std::to_string(s[0]) + std::to_string(s[2])));
    }
    ClassCopyJob job(int mode, bool only29 = true, bool only32 = false) {
        return {shell::state().DataFolderPath, target.path().string(), mode, only29, only32};
    }
    template <class F>
    auto inTarget(F f) {
        testsupport::OpenedArea in(target.path().string());
        return f();
    }
    std::vector<std::string> middles() {
        return inTarget([] {
            std::vector<std::string> out;
            for (int32_t r = 1; r <= store::Bunrui2Count(); ++r) out.push_back(trimmed(store::GetBunrui2(r).ClassName));
            return out;
        });
    }
    std::vector<std::string> smalls() {
        return inTarget([] {
            std::vector<std::string> out;
            for (int32_t r = 1; r <= store::Bunrui3Count(); ++r) out.push_back(trimmed(store::GetBunrui3(r).ClassName));
            return out;
        });
    }
    std::vector<int> larges() {
        return inTarget([] {
            std::vector<int> out;
            for (int n = 1; n <= 50; ++n)
                if (store::GetBunrui1(n).ClassNo > 0) out.push_back(n);
            return out;
        });
    }
    testsupport::Folder target{root.path() / "target"};
    ui::ScriptedDialogs dialogs;
};

TEST(ClassSelection, Restrictions) {
    struct Case {
        bool only29, only32;
        int n;
        bool selected;
    } cases[] = {{true, false, 28, false}, {true, false, 29, true},  {true, false, 32, true}, {true, false, 33, false},
                 {false, true, 1, true},   {false, true, 33, false}, {true, true, 5, true},   {false, false, 50, true}};
    for (const Case& c : cases)
        EXPECT_EQ(maint::largeClassSelected(c.n, {"", "", 1, c.only29, c.only32}), c.selected) << c.n;
}

TEST_F(ClassCopy, ByDefaultOnlyLargeClasses29To32AreAdded) {
    inTarget([] {
        // The large classes' file reaches the class its middle class names,
        // blank: a sound target.
        for (int n = 1; n <= 32; ++n) store::PutBunrui1(n, store::Bunrui1Record{});
        store::PutBunrui2(1, middle(29, 1, "kept"));
        return 0;
    });
    EXPECT_EQ(maint::runClassCopy(job(1)), ClassCopyEnd::Finished);
    EXPECT_EQ(larges(), (std::vector<int>{29, 32}));
    EXPECT_EQ(middles(), (std::vector<std::string>{"kept", "M29-2", "M32-5"}));
    EXPECT_EQ(smalls(), (std::vector<std::string>{"S291", "S322"}));
    // Every record has its index slot: one byte per middle class, two per small class.
    EXPECT_EQ(target.readText("bunIX2.MAS").substr(0, 3), std::string("\x1d\x1d\x20", 3));
    EXPECT_EQ(target.readText("bunIX3.MAS").substr(0, 4), std::string("\x1d\x01\x20\x05", 4));
    EXPECT_EQ(target.readText("bunIX3.MAS").size(), 300u);
}

TEST_F(ClassCopy, Mode2OverwritesInPlace) {
    inTarget([] {
        for (int n = 1; n <= 32; ++n) store::PutBunrui1(n, store::Bunrui1Record{});
        store::PutBunrui2(1, middle(5, 5, "other"));
        store::PutBunrui2(2, middle(29, 1, "old"));
        return 0;
    });
    EXPECT_EQ(maint::runClassCopy(job(2)), ClassCopyEnd::Finished);
    EXPECT_EQ(middles(), (std::vector<std::string>{"other", "M29-1", "M29-2", "M32-5"}));
}

TEST_F(ClassCopy, Mode3PacksAndLeavesNothingStale) {
    // Stale classes in bun2 and bun3 of a target whose bun1.mas is empty.
    inTarget([] {
        for (int r = 1; r <= 9; ++r) {
            store::PutBunrui2(r, middle(7, r, "stale"));
            store::PutBunrui3(r, small(7, 1, r, "stale"));
        }
        return 0;
    });
    EXPECT_EQ(maint::runClassCopy(job(3, false, false)), ClassCopyEnd::Finished);
    EXPECT_TRUE(dialogs.messages().empty());  // no question for an empty bun1.mas
    EXPECT_EQ(larges(), (std::vector<int>{1, 24, 29, 32, 33}));
    EXPECT_EQ(middles(), (std::vector<std::string>{"M1-1", "M29-1", "M33-1", "M29-2", "M24-1", "M32-5"}));
    // Large 24, middle 1: no small class of it is copied (the level-only record is).
    EXPECT_EQ(smalls(), (std::vector<std::string>{"S291", "S240", "S11", "S322"}));
    EXPECT_EQ(target.readText("bunIX2.MAS").size(), 300u);
    EXPECT_EQ(target.readText("bunIX2.MAS").substr(6), std::string(294, '\0'));
}

TEST_F(ClassCopy, Mode3AsksBeforeEmptyingATargetWithClasses) {
    inTarget([] {
        store::PutBunrui1(3, large(3, "target"));
        return 0;
    });
    dialogs.answer(vb::vbNo);
    EXPECT_EQ(maint::runClassCopy(job(3)), ClassCopyEnd::Stay);
    EXPECT_EQ(larges(), (std::vector<int>{3}));
    dialogs.answer(vb::vbYes);
    EXPECT_EQ(maint::runClassCopy(job(3)), ClassCopyEnd::Finished);
    EXPECT_EQ(larges(), (std::vector<int>{29, 32}));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>(2, "コピー先の分類データを削除していいですか？"));
}

// What the copy says it copied of each level are the classes it copied:
// the large classes the target holds after it, never the blank records that
// keep the places of the classes the source has not (30 and 31 among 29-32,
// 2 to 50 but 24, 29, 32 and 33 among all).
TEST_F(ClassCopy, CountsTheClassesCopiedNotTheBlankRecords) {
    struct Case {
        int mode;
        bool only29;
    } cases[] = {{3, true}, {3, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.only29 ? ", 29-32" : ", all"));
        fs::remove_all(target.path());
        fs::create_directories(target.path());
        if (c.mode != 3)
            inTarget([] {
                // A sound target for an addition: its large classes' file, blank.
                for (int n = 1; n <= 32; ++n) store::PutBunrui1(n, store::Bunrui1Record{});
                return 0;
            });
        std::map<std::string, int> said;
        maint::ClassCopyHooks hooks;
        hooks.copied = [&said](const std::string& level) { ++said[level]; };
        dialogs.answer(vb::vbYes);
        ASSERT_EQ(maint::runClassCopy(job(c.mode, c.only29), hooks), ClassCopyEnd::Finished);
        EXPECT_EQ(said["大分類"], static_cast<int>(larges().size()));
        EXPECT_EQ(said["中分類"], static_cast<int>(middles().size()));
    }
}

}  // namespace
