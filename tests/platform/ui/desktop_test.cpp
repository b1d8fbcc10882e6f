#include "platform/ui/help.h"
#include "platform/ui/shell_open.h"
#include "support/scratch.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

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
        ASSERT_EQ(desk.started().size(), 1u);
        EXPECT_EQ(desk.started()[0].program, dir.file("vxzip.exe"));
    }
    // The real start: a missing program fails, an existing one starts detached.
    EXPECT_FALSE(startProgram(dir.file("missing")));
    EXPECT_TRUE(startProgram("/bin/true"));
}

TEST(Help, PagesOfTheExtractedHelpOrTheFileOrNothing) {
    testsupport::ScratchDir dir;
    std::string chm = dir.file("vxhelp.chm");
    EXPECT_EQ(helpTarget(chm, 5000), "");  // no help file at all
    dir.writeText("vxhelp.chm", "ITSF");
    EXPECT_EQ(helpTarget(chm, 5000), chm);  // only the file: open it as a whole
    std::filesystem::create_directory(dir.path() / "vxhelp");
    dir.writeText("vxhelp/5000.htm", "<html>");
    dir.writeText("vxhelp/index.html", "<html>");
    EXPECT_EQ(helpTarget(chm, 5000), dir.file("vxhelp/5000.htm"));
    EXPECT_EQ(helpTarget(chm, 0), dir.file("vxhelp/index.html"));
    EXPECT_EQ(helpTarget(chm, 10175), chm);  // a page that is not there

    RecordingDesktop desk;
    EXPECT_TRUE(help().showContext(chm, 5000));
    EXPECT_TRUE(help().showContents(chm));
    EXPECT_FALSE(help().showContext(dir.file("none.chm"), 5000));
    EXPECT_EQ(desk.opened(), (std::vector<std::string>{fileUrl(dir.file("vxhelp/5000.htm")),
                                                      fileUrl(dir.file("vxhelp/index.html"))}));
    help().closeAll();  // harmless
}

TEST(Help, RecorderKeepsEveryCall) {
    RecordingHelp rec;
    help().showContext("/h/vxhelp.chm", 10175);
    help().showContents("/h/vxhelp.chm");
    help().closeAll();
    using C = RecordingHelp::Call;
    EXPECT_EQ(rec.calls(), (std::vector<C>{{C::Context, "/h/vxhelp.chm", 10175},
                                           {C::Contents, "/h/vxhelp.chm", 0},
                                           {C::CloseAll, "", 0}}));
}

}  // namespace
