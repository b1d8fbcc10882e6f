// The basic search window's word search over a master larger than one part
// of its scan: the list fills in sight while the scan runs, with the rows and
// cells a finished search shows, and 中止, closing the window or a new search
// end the scan where it stands.
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lists/forms/bunken.h"
#include "lists/forms/register_forms.h"
#include "lists/search_lists.h"
#include "master/master_window_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/vb/record_file.h"
#include "shell/form_names.h"
#include "shell/refresh_hold.h"
#include "shellui/open_for_request.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "shellui/stop_dialogs.h"
#include "shellui/open_for_request.h"
#include "store/file_names.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_store_a.h"

namespace word_search_window_test {

constexpr int32_t kRecords = 5000;  // a little over two parts of the scan

// Record r holds code r: 砕石 for every seventh, 砂 otherwise; every 50th
// deleted.
bool deleted(int32_t r) { return r % 50 == 0; }
bool crushedStone(int32_t r) { return r % 7 == 0; }

class WordSearchWindow : public mastertest::MasterWindowTest {
protected:
    void SetUp() override {
        MasterWindowTest::SetUp();
        lists::registerForms();
        shell::registerStopDialogs();
        // Written straight into nM-DATA.mas: the word search reads nothing else.
        std::string bytes;
        for (int32_t r = 1; r <= kRecords; ++r) {
            store::TankaRecordA t;
            if (!deleted(r)) {
                t.Code = r;
                t.Name = crushedStone(r) ? "砕石" : "砂";
                t.Spec = r % 3 == 0 ? "ＲＣ－４０" : "";
                t.Unit = "ｍ３";
                t.Price[1] = 1000 + r + (r % 2 ? 0.5 : 0);
                t.MeisaiMark = r % 5 == 0 ? "+" : " ";
            }
            bytes += t.encode();
        }
        vb::BinaryFile::writeAll(shell::dataFile(store::files::kTankaData), bytes);
        auto& sh = shell::state();
        sh.WorkArea = 0;
    }
    static lists::bunken& list() { return ui::forms().get<lists::bunken>(shell::form::bunken); }
    static bool loaded(const char* name) { return ui::forms().isLoaded(name); }
    static std::vector<int32_t> expectedCodes(bool stone) {
        std::vector<int32_t> out;
        for (int32_t r = 1; r <= kRecords; ++r)
            if (!deleted(r) && crushedStone(r) == stone) out.push_back(r);
        return out;
    }
    // Opens the list on the words; `look` runs at every pass of the event
    // loop while the window is open (the scan lets events through).
    static void openOn(const char* words, const std::function<void()>& look = {}) {
        shell::HandSearch(shell::form::bunken, {.words = words, .kind = 3});
        QTimer timer;
        if (look) QObject::connect(&timer, &QTimer::timeout, look);
        timer.start(0);
        shell::OpenForRequest(shell::form::bunken, {shell::CodeTaker::BasicPriceForm, shell::CodeTaker::None});
        timer.stop();
    }
    // The codes listed and every cell as a finished search shows it.
    static std::vector<int32_t> checkedRows() {
        lists::bunken& b = list();
        std::vector<int32_t> codes;
        EXPECT_EQ(b.ss1.maxRows(), b.RowCount());
        for (int row = 1; row <= b.RowCount(); ++row) {
            const int32_t record = b.RowRecords[static_cast<std::size_t>(row)];
            const auto texts = lists::BasicSearchRowTexts(store::GetTankaA(record), store::state().CodeKind, 1);
            for (int c = 0; c < lists::kBasicSearchCols; ++c) {
                if (c == 1) continue;  // code 2 or 3: hidden while CodeKind is 0
                EXPECT_EQ(b.ss1.getText(c, row), texts[static_cast<std::size_t>(c)]) << row << "," << c;
            }
            EXPECT_EQ(b.RowCodes[static_cast<std::size_t>(row)], record);
            codes.push_back(record);
        }
        return codes;
    }
    ui::ScriptedDialogs dialogs;
};

TEST_F(WordSearchWindow, TheListFillsWhileTheScanRunsWithTheFinishedSearchsRows) {
    std::vector<int> rowsWhileScanning;
    openOn("砕石", [&] {
        if (loaded(shell::form::kenstop)) rowsWhileScanning.push_back(list().ss1.maxRows());
    });
    ASSERT_TRUE(loaded(shell::form::bunken));
    const std::vector<int32_t> expected = expectedCodes(true);
    // Rows were on screen before the scan had read the whole master.
    ASSERT_FALSE(rowsWhileScanning.empty());
    EXPECT_GT(rowsWhileScanning.front(), 0);
    EXPECT_LT(rowsWhileScanning.front(), static_cast<int>(expected.size()));
    // Only the rows in sight were read and written; the others are when read.
    EXPECT_GT(list().ss1.rowsWaiting(), static_cast<int>(expected.size()) - 100);
    EXPECT_EQ(checkedRows(), expected);
    lists::bunken& b = list();
    EXPECT_EQ(b.Caption(), lists::BasicSearchCaption("砕石", static_cast<int32_t>(expected.size()), 1,
                                                     store::state().DistrictNames[1]));
    EXPECT_EQ(b.ss1.activeRow(), 1);
    EXPECT_FALSE(loaded(shell::form::kenstop));
    EXPECT_FALSE(shell::ActivateRefreshHold::held());
    // 再表示 searches again into the same list.
    b.saidisp.click();
    EXPECT_EQ(checkedRows(), expected);
}

TEST_F(WordSearchWindow, StopCloseOrANewSearchEndTheScanWhereItStands) {
    const struct {
        const char* what;
        std::function<void()> act;
        bool open;  // the window is open afterwards, listing 砂
    } cases[] = {
        {"中止", [] { ui::forms().get<shell::kenstop>(shell::form::kenstop).Command1.click(); }, false},
        {"閉じる", [] { list().cancel.click(); }, false},
        {"a new search",
         [] {
             ui::forms().unload(shell::form::bunken);
             shell::HandSearch(shell::form::bunken, {.words = "砂", .kind = 3});
             shell::OpenForRequest(shell::form::bunken, {shell::CodeTaker::BasicPriceForm, shell::CodeTaker::None});
         },
         true},
    };
    for (const auto& c : cases) {
        bool acted = false;
        openOn("砕石", [&] {
            if (acted || !loaded(shell::form::kenstop) || list().ss1.maxRows() == 0) return;
            acted = true;
            c.act();
        });
        QApplication::processEvents();
        EXPECT_TRUE(acted) << c.what;
        EXPECT_EQ(loaded(shell::form::bunken), c.open) << c.what;
        EXPECT_FALSE(loaded(shell::form::kenstop)) << c.what;
        EXPECT_FALSE(shell::ActivateRefreshHold::held()) << c.what;
        if (c.open) {
            EXPECT_EQ(checkedRows(), expectedCodes(false));
            EXPECT_EQ(list().SearchWords, "砂");
            EXPECT_EQ(list().Caption().rfind("文字検索 [砂]", 0), 0u);
        }
        ui::forms().unload(shell::form::bunken);
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

}  // namespace
