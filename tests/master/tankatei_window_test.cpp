// The correction window TANKATEI and the district prices tankaall on the
// sample data area, driven as the user drives them: cells typed and
// confirmed with Enter, views, the district box, the bulk commands and the
// 地区 button; the files of the basic master hold exactly the changes.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

#include "master/forms/register_forms.h"
#include "master/forms/tankaall.h"
#include "master/forms/tankatei.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "store/class_master.h"
#include "store/sheet_recompute.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "support/data_area.h"
#include "support/written_once.h"
#include "tools/sample_area.h"

namespace tankatei_window_test {

using master::TANKATEI;
using master::tankaall;
using store::TankaRecordA;
namespace tcol = master::tcol;

// The comparisons work on the whole bytes of these seven files: nM-DATA.mas, which holds the
// 769-byte price records, and the six index files beside it.
const char* const kMasterFiles[] = {"nM-DATA.mas", "nM-IXO.mas",  "nM-IXR.mas",
                                    "nM-IXO2.mas", "nM-IXO3.mas", "nM-IXO4.mas", "nM-IXO5.mas"};

// Each test works on its own copy of the sample area and drives the real forms through the form
// registry. What a test expects is checked in three places: the grid, the store and the raw files.
// An answer for a dialog has to be queued before the step that raises it.
class CorrectionWindow : public testsupport::DataArea {
protected:
    // The district names and district 13 are in place before any form is loaded, because the tests
    // expect the window to open on 13 with 東京 in its label.
    void SetUp() override {
        DataArea::SetUp();
        ui::forms().reset();
        master::registerForms();
        store::LoadDistrictNames();
        shell::state().CurrentDistrict = 13;
    }
    // The forms go before the data area does, so that none is left showing records of an area
    // already torn down.
    void TearDown() override {
        ui::forms().reset();
        DataArea::TearDown();
    }
    void prepareArea() override { testsupport::copySampleArea(area.path()); }
    // Tests name prices by code; the record number is looked up because the store reads and writes
    // by record, and the file offsets are worked out from it.
    int32_t recordOf(int32_t code) { return store::LookupTankaA(code).record; }
    // The composed price 5003 filed under 生コンクリート too, so that the class
    // holds plain and composed prices.
    void fileComposedUnder211() {
        // The record is read whole and only its class changed, so the price stays composed. Tests
        // call this before they take their snapshot with files(), so this change never counts as
        // one made by the window.
        TankaRecordA t = store::GetTankaA(recordOf(5003));
        t.ClassCode = {2, 1, 1};
        store::WriteTankaA(recordOf(5003), t);
    }
    TANKATEI& open(store::ClassCode cls) {
        auto& f = ui::forms().get<TANKATEI>(shell::form::TANKATEI);
        // The class is handed over before the load, since the rows and the caption are expected to
        // be complete when open() returns. For a class without prices the form has already closed
        // itself by then, and the returned reference must not be used.
        f.takeSearch({.classKey = store::ClassKey(cls)});
        ui::forms().load(shell::form::TANKATEI);
        f.activateWindow();
        // Without an active window Qt gives no widget the keyboard focus, and the checks on
        // focusWidget() would have nothing to look at.
        QApplication::setActiveWindow(&f);
        return f;
    }
    // While a cell is being edited its editor takes the keys; otherwise the view does.
    static QWidget* keyTarget(ui::Grid& g) { return g.editor() ? g.editor() : static_cast<QWidget*>(g.view()); }
    static void typeEnter(ui::Grid& g, int col, int row, const char* text) {
        ASSERT_TRUE(g.setActiveCell(col, row));
        // The target is asked for again before each key, because the first character can open an
        // editor that must receive the rest. Enter is split into press and release for the same
        // reason: the press can close the editor, and the release then belongs to the view.
        for (const QChar c : QString::fromUtf8(text)) QTest::keyClicks(keyTarget(g), QString(c));
        QTest::keyPress(keyTarget(g), Qt::Key_Return);
        QTest::keyRelease(keyTarget(g), Qt::Key_Return);
    }
    // The codes come from the store through RowRecordNo, not from the cell text, so this also
    // checks that each row is tied to the right record.
    std::vector<int32_t> codesShown(TANKATEI& f) {
        std::vector<int32_t> out;
        for (int32_t r : f.RowRecordNo) out.push_back(store::GetTankaA(r).Code);
        return out;
    }
    std::map<std::string, std::string> files() {
        std::map<std::string, std::string> m;
        for (const char* n : kMasterFiles) m[n] = area.readText(n);
        return m;
    }

    ui::ScriptedDialogs dialogs;
};

TEST_F(CorrectionWindow, CorrectionsReachTheMasterAndNothingElse) {
    fileComposedUnder211();
    const int32_t r201 = recordOf(201), r202 = recordOf(202), r203 = recordOf(203);
    const TankaRecordA before201 = store::GetTankaA(r201), before202 = store::GetTankaA(r202);
    // The baseline is taken after 5003 was refiled and before the window opens.
    const auto before = files();

    TANKATEI& f = open({2, 1, 1});
    EXPECT_EQ(codesShown(f), (std::vector<int32_t>{201, 202, 203, 5003}));
    EXPECT_EQ(f.Caption(), "分類別訂正 : 4件");
    EXPECT_EQ(f.Label3.caption(), " 2- 1- 1");
    EXPECT_EQ(f.Label1.caption(), "東京");
    // The code is right-aligned in five places, so 5003 gets one leading space.
    EXPECT_EQ(f.ss.getText(tcol::Code, 4), " 5003");
    EXPECT_EQ(f.ss.getText(tcol::Sheet, 4), "*");
    EXPECT_EQ(master::CellNumber(f.ss.getText(tcol::Price, 1)), before201.Price[13]);
    EXPECT_EQ(f.ss.activeCol(), tcol::District);

    // A price of the shown district; Enter moves one row down.
    typeEnter(f.ss, tcol::Price, 1, "16000");
    // There is no separate save step: Enter in the cell has already written the price to the
    // store.
    EXPECT_EQ(store::GetTankaA(r201).Price[13], 16000);
    EXPECT_EQ(f.ss.activeRow(), 2);
    // A code 2, then the same code 2 for another price: refused, nothing written.
    typeEnter(f.ss, tcol::Code2, 2, "RC21");
    // Code 2 is stored at a fixed length of ten characters, here RC21 and six spaces.
    EXPECT_EQ(store::GetTankaA(r202).Code2, "RC21      ");
    // The first RC21 is already stored, so the refusal is measured against this state and not
    // against the first snapshot.
    const auto afterCode2 = files();
    dialogs.answer(ui::vbOK);
    typeEnter(f.ss, tcol::Code2, 3, "RC21");
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.last().title, "RC21      コード２が重複しています。");
    // rfind with position 0 is a starts-with test: the prompt must begin with the price that
    // already holds the code.
    EXPECT_EQ(dialogs.last().prompt.rfind("No.202:生コンクリート", 0), 0u) << dialogs.last().prompt;
    EXPECT_EQ(f.LastStoreRefused, 1);
    EXPECT_EQ(f.ss.activeRow(), 3);  // the cursor stays in the refused cell
    EXPECT_EQ(f.ss.getText(tcol::Code2, 3), "");
    EXPECT_EQ(files(), afterCode2);
    EXPECT_EQ(store::GetTankaA(r203).Code2, std::string(10, ' '));

    // Views: plain prices, composed prices, all again.
    f.VTANKA.click();
    EXPECT_EQ(codesShown(f), (std::vector<int32_t>{201, 202, 203}));
    // While a view hides rows, the caption gives the shown count and, in brackets, the count of
    // the whole class.
    EXPECT_EQ(f.Caption(), "分類別訂正 : 3 (4) 件");
    f.VMEI.click();
    EXPECT_EQ(codesShown(f), (std::vector<int32_t>{5003}));
    EXPECT_EQ(f.ss.activeCol(), tcol::Name1);
    EXPECT_TRUE(f.VMEI.checked());
    EXPECT_FALSE(f.VTANKA.checked());
    f.VALL.click();
    EXPECT_EQ(f.RowCount(), 4);

    // District 5 from the district box; a district outside 1..28 beeps.
    const int beeps = dialogs.beeps();
    f.imText1.setText("29");
    QTest::keyClick(f.imText1.editor(), Qt::Key_Return);
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    EXPECT_EQ(f.ViewDistrict, 13);
    f.imText1.setText("5");
    QTest::keyClick(f.imText1.editor(), Qt::Key_Return);
    EXPECT_EQ(f.ViewDistrict, 5);
    EXPECT_EQ(f.Label1.caption(), "秋田");
    // The column stays the same, but it now shows element 5 of the price array instead of element
    // 13.
    EXPECT_EQ(master::CellNumber(f.ss.getText(tcol::Price, 1)), before201.Price[5]);
    EXPECT_EQ(f.CorrectionDistrict, 5);

    // The 地区 button of 201 opens its 28 district prices; the others wait.
    f.ss.onButtonClicked(tcol::District, 1, 0);
    ASSERT_TRUE(ui::forms().isLoaded(shell::form::tankaall));
    auto& d = ui::forms().get<tankaall>(shell::form::tankaall);
    EXPECT_FALSE(f.isEnabled());
    EXPECT_EQ(d.Caption(), "201:生コンクリート18-8-40 (高炉)");
    // The rows of this grid are the districts by number, and the cursor starts on the one the
    // correction window was showing.
    EXPECT_EQ(d.ss.activeRow(), 5);
    EXPECT_EQ(d.ss.getText(1, 5), "秋田");
    // Column 3 is NijiPrice and column 2 is Price, so these two entries change NijiPrice[5] and
    // Price[7]. Column 4 follows as price less NijiPrice, here Price[5] - 1200.
    typeEnter(d.ss, 3, 5, "1200");
    typeEnter(d.ss, 2, 7, "15500");
    EXPECT_EQ(master::CellNumber(d.ss.getText(4, 5)), before201.Price[5] - 1200);
    d.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::tankaall));
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(master::CellNumber(f.ss.getText(tcol::Price, 1)), before201.Price[5]);

    // nM-DATA.mas: 201 and 202 carry exactly what was typed; the indexes
    // changed only by 202's code 2 slot.
    const float stamp = store::CurrentYearMonth();
    // The expected record is the old one plus the typed values, so an unintended change in another
    // compared field fails too. A changed price also stamps the year and month.
    TankaRecordA want201 = before201;
    want201.Price[13] = 16000;
    want201.NijiPrice[5] = 1200;
    want201.Price[7] = 15500;
    want201.RegYearMonth = stamp;
    EXPECT_EQ(store::GetTankaA(r201), want201);
    // A new code 2 alone leaves RegYearMonth as it was, so no stamp is set here.
    TankaRecordA want202 = before202;
    want202.Code2 = "RC21      ";
    EXPECT_EQ(store::GetTankaA(r202), want202);
    const auto after = files();
    const std::string& data = after.at("nM-DATA.mas");
    const std::string& old = before.at("nM-DATA.mas");
    ASSERT_EQ(data.size(), old.size());
    // Records are 769 bytes long and numbered from 1; record 3, for example, starts at byte 1538.
    for (int32_t r = 1; r <= static_cast<int32_t>(old.size() / 769); ++r) {
        if (r == r201 || r == r202) continue;
        EXPECT_EQ(data.substr((r - 1) * 769, 769), old.substr((r - 1) * 769, 769)) << "record " << r;
    }
    std::string ixo2 = before.at("nM-IXO2.mas");
    // Blocks of 300 bytes and positions within them both count from 1, hence the two subtractions:
    // block 2, position 11 would be byte offset 300 + 10 = 310. The ten bytes there are replaced
    // in the old file, and the whole file is then compared.
    ixo2.replace(static_cast<std::size_t>(store::kText10Slots.blockOf(r202) - 1) * 300 +
                     store::kText10Slots.positionOf(r202) - 1,
                 10, "RC21      ");
    EXPECT_EQ(after.at("nM-IXO2.mas"), ixo2);
    for (const char* n : {"nM-IXO.mas", "nM-IXR.mas", "nM-IXO3.mas", "nM-IXO4.mas", "nM-IXO5.mas"})
        EXPECT_EQ(after.at(n), before.at(n)) << n;
}

TEST_F(CorrectionWindow, ComposedPricesRefuseAndTheirDistrictPricesAreReadOnly) {
    fileComposedUnder211();
    TANKATEI& f = open({2, 1, 1});
    const auto before = files();
    const int beeps = dialogs.beeps();
    typeEnter(f.ss, tcol::Price, 4, "1");
    EXPECT_EQ(dialogs.beeps(), beeps + 1);
    // The typed 1 is gone, and the cell shows the stored price again.
    EXPECT_EQ(master::CellNumber(f.ss.getText(tcol::Price, 4)), store::LookupTankaA(5003).value.Price[13]);
    f.ss.onButtonClicked(tcol::District, 4, 0);
    auto& d = ui::forms().get<tankaall>(shell::form::tankaall);
    EXPECT_FALSE(d.ss.isEditable(2, 13));
    d.cancel.click();
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(files(), before);
}

// The 地区 button by keyboard: Space and Enter on it open the district
// prices of the row as a click does; their window shows its difference
// column whole; closed, it gives the keys back to the correction grid (not
// to the district box, whose list would cover the grid and whose Esc would
// close the correction form).
TEST_F(CorrectionWindow, TheDistrictButtonTakesTheKeysAndTheKeysComeBackToTheGrid) {
    TANKATEI& f = open({2, 1, 1});
    const struct {
        Qt::Key key;
        int row;
        const char* caption;
    } cases[] = {
        {Qt::Key_Space, 2, "202:"},
        {Qt::Key_Return, 3, "203:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The grid holds the focus before the button is used, so this is where the focus has to
        // return.
        f.ss.setFocus();
        ASSERT_TRUE(f.ss.setActiveCell(tcol::District, c.row));
        QTest::keyClick(f.ss.view(), c.key);
        ASSERT_TRUE(ui::forms().isLoaded(shell::form::tankaall));
        auto& d = ui::forms().get<tankaall>(shell::form::tankaall);
        EXPECT_EQ(d.Caption().rfind(c.caption, 0), 0u) << d.Caption();
        EXPECT_FALSE(f.isEnabled());
        // Pending layout events must run first, or the cell would be measured before the window
        // has its final size.
        QApplication::processEvents();
        const QRect difference = d.ss.cellRect(4, 1);
        EXPECT_TRUE(difference.isValid());
        EXPECT_LE(difference.right(), d.ss.view()->viewport()->width()) << d.width();

        d.cancel.click();
        QApplication::processEvents();
        EXPECT_FALSE(ui::forms().isLoaded(shell::form::tankaall));
        EXPECT_TRUE(f.isEnabled());
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit on the grid itself or on a widget inside it, such as its view.
        EXPECT_TRUE(focus != nullptr && (focus == &f.ss || f.ss.isAncestorOf(focus)))
            << (focus ? focus->metaObject()->className() : "no focus");
        // This list opens as soon as the district box gets the focus, as the end of this test
        // shows, so a hidden list means the focus did not land there.
        EXPECT_FALSE(f.List1.isVisible());
        EXPECT_EQ(f.ss.activeRow(), c.row);
    }
    // In the district box, Esc closes the list it opened, not the form.
    f.imText1.setFocus();
    ASSERT_TRUE(f.List1.isVisible());
    QTest::keyClick(f.imText1.editor(), Qt::Key_Escape);
    EXPECT_FALSE(f.List1.isVisible());
    EXPECT_TRUE(ui::forms().isLoaded(shell::form::TANKATEI));
}

TEST_F(CorrectionWindow, BulkCommandsOrderSwitchPresetsAndClosing) {
    fileComposedUnder211();
    TANKATEI& f = open({2, 1, 1});
    // The bulk commands act on the rows shown. With the plain view chosen, 5003 stays out of the
    // copy.
    f.VTANKA.click();
    dialogs.answer(ui::vbYes);
    f.NALLCOPY.click();
    EXPECT_EQ(dialogs.last().prompt, "各単価を二次製品単価に複写します。");
    EXPECT_EQ(dialogs.last().title, "一括複写");
    const TankaRecordA t202 = store::LookupTankaA(202).value;
    for (int d = 1; d <= 28; ++d) EXPECT_EQ(t202.NijiPrice[d], t202.Price[d]);
    EXPECT_EQ(store::LookupTankaA(5003).value.NijiPrice[1], 0);  // composed, not shown

    dialogs.answer(ui::vbYes);
    f.ALL.click();
    EXPECT_EQ(store::LookupTankaA(201).value.AllDistricts, "1");
    EXPECT_EQ(f.ss.styleAt(tcol::District, 1).buttonText, "全");
    // Answered with No, kaku changes nothing, and the value set by ALL stays.
    dialogs.answer(ui::vbNo);
    f.kaku.click();
    EXPECT_EQ(store::LookupTankaA(201).value.AllDistricts, "1");

    // A code above 9999 without 順 comes after the other prices; OFF sorts by code.
    TankaRecordA t = store::LookupTankaA(201).value;
    t.SortOrder = 5;
    // The order is written straight to the store while the window is open; the switch has to pick
    // it up from there when it lists the rows again.
    store::WriteTankaA(store::LookupTankaA(201).record, t);
    f.junOff.click();
    EXPECT_EQ(codesShown(f), (std::vector<int32_t>{201, 202, 203, 5003}));
    f.junON.click();
    EXPECT_EQ(codesShown(f), (std::vector<int32_t>{202, 203, 5003, 201}));
    EXPECT_EQ(f.Caption(), "分類別訂正 : 4件");

    f.Command1[1]->click();
    // Width 0 hides the column; preset 0 brings it back at width 9.
    EXPECT_EQ(f.ss.colWidth(tcol::Niji), 0);
    EXPECT_EQ(f.CorrectionWidthPreset, 1);
    f.Command1[0]->click();
    EXPECT_EQ(f.ss.colWidth(tcol::Niji), 9);

    f.cancel.click();
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::TANKATEI));
}

TEST_F(CorrectionWindow, AClassWithoutPricesSaysSoAndCloses) {
    dialogs.answer(ui::vbOK);
    open({6, 1, 9});
    EXPECT_EQ(dialogs.last().prompt, "該当データはありません");
    EXPECT_FALSE(ui::forms().isLoaded(shell::form::TANKATEI));
}

}  // namespace

namespace tankatei_window_test {

TEST_F(CorrectionWindow, AListCutAtAThousandPricesSaysHowManyAreLeftOut) {
    // 20001 to 21002 are 1002 prices in a class that is empty in the sample area. The grid stops
    // at 1000 rows, which leaves the 2 named in the caption.
    for (int32_t code = 20001; code <= 21002; ++code) {
        TankaRecordA t;
        t.Code = code;
        t.ClassCode = {6, 1, 9};
        store::AppendTankaA(t);
    }
    TANKATEI& f = open({6, 1, 9});
    EXPECT_EQ(f.RowCount(), 1000);
    EXPECT_EQ(f.Caption(), "分類別訂正 : 1000件  （ほか2件は表示されていません）");
}

}  // namespace
