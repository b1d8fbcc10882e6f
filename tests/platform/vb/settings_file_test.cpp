/*
 * Checks how settings values are written to and read back from a text file, down to its exact
 * bytes. Fields carry no type or name, so the reader must ask for them in the order they were
 * written, choosing the type at each call. The target file changes only when the writer closes, by
 * close() or at the normal end of its scope. An error before that, or a refused close, leaves the
 * old contents.
 */
#include "platform/vb/settings_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/text/cp932.h"
#include "platform/vb/error.h"
#include "support/error_of.h"
#include "support/scratch.h"

namespace settings_file_test {

using testsupport::errorOf;

TEST(Settings, WritesQuotedTextsAndPlainNumbersInCp932WithCrLf) {
    testsupport::ScratchDir dir;
    {
        vb::SettingsWriter w(dir.file("set.ini"));
        w.writeText("C:\\積算\\adata\\");
        w.writeNumber(7000);
        w.writeNumber(0.7 * 10);
        w.writeNumber(-2.5);
        w.writeText("");
        w.writeRawLine("1,2");
        // Written from the float's own short text: 0.1f widened to double would show as
        // 0.10000000149.
        w.writeSingle(0.1f);
        w.close();
    }
    // Backslashes are not escaped, so the first field ends in a backslash followed by its closing
    // quote. Only this piece holds Japanese text; the rest is ASCII and has the same bytes in
    // CP932.
    const std::string expected = text::toCp932("\"C:\\積算\\adata\\\"\r\n") + "7000\r\n7\r\n-2.5\r\n\"\"\r\n1,2\r\n0.1\r\n";
    EXPECT_EQ(dir.readText("set.ini"), expected);

    vb::SettingsReader r(dir.file("set.ini"));
    EXPECT_EQ(r.readText(), "C:\\積算\\adata\\");
    EXPECT_EQ(r.readLong(), 7000);
    EXPECT_EQ(r.readInteger(), 7);
    EXPECT_DOUBLE_EQ(r.readDouble(), -2.5);
    EXPECT_EQ(r.readText(), "");
    EXPECT_EQ(r.readInteger(), 1);  // an unquoted field ends at a comma
    EXPECT_EQ(r.readInteger(), 2);
    EXPECT_FLOAT_EQ(r.readSingle(), 0.1f);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(errorOf([&] { r.readText(); }), 62);
}

TEST(Settings, ReadsFieldsTheWayInputDoes) {
    testsupport::ScratchDir dir;
    // Besides blanks and quotes, this has a line ended by a bare LF and a last line with no end at
    // all.
    dir.writeText("in.ini", text::toCp932("  \"a, b\"  \r\n  unquoted text  \r\n 12 \r\n\"x\",\"y\"\r\n&H10\r\nlast line, kept\n1e3"));
    vb::SettingsReader r(dir.file("in.ini"));
    EXPECT_EQ(r.readText(), "a, b");          // quotes protect the comma
    EXPECT_EQ(r.readText(), "unquoted text"); // leading and trailing blanks dropped
    EXPECT_EQ(r.readInteger(), 12);
    EXPECT_EQ(r.readText(), "x");
    EXPECT_EQ(r.readText(), "y");
    // The &H prefix marks hexadecimal: 1 * 16 + 0 = 16.
    EXPECT_EQ(r.readLong(), 16);
    // readLine takes the whole line, where readText would stop at the comma.
    EXPECT_EQ(r.readLine(), "last line, kept");
    EXPECT_EQ(r.readDouble(), 1000);          // no line end after the last value
    EXPECT_TRUE(r.atEnd());
}

TEST(Settings, ReadErrors) {
    testsupport::ScratchDir dir;
    EXPECT_EQ(errorOf([&] { vb::SettingsReader r(dir.file("none.ini")); }), 53);

    const struct {
        const char* content;
        int error;
    } cases[] = {
        {"", 62},            // missing line
        {"\r\n\r\n", 62},    // only empty lines left
        {"abc\r\n", 13},     // not a number
        {"\"12\"\r\n", 0},   // a quoted number still reads
        {"12abc\r\n", 13},
        {"1.5.2\r\n", 13},
        {"\r\n7\r\n", 13},   // an empty line is an empty field, not a number
        {"40000\r\n", 6},    // out of Integer range
        {"-32768\r\n", 0},
        {"2.5\r\n", 0},      // rounds half to even
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.content);
        dir.writeText("n.ini", c.content);
        // Constructed outside errorOf, so the number compared comes from the read alone and not
        // from opening the file.
        vb::SettingsReader r(dir.file("n.ini"));
        EXPECT_EQ(errorOf([&] { r.readInteger(); }), c.error);
    }
    dir.writeText("n.ini", "2.5\r\n3.5\r\n");
    vb::SettingsReader r(dir.file("n.ini"));
    // 2.5 lies between 2 and 3 and goes to the even 2, while 3.5 goes to 4. Rounding halves up
    // would give 3 and 4.
    EXPECT_EQ(r.readInteger(), 2);
    EXPECT_EQ(r.readInteger(), 4);
    EXPECT_EQ(errorOf([&] { r.readLine(); }), 62);
}

TEST(Settings, WriterReplacesTheFileWhole) {
    testsupport::ScratchDir dir;
    // The old text is longer than the new, so a file that was overwritten without being shortened
    // would show a leftover tail.
    dir.writeText("SET.INI", "old contents that are longer\r\n");
    {
        vb::SettingsWriter w(dir.file("set.ini"));  // the existing name is kept
        w.writeNumber(1);
    }  // the destructor closes
    EXPECT_EQ(dir.readText("SET.INI"), "1\r\n");
    // Nothing else is left in the folder.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);

    // Neither the constructor nor writeNumber reports the missing folder; the error comes from
    // close(), so a caller who wants to see it must call that.
    vb::SettingsWriter missing(dir.file("nofolder/x.ini"));
    missing.writeNumber(1);
    EXPECT_EQ(errorOf([&] { missing.close(); }), 76);
}

TEST(Settings, AnErrorWhileWritingKeepsTheOldFile) {
    testsupport::ScratchDir dir;
    dir.writeText("set.ini", "\"old\"\r\n5\r\n");
    // The exception destroys the writer after "new" was written but before the second value.
    // Unlike a normal end of scope, this must not put the half-written text in place.
    EXPECT_THROW(
        {
            vb::SettingsWriter w(dir.file("set.ini"));
            w.writeText("new");
            vb::raise(6);  // the next value cannot be computed
        },
        vb::PlatformError);
    EXPECT_EQ(dir.readText("set.ini"), "\"old\"\r\n5\r\n");
}

TEST(Settings, WriteProtectedFileIsLeftAlone) {
    testsupport::ScratchDir dir;
    dir.writeText("ro.ini", "5\r\n");
    std::filesystem::permissions(dir.file("ro.ini"), std::filesystem::perms::owner_read);
    int error = testsupport::errorOfUnprivileged([&] {
        vb::SettingsWriter w(dir.file("ro.ini"));
        w.writeNumber(6);
        w.close();
    });
    // A negative number means the rights could not be dropped; root could write the file whatever
    // its mode.
    if (error < 0) GTEST_SKIP() << "cannot drop root rights here";
    EXPECT_EQ(error, 70);
    EXPECT_EQ(dir.readText("ro.ini"), "5\r\n");
}

}  // namespace
