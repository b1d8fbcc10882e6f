// Where a pick from the basic master's search list goes: windows standing
// in for the receiving screens record the code each one is handed, by the
// request the opener handed; the real unit-price form then shows the picked
// price.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "job/koji_store.h"
#include "job/state.h"
#include "bunrui/bun_sentaku.h"
#include "lists/forms/bunken.h"
#include "lists/forms/register_forms.h"
#include "master/forms/tanka_mas.h"
#include "master/master_window_fixture.h"
#include "platform/ui/form.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/code_receiver.h"
#include "shell/form_names.h"
#include "shell/held_request.h"
#include "shell/state.h"
#include "shellui/open_for_request.h"
#include "shellui/stop_dialogs.h"
#include "store/class_master.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace search_pick_test {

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
    // The basic list of the prices named 砕石, opened for `request` (the
    // breakdown's search by default).
    lists::bunken& openList(const shell::PickRequest& request = {shell::CodeTaker::Breakdown,
                                                                 shell::CodeTaker::Breakdown}) {
        shell::HandSearch(shell::form::bunken, {.words = "砕石", .kind = 3});
        shell::OpenForRequest(shell::form::bunken, request);
        auto& b = ui::forms().get<lists::bunken>(shell::form::bunken);
        EXPECT_EQ(b.RowCount(), 1);
        return b;
    }
    ui::ScriptedDialogs dialogs;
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
    const auto onlyReceived = [&names](const char* receiver, const std::string& label) {
        for (const char* n : names) {
            const bool expected = receiver && std::string(receiver) == n;
            EXPECT_EQ(ui::forms().get<ReceiverDouble>(n).taken,
                      expected ? std::vector<std::string>{"  120"} : std::vector<std::string>{})
                << n << " for " << label;
            ui::forms().get<ReceiverDouble>(n).taken.clear();
        }
    };
    // The requests the openers hand: the master form, the breakdown (in an
    // estimate and from the indirect costs alike), the resource picker, a
    // basic or job sheet of a slot whose window is not open, a price list
    // that serves nobody.
    const struct {
        shell::PickRequest request;
        int16_t area;
        const char* receiver;  // nullptr: nobody
    } cases[] = {
        {{shell::CodeTaker::BasicPriceForm, shell::CodeTaker::None}, 0, shell::form::TANKA_MAS},
        {{shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown}, 1, shell::form::uchi},
        {{shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown}, 2, shell::form::uchi},
        {{shell::CodeTaker::ResourcePicker}, 1, shell::form::CALS1_1},
        {{shell::CodeTaker::BasicSheet, shell::CodeTaker::None, 1}, 1, nullptr},  // no basic sheet window is open
        {{shell::CodeTaker::JobSheet, shell::CodeTaker::JobSheet, 1}, 1, nullptr},  // no job sheet window is open
        {{shell::CodeTaker::None}, 1, nullptr},
    };
    auto& sh = shell::state();
    for (const auto& c : cases) {
        sh.WorkArea = c.area;
        b.takePickRequest(c.request);
        b.SendPickToCaller();
        onlyReceived(c.receiver, "opener's request " + std::to_string(static_cast<int>(c.request.pickTo)) +
                                     ", area " + std::to_string(c.area));
    }
    // The request decides, whatever part of the program the user is in
    // (here: an estimate).
    const struct {
        shell::CodeTaker pickTo;
        const char* receiver;
    } requests[] = {
        {shell::CodeTaker::Package, shell::form::DBpack},
        {shell::CodeTaker::PackageTable, shell::form::db_pkTNK},
        {shell::CodeTaker::BasicPriceForm, shell::form::TANKA_MAS},
        {shell::CodeTaker::ResourcePicker, shell::form::CALS1_1},
        {shell::CodeTaker::IndirectCost, shell::form::KANSETU},
        {shell::CodeTaker::JobSheet, nullptr},  // no job sheet window is open
        {shell::CodeTaker::StaysInJob, nullptr},
    };
    for (const auto& r : requests) {
        sh.WorkArea = 1;
        b.takePickRequest({r.pickTo});
        b.SendPickToCaller();
        onlyReceived(r.receiver, "request " + std::to_string(static_cast<int>(r.pickTo)));
    }
    EXPECT_TRUE(b.isLoaded());  // the list stays open after a pick
    // Closing forgets the request: opened again without one, the list is
    // refused; opened for the breakdown's, the breakdown takes the pick.
    b.Unload();
    EXPECT_THROW(ui::forms().open(shell::form::bunken), shell::MissingRequest);
    b.Unload();
    openList();
    b.SendPickToCaller();
    onlyReceived(shell::form::uchi, "the breakdown's request after the first was forgotten");
    // A receiving screen that is closed is handed nothing.
    ui::forms().unload(shell::form::uchi);
    shell::state().WorkArea = 1;
    b.SendPickToCaller();
    EXPECT_TRUE(ui::forms().get<ReceiverDouble>(shell::form::uchi).taken.empty());
}

TEST_F(SearchPick, TheUnitPriceFormShowsThePickedPrice) {
    auto& t = openWindow<master::TANKA_MAS>(shell::form::TANKA_MAS);
    shell::state().WorkArea = 0;
    lists::bunken& b = openList({shell::CodeTaker::BasicPriceForm, shell::CodeTaker::None});
    // Maintenance copies nothing into a job.
    EXPECT_FALSE(b.COPYTANKA.visible());
    b.SendPickToCaller();
    EXPECT_EQ(t.imText1.text(), "120");
    EXPECT_NE(t.imText2.text().find("砕石"), std::string::npos);
    EXPECT_NE(t.imText3.text().find("RC-40"), std::string::npos);
}

TEST_F(SearchPick, NothingFoundOrStoppedClosesTheListItself) {
    shell::registerStopDialogs();
    const struct {
        const char* words;
        store::ClassCode cls;
        bool stop;  // 中止 pressed as soon as the search starts
    } cases[] = {
        {"鉄骨", {}, false},
        {"", {9, 9, 9}, false},  // a class without prices
        {"砕石", {}, true},      // found, but stopped: nothing is shown
    };
    for (const auto& c : cases) {
        shell::HandSearch(shell::form::bunken, {.words = c.words, .kind = 3, .classKey = store::ClassKey(c.cls)});
        if (c.stop)
            QTimer::singleShot(0, [] { ui::forms().get<shell::kenstop>(shell::form::kenstop).Command1.click(); });
        shell::OpenForRequest(shell::form::bunken, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
        QApplication::processEvents();
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::bunken)) << c.words;
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::kenstop)) << c.words;
    }
    EXPECT_TRUE(dialogs.calls().empty());  // the basic list closes without a word

    // The job's list says so first.
    job::state().CurrentJobNo = 1;
    dialogs.answer(ui::vbOK);
    shell::OpenForRequest(shell::form::bunkenB, {shell::CodeTaker::Breakdown, shell::CodeTaker::Breakdown});
    QApplication::processEvents();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::bunkenB));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].prompt, "該当データはありません");
}

TEST_F(SearchPick, RefillRowRefreshAndTheRowsClassInThePicker) {
    bunrui::registerForms();
    lists::bunken& b = openList();
    // 再表示 searches again: a price added meanwhile is listed.
    const int32_t added = price(140, "砕石", "C-40");
    b.saidisp.click();
    ASSERT_EQ(b.RowCount(), 2);
    EXPECT_EQ(b.ss1.getText(0, 2), "  140");
    // A row left is read again from the master.
    store::TankaRecordA p = store::GetTankaA(added);
    p.Name = "再生砕石";
    store::WriteTankaA(added, p);
    b.ss1.setActiveCell(1, 2);
    b.ss1.setActiveCell(1, 1);
    EXPECT_EQ(b.ss1.getText(3, 2).rfind("再生砕石", 0), 0u);

    // The class of the active row opens in the picker, and the list closes.
    p.ClassCode = {2, 2, 1};
    store::WriteTankaA(added, p);
    b.ss1.setActiveCell(1, 2);
    b.NOWBUNRUI.click();
    EXPECT_EQ(ui::forms().get<bunrui::BUN_SENTAKU>(shell::form::BUN_SENTAKU).pickedClass(), store::ClassKey({2, 2, 1}));
    EXPECT_FALSE(b.isLoaded());
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::BUN_SENTAKU));
}

}  // namespace
