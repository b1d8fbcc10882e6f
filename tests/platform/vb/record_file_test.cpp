/*
 * Exercises fixed-length record files and the file and folder helpers beside them on real files.
 * Each test works in a scratch folder of its own and checks the bytes on disk as well as what the
 * calls return. Failures are compared as runtime error numbers, which errorOf obtains by running a
 * lambda; 0 stands for no error. Several tests depend on order, because a later step uses the file
 * that an earlier one created, renamed or left in place.
 */
#include "platform/vb/record_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/vb/error.h"
#include "support/error_of.h"
#include "support/scratch.h"

namespace record_file_test {

using testsupport::errorOf;

// Gaps and reads past the end are expected to hold NUL bytes, not spaces. The count constructor is
// needed because a string literal would stop at its first NUL.
std::string zeros(size_t n) { return std::string(n, '\0'); }

TEST(RecordFile, NumbersRecordsFromOneAndFillsGaps) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("rec.dat");
    vb::RecordFile f(path, 4);
    // Opening for read and write creates the file, empty.
    EXPECT_TRUE(vb::fileExists(path));
    EXPECT_EQ(f.length(), 0);
    EXPECT_EQ(f.recordCount(), 0);

    f.put(1, "AAAA");
    // Record n starts at byte (n - 1) * 4, so record 3 starts at byte 8. Bytes 4 to 7 were never
    // written, yet they must exist as NULs and count as record 2.
    f.put(3, "CCCC");
    EXPECT_EQ(dir.readText("rec.dat"), "AAAA" + zeros(4) + "CCCC");
    EXPECT_EQ(f.length(), 12);
    EXPECT_EQ(f.recordCount(), 3);
    EXPECT_EQ(f.get(1), "AAAA");
    EXPECT_EQ(f.get(2), zeros(4));
    EXPECT_EQ(f.get(4), zeros(4));  // past the end
    EXPECT_EQ(f.length(), 12);      // reading does not grow the file

    f.put(2, "BBBB");
    EXPECT_EQ(dir.readText("rec.dat"), "AAAABBBBCCCC");
}

TEST(RecordFile, AppendGoesAfterTheLastWholeRecord) {
    testsupport::ScratchDir dir;
    // A short last record: 2 whole records of 4 and 2 stray bytes.
    dir.writeText("short.dat", "AAAABBBBxy");
    vb::RecordFile f(dir.file("short.dat"), 4);
    EXPECT_EQ(f.length(), 10);
    // The count rounds down, 10 / 4 = 2, while get(3) still returns the two stray bytes, filled up
    // to 4.
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.get(3), std::string("xy") + zeros(2));
    // The new record goes to number 2 + 1 = 3, at byte 8, so it overwrites "xy" and the file grows
    // from 10 bytes to 12, not 14.
    EXPECT_EQ(f.append("CCCC"), 3);
    EXPECT_EQ(dir.readText("short.dat"), "AAAABBBBCCCC");
    EXPECT_EQ(f.append("DDDD"), 4);
    EXPECT_EQ(f.recordCount(), 4);
}

TEST(RecordFile, OpensAnExistingFileWithoutRegardToCase) {
    testsupport::ScratchDir dir;
    dir.writeText("K-NAME.MAS", "1234");
    vb::RecordFile f(dir.file("k-name.mas"), 4, vb::RecordFile::Access::Read);
    EXPECT_EQ(f.get(1), "1234");
    // A third spelling, opened for writing while the read-only object still exists. The put must
    // lengthen the one file from 4 bytes to 8.
    vb::RecordFile rw(dir.file("k-Name.mas"), 4);
    rw.put(2, "5678");
    EXPECT_EQ(vb::fileLength(dir.file("K-name.mas")), 8);
    // The existing file was used: no second file with another spelling.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename(), "K-NAME.MAS");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(RecordFile, ErrorsCarryTheRuntimeNumbers) {
    testsupport::ScratchDir dir;
    const std::string path = dir.file("r.dat");
    EXPECT_EQ(errorOf([&] { vb::RecordFile(path, 4, vb::RecordFile::Access::Read); }), 53);
    EXPECT_FALSE(vb::fileExists(path));  // a failed read-only open creates nothing
    // Write access creates a missing file but not a missing folder, hence 76 here and not 53.
    EXPECT_EQ(errorOf([&] { vb::RecordFile(dir.file("nofolder/r.dat"), 4); }), 76);
    EXPECT_EQ(errorOf([&] { vb::RecordFile(path, 0); }), 59);

    vb::RecordFile f(path, 4);
    EXPECT_EQ(errorOf([&] { f.put(0, "AAAA"); }), 63);
    EXPECT_EQ(errorOf([&] { f.get(-1); }), 63);
    // A record must fill its length exactly: 3 bytes are not padded and 5 are not cut.
    EXPECT_EQ(errorOf([&] { f.put(1, "AAA"); }), 59);
    EXPECT_EQ(errorOf([&] { f.put(1, "AAAAA"); }), 59);
    // None of the refused calls above may have written anything.
    EXPECT_EQ(f.length(), 0);

    // Read access needs an existing file; it is there because opening f created it.
    vb::RecordFile ro(path, 4, vb::RecordFile::Access::Read);
    EXPECT_EQ(errorOf([&] { ro.put(1, "AAAA"); }), 75);

    // The file vanishes between operations: reading it again is "file not found".
    vb::kill(path);
    EXPECT_EQ(errorOf([&] { f.get(1); }), 53);
}

// A file that cannot be written (here by its mode, as a user without the
// administrator's rights meets it) is read as any other, opened as a record
// file that may be written or not; only a write of it raises 70, and the
// file keeps its bytes.
TEST(RecordFile, AFileThatCannotBeWrittenIsReadAndRefusedOnlyWhereItIsWritten) {
    testsupport::ScratchDir dir;
    dir.writeText("ro.dat", "AAAA");
    using P = std::filesystem::perms;
    std::filesystem::permissions(dir.file("ro.dat"), P::owner_read | P::group_read | P::others_read);
    const std::string path = dir.file("ro.dat");
    // Runs one read without root rights, since root would ignore the file's mode. Open files are
    // closed first so that the open itself happens under the reduced rights. Wrong bytes raise an
    // error too, so 0 means that both the open and the contents were right.
    const auto readAs = [&](auto&& read) {
        return testsupport::errorOfUnprivileged([&] {
            vb::closeOpenFiles();
            if (read() != "AAAA") vb::raise(vb::err::TypeMismatch);
        });
    };
    const int reading = readAs([&] { return vb::RecordFile(path, 4).get(1); });
    // A negative number means the rights could not be dropped, so nothing below would prove
    // anything.
    if (reading < 0) GTEST_SKIP() << "cannot drop root rights here";
    EXPECT_EQ(reading, 0);
    EXPECT_EQ(readAs([&] { return vb::OpenRecordFile(path, 4).get(1); }), 0);
    EXPECT_EQ(readAs([&] { return vb::RecordFile(path, 4, vb::RecordFile::Access::Read).get(1); }), 0);
    const auto writeAs = [&](auto&& file) {
        return testsupport::errorOfUnprivileged([&] {
            vb::closeOpenFiles();
            auto f = file();
            (void)f.get(1);
            // Opening and reading already gave 0 above, so the 70 expected below belongs to this
            // write.
            f.put(1, "BBBB");
        });
    };
    EXPECT_EQ(writeAs([&] { return vb::RecordFile(path, 4); }), 70);
    EXPECT_EQ(writeAs([&] { return vb::OpenRecordFile(path, 4); }), 70);
    EXPECT_EQ(dir.readText("ro.dat"), "AAAA");
}

TEST(Files, KillWithAPatternDeletesEveryMatchingFile) {
    testsupport::ScratchDir dir;
    for (const char* name : {"a.ini", "B.INI", "c.RX1", "d.rdm", "keep.txt"}) dir.writeText(name, "x");
    std::filesystem::create_directory(dir.path() / "sub.ini");  // folders are not files
    // Patterns ignore case: this one must take both a.ini and B.INI. The folder sub.ini matches as
    // well but has to survive.
    vb::kill(dir.file("*.ini"));
    vb::kill(dir.file("*.RX?"));
    // A pattern without a match is an error, just as a missing plain name is.
    EXPECT_EQ(errorOf([&] { vb::kill(dir.file("*.COD")); }), 53);
    EXPECT_EQ(vb::matchingFiles(dir.path().string(), "*.*"), (std::vector<std::string>{"d.rdm", "keep.txt"}));
    EXPECT_TRUE(vb::dirExists(dir.file("sub.ini")));
    EXPECT_EQ(errorOf([&] { vb::matchingFiles(dir.file("none"), "*.*"); }), 76);
}

TEST(Files, WholeFilesAndFolders) {
    testsupport::ScratchDir dir;
    const std::string a = dir.file("a.bin");
    // The explicit length 3 keeps the NUL in the middle; without it the string would end after
    // "x".
    vb::BinaryFile::writeAll(a, std::string("x\0y", 3));
    EXPECT_EQ(vb::BinaryFile::readAll(a), std::string("x\0y", 3));
    EXPECT_EQ(vb::fileLength(a), 3);
    vb::fileCopy(a, dir.file("b.bin"));
    EXPECT_EQ(dir.readText("b.bin"), std::string("x\0y", 3));
    // Renaming never replaces an existing file. The refusal must also leave a.bin in place,
    // because the next rename uses it.
    EXPECT_EQ(errorOf([&] { vb::renameFile(a, dir.file("b.bin")); }), 58);
    vb::renameFile(a, dir.file("c.bin"));
    EXPECT_FALSE(vb::fileExists(a));
    EXPECT_TRUE(vb::fileExists(dir.file("C.BIN")));
    vb::kill(dir.file("c.bin"));
    EXPECT_FALSE(vb::fileExists(dir.file("c.bin")));

    EXPECT_EQ(errorOf([&] { vb::fileLength(a); }), 53);
    EXPECT_EQ(errorOf([&] { vb::kill(a); }), 53);
    EXPECT_EQ(errorOf([&] { vb::BinaryFile::readAll(a); }), 53);

    const std::string sub = dir.file("Sub");
    vb::mkDir(sub);
    EXPECT_TRUE(vb::dirExists(dir.file("sub")));
    EXPECT_FALSE(vb::fileExists(sub));
    EXPECT_EQ(errorOf([&] { vb::mkDir(sub); }), 75);
    // Only the last level of a path is created, so the missing parent x gives 76.
    EXPECT_EQ(errorOf([&] { vb::mkDir(dir.file("x/y")); }), 76);
    dir.writeText("Sub/f", "1");
    // A folder that still holds a file is not removed; f has to be deleted before rmDir succeeds.
    EXPECT_EQ(errorOf([&] { vb::rmDir(sub); }), 75);
    vb::kill(dir.file("Sub/f"));
    vb::rmDir(sub);
    EXPECT_FALSE(vb::dirExists(sub));
}

}  // namespace
