// The detail-sheet window as a person uses it on the sample data area: a
// composed job price of the breakdown opened as a sheet, lines typed into
// its grid, a nested sheet opened from one of them and changed, and the
// chain closed back to the breakdown, whose row and totals follow.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/forms/command_windows.h"
#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "editor/forms/uchi.h"
#include "editor/mei_entry.h"
#include "editor/mei_words.h"
#include "job/koji_store.h"
#include "job/state.h"
#include "maint/dic_db.h"
#include "platform/db/connection.h"
#include "platform/db/text_db_template.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "shell/form_names.h"
#include "shell/held_request.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/sheet_recompute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

#include "mei_window_fixture.h"

namespace mei_b_window_test {

class MeiBWindow : public editortest::MeiWindow {
protected:
    // A job price's sheet as jobSheet writes it, then priced as stored sheets are.
    static int32_t pricedJobSheet(int32_t code, const std::vector<std::pair<int32_t, double>>& lines) {
        const int32_t rec = jobSheet(code, lines);
        editor::MeiSheet sheet = editor::LoadMeiSheet(job::ShownJobFiles(), rec);
        editor::RecomputeMeiSheet(sheet);
        return rec;
    }
    static std::string fileBytes(const std::string& ext) {
        std::ifstream f(job::ShownJobFiles().path(ext), std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    static std::string yen(double v) {
        // "#,###,###,##0" without the padding.
        std::string digits = std::to_string(static_cast<long long>(v)), out;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
            out += digits[i];
        }
        return out;
    }
    static std::string trimmed(std::string s) {
        s.erase(0, s.find_first_not_of(' '));
        return s;
    }
};

TEST_F(MeiBWindow, LinesTypedIntoNestedSheetsReachTheBreakdownAndTheJobTotals) {
    editor::uchi& u = openBreakdown("21");
    const int32_t inner = pricedJobSheet(2002, {{101, 1}});
    const int32_t top = pricedJobSheet(2001, {});
    typeEnter(u.ss, "2001");
    typeEnter(u.ss, "2");
    ASSERT_EQ(u.lines().count(), 1);

    u.ss.setActiveCell(2, 1);
    editor::MEI_b* opened = editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss"));
    ASSERT_NE(opened, nullptr);
    editor::MEI_b& m = slot(1);
    EXPECT_EQ(m.Caption(), "明細表　(1:B)  NO.2001");
    EXPECT_FALSE(u.isEnabled());
    EXPECT_EQ(m.Label2.caption(), "2001");
    // The sheet's own code is the one its caption was written from, never
    // the caption read back (a caption of another form reads as another code).
    m.Label2.setCaption("2,001");
    EXPECT_EQ(m.ownSheetCode(), 2001);
    m.Label2.setCaption("2001");
    EXPECT_EQ(m.ss.maxRows(), 1);

    // A composed job price, a basic price and a 諸雑費 rate line of 5 %.
    enterAt(m.ss, 2, 1, "2002");
    EXPECT_EQ(m.ss.activeCol(), 6);
    typeEnter(m.ss, "3");
    EXPECT_EQ(m.ss.activeRow(), 2);
    typeEnter(m.ss, "102");
    typeEnter(m.ss, "2");
    typeEnter(m.ss, "-2");
    typeEnter(m.ss, "5");
    ASSERT_EQ(m.SheetLineCount(), 3);
    EXPECT_EQ(m.ss.maxRows(), 4);
    EXPECT_EQ(dialogs.beeps(), 0);
    // Both price lines form the base of the rate line (a click in column 11).
    clickAt(m.ss, 11, 1);
    clickAt(m.ss, 11, 2);
    EXPECT_EQ(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_EQ(m.ss.getText(11, 1), "*");
    EXPECT_EQ(m.ss.getText(11, 2), "*");
    EXPECT_EQ(m.ss.getText(1, 1), "+B");
    EXPECT_EQ(m.ss.getText(1, 2), " A");
    EXPECT_EQ(m.ss.getText(5, 3), "％");

    // District 1: 101 at 22,000, 102 at 25,800. The nested sheet is 22,000;
    // the top sheet 3 × 22,000 + 2 × 25,800 = 117,600, with 5 % of it
    // 123,480, cut to four digits 123,400 (the rate line absorbs the cut).
    EXPECT_EQ(jobPrice(inner).Price[1], 22000);
    EXPECT_EQ(jobPrice(top).Price[1], 123400);
    EXPECT_EQ(trimmed(m.Labelkei[1].caption()), "123,400");

    // The nested sheet opens from the name cell of its line (Enter there).
    enterAt(m.ss, 4, 1);
    editor::MEI_b& n = slot(2);
    EXPECT_EQ(n.Caption(), "明細表　(2:B)  NO.2002");
    EXPECT_EQ(n.SheetLineCount(), 1);
    EXPECT_EQ(n.ss.getText(2, 1), "101");
    enterAt(n.ss, 6, 1, "4");
    EXPECT_EQ(jobPrice(inner).Price[1], 88000);
    EXPECT_EQ(trimmed(n.Labelkei[1].caption()), "88,000");

    // Closing the nested sheet recomputes the one above it.
    n.cancel.click();
    EXPECT_EQ(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_EQ(editor::meiBSlots().CurMeiBIndex, 1);
    // 3 × 88,000 + 51,600 = 315,600, with 5 % 331,380, cut to 331,300.
    EXPECT_EQ(jobPrice(top).Price[1], 331300);
    EXPECT_EQ(trimmed(m.Labelkei[1].caption()), "331,300");
    EXPECT_EQ(m.ss.getText(8, 1), "88,000");

    // Closing the top sheet returns to the breakdown, cursor on the quantity.
    m.cancel.click();
    EXPECT_EQ(editor::meiBSlots().loaded(1), nullptr);
    EXPECT_EQ(editor::meiBSlots().CurMeiBIndex, 0);
    EXPECT_FALSE(editor::meiBSlots().anyLoaded());
    EXPECT_TRUE(u.isEnabled());
    EXPECT_EQ(u.ss.activeCol(), 6);
    EXPECT_EQ(u.ss.activeRow(), 1);
    EXPECT_EQ(u.ss.getValue(8, 1), ui::GridModel::numberText(331300));
    EXPECT_EQ(u.ss.getValue(9, 1), ui::GridModel::numberText(662600));
    job::ReadKojiRecord(job::state().CurrentJobRecord);
    EXPECT_EQ(job::state().JobRecordBuffer.DirectCost[1], 662600);
    EXPECT_EQ(dialogs.beeps(), 0);
}

TEST_F(MeiBWindow, ASheetThatWouldHoldItselfIsRefusedWithoutTouchingTheFiles) {
    editor::uchi& u = openBreakdown("22");
    const int32_t top = pricedJobSheet(2011, {{2012, 1}});
    pricedJobSheet(2012, {{101, 1}});
    pricedJobSheet(2013, {{2011, 1}});  // holds the top sheet through its line
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    enterAt(m.ss, 4, 1);
    editor::MEI_b& n = slot(2);
    const std::string rei = fileBytes(".REI"), rdm = fileBytes(".RDM");

    for (const char* code : {"2012", "2011", "2013", "0", "-1", "99998"}) {
        const int beeps = dialogs.beeps();
        enterAt(n.ss, 2, 1, code);
        EXPECT_EQ(dialogs.beeps(), beeps + 1) << code;
        EXPECT_EQ(n.ss.activeCol(), 2) << code;
        EXPECT_EQ(n.SheetLineCount(), 1) << code;
        n.ss.setActiveCell(2, 2);  // leaving the row shows the stored code again
        EXPECT_EQ(n.ss.getText(2, 1), "101") << code;
    }
    EXPECT_EQ(fileBytes(".REI"), rei);
    EXPECT_EQ(fileBytes(".RDM"), rdm);
}

TEST_F(MeiBWindow, TheNinthLevelOpensNoFurtherSheet) {
    editor::uchi& u = openBreakdown("23");
    // Sheets 2101 .. 2110, each holding the next.
    int32_t first = 0;
    for (int32_t code = 2101; code <= 2110; ++code) {
        const int32_t rec = pricedJobSheet(code, {{code < 2110 ? code + 1 : 101, 1}});
        if (code == 2101) first = rec;
    }
    ASSERT_NE(editor::OpenMeiSheetB(1, first, u, editor::CommandOf(u, "ss")), nullptr);
    for (int16_t s = 1; s <= 8; ++s) enterAt(slot(s).ss, 4, 1);
    editor::MEI_b& deepest = slot(9);
    EXPECT_EQ(deepest.Caption(), "明細表　(9:B)  NO.2109");
    const std::string rei = fileBytes(".REI");
    enterAt(deepest.ss, 4, 1);
    EXPECT_EQ(editor::meiBSlots().CurMeiBIndex, 9);
    EXPECT_EQ(editor::OpenMeiSheetB(10, first, deepest, editor::CommandOf(deepest, "ss")), nullptr);
    EXPECT_EQ(fileBytes(".REI"), rei);

    // 閉じる on slot 3 closes 9 .. 3, the deepest first, and shows slot 2.
    slot(3).cancel.click();
    for (int16_t s = 3; s <= 9; ++s) EXPECT_EQ(editor::meiBSlots().loaded(s), nullptr) << s;
    EXPECT_NE(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_EQ(editor::meiBSlots().CurMeiBIndex, 2);
    EXPECT_FALSE(u.isEnabled());
    slot(1).cancel.click();
    EXPECT_EQ(editor::meiBSlots().loaded(2), nullptr);
    EXPECT_TRUE(u.isEnabled());
}

// A sheet window serves the opening it is handed and only so: loaded without
// one it refuses, and a closed window keeps none, so its slot answers that
// it shows nothing and a later opening is the one it loads.
TEST_F(MeiBWindow, ASheetWindowServesAnOpeningAndOnlySo) {
    EXPECT_THROW(ui::forms().load(shell::form::MEI_b), shell::MissingRequest);
    EXPECT_THROW(ui::forms().load(shell::form::MEI_MAS), shell::MissingRequest);
    editor::uchi& u = openBreakdown("24");
    const int32_t top = pricedJobSheet(2101, {{101, 1}});
    editor::MEI_b* w = editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->opening().record, top);
    EXPECT_EQ(w->opening().header.Code, 2101);
    w->cancel.click();
    EXPECT_THROW(w->opening(), shell::MissingRequest);
    EXPECT_EQ(editor::meiBSlots().sheetRecord(1), 0);
    EXPECT_FALSE(editor::meiBSlots().anyLoaded());
}

TEST_F(MeiBWindow, HeaderBoxesStoreTheirFieldsWithTheirDefaults) {
    editor::uchi& u = openBreakdown("24");
    const int32_t top = pricedJobSheet(2021, {{101, 3}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);

    // Left with a value out of range, each box stores its default and shows it.
    struct Case {
        ui::ImNumber* box;
        double typed;
        double stored;
        bool empty;
    };
    const Case cases[] = {
        {&m.imNumber1, 0, 1, false},
        {&m.imNumber1, -3, 1, false},
        {&m.imNumber2, 0, 1, false},
        {&m.imBai, 0, 1, false},
        {&m.imNsekou, -5, 0, true},
    };
    for (const Case& c : cases) {
        c.box->setFocus();
        c.box->setValue(c.typed);
        m.ss.setFocus();
        const store::TankaRecordB h = jobPrice(top);
        const double onDisk = c.box == &m.imNumber1   ? h.SheetQty
                              : c.box == &m.imNumber2 ? h.UnitBase
                              : c.box == &m.imBai     ? vb::ShownValue(h.Multiplier)
                                                      : h.SekouQty;
        EXPECT_EQ(onDisk, c.stored) << c.typed;
        EXPECT_EQ(c.box->isEmpty(), c.empty) << c.typed;
        if (!c.empty) {
            EXPECT_EQ(c.box->value(), c.stored) << c.typed;
        }
    }

    // A sheet quantity divides the price at once.
    m.imNumber1.setFocus();
    m.imNumber1.setValue(2);
    m.ss.setFocus();
    EXPECT_EQ(jobPrice(top).Price[1], 33000);  // 3 × 22,000 for two units

    // The same rule holds when the boxes are stored together on closing.
    m.imNumber1.setValue(0);
    m.imText4.setText("K-1");
    m.cancel.click();
    EXPECT_EQ(jobPrice(top).SheetQty, 1);
    EXPECT_EQ(jobPrice(top).Code2, "K-1       ");
    std::string key = "K-1";
    EXPECT_EQ(store::FindTankaByCode2B(job::ShownJobFiles(), key), top);
}

TEST_F(MeiBWindow, TheRoundingOptionsRecomputeTheSheetAndShowItsPrices) {
    editor::uchi& u = openBreakdown("25");
    // A total of six digits that both options round up.
    const int32_t top = pricedJobSheet(2031, {{104, 4.37}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    // District 1: 104 at 29,200; 4.37 × 29,200 = 127,604.
    EXPECT_TRUE(m.Option3[2].value());
    EXPECT_EQ(m.Label5.caption(), "");
    EXPECT_EQ(trimmed(m.Label7.caption()), "127,604");

    struct Case {
        int option;
        const char* mode;
        double price;
        const char* sozappi;
    };
    const Case cases[] = {
        {1, "2", 128000, "396"},  // three significant digits of six
        {0, "1", 127700, "96"},   // four
        {2, " ", 127604, ""},
    };
    for (const Case& c : cases) {
        m.Option3[c.option].setValue(true);
        const store::TankaRecordB h = jobPrice(top);
        EXPECT_EQ(h.ZappiMode, c.mode) << c.option;
        EXPECT_EQ(h.Price[1], c.price) << c.option;
        EXPECT_EQ(trimmed(m.Labelkei[1].caption()), yen(c.price)) << c.option;
        EXPECT_EQ(trimmed(m.Label5.caption()), c.sozappi) << c.option;
    }

    // 実行予算: ticking stores the flag, the budget box then stores its price.
    m.CSCHK2.setValue(1);
    EXPECT_EQ(jobPrice(top).BudgetManual, "1");
    m.imNumber3.setFocus();
    m.imNumber3.setValue(12345);
    m.ss.setFocus();
    EXPECT_EQ(jobPrice(top).BudgetPrice[1], 12345);
    m.Check4.setValue(0);
    EXPECT_EQ(jobPrice(top).NoPrint, "1");
    m.Check1.setValue(1);
    EXPECT_EQ(jobPrice(top).MemoPrint, "1");
}

TEST_F(MeiBWindow, WhatIsTypedAndNotCommittedIsThrownAwayWhenTheCursorLeaves) {
    editor::uchi& u = openBreakdown("26");
    const int32_t top = pricedJobSheet(2041, {{101, 2}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    m.ss.setActiveCell(2, 1);
    m.ss.setText(2, 1, "102");
    m.ss.setText(6, 1, "9");
    m.ss.setText(2, 2, "103");
    m.ss.setActiveCell(2, 2);
    EXPECT_EQ(m.ss.getText(2, 1), "101");
    EXPECT_EQ(m.ss.getText(6, 1), "2.000");
    m.ss.setActiveCell(4, 1);
    EXPECT_EQ(m.ss.getText(2, 2), "");
    // A click on the quantity of the entry row lands in its code cell.
    m.ss.setActiveCell(6, 2);
    m.ss.onClick(6, 2);
    EXPECT_EQ(m.ss.activeCol(), 2);
    EXPECT_EQ(m.SheetLineCount(), 1);
    store::ClearMeiLine();
    store::ReadMeiLine(job::ShownJobFiles(), m.sheet().recordOf(1));
    EXPECT_EQ(store::state().MeiLineBuffer.ComponentCode, 101);
    EXPECT_EQ(store::state().MeiLineBuffer.Quantity[1], 2);

    // A note is stored as typed, cut to its field; the entry row keeps none.
    enterAt(m.ss, 13, 1, "ABCDEFGHIJ");
    store::ClearMeiLine();
    store::ReadMeiLine(job::ShownJobFiles(), m.sheet().recordOf(1));
    EXPECT_EQ(store::state().MeiLineBuffer.LineNote, "ABCDEFGH");
    enterAt(m.ss, 13, 2, "X");
    EXPECT_EQ(m.ss.getText(13, 2), "");
    EXPECT_EQ(m.SheetLineCount(), 1);
}

TEST_F(MeiBWindow, RateLinesAreRefusedOnTheirOwnBaseAndEnteredByTheirButtons) {
    editor::uchi& u = openBreakdown("27");
    const int32_t top = pricedJobSheet(2051, {{101, 1}, {102, 1}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    clickAt(m.ss, 11, 1);  // line 1 is a base of the group -2, -3, -5..-199
    ASSERT_EQ(m.ss.getText(11, 1), "*");
    const std::string rei = fileBytes(".REI");
    for (const char* code : {"-2", "-3", "-5", "-199"}) {
        const int beeps = dialogs.beeps();
        enterAt(m.ss, 2, 1, code);
        EXPECT_EQ(dialogs.beeps(), beeps + 1) << code;
        EXPECT_EQ(m.ss.activeCol(), 2) << code;
    }
    EXPECT_EQ(fileBytes(".REI"), rei);
    // A rate line of the other group may take its place.
    enterAt(m.ss, 2, 1, "-200");
    EXPECT_EQ(m.ss.activeCol(), 6);
    EXPECT_EQ(m.ss.getValue(2, 1), "-200");

    // 養生費等 (-3) on the entry row: a new last line with nothing else set.
    m.ss.setActiveCell(2, 3);
    m.comzapi[1].click();
    ASSERT_EQ(m.SheetLineCount(), 3);
    EXPECT_EQ(m.ss.maxRows(), 4);
    EXPECT_EQ(m.ss.activeCol(), 6);
    EXPECT_EQ(m.ss.activeRow(), 3);
    store::ClearMeiLine();
    store::ReadMeiLine(job::ShownJobFiles(), m.sheet().recordOf(3));
    const store::MeiLineRecord line = store::state().MeiLineBuffer;
    EXPECT_EQ(line.ComponentCode, -3);
    EXPECT_EQ(line.OwnerCode, 2051);
    EXPECT_EQ(line.Quantity[0], 0);
    EXPECT_EQ(line.Quantity[1], 0);
    EXPECT_EQ(m.comzapi[1].caption(), m.ss.getText(4, 3));
}

TEST_F(MeiBWindow, NameBoxesStoreOnEnterAndEscPutsBackTheLastEntry) {
    editor::uchi& u = openBreakdown("28");
    const int32_t top = pricedJobSheet(2061, {{101, 1}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    m.imText2.setFocus();
    m.imText2.setText("");
    typeInto(m.imText2, "18-8-40");
    QTest::keyClick(m.imText2.editor(), Qt::Key_Return);
    EXPECT_EQ(jobPrice(top).Spec.substr(0, 7), "18-8-40");
    EXPECT_EQ(jobPrice(top).RegYearMonth, store::CurrentYearMonth());
    EXPECT_TRUE(m.imText3.hasFocus() || m.imText3.editor()->hasFocus());

    m.imText2.setFocus();
    typeInto(m.imText2, "X");
    QTest::keyClick(m.imText2.editor(), Qt::Key_Escape);
    EXPECT_EQ(m.imText2.text(), "18-8-40");
    EXPECT_EQ(jobPrice(top).Spec.substr(0, 8), "18-8-40 ");
}

// Esc in a header box puts back what Enter stored there last, without
// storing; the code 2 and code 3 boxes keep what was typed. Any text that is
// not empty is remembered, blanks too.
TEST_F(MeiBWindow, EscInTheHeaderBringsBackTheLastEnteredTextExceptInTheCodeBoxes) {
    editor::uchi& u = openBreakdown("30");
    const int32_t top = pricedJobSheet(2081, {{101, 1}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    const struct {
        const char* name;
        ui::ImText editor::SheetWindow::*box;
        const char *entered, *typed, *afterEsc;
    } cases[] = {
        {"name", &editor::SheetWindow::imText1, "側溝", "X", "側溝"},
        {"unit", &editor::SheetWindow::imText3, "m", "X", "m"},
        {"blank unit", &editor::SheetWindow::imText3, "  ", "X", "  "},
        {"memo", &editor::SheetWindow::imMEMO, "memo", "X", "memo"},
        {"code 2", &editor::SheetWindow::imText4, "K-1", "K-2", "K-2"},
        {"code 3", &editor::SheetWindow::imText5, "L-1", "L-2", "L-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ImText& box = m.*c.box;
        box.setFocus();
        box.setText("");
        typeInto(box, c.entered);
        QTest::keyClick(box.editor(), Qt::Key_Return);
        const std::string stored = jobPrice(top).encode();
        box.setFocus();
        box.setText("");
        typeInto(box, c.typed);
        QTest::keyClick(box.editor(), Qt::Key_Escape);
        EXPECT_EQ(box.text(), c.afterEsc);
        EXPECT_EQ(jobPrice(top).encode(), stored);  // Esc stores nothing
    }
}

// A multiplier the sheet cannot compute with shows as 1, whatever its sign.
TEST_F(MeiBWindow, AnUnusableMultiplierShowsAsOne) {
    editor::uchi& u = openBreakdown("31");
    const struct {
        float stored, shown;
    } cases[] = {{0, 1}, {0.00005f, 1}, {2000000, 1}, {-2000000, 1}, {1.5f, 1.5f}, {-3, -3}};
    int32_t code = 2090;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const int32_t top = pricedJobSheet(++code, {{101, 1}});
        store::TankaRecordB h = jobPrice(top);
        h.Multiplier = c.stored;
        store::WriteTankaB(job::ShownJobFiles(), top, h);
        ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
        EXPECT_EQ(slot(1).imBai.value().value_or(0), c.shown);
        slot(1).cancel.click();
    }
}

TEST_F(MeiBWindow, ConvertingTheSheetMakesItAPlainPriceAndClosesTheWindow) {
    editor::uchi& u = openBreakdown("29");
    const int32_t top = pricedJobSheet(2071, {{101, 2}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);
    const double price = jobPrice(top).Price[1];
    ASSERT_GT(price, 0);

    dialogs.answer(ui::vbNo);
    m.TANHEN.click();
    EXPECT_EQ(jobPrice(top).MeisaiMark, "+");
    EXPECT_TRUE(m.isLoaded());

    dialogs.answer(ui::vbYes);
    m.TANHEN.click();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].prompt, "本明細書を単価に変換します。");
    EXPECT_FALSE(m.isLoaded());
    EXPECT_TRUE(u.isEnabled());
    EXPECT_EQ(jobPrice(top).MeisaiMark, " ");
    EXPECT_EQ(jobPrice(top).Price[1], price);
    EXPECT_EQ(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);  // no sheet any more
}

TEST_F(MeiBWindow, TheStartingRowFollowsTheRowMoveSetting) {
    editor::uchi& u = openBreakdown("30");
    const int32_t top = pricedJobSheet(2081, {{101, 1}, {102, 1}});
    struct Case {
        int16_t setting;
        int row;
    };
    for (const Case c : {Case{0, 1}, Case{1, 3}}) {
        shell::state().RowMoveSetting = c.setting;
        ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
        editor::MEI_b& m = slot(1);
        EXPECT_EQ(m.ss.activeRow(), c.row) << c.setting;
        EXPECT_EQ(m.ss.activeCol(), 2) << c.setting;
        EXPECT_TRUE(m.commae.isVisibleTo(&m)) << c.setting;
        m.cancel.click();
    }
}

TEST_F(MeiBWindow, NameBoxesOfferTheWordsOfTheTextDatabase) {
    editor::uchi& u = openBreakdown("31");
    const std::string path = root.file("dic.mdb");
    db::buildTextDatabaseTemplate(path);
    {
        db::Connection c;
        c.open(path);
        for (const char* w : {"Brick", "Block", "Abrasive"}) editor::AddSheetWord(c, w);
    }
    maint::dicState().DicDbEnabled = 1;
    maint::dicState().DicAutoAdd = 1;
    maint::dicState().DicDbConnString = maint::DicConnStringFor(path);
    const int32_t top = pricedJobSheet(2091, {{101, 1}});
    ASSERT_NE(editor::OpenMeiSheetB(1, top, u, editor::CommandOf(u, "ss")), nullptr);
    editor::MEI_b& m = slot(1);

    m.imText1.setFocus();
    m.imText1.setText("");
    typeInto(m.imText1, "br");
    ASSERT_TRUE(m.ListDic.isVisibleTo(&m));
    ASSERT_EQ(m.ListDic.listCount(), 2);
    EXPECT_EQ(m.ListDic.list(0), "Abrasive");
    EXPECT_EQ(m.ListDic.list(1), "Brick");
    m.ListDic.setListIndex(1);
    EXPECT_EQ(m.imText1.text(), "Brick");
    EXPECT_EQ(m.DicWordPicked, 1);

    // Enter stores the name and adds a word the database does not hold.
    m.imText1.setText("");
    typeInto(m.imText1, "Mortar");
    QTest::keyClick(m.imText1.editor(), Qt::Key_Return);
    EXPECT_EQ(jobPrice(top).Name.substr(0, 6), "Mortar");
    db::Connection c;
    c.open(path);
    EXPECT_EQ(editor::FindSheetWords(c, "Mortar"), std::vector<std::string>{"Mortar"});
}

}  // namespace
