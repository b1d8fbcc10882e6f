// A random file held open for one operation keeps the rules of RecordFile.
#include <gtest/gtest.h>

#include "platform/vb/error.h"
#include "support/error_of.h"
#include "platform/vb/record_file.h"
#include "support/scratch.h"

namespace open_record_file_test {

using testsupport::errorOf;

TEST(OpenRecordFile, ReadsAndWritesLikeTheRecordFile) {
    testsupport::ScratchDir dir;
    {
        vb::OpenRecordFile f(dir.file("rec.dat"), 4);
        EXPECT_EQ(f.recordCount(), 0);  // created empty
        f.put(1, "AAAA");
        f.put(3, "CCCC");  // the gap reads as zero bytes
        EXPECT_EQ(f.recordCount(), 3);
        EXPECT_EQ(f.get(2), std::string(4, '\0'));
        EXPECT_EQ(f.get(5), std::string(4, '\0'));  // past the end
        EXPECT_EQ(f.length(), 12);
        f.put(2, "BBBB");
        EXPECT_EQ(errorOf([&] { f.get(0); }), vb::err::BadRecordNumber);
        EXPECT_EQ(errorOf([&] { f.put(1, "TOO LONG"); }), vb::err::BadRecordLength);
    }
    EXPECT_EQ(dir.readText("rec.dat"), "AAAABBBBCCCC");
    // An existing file is found without regard to case.
    vb::OpenRecordFile again(dir.file("REC.DAT"), 4);
    EXPECT_EQ(again.get(3), "CCCC");
    EXPECT_EQ(errorOf([&] { vb::OpenRecordFile(dir.file("missing/x.dat"), 4); }), vb::err::PathNotFound);
}

}  // namespace
