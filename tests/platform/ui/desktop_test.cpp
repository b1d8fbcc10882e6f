/*
 * Checks what opening a document, exploring a folder and starting a program report back. A
 * RecordingDesktop created in a test takes the place of the real desktop, keeps what was handed to
 * it and answers with the results given to its constructor. The result codes can therefore be
 * compared with what reached the desktop. The last test ends with real starts, made after its
 * recorder has gone out of scope.
 */
#include "platform/ui/shell_open.h"
#include "support/scratch.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace desktop_test {

using namespace ui;

std::string fileUrl(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString();
}

TEST(ShellOpen, MissingDocumentsReportFileNotFoundWithoutOpening) {
    testsupport::ScratchDir dir;
    dir.writeText("Document.PDF", "%PDF");
    RecordingDesktop desk;
    struct Case {
        std::string target;
        int result;
        std::string opened;  // "" = nothing handed to the desktop
    } cases[] = {
        {dir.file("Document.PDF"), shellOk, fileUrl(dir.file("Document.PDF"))},
        {dir.file("nothing.xlsx"), shellFileNotFound, ""},
        {"", shellFileNotFound, ""},
        {"https://example.org/", shellOk, "https://example.org/"},
        {"mailto:info@example.org", shellOk, "mailto:info@example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // One recorder serves all the cases and its list grows, so a refused target shows as an
        // unchanged count, not as an empty list.
        std::size_t before = desk.opened().size();
        EXPECT_EQ(shellOpen(c.target), c.result);
        if (c.opened.empty())
            EXPECT_EQ(desk.opened().size(), before);
        else
            EXPECT_EQ(desk.opened().back(), c.opened);
    }
    EXPECT_EQ(shellExplore(dir.path().string()), shellOk);
    EXPECT_EQ(shellExplore(dir.file("Document.PDF")), shellFileNotFound);  // not a folder
}

TEST(ShellOpen, DesktopRefusalIsNotSuccess) {
    testsupport::ScratchDir dir;
    dir.writeText("a.xlsx", "x");
    RecordingDesktop desk(/*openResult=*/false);
    EXPECT_EQ(shellOpen(dir.file("a.xlsx")), shellNoAssociation);
}

TEST(StartProgram, MissingOrFailingProgramsAreDetectable) {
    testsupport::ScratchDir dir;
    dir.writeText("vxzip.exe", "MZ");
    {
        RecordingDesktop desk(true, /*startResult=*/false);
        EXPECT_FALSE(startProgram(dir.file("vxzip.exe")));  // a Windows program does not start here
        EXPECT_FALSE(startProgram(dir.file("KSDX.EXE")));  // missing: not even tried
        // Stops here on a wrong count, because the next line reads element 0.
        ASSERT_EQ(desk.started().size(), 1u);
        EXPECT_EQ(desk.started()[0].program, dir.file("vxzip.exe"));
    }
    // The real start: a missing program fails, an existing one starts detached.
    EXPECT_FALSE(startProgram(dir.file("missing")));
    EXPECT_TRUE(startProgram("/bin/true"));
}

}  // namespace
