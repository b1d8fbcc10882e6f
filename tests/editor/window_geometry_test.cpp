// The windows of an estimate opened again and again in one session, on a
// screen 1600 by 1000 pixels: each opening gives a window the same size and
// place, wholly on the screen, the windows that place themselves where their
// rule puts them; the breakdown's rows keep their height; the
// whole-work form does not re-flow when its pick list opens.
#include <QApplication>
#include <QPointF>
#include <QRect>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "job/company_record.h"
#include "job/forms/kansetu.h"
#include "job/forms/keihiss.h"
#include "job/forms/kijunm.h"
#include "job/forms/zentai.h"
#include "kansetu_window_fixture.h"
#include "master/forms/meitanb.h"
#include "master/forms/register_forms.h"
#include "master/forms/tankaall.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "support/eventually.h"

namespace window_geometry_test {

class WindowGeometry : public editortest::KansetuWindow {
protected:
    void SetUp() override {
        KansetuWindow::SetUp();
        master::registerForms();
        std::filesystem::create_directories(root.path() / "adata");  // where the threshold rules live
        ui::setScreenSizeTwips(ui::twipsFromPixels(kScreen.width()), ui::twipsFromPixels(kScreen.height()));
    }
    void TearDown() override {
        ui::setScreenSizeTwips(std::nullopt, std::nullopt);
        KansetuWindow::TearDown();
    }

    // Where the window stands once the checks that follow its showing have
    // run (on a loaded machine they run later than any fixed wait).
    static QRect settled(ui::Form& w) {
        testsupport::waitUntilPlaced(w);
        return w.frameGeometry();
    }
    // Every opening of each window, by name.
    void note(const std::string& name, ui::Form& w) {
        ASSERT_TRUE(w.isVisible()) << name;
        seen[name].push_back(settled(w));
    }

    static inline const QRect kScreen{0, 0, 1600, 1000};
    std::map<std::string, std::vector<QRect>> seen;
    std::vector<double> rowPoints;
    std::vector<int> rowPixels;
};

TEST_F(WindowGeometry, EveryOpeningGivesEachWindowTheSamePlaceWhollyOnTheScreen) {
    breakdownWithOneLine();
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        auto& u = ui::forms().get<editor::uchi>("uchi");
        note("uchi", u);
        rowPoints.push_back(u.ss.rowHeight(1));
        rowPixels.push_back(u.ss.view()->rowHeight(0));

        // The job price dialog over the breakdown.
        shell::HandPickRequest("MEITANB", {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        ui::forms().openCompanion("MEITANB", u, ui::OpenerMode::Keep);
        note("MEITANB", ui::forms().get("MEITANB"));
        ui::forms().unload("MEITANB");

        // 間接工事費積算 with its statement, the whole work and its threshold rules.
        job::KANSETU& k = openKansetu();
        note("KANSETU", k);
        auto& sheet = ui::forms().get<job::keihiss>("keihiss");
        note("keihiss", sheet);
        k.ZENTAIMASTER.click();
        ASSERT_TRUE(ui::forms().isLoaded("ZENTAI"));
        EXPECT_FALSE(sheet.isVisible()) << "the statement is out of sight while the whole work is open";
        auto& z = ui::forms().get<job::ZENTAI>("ZENTAI");
        note("ZENTAI", z);
        z.kijunMASTER.click();
        note("KIJUNm", ui::forms().get("KIJUNm"));
        ui::forms().get<job::KIJUNm>("KIJUNm").FormCancel.click();
        z.cancel.click();
        EXPECT_FALSE(ui::forms().isLoaded("ZENTAI"));
        k.cancel.onClick();
        ASSERT_TRUE(ui::forms().isLoaded("uchi"));
    }

    for (const auto& [name, rects] : seen) {
        SCOPED_TRACE(name);
        ASSERT_EQ(rects.size(), 3u);
        EXPECT_EQ(rects[1], rects[0]);
        EXPECT_EQ(rects[2], rects[0]);
        EXPECT_TRUE(kScreen.contains(rects[0])) << rects[0].x() << "," << rects[0].y() << " " << rects[0].width()
                                                << "x" << rects[0].height();
    }
    // The places the windows are given: the breakdown at the top left, as wide
    // as the screen and 0.9 of its height; the indirect costs 285 twips down,
    // 0.8 of the height; the statement on the right half, half as high; the
    // whole work at the top left, as wide as the screen.
    EXPECT_EQ(seen["uchi"][0], QRect(0, 0, 1600, 900));
    EXPECT_EQ(seen["KANSETU"][0], QRect(0, ui::pixelsFromTwips(285), 1600, 800));
    EXPECT_EQ(seen["keihiss"][0].size(), QSize(800, 500));
    EXPECT_EQ(seen["keihiss"][0].right(), kScreen.right());
    EXPECT_EQ(seen["ZENTAI"][0].topLeft(), QPoint(0, 0));
    EXPECT_EQ(seen["ZENTAI"][0].width(), 1600);

    // The rows: 1.8 times the grid's standard height at every opening.
    EXPECT_EQ(rowPoints, std::vector<double>(3, 1.8 * ui::GridModel::kStandardRowHeight));
    EXPECT_EQ(rowPixels, std::vector<int>(3, rowPixels[0]));
}

// The job price dialog with its search frame opened by Alt+J, on a screen
// 1600 by 1000 and on one 1366 by 768: the window stays wholly on the
// screen and the frame lies inside the window.
TEST_F(WindowGeometry, TheJobPriceDialogsSearchFrameKeepsTheDialogOnTheScreen) {
    breakdownWithOneLine();
    auto& u = ui::forms().get<editor::uchi>("uchi");
    for (const QRect screen : {kScreen, QRect(0, 0, 1366, 768)}) {
        SCOPED_TRACE(screen.width());
        ui::setScreenSizeTwips(ui::twipsFromPixels(screen.width()), ui::twipsFromPixels(screen.height()));
        shell::HandPickRequest("MEITANB", {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        ui::forms().openCompanion("MEITANB", u, ui::OpenerMode::Keep);
        auto& d = ui::forms().get<master::MEITANB>("MEITANB");
        activate(d);
        settled(d);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_J, Qt::AltModifier);
        ASSERT_TRUE(d.FrameMJ.isVisible());
        const QRect frame = settled(d);
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        EXPECT_TRUE(d.rect().contains(d.FrameMJ.geometry()));
        EXPECT_EQ(QApplication::focusWidget(), d.imTextMJ.editor());
        ui::forms().unload("MEITANB");
    }
}

// The breakdown's panels (印刷設定2, 印刷設定1, 基本単価検索) show over the
// rows, below the grid's column captions, so their titles never stand among
// the captions, and wholly inside the window.
TEST_F(WindowGeometry, TheBreakdownsPanelsLieBelowTheColumnCaptions) {
    breakdownWithOneLine();
    auto& u = ui::forms().get<editor::uchi>("uchi");
    settled(u);
    struct Case {
        const char* name;
        ui::MenuItem& command;
        ui::Frame& panel;
    } cases[] = {
        {"印刷設定2", u.setlinewidth, u.Frame1},
        {"印刷設定1", u.setPRINT1, u.Frame3},
        {"基本単価検索", u.moji, u.FrameMJ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.command.click();
        QApplication::processEvents();
        ASSERT_TRUE(c.panel.isVisible());
        const int rowsTop = u.ss.view()->viewport()->mapTo(&u, QPoint(0, 0)).y();
        EXPECT_GE(c.panel.geometry().top(), rowsTop);
        EXPECT_TRUE(u.rect().contains(c.panel.geometry()));
        c.panel.setVisible(false);
    }
}

// The windows that place themselves against a screen edge or at a share of
// the screen: opened three times, each stands at the same outer place and
// size, wholly on the screen, where its rule puts it (the rule reckoned with
// the outer size, frame included). The print stop dialog loads hidden: its
// place is kept for when it shows. Run on a virtual X server with a window
// manager (QT_QPA_PLATFORM=xcb) the same test meets frames that come only
// after the window shows.
TEST_F(WindowGeometry, TheSelfPlacingWindowsStandWhereTheirRuleSaysAtEveryOpening) {
    shell::registerStopDialogs();
    job::LoadCompanyRecord();  // the own company, read at start-up
    ui::forms().get<master::tankaall>(shell::form::tankaall).takeRecord(1);  // the district prices of the first basic price
    const int w = kScreen.width(), h = kScreen.height();
    struct Case {
        const char* name;
        bool shown;
        std::function<QPointF(QSize outer)> at;
    } cases[] = {
        {shell::form::JOKYOBU, true, [&](QSize o) { return QPointF(w - o.width(), ui::pixelsFromTwips(285)); }},
        {shell::form::tankaall, true,
         [&](QSize o) { return QPointF(w * 0.98 - o.width(), h * 0.92 - o.height()); }},
        {shell::form::yakan, true, [&](QSize o) { return QPointF(w - o.width(), 0); }},
        {shell::form::SHOKEI, true, [&](QSize o) { return QPointF(w - o.width(), 0); }},
        {shell::form::HACHU, true, [&](QSize o) { return QPointF(w - o.width(), 0); }},
        {shell::form::ROSEN, true, [&](QSize o) { return QPointF(w - o.width(), h - o.height()); }},
        {shell::form::JISHA, true, [&](QSize o) { return QPointF(0, h - o.height()); }},
        {shell::form::kenstop, true,
         [&](QSize o) { return QPointF((w - o.width()) * 0.12, (h - o.height()) * 0.4); }},
        {shell::form::prstop, false,
         [&](QSize o) { return QPointF((w - o.width()) / 4.0, (h - o.height()) / 4.0); }},
        {shell::form::CASTOP, true, [&](QSize o) { return QPointF(0, h - o.height()); }},
        {shell::form::CASTOP2, true, [](QSize) { return QPointF(0, 0); }},
    };
    for (int trip = 0; trip < 3; ++trip) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ui::forms().load(c.name);
            ui::Form& f = ui::forms().get(c.name);
            ASSERT_EQ(f.isVisible(), c.shown);
            seen[c.name].push_back(settled(f));
            ui::forms().unload(c.name);
            ASSERT_FALSE(ui::forms().isLoaded(c.name));
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<QRect>& rects = seen[c.name];
        ASSERT_EQ(rects.size(), 3u);
        EXPECT_EQ(rects[1], rects[0]);
        EXPECT_EQ(rects[2], rects[0]);
        EXPECT_TRUE(kScreen.contains(rects[0])) << rects[0].x() << "," << rects[0].y() << " " << rects[0].width()
                                                << "x" << rects[0].height();
        ui::Form& f = ui::forms().get(c.name);
        const QSize outer(ui::pixelsFromTwips(f.Width()), ui::pixelsFromTwips(f.Height()));
        if (c.shown) {
            EXPECT_EQ(rects[0].size(), outer);
        }
        const QPointF at = c.at(outer);
        EXPECT_NEAR(rects[0].x(), at.x(), 1.0);
        EXPECT_NEAR(rects[0].y(), at.y(), 1.0);
    }
}

// A pick list opening and buttons coming and going leave the whole-work
// form's boxes and amount grid where they are; the list is as wide as its
// longest entry and lies inside the form.
TEST_F(WindowGeometry, TheWholeWorkFormDoesNotReflowForItsPickListOrButtons) {
    breakdownWithOneLine();
    job::KANSETU& k = openKansetu();
    k.ZENTAIMASTER.click();
    auto& z = ui::forms().get<job::ZENTAI>("ZENTAI");
    settled(z);
    const QRect amounts = z.ss.geometry(), grid = z.ss1.geometry(), box = z.imHOSHO.geometry(), factor = z.imNuHOSEIK.geometry();
    for (ui::ImText* b : {&z.imHOSHO, &z.imHOSEI, &z.imKOSHU}) {
        SCOPED_TRACE(b->objectName().toStdString());
        activate(z);
        b->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(z.List1.isVisible());
        ASSERT_GT(z.List1.listCount(), 0);
        EXPECT_EQ(z.ss.geometry(), amounts);
        EXPECT_EQ(z.ss1.geometry(), grid);
        EXPECT_EQ(z.imHOSHO.geometry(), box);
        EXPECT_EQ(z.imNuHOSEIK.geometry(), factor);
        EXPECT_TRUE(z.rect().contains(z.List1.geometry()));
        const QFontMetrics fm(z.List1.font());
        int widest = 0;
        for (int i = 0; i < z.List1.listCount(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(z.List1.list(i))));
        EXPECT_GE(z.List1.viewport()->width(), widest);
    }
    for (bool shown : {true, false}) {
        for (QWidget* w : std::initializer_list<QWidget*>{&z.Comdel, &z.ComPUT, &z.Comtenki, &z.Frameg})
            w->setVisible(shown);
        QApplication::processEvents();
        EXPECT_EQ(z.ss.geometry(), amounts);
        EXPECT_EQ(z.ss1.geometry(), grid);
        EXPECT_EQ(z.imNuHOSEIK.geometry(), factor);
    }
}

// The indirect-cost form's choice list under the caption of the focused box:
// as wide as its longest entry and inside the window.
TEST_F(WindowGeometry, TheIndirectCostChoiceListShowsItsLongestEntryWhole) {
    breakdownWithOneLine();
    job::KANSETU& k = openKansetu();
    for (ui::ImText* b : {&k.imHOSHO, &k.imHOSEI, &k.imMAE}) {
        SCOPED_TRACE(b->objectName().toStdString());
        activate(k);
        k.imKOSHU.setFocus();
        b->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(k.List1.isVisible());
        ASSERT_GT(k.List1.listCount(), 0);
        EXPECT_TRUE(k.rect().contains(k.List1.geometry()));
        const QFontMetrics fm(k.List1.font());
        int widest = 0;
        for (int i = 0; i < k.List1.listCount(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(k.List1.list(i))));
        EXPECT_GE(k.List1.viewport()->width(), widest);
    }
}

// On a laptop screen (1366 by 768) and on a larger one (1600 by 1000) each
// window opens with its whole frame on the screen; one that fits where its
// own rule puts it stands there. The own-company window is laid out taller
// than the size it asks for and the price dialog stands flush with the
// bottom right corner, so both run past an edge unless the place is checked
// once the window is shown at its laid-out size.
TEST_F(WindowGeometry, EveryWindowOpensWhollyInsideScreensOfEitherSize) {
    shell::registerStopDialogs();
    job::LoadCompanyRecord();
    ui::forms().get<master::tankaall>(shell::form::tankaall).takeRecord(1);
    auto& u = breakdownWithOneLine();
    struct Case {
        const char* name;
        std::function<ui::Form&()> open;
        // Where the window's own rule puts its outer top left.
        std::function<QPoint(QRect screen, QSize outer)> at;
    } cases[] = {
        {shell::form::MEITANB,
         [&]() -> ui::Form& {
             shell::HandPickRequest("MEITANB", {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
             ui::forms().openCompanion("MEITANB", u, ui::OpenerMode::Keep);
             return ui::forms().get("MEITANB");
         },
         [](QRect s, QSize o) { return QPoint(s.width() - o.width(), s.height() - o.height()); }},
        {shell::form::JISHA, [&]() -> ui::Form& { return ui::forms().open(shell::form::JISHA); },
         [](QRect s, QSize o) { return QPoint(0, s.height() - o.height()); }},
        {shell::form::JOKYOBU, [&]() -> ui::Form& { return ui::forms().open(shell::form::JOKYOBU); },
         [](QRect s, QSize o) { return QPoint(s.width() - o.width(), ui::pixelsFromTwips(285)); }},
        {shell::form::ROSEN, [&]() -> ui::Form& { return ui::forms().open(shell::form::ROSEN); },
         [](QRect s, QSize o) { return QPoint(s.width() - o.width(), s.height() - o.height()); }},
        {shell::form::CASTOP, [&]() -> ui::Form& { return ui::forms().open(shell::form::CASTOP); },
         [](QRect s, QSize o) { return QPoint(0, s.height() - o.height()); }},
        {shell::form::kenstop, [&]() -> ui::Form& { return ui::forms().open(shell::form::kenstop); },
         [](QRect s, QSize o) {
             return QPoint(std::lround((s.width() - o.width()) * 0.12), std::lround((s.height() - o.height()) * 0.4));
         }},
    };
    for (const QRect screen : {QRect(0, 0, 1366, 768), kScreen}) {
        SCOPED_TRACE(screen.width());
        ui::setScreenSizeTwips(ui::twipsFromPixels(screen.width()), ui::twipsFromPixels(screen.height()));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ui::Form& f = c.open();
            ASSERT_TRUE(f.isVisible());
            const QRect frame = settled(f);
            EXPECT_TRUE(screen.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            if (frame.width() < screen.width() && frame.height() < screen.height()) {
                const QPoint at = c.at(screen, frame.size());
                EXPECT_NEAR(frame.x(), at.x(), 1.0);
                EXPECT_NEAR(frame.y(), at.y(), 1.0);
            }
            ui::forms().unload(c.name);
        }
    }
}

}  // namespace window_geometry_test
