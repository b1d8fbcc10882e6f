// The area a copy reads from is reached through the door for as long as the
// copy runs, whether or not the program holds it: a file of the source that
// a colleague replaced by a link to a file outside (the same bytes, moved
// there) is never read through the link and copied into the target: it is
// refused by name, or, where the copy reads a file only if there is one,
// taken for none.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "job_copy_fixture.h"
#include "maint/class_copy.h"
#include "maint/other_masters_copy.h"
#include "platform/vb/door.h"
#include "support/strangers.h"

namespace source_area_test {

using namespace copytest;
using testsupport::treeOf;

class SourceArea : public FilledAreas {
protected:
    // Both areas put back as SetUp made them.
    void putBack() {
        vb::closeOpenFiles();
        for (const fs::path& p : {area.path(), other.path(), outside}) fs::remove_all(p);
        fs::copy(kept / "area", area.path(), fs::copy_options::recursive);
        fs::copy(kept / "other", other.path(), fs::copy_options::recursive);
        fs::create_directories(outside);
    }

    fs::path kept = root.path() / "kept";
    fs::path outside = root.path() / "outside";
};

TEST_F(SourceArea, AFileTheCopyReadsThereThatIsALinkIsNeverReadThroughIt) {
    // A master of the calculations beside the prices and classes, for the
    // copy of the other masters.
    area.writeText("sentaku.mas", "a master of the calculations");
    vb::closeOpenFiles();
    fs::create_directories(kept);
    fs::copy(area.path(), kept / "area", fs::copy_options::recursive);
    fs::copy(other.path(), kept / "other", fs::copy_options::recursive);
    dialogs.onUnexpected = [](const std::string&) {};
    const std::vector<std::pair<const char*, std::function<void()>>> copies = {
        {"job copy", [this] { CopyJobTo(source(), target(), sourceRecord, 12); }},
        {"copy of basic prices", [this] { CopyPricesTo(source(), target()); }},
        {"copy of classes", [this] { CopyClassesTo(source(), target()); }},
        {"copy of the other masters",
         [this] {
             std::array<bool, maint::kOtherMasterGroups> ticked{};
             ticked.fill(true);
             maint::copyOtherMasters(ticked, source(), target());
         }},
    };
    for (const auto& [name, copy] : copies) {
        // The files of the source the copy opens, as the door saw them (the
        // record files are opened for reading and writing where they may
        // be written).
        putBack();
        vb::door::recordForTest(true);
        copy();
        std::set<std::string> read;
        const std::string in = source();
        for (const vb::door::Touched& t : vb::door::touchedForTest())
            if ((t.touch == vb::door::Touch::Read || t.touch == vb::door::Touch::Write) && t.path.rfind(in, 0) == 0 &&
                t.path.find('/', in.size()) == std::string::npos &&
                fs::is_regular_file(kept / "area" / t.path.substr(in.size())))
                read.insert(t.path.substr(in.size()));
        vb::door::recordForTest(false);
        ASSERT_FALSE(read.empty()) << name;
        for (const std::string& file : read) {
            SCOPED_TRACE(std::string(name) + ": " + file + " a link to the same bytes outside");
            putBack();
            fs::rename(area.path() / file, outside / file);
            fs::create_symlink(outside / file, area.path() / file);
            const auto outsideBefore = treeOf(outside);
            vb::door::recordForTest(true);
            try {
                copy();
            } catch (const vb::PlatformError&) {
            }
            const auto touched = vb::door::touchedForTest();
            vb::door::recordForTest(false);
            EXPECT_EQ(treeOf(outside), outsideBefore);
            // Never opened through the link: refused by name, or (a file the
            // copy reads only where there is one) taken for none.
            EXPECT_TRUE(std::none_of(touched.begin(), touched.end(), [&](const vb::door::Touched& t) {
                return t.path == in + file;
            })) << "read through the link";
        }
    }
}

}  // namespace source_area_test
