// Names of the piled-up items: the user's names are read only from a whole
// 14-record file, the fixed names always win, and all 14 go back to disk.
#include <gtest/gtest.h>

#include <string>

#include "job/state.h"
#include "job/tsumiage_names.h"
#include "job_fixture.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"

namespace tsumiage_names_test {

class TsumiageNames : public jobtest::JobFolders {
protected:
    std::string path() const { return root.file("area") + "/KOUMOKUk.MAS"; }
    void writeNames(int count, const std::string& prefix) const {
        std::string bytes;
        for (int i = 1; i <= count; ++i) bytes += text::fitBytes(prefix + std::to_string(i) + "  ", 30);
        vb::BinaryFile::writeAll(path(), bytes);
    }
    std::string stored(int record) const { return text::fieldText(vb::RecordFile(path(), 30).get(record)); }
};

TEST_F(TsumiageNames, MissingFileGetsDefaultsAndFixedNames) {
    job::LoadTsumiageNames();
    const auto& n = job::state().TsumiageNames;
    EXPECT_EQ(n[0], "積　上　0");
    EXPECT_EQ(n[1], "事業損失防止施設費");
    EXPECT_EQ(n[4], "積　上　3");
    EXPECT_EQ(n[6], "直接工事費に含まれる処分費等");
    EXPECT_EQ(n[13], "追加項目（経費対象外）");
    // A fixed name longer than its record stays whole in memory and is cut on disk.
    EXPECT_EQ(n[11], "対象金額に含まない額(共通仮設費&現場管理費)");
    EXPECT_EQ(vb::fileLength(path()), 14 * 30);
    EXPECT_EQ(stored(1), text::fitText("積　上　0", 30));
    EXPECT_EQ(stored(12), text::fitText("対象金額に含まない額(共通仮設費&現場管理費)", 30));
}

TEST_F(TsumiageNames, WholeFileKeepsTheUsersNamesOnly) {
    writeNames(14, "名");
    job::LoadTsumiageNames();
    const auto& n = job::state().TsumiageNames;
    EXPECT_EQ(n[0], "名1");  // trimmed
    EXPECT_EQ(n[2], "名3");
    EXPECT_EQ(n[4], "名5");
    EXPECT_EQ(n[1], "事業損失防止施設費");
    EXPECT_EQ(n[5], "準　備　費");
    EXPECT_EQ(stored(2), text::fitText("事業損失防止施設費", 30));
    EXPECT_EQ(stored(4), text::fitText("名4", 30));
}

TEST_F(TsumiageNames, ShortFileIsReplacedByTheDefaults) {
    writeNames(13, "名");
    job::LoadTsumiageNames();
    EXPECT_EQ(job::state().TsumiageNames[0], "積　上　0");
    EXPECT_EQ(job::state().TsumiageNames[3], "積　上　2");
    EXPECT_EQ(vb::fileLength(path()), 14 * 30);
    EXPECT_EQ(stored(1), text::fitText("積　上　0", 30));
    EXPECT_EQ(stored(14), text::fitText("追加項目（経費対象外）", 30));
}

}  // namespace
