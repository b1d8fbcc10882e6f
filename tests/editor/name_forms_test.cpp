// The two name lists the editors offer, edited in their own windows: the
// subtotal item names (SHOKEI.MAS of the program folder) and the rate-line
// names (KOUMOKUZ.MAS of the data area).
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "editor/forms/koumokuz.h"
#include "editor/forms/shokei.h"
#include "editor/forms/uchi.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/ui_keys.h"
#include "platform/vb/paths.h"
#include "shell/state.h"
#include "store/cost_item_names.h"
#include "store/shokei_names.h"
#include "store/state.h"
#include "store/store_fixture.h"

namespace name_forms_test {

// Every test starts from an empty form registry with the editor forms registered afresh over the
// store fixture. The tests open a window through open(), change its controls or call its button
// handlers directly, and then compare the bytes of the master file and the loaded names with what
// the window should have written.
class NameForms : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The registry is shared by the whole process, so forms of an earlier test are dropped
        // before the new registration.
        ui::forms().reset();
        editor::registerForms();
    }
    void TearDown() override {
        // The forms go first, while the store fixture they were opened on is still in place.
        ui::forms().reset();
        StoreTest::TearDown();
    }
    // The form is opened and then fetched under the same name, so F has to be the class registered
    // under it.
    template <class F>
    F& open(const char* name) {
        ui::forms().open(name);
        auto& f = ui::forms().get<F>(name);
        f.activateWindow();
        // activateWindow() only asks the window system; this call makes the form active at once,
        // so that key events and focus work in the test.
        QApplication::setActiveWindow(&f);
        return f;
    }
};

// ---- SHOKEI -------------------------------------------------------------------

// One SHOKEI.MAS record: number, 24-byte name, 14 reserved bytes.
std::string shokei(int16_t number, const std::string& name) {
    // The number is stored low byte first, so 99 becomes 63 00 in hex. With 2 + 24 + 14 bytes the
    // record is 40 long, the step recordAt() counts in.
    std::string r{static_cast<char>(number & 0xff), static_cast<char>((number >> 8) & 0xff)};
    return r + text::fitBytes(name, 24) + std::string(14, '\0');
}

class ShokeiForm : public NameForms {
protected:
    // Records count from 1 like the grid rows: row 3 starts at byte 80. A file that ends before
    // the wanted record makes substr throw.
    std::string recordAt(int r) const {
        return program.readText("SHOKEI.MAS").substr(static_cast<std::size_t>(r - 1) * 40, 40);
    }
};

TEST_F(ShokeiForm, NewFileEditedAndSavedByTheCloseMenu) {
    auto& f = open<editor::SHOKEI>("SHOKEI");
    EXPECT_EQ(f.Caption(), "小計項目名");
    // Opening alone already creates the full file of 99 records; nothing has been edited yet.
    EXPECT_EQ(program.readText("SHOKEI.MAS").size(), 99u * 40u);
    ASSERT_EQ(f.ss.maxRows(), 99);
    for (int r = 1; r <= 99; ++r) ASSERT_EQ(f.ss.getText(1, r), "") << r;
    EXPECT_EQ(f.ss.activeRow(), 1);
    EXPECT_EQ(f.ss.activeCol(), 1);

    // Typed into the grid as a person would.
    f.ss.setFocus();
    uitest::type(f.ss.view(), QStringLiteral("土工"));
    // Enter has to go to the cell editor while one is open, otherwise to the grid's view.
    uitest::enter(f.ss.editor() ? f.ss.editor() : static_cast<QWidget*>(f.ss.view()));
    f.ss.setText(1, 2, "   ");       // blanks only
    f.ss.setText(1, 3, "  舗装工");  // leading blanks stay
    f.ss.setText(1, 99, "最後の行");
    // In this window the cancel button saves, unlike the one of KOUMOKUZ, which drops the edits.
    f.cancel.onClick();
    EXPECT_FALSE(ui::forms().isLoaded("SHOKEI"));
    EXPECT_EQ(recordAt(1), shokei(1, "土工"));
    // A row of blanks only is saved as an empty record, with number 0 instead of its row number 2.
    EXPECT_EQ(recordAt(2), shokei(0, ""));
    EXPECT_EQ(recordAt(3), shokei(3, "  舗装工"));
    EXPECT_EQ(recordAt(99), shokei(99, "最後の行"));

    // The breakdown's list offers them from now on.
    ASSERT_EQ(store::ListShokeiNames().size(), 3u);

    // Opened again: the names without their trailing blanks; clearing one
    // and closing with the close box removes it from the list.
    auto& g = open<editor::SHOKEI>("SHOKEI");
    EXPECT_EQ(g.ss.getText(1, 1), "土工");
    EXPECT_EQ(g.ss.getText(1, 3), "  舗装工");
    g.ss.setText(1, 1, "");
    g.close();
    // Lets events left queued by the close run before the registry is asked.
    QApplication::processEvents();
    EXPECT_FALSE(ui::forms().isLoaded("SHOKEI"));
    // The cleared row keeps its place in the file as an empty record; only the list gets shorter.
    EXPECT_EQ(recordAt(1), shokei(0, ""));
    EXPECT_EQ(store::ListShokeiNames().size(), 2u);
}

TEST_F(ShokeiForm, ShortFileStillSavesEveryRowAndDropsMisnumberedRecords) {
    // Ten records; record 2 carries the number of another position.
    std::string bytes = shokei(1, "土工") + shokei(7, "番号違い");
    for (int r = 3; r <= 10; ++r) bytes += shokei(0, "");
    program.writeText("SHOKEI.MAS", bytes);

    auto& f = open<editor::SHOKEI>("SHOKEI");
    EXPECT_EQ(f.ss.getText(1, 1), "土工");
    // A name is shown only if its record carries the number of its own row; this one says 7 in
    // position 2.
    EXPECT_EQ(f.ss.getText(1, 2), "");
    f.ss.setText(1, 50, "五十行目");
    f.cancel.onClick();
    // The file grows from 10 to 99 records, since saving writes all rows and not just those it was
    // read from.
    EXPECT_EQ(program.readText("SHOKEI.MAS").size(), 99u * 40u);
    // The row was shown blank, so saving replaces the misnumbered record with an empty one.
    EXPECT_EQ(recordAt(2), shokei(0, ""));
    EXPECT_EQ(recordAt(50), shokei(50, "五十行目"));
}

// ---- KOUMOKUZ -----------------------------------------------------------------

class KoumokuzForm : public NameForms {
protected:
    void SetUp() override {
        NameForms::SetUp();
        // The names have to be loaded before a window shows them. A failure here ends the test
        // before its body runs.
        ASSERT_EQ(store::LoadCostItemNames(), 0);
    }
    // These records are 30 bytes of name without a number. Box numbers start at 0, so box 2 is
    // record 3, at byte 60.
    std::string recordAt(int r) const {
        return area.readText("KOUMOKUZ.MAS").substr(static_cast<std::size_t>(r - 1) * 30, 30);
    }
};

TEST_F(KoumokuzForm, BoxesShowTheStoredAndTheFixedNames) {
    auto& f = open<editor::KOUMOKUZ>("KOUMOKUZ");
    EXPECT_EQ(f.Caption(), "諸雑費等項目名");
    struct Box {
        int box;
        const char* label;
        const char* name;
    };
    // The number in a label follows the box in steps: box 40 shows -41, box 41 jumps to -194, and
    // box 45 shows -199 because -198 is left out. The cases sit on both sides of these jumps.
    const Box boxes[] = {
        {0, "端数処理", "諸　雑　費"},       {1, "諸雑費等(-2)", "諸　雑　費"},
        {2, "養生費等(-3)", "砂散布費"},       {3, "油脂類等(-4)", "油　脂　類"},
        {4, "雑工種率(-5)", "基礎砕石"},       {40, "雑工種率(-41)", "植栽割増費"},
        {41, "雑工種率(-194)", "特大品割増"},  {44, "雑工種率(-197)", "深夜割増"},
        {45, "雑工種率(-199)", "補正による加算額"}, {49, "雑工種率(-203)", "目地材料費"},
    };
    for (const Box& b : boxes) {
        EXPECT_EQ(f.Label1[static_cast<std::size_t>(b.box)].caption(), b.label) << b.box;
        EXPECT_EQ(f.imText1[static_cast<std::size_t>(b.box)].text(), b.name) << b.box;
    }
}

TEST_F(KoumokuzForm, OkStoresBoxesZeroToFortyIntoTheFileAndTheNames) {
    const std::string before = area.readText("KOUMOKUZ.MAS");
    auto& f = open<editor::KOUMOKUZ>("KOUMOKUZ");
    f.imText1[2].setText("養生費");
    f.imText1[5].setText("");
    // Sixteen two-byte characters are one too many for the 30-byte field, so the last one is cut
    // off.
    f.imText1[7].setText("あいうえおかきくけこさしすせそた");  // 32 bytes
    f.imText1[42].setText("書き換え");                       // a fixed name
    f.Command1.onClick();
    EXPECT_FALSE(ui::forms().isLoaded("KOUMOKUZ"));

    const std::string after = area.readText("KOUMOKUZ.MAS");
    // Boxes 0 to 40 make 41 records; the fixed names from box 41 on are not in the file.
    ASSERT_EQ(after.size(), 41u * 30u);
    EXPECT_EQ(recordAt(3), text::fitBytes("養生費", 30));
    // An emptied box is stored as 30 blanks, so the records after it keep their positions.
    EXPECT_EQ(recordAt(6), std::string(30, ' '));
    EXPECT_EQ(recordAt(8), text::fitBytes("あいうえおかきくけこさしすせそ", 30));
    // Every other record is written again as it was.
    for (int r = 1; r <= 41; ++r) {
        if (r == 3 || r == 6 || r == 8) continue;
        EXPECT_EQ(recordAt(r), before.substr(static_cast<std::size_t>(r - 1) * 30, 30)) << r;
    }
    // The shared names are indexed by the label's number without its sign: box 2 is entry 3, and
    // box 42 is entry 195.
    const auto& names = store::state().CostItemNames;
    EXPECT_EQ(names[3], text::fitText("養生費", 30));
    EXPECT_EQ(names[6], std::string(30, ' '));
    EXPECT_EQ(names[195], "悪路割増");

    // The fixed names come back at the next load.
    auto& g = open<editor::KOUMOKUZ>("KOUMOKUZ");
    EXPECT_EQ(g.imText1[42].text(), "悪路割増");
    EXPECT_EQ(g.imText1[2].text(), "養生費");
    EXPECT_EQ(g.imText1[5].text(), "");
}

TEST_F(KoumokuzForm, CloseKeepsTheOldNames) {
    const std::string before = area.readText("KOUMOKUZ.MAS");
    auto& f = open<editor::KOUMOKUZ>("KOUMOKUZ");
    f.imText1[1].setText("別の名前");
    f.cancel.onClick();
    EXPECT_FALSE(ui::forms().isLoaded("KOUMOKUZ"));
    EXPECT_EQ(area.readText("KOUMOKUZ.MAS"), before);
    EXPECT_EQ(text::rtrimBlanks(store::state().CostItemNames[2]), "諸　雑　費");
    auto& g = open<editor::KOUMOKUZ>("KOUMOKUZ");
    EXPECT_EQ(g.imText1[1].text(), "諸　雑　費");
}

}  // namespace
