// Tab and Shift+Tab reach every enabled box and button of the windows a
// road through the program needs, in the state the road leaves them: the
// package window with a calculation shown, the browsers with a list shown,
// the job search, KANSETU's continuous print preview and the calculation
// forms. A control that takes no focus, a panel that keeps the focus or a
// box that swallows Tab shows up as the control not reached.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "every_window.h"
#include "job/forms/kansetu.h"
#include "master/forms/meitanb.h"
#include "pricedb/forms/db_browser.h"
#include "pricedb/forms/dbpack.h"
#include "tab_walk.h"

namespace tab_key_test {

namespace f = shell::form;

class TabKey : public mainwintest::EveryWindow {
protected:
    // The package window with the sample's first package calculated.
    ui::Form* packageShown() {
        auto* p = dynamic_cast<pricedb::DBpack*>(openFromPriceDialog(f::DBpack));
        if (!p) return nullptr;
        p->Combo2.setListIndex(0);
        for (ui::ComboBox* box : p->Combo1)
            if (box->isVisible() && box->currentIndex() < 0 && box->listCount() > 0) box->setListIndex(0);
        return p;
    }
    // A browser listing the prices of its first node that has any.
    ui::Form* browserListing(const char* name) {
        auto* b = dynamic_cast<pricedb::DbBrowser*>(openFromPriceDialog(name));
        if (!b) return nullptr;
        ui::Tree& tree = *b->SSTree[0];
        for (int16_t node = 1; node <= tree.nodeCount(); ++node) {
            tree.select(node);
            tree.onNodeClick(node);
            if (b->ss[0]->isVisible() && b->ss[0]->maxRows() > 0) break;
        }
        return b;
    }
    // KANSETU's continuous print shown in the page view.
    ui::Form* continuousPreview() {
        ui::forms().openMain(f::KANSETU);
        auto& k = ui::forms().get<job::KANSETU>(f::KANSETU);
        k.renzokuV.click();
        return shown(ui::forms().find(f::tanka_p));
    }
};

TEST_F(TabKey, ReachesEveryBoxAndButtonOfTheRoads) {
    struct Road {
        std::string window;
        std::function<ui::Form*()> open;
    };
    std::vector<Road> roads = {
        {f::DBpack, [this] { return packageShown(); }},
        {f::DBForm, [this] { return browserListing(f::DBForm); }},
        {f::DBFormBK, [this] { return browserListing(f::DBFormBK); }},
        {f::DBFormM, [this] { return browserListing(f::DBFormM); }},
        {f::DBFormG, [this] { return browserListing(f::DBFormG); }},
        {f::KOJI_KEN, [this] { return openAlone(f::KOJI_KEN); }},
        {"KANSETU preview", [this] { return continuousPreview(); }},
    };
    for (const char* calc : {f::CAL1_1, f::CAL2_1, f::CAL3_1, f::CAL4_1, f::CAL5_1, f::CAL6_1, f::CAL7_1, f::CAL8_1,
                             f::CAL9_1, f::CAL10_1, f::CAL12_1, f::CAL13_1, f::CAL14_1, f::CAL15_1, f::CAL16_1})
        roads.push_back({calc, [this, calc] { return openAlone(calc); }});

    for (const Road& road : roads) {
        SCOPED_TRACE(road.window);
        ui::forms().reset();
        shell::registerProgramForms();
        ui::Form* form = road.open();
        ASSERT_NE(form, nullptr) << unexpected;
        const std::vector<QWidget*> stops = mainwintest::tabStops(*form);
        ASSERT_FALSE(stops.empty());
        QWidget* start = QApplication::focusWidget();
        ASSERT_NE(start, nullptr) << "the window opens with the focus nowhere";
        const int limit = 3 * static_cast<int>(stops.size()) + 10;
        const auto forwards = mainwintest::walk(Qt::Key_Tab, limit);
        start->setFocus();
        const auto backwards = mainwintest::walk(Qt::Key_Backtab, limit);
        std::vector<std::string> missed;
        for (QWidget* w : stops) {
            QWidget* as = mainwintest::reachedAs(w);
            if (!forwards.count(as)) missed.push_back("Tab: " + mainwintest::describe(w));
            if (!backwards.count(as)) missed.push_back("Shift+Tab: " + mainwintest::describe(w));
        }
        EXPECT_EQ(missed, std::vector<std::string>{});
    }
}

// Below the boxes of the job price dialog Tab follows the screen: from the
// 明細 list over its ticks to the package and database buttons, then 登録.
TEST_F(TabKey, ThePriceDialogsButtonsFollowTheScreen) {
    master::MEITANB& d = priceDialog();
    ASSERT_NE(shown(&d), nullptr);
    d.CSOpt1.setFocus();
    const std::vector<QWidget*> expected = {&d.Check2, &d.Check1, &d.Command7, &d.ComDB,  &d.ComBK,
                                            &d.Command1, &d.Command2, &d.Check3, &d.ComPUT};
    std::vector<QWidget*> reached;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, expected);
}

}  // namespace tab_key_test
