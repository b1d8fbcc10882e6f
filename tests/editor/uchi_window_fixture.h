#pragma once
// The breakdown window on the sample data area, opened from the job form as a
// person does it: the job registered with 見積作成, keys typed into the grid.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/forms/uchi.h"
#include "job/forms/ktoroku.h"
#include "job/koji_store.h"
#include "job/sample_area_fixture.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_dialogs.h"
#include "platform/ui/ui_keys.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/uchi_store.h"

namespace editortest {

class UchiWindow : public jobtest::SampleAreaForms {
protected:
    void SetUp() override {
        SampleAreaForms::SetUp();
        shell::state().DateMode = "1";
        editor::registerForms();
    }
    void TearDown() override {
        SampleAreaForms::TearDown();
    }

    static void activate(QWidget& w) {
        w.show();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }
    static void typeInto(ui::InputBox& box, const char* text) {
        box.setFocus();
        uitest::type(box.editor(), QString::fromUtf8(text));
    }

    // Registers job `number` on the job form and opens its breakdown with 見積作成.
    editor::uchi& openBreakdown(const char* number) {
        if (!ui::forms().isLoaded("KTOROKU")) ui::forms().openMain("KTOROKU");
        auto& k = ui::forms().get<job::KTOROKU>("KTOROKU");
        activate(k);
        typeInto(k.imNO, number);
        QTest::keyClick(k.imNO.editor(), Qt::Key_Return);
        if (k.newJobPending() == 1) {
            typeInto(k.imNAM1, "水路工事");
            typeInto(k.imKOSHU, "1");
        }
        EXPECT_TRUE(k.ComOK.isEnabled());
        k.ComOK.click();
        EXPECT_TRUE(ui::forms().isLoaded("uchi"));
        EXPECT_FALSE(ui::forms().isLoaded("KTOROKU"));
        auto& u = ui::forms().get<editor::uchi>("uchi");
        activate(u);
        u.ss.setFocus();
        return u;
    }

    // Keys go to the cell editor while a cell is edited, else to the table.
    static QWidget* keyTarget(ui::Grid& g) { return g.editor() ? g.editor() : static_cast<QWidget*>(g.view()); }
    // Types into the active cell and presses Enter.
    static void typeEnter(ui::Grid& g, const char* text) {
        for (const char* p = text; *p; ++p) QTest::keyClicks(keyTarget(g), QString(QChar(*p)));
        QTest::keyPress(keyTarget(g), Qt::Key_Return);
        QTest::keyRelease(keyTarget(g), Qt::Key_Return);
    }
    static void typeEnter(editor::uchi& u, const char* text) { typeEnter(u.ss, text); }
    // Moves to a cell, empties it when `text` is given, types and presses Enter.
    static void enterAt(ui::Grid& g, int col, int row, const char* text = "") {
        g.setActiveCell(col, row);
        if (*text) g.setText(col, row, "");
        typeEnter(g, text);
    }
    // A click on a cell as the grid reports it, without the mouse.
    static void clickAt(ui::Grid& g, int col, int row) {
        g.setActiveCell(col, row);
        g.onClick(col, row);
    }
    // A real mouse click on a cell, with Shift or Ctrl held when asked.
    static void clickCell(ui::Grid& g, int col, int row, Qt::KeyboardModifiers m = {}) {
        QTest::mouseClick(g.view()->viewport(), Qt::LeftButton, m, g.cellRect(col, row).center());
    }

    struct Shown {
        std::string code, name, qty, amount;
        bool operator==(const Shown&) const = default;
    };
    static std::vector<Shown> rows(editor::uchi& u) {
        std::vector<Shown> out;
        for (int r = 1; r <= u.ss.maxRows(); ++r)
            out.push_back({u.ss.getText(2, r), u.ss.getText(4, r), u.ss.getText(6, r), u.ss.getText(9, r)});
        return out;
    }
    static std::string totals(editor::uchi& u) {
        return u.Labelkei[1].caption() + "|" + u.LabelNIJI[1].caption() + "|" + u.LabelJIKO[1].caption();
    }

    // Two lines: 101 × 2 and 102 × 3, the cursor on the entry row.
    editor::uchi& twoLines(const char* job) {
        editor::uchi& u = openBreakdown(job);
        typeEnter(u, "101");
        typeEnter(u, "2");
        typeEnter(u, "102");
        typeEnter(u, "3");
        EXPECT_EQ(u.lines().count(), 2);
        return u;
    }
    // The breakdown of job `number` with lines of these codes at quantity
    // `qty`, written into its line files directly (an unregistered code could
    // not be typed), then opened again.
    editor::uchi& breakdownWith(const char* number, std::initializer_list<int32_t> codes, double qty = 1) {
        openBreakdown(number).cancel.click();
        int32_t n = 0;
        for (int32_t code : codes) {
            store::ClearUchiRecord();
            store::state().UchiLineBuffer.Code = code;
            store::state().UchiLineBuffer.Quantity = {0, qty};
            store::WriteUchiLine(job::ShownJobFiles(), ++n);
        }
        return openBreakdown(number);
    }
    // The line stored for a row, read from the files.
    static store::UchiRecord stored(const editor::uchi& u, int row) {
        store::ClearUchiRecord();
        store::ReadUchiLine(u.lines().Files, u.lines().recordOf(row));
        return store::state().UchiLineBuffer;
    }

    ui::ScriptedDialogs dialogs;
};

}  // namespace editortest
