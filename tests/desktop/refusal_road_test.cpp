// A refusal by name met on the way into the breakdown, walked on a real
// desktop: the message, Enter on its OK, and the program still running in
// the job form with the keys on 見積作成, where the road started.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "key_roads_fixture.h"

namespace desktoptest {

class RefusalRoad : public KeyRoads {};

TEST_F(RefusalRoad, TheBreakdownOfAJobWhoseLinesAreALinkLeavesTheUserInTheJobForm) {
    namespace fs = std::filesystem;
    ASSERT_TRUE(start([](const std::string& programDir) {
        // The sample job's breakdown lines: a link to a file outside the area.
        const fs::path lines = fs::path(programDir) / "2019b6" / "n0000001.UCH";
        const fs::path outside = fs::path(programDir).parent_path() / "outside.UCH";
        fs::copy_file(lines, outside);
        fs::remove(lines);
        fs::create_symlink(outside, lines);
    }));
    ASSERT_TRUE(openJobForm());
    key("alt+z");  // 直前ﾃﾞｰﾀ: the sample job
    ASSERT_TRUE(expect("直前ﾃﾞｰﾀ", "KTOROKU", "KTOROKU", button("見積作成(M)")));
    const int boxes = boxesShown();
    key("alt+m");  // 見積作成
    ASSERT_TRUE(expectNewBox("見積作成", boxes));
    key("Return");  // OK
    EXPECT_TRUE(expect("OK on the message", "KTOROKU", "KTOROKU", button("見積作成(M)")));
    EXPECT_TRUE(program_->running()) << "the program ended";
}

}  // namespace desktoptest
