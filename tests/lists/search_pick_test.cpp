// Where a pick from the basic master's search list goes: windows standing
// in for the receiving screens record the code each one is handed, by the
// shared state the opener left; the real unit-price form then shows the
// picked price.
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lists/forms/bunken.h"
#include "lists/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "master/master_window_fixture.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "shell/code_receiver.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/state.h"

namespace {

// A receiving screen that keeps what it is handed.
class ReceiverDouble : public ui::Form, public shell::PriceCodeReceiver {
public:
    explicit ReceiverDouble(const std::string& name) : ui::Form(name) {}
    int32_t ownSheetCode() const override { return 0; }
    void takePriceCode(const std::string& code) override { taken.push_back(code); }
    std::vector<std::string> taken;
};

class SearchPick : public mastertest::MasterWindowTest {
protected:
    void SetUp() override {
        MasterWindowTest::SetUp();
        lists::registerForms();
        price(120, "砕石", "RC-40");
        price(130, "砂");
    }
    // The basic list of the prices named 砕石.
    lists::bunken& openList() {
        auto& sh = shell::state();
        sh.SearchText = "砕石";
        sh.SearchKind = 3;
        ui::forms().open(shell::form::bunken);
        auto& b = ui::forms().get<lists::bunken>(shell::form::bunken);
        EXPECT_EQ(b.RowCount(), 1);
        return b;
    }
};

TEST_F(SearchPick, EachStateHandsThePickToItsOwnScreenOnly) {
    const std::vector<const char*> names = {shell::form::uchi,    shell::form::TANKA_MAS, shell::form::KANSETU,
                                            shell::form::CALS1_1, shell::form::DBpack,    shell::form::db_pkTNK,
                                            shell::form::MEITANB};
    for (const char* n : names) {
        ui::forms().add(n, [n] { return std::make_unique<ReceiverDouble>(n); });
        ui::forms().load(n);
    }
    lists::bunken& b = openList();
    const struct {
        int16_t pack, mode, area, useB;
        const char* receiver;  // nullptr: nobody
    } cases[] = {
        {1, -1, 1, 0, shell::form::DBpack},
        {2, 1, 1, 1, shell::form::db_pkTNK},
        {0, -1, 0, 0, shell::form::TANKA_MAS},
        {0, -1, 1, 0, shell::form::uchi},
        {0, -1, 2, 0, shell::form::uchi},
        {0, 6, 1, 0, shell::form::CALS1_1},
        {0, 1, 1, 0, nullptr},  // no basic sheet window is open
        {0, 1, 1, 1, nullptr},  // no job sheet window is open
        {0, 3, 1, 1, nullptr},  // MEITANB's modes: nothing
        {0, 103, 1, 1, nullptr},
        {0, 203, 1, 1, nullptr},
    };
    for (const auto& c : cases) {
        for (const char* n : names) ui::forms().get<ReceiverDouble>(n).taken.clear();
        auto& sh = shell::state();
        sh.PackSearchCaller = c.pack;
        sh.CallerMode = c.mode;
        sh.WorkArea = c.area;
        sh.UseTankaB = c.useB;
        b.SendPickToCaller();
        for (const char* n : names) {
            const bool expected = c.receiver && std::string(c.receiver) == n;
            EXPECT_EQ(ui::forms().get<ReceiverDouble>(n).taken,
                      expected ? std::vector<std::string>{"  120"} : std::vector<std::string>{})
                << n << " for mode " << c.mode << ", area " << c.area << ", package " << c.pack;
        }
    }
    EXPECT_TRUE(b.isLoaded());  // the list stays open after a pick
    // A receiving screen that is closed is handed nothing.
    ui::forms().unload(shell::form::uchi);
    shell::state().PackSearchCaller = 0;
    shell::state().CallerMode = -1;
    shell::state().WorkArea = 1;
    b.SendPickToCaller();
    EXPECT_TRUE(ui::forms().get<ReceiverDouble>(shell::form::uchi).taken.empty());
}

TEST_F(SearchPick, TheUnitPriceFormShowsThePickedPrice) {
    auto& t = openWindow<master::TANKA_MAS>(shell::form::TANKA_MAS);
    shell::state().WorkArea = 0;
    shell::state().CallerMode = -1;
    lists::bunken& b = openList();
    // Maintenance copies nothing into a job.
    EXPECT_FALSE(b.COPYTANKA.visible());
    b.SendPickToCaller();
    EXPECT_EQ(t.imText1.text(), "120");
    EXPECT_NE(t.imText2.text().find("砕石"), std::string::npos);
    EXPECT_NE(t.imText3.text().find("RC-40"), std::string::npos);
}

}  // namespace
