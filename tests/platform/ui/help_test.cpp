#include "platform/ui/chm_file.h"
#include "platform/ui/help.h"
#include "platform/ui/help_window.h"
#include "platform/ui/scripted_dialogs.h"
#include "support/sample_help.h"
#include "support/scratch.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QStringEncoder>
#include <QTest>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace help_test {

using namespace ui;
namespace fs = std::filesystem;

// A small help file compiled with chmcmd (Free Pascal's help compiler) from a
// few pages: a contents page, a window's page with a picture and a link, a
// page written in Shift_JIS, and a map from context ids to pages.
class CompiledHelp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system("command -v chmcmd >/dev/null"), 0) << "chmcmd (Debian fp-utils) is needed";
        fs::create_directories(dir.path() / "pages");
        dir.writeText("pages/index.htm", page("目次", "<a href=\"uchi.htm\">内訳書</a>"));
        dir.writeText("pages/uchi.htm",
                      page("内訳書", "<p>工事の内訳を編集します。</p><img src=\"grid.png\">"
                                      "<a href=\"calc.htm#cond\">歩掛計算</a>"));
        dir.writeText("pages/calc.htm", page("歩掛計算", "<h2><a name=\"cond\">条件</a></h2>"));
        QByteArray sjis = QStringEncoder("Shift_JIS")(QStringLiteral(
            "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
            "<title>臨時単価</title></head><body><p>工事の臨時単価です。</p></body></html>"));
        dir.writeText("pages/tanka_b.htm", sjis.toStdString());
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(QString::fromStdString(dir.file("pages/grid.png")));
        dir.writeText("help.h", "#define IDH_UCHI 5000\n#define IDH_CALC 10175\n#define IDH_TANKA_B 6001\n");
        dir.writeText("vxhelp.hhp",
                      "[OPTIONS]\nCompiled file=vxhelp.chm\nDefault topic=pages/index.htm\nTitle=ヘルプ\n"
                      "Language=0x411 Japanese\n\n[FILES]\npages/index.htm\npages/uchi.htm\npages/calc.htm\n"
                      "pages/tanka_b.htm\npages/grid.png\n\n[ALIAS]\nIDH_UCHI=pages/uchi.htm\n"
                      "IDH_CALC=pages/calc.htm\nIDH_TANKA_B=pages/tanka_b.htm\n\n"
                      "[MAP]\n#include help.h\n");
        const std::string cmd = "cd '" + dir.path().string() + "' && chmcmd vxhelp.hhp >chmcmd.log 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << dir.readText("chmcmd.log");
        chm = dir.file("vxhelp.chm");
        ASSERT_TRUE(fs::is_regular_file(chm));
    }
    void TearDown() override { closeHelpWindow(); }

    static std::string page(const std::string& title, const std::string& body) {
        return "<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h1>" + title +
               "</h1>" + body + "</body></html>";
    }

    testsupport::ScratchDir dir;
    std::string chm;
};

TEST_F(CompiledHelp, ContextIdsFindTheirPagesThroughTheMap) {
    struct Case {
        int id;
        std::string page;
        std::string message;
    } cases[] = {
        {5000, "/pages/uchi.htm", ""},
        {10175, "/pages/calc.htm", ""},
        {6001, "/pages/tanka_b.htm", ""},
        {0, "/pages/index.htm", ""},  // the contents: the file's default topic
        {4001, "", "ヘルプファイル '" + chm + "' にこの画面の説明（コンテキスト番号 4001）がありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HelpTopic t = findHelpTopic(chm, c.id);
        EXPECT_EQ(t.page, c.page);
        EXPECT_EQ(t.message, c.message);
    }
}

TEST_F(CompiledHelp, MissingOrUnreadableFilesAreSaid) {
    dir.writeText("broken.chm", "ITSF this is no help file");
    fs::copy_file(chm, dir.file("cut.chm"));
    fs::resize_file(dir.file("cut.chm"), 40);
    struct Case {
        std::string file, message;
    } cases[] = {
        {dir.file("none.chm"), "ヘルプファイル '" + dir.file("none.chm") + "' が見つかりません。"},
        {"", "ヘルプファイル '' が見つかりません。"},
        {dir.path().string(), "ヘルプファイル '" + dir.path().string() + "' が見つかりません。"},  // a folder
        {dir.file("broken.chm"), "ヘルプファイル '" + dir.file("broken.chm") + "' を読み込めません。"},
        {dir.file("cut.chm"), "ヘルプファイル '" + dir.file("cut.chm") + "' を読み込めません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(findHelpTopic(c.file, 5000).message, c.message);
        ScriptedDialogs dlg;
        dlg.answer(vbOK);
        EXPECT_FALSE(help().showContext(c.file, 5000));
        ASSERT_EQ(dlg.messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(dlg.last().style, vbExclamation);
        EXPECT_EQ(openHelpWindow(), nullptr);
    }
}

TEST_F(CompiledHelp, TheWindowShowsThePageWithItsPictureAndFollowsLinks) {
    ASSERT_TRUE(help().showContext(chm, 5000));
    HelpBrowser* w = openHelpWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pagePath(), "/pages/uchi.htm");
    EXPECT_EQ(w->documentTitle(), QStringLiteral("内訳書"));
    EXPECT_TRUE(w->toPlainText().contains(QStringLiteral("工事の内訳を編集します。")));
    // The picture comes out of the help file.
    QVariant png = w->loadResource(QTextDocument::ImageResource, QUrl("chm:/pages/grid.png"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(png.toByteArray()));
    EXPECT_EQ(image.size(), QSize(4, 3));
    // A link to another page of the file, with its anchor.
    w->setSource(w->source().resolved(QUrl("calc.htm#cond")));
    EXPECT_EQ(w->pagePath(), "/pages/calc.htm");
    EXPECT_EQ(w->documentTitle(), QStringLiteral("歩掛計算"));

    // The next topic reuses the one window; a Shift_JIS page reads as it was written.
    ASSERT_TRUE(help().showContext(chm, 6001));
    EXPECT_EQ(openHelpWindow(), w);
    EXPECT_TRUE(w->toPlainText().contains(QStringLiteral("工事の臨時単価です。")));
    ASSERT_TRUE(help().showContents(chm));
    EXPECT_EQ(w->pagePath(), "/pages/index.htm");

    // A topic the file lacks leaves the window as it was and says so.
    ScriptedDialogs dlg;
    dlg.answer(vbOK);
    EXPECT_FALSE(help().showContext(chm, 4001));
    EXPECT_EQ(dlg.messages().size(), 1u);
    EXPECT_EQ(w->pagePath(), "/pages/index.htm");

    help().closeAll();  // at program end
    EXPECT_EQ(openHelpWindow(), nullptr);
}

// Esc closes the help window as it closes a dialog; the next ヘルプ opens a
// new one. Other keys stay the browser's.
TEST_F(CompiledHelp, EscClosesTheWindow) {
    ASSERT_TRUE(help().showContext(chm, 5000));
    HelpBrowser* w = openHelpWindow();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_End);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(openHelpWindow(), w);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(openHelpWindow(), nullptr);
    ASSERT_TRUE(help().showContext(chm, 10175));
    ASSERT_NE(openHelpWindow(), nullptr);
    EXPECT_EQ(openHelpWindow()->pagePath(), "/pages/calc.htm");
}

TEST(ChmFile, MapWrittenRelativeOrWithTheCompilingMachinesPath) {
    // The stored page is the one whose path ends the map's name, whichever
    // way the compiler wrote it; other files are never guessed.
    testsupport::ScratchDir dir;
    fs::create_directories(dir.path() / "p");
    dir.writeText("p/a.htm", "<html><title>a</title></html>");
    dir.writeText("h.hhp", "[OPTIONS]\nCompiled file=h.chm\n\n[FILES]\np/a.htm\n\n[ALIAS]\nA=p/a.htm\n\n[MAP]\n#define A 1\n");
    ASSERT_EQ(std::system(("cd '" + dir.path().string() + "' && chmcmd h.hhp >/dev/null 2>&1").c_str()), 0);
    auto f = ChmFile::open(dir.file("h.chm"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->topicOf(1), "/p/a.htm");
    EXPECT_EQ(f->topicOf(2), "");
    EXPECT_EQ(f->defaultTopic(), "");  // no default topic given
    EXPECT_TRUE(f->read("/p/a.htm").has_value());
    EXPECT_FALSE(f->read("/p/b.htm").has_value());
}

// The help file built for the sample installation has a page for every
// topic a window opens, and opens on its contents.
TEST(SampleHelp, EveryWindowsTopicHasItsPage) {
    const std::string chm = testsupport::SampleHelpFile();
    ASSERT_TRUE(fs::is_regular_file(chm)) << chm;
    auto file = ChmFile::open(chm);
    ASSERT_TRUE(file);
    for (int id : {4001, 5000, 5014, 5015, 5018, 5100, 5101, 5104, 6001, 6004, 6006, 6007, 6008, 7002, 7004, 7005,
                   7006, 10175, 10182, 10184, 10187, 10226, 10236, 20000}) {
        SCOPED_TRACE(id);
        const std::string page = file->topicOf(id);
        ASSERT_FALSE(page.empty());
        const std::optional<std::string> html = file->read(page);
        ASSERT_TRUE(html);
        EXPECT_NE(html->find("<h1>"), std::string::npos);
    }
    EXPECT_EQ(file->defaultTopic(), "/pages/index.htm");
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
