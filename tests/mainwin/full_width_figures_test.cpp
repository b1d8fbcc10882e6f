// Figures as a Japanese input method types them, on every registered window
// opened as the program opens it (every_window.h): in each code box, number
// box, date box and half-width box, and in the first number cell of each
// column of each grid the user types into, full-width digits are committed
// as the input method commits a conversion (a QInputMethodEvent with its
// commit string), then Enter. Each takes the figure they stand for, or
// refuses it with a word (a message or the beep). A code box dropped 「４」
// and stayed empty, a number box showed it and held nothing, a number
// cell's editor dropped it, all without a word.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "control_names.h"
#include "every_window.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_number.h"
#include "platform/ui/im_date.h"
#include "platform/ui/im_number.h"
#include "platform/ui/im_text.h"
#include "tab_walk.h"

namespace full_width_figures_test {

// The full-width form of a text of ASCII digits and minus signs.
QString fullWidth(const std::string& ascii) {
    QString out;
    for (const char c : ascii) out += c == '-' ? QChar(u'－') : QChar(static_cast<char16_t>(u'０' + (c - '0')));
    return out;
}

std::string figureText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

// What a box is typed and should hold: its figure in ASCII, and how the box
// is read back. Null for a box that takes no figures (names, memos).
struct BoxFigure {
    std::string typed;                               // ASCII digits
    std::function<std::string(ui::InputBox&)> held;  // what the box holds
    std::string expected;                            // as held() gives it
};

std::optional<BoxFigure> figureFor(ui::InputBox& box) {
    if (auto* n = dynamic_cast<ui::ImNumber*>(&box)) {
        // Twelve where the box's bounds take it, else 1, else its lowest whole figure.
        double v = 12;
        if (v < n->minValue() || v > n->maxValue()) v = 1;
        if (v < n->minValue() || v > n->maxValue()) v = std::ceil(n->minValue());
        return BoxFigure{figureText(v),
                         [](ui::InputBox& b) {
                             const auto value = static_cast<ui::ImNumber&>(b).value();
                             return value ? figureText(*value) : std::string("(empty)");
                         },
                         figureText(v)};
    }
    if (dynamic_cast<ui::ImDate*>(&box))
        return BoxFigure{"20270110", [](ui::InputBox& b) { return static_cast<ui::ImDate&>(b).valueText(); },
                         "20270110"};
    if (auto* t = dynamic_cast<ui::ImText*>(&box); t && t->charFilter() != ui::CharFilter::Any) {
        const std::string digits = t->maxLength() == 1 ? "1" : "12";
        return BoxFigure{digits, [](ui::InputBox& b) { return static_cast<ui::ImText&>(b).text(); }, digits};
    }
    return std::nullopt;
}

// Commits `text` into `editor` as an input method commits a conversion.
void commit(QWidget* editor, const QString& text) {
    QInputMethodEvent ev;
    ev.setCommitString(text);
    QApplication::sendEvent(editor, &ev);
    QApplication::processEvents();
}

class FullWidthFigures : public mainwintest::EveryWindow, public ::testing::WithParamInterface<std::string> {
protected:
    // The window of the test, opened afresh (after a box's Enter closed it or
    // took the keys to another window).
    ui::Form* reopen() {
        ui::forms().reset();
        shell::registerProgramForms();
        return openAsTheProgramDoes(GetParam());
    }
    // Something was said since `beeps` and `calls`: a beep or a dialog.
    bool said(int beeps, std::size_t calls) const {
        return dialogs.beeps() > beeps || dialogs.calls().size() > calls;
    }
    // The window is still the one the keys go to.
    static bool stillActive(ui::Form* form) {
        return form && form->isLoaded() && form->isVisible() && QApplication::activeWindow() == form;
    }

    std::vector<std::string> dropped;
};

TEST_P(FullWidthFigures, AreTakenAsTheirFiguresOrRefusedWithAWord) {
    ui::Form* form = openAsTheProgramDoes(GetParam());
    ASSERT_NE(form, nullptr) << GetParam() << " did not open: " << unexpected;

    // ---- boxes, by their place among the window's boxes ----
    const auto boxesOf = [](ui::Form& f) {
        std::vector<ui::InputBox*> out;
        for (ui::InputBox* b : f.findChildren<ui::InputBox*>())
            if (b->window() == &f) out.push_back(b);
        return out;
    };
    const std::size_t boxCount = boxesOf(*form).size();
    for (std::size_t i = 0; i < boxCount; ++i) {
        if (!stillActive(form)) form = reopen();
        if (!form) break;
        const std::vector<ui::InputBox*> boxes = boxesOf(*form);
        if (i >= boxes.size()) break;
        QPointer<ui::InputBox> box = boxes[i];
        auto* line = qobject_cast<QLineEdit*>(box->editor());
        if (!box->isVisible() || !box->isEnabled() || !line || line->isReadOnly()) continue;
        const std::optional<BoxFigure> figure = figureFor(*box);
        if (!figure) continue;
        const std::string name = mainwintest::controlName(box);
        ui::EnterBox(*box);
        QApplication::processEvents();
        if (!box || QApplication::focusWidget() != box->editor()) continue;  // the box sends the keys elsewhere
        const int beeps = dialogs.beeps();
        const std::size_t calls = dialogs.calls().size();
        // The text the edit line took, before the window's change handler
        // ran on it: a condition box whose group's rules answer it
        // themselves writes their figure over the one typed.
        bool edited = false;
        const QMetaObject::Connection seen = QObject::connect(line, &QLineEdit::textEdited, [&](const QString& t) {
            edited = edited || t.toStdString() == figure->typed;
        });
        commit(box->editor(), fullWidth(figure->typed));
        QObject::disconnect(seen);
        if (!box) continue;
        const std::string committed = figure->held(*box);
        if (committed != figure->expected && !edited && !said(beeps, calls)) {
            dropped.push_back(name + ": 「" + fullWidth(figure->typed).toStdString() + "」 held as 「" + committed +
                              "」, nothing said");
            continue;
        }
        QTest::keyClick(box->editor(), Qt::Key_Return);
        QApplication::processEvents();
        // Enter that takes the figure back out of the box, with the keys
        // still there and nothing said, dropped it too.
        if (box && QApplication::focusWidget() == box->editor() && !said(beeps, calls) &&
            committed == figure->expected && figure->held(*box) != figure->expected)
            dropped.push_back(name + ": 「" + fullWidth(figure->typed).toStdString() + "」 gone at Enter (「" +
                              figure->held(*box) + "」), nothing said");
    }

    // ---- number cells: the first of each column of each grid ----
    if (!stillActive(form)) form = reopen();
    if (!form) return;
    std::vector<std::pair<std::size_t, int>> cells;  // grid's place, column
    const auto gridsOf = [](ui::Form& f) {
        std::vector<ui::Grid*> out;
        // (the grid has no meta-object of its own: found as a widget)
        for (QWidget* w : f.findChildren<QWidget*>())
            if (auto* g = dynamic_cast<ui::Grid*>(w); g && g->window() == &f) out.push_back(g);
        return out;
    };
    {
        const std::vector<ui::Grid*> grids = gridsOf(*form);
        for (std::size_t g = 0; g < grids.size(); ++g)
            for (int c = 1; c <= grids[g]->maxCols(); ++c) cells.emplace_back(g, c);
    }
    for (const auto& [g, c] : cells) {
        if (!stillActive(form)) form = reopen();
        if (!form) break;
        const std::vector<ui::Grid*> grids = gridsOf(*form);
        if (g >= grids.size()) break;
        QPointer<ui::Grid> grid = grids[g];
        if (!grid->isVisible() || !grid->isEnabled() || c > grid->maxCols() || grid->isColHidden(c)) continue;
        int r = 0;
        for (int row = 1; row <= std::min(grid->maxRows(), 50) && !r; ++row)
            if (!grid->isRowHidden(row) && grid->typeAt(c, row) == ui::CellType::Number && grid->isEditable(c, row))
                r = row;
        if (!r) continue;
        const ui::CellStyle st = grid->styleAt(c, r);
        const double lo = ui::parseGridNumber(st.numMin).value_or(-1e18);
        const double hi = ui::parseGridNumber(st.numMax).value_or(1e18);
        double v = 12;
        if (v < lo || v > hi) v = 1;
        if (v < lo || v > hi) continue;
        const std::string name = mainwintest::controlName(grid) + " column " + std::to_string(c) + " row " + std::to_string(r);
        grid->setFocus();
        if (!grid->setActiveCell(c, r) || grid->activeCol() != c || grid->activeRow() != r) continue;
        if (!grid->editor()) QTest::keyClick(grid->view(), Qt::Key_F2);
        QApplication::processEvents();
        if (!grid || !grid->editor()) continue;  // the window keeps the cell from the keys in this state
        const int beeps = dialogs.beeps();
        const std::size_t calls = dialogs.calls().size();
        if (auto* le = qobject_cast<QLineEdit*>(grid->editor())) le->selectAll();
        commit(grid->editor(), fullWidth(figureText(v)));
        if (!grid || !grid->editor()) continue;
        QTest::keyClick(grid->editor(), Qt::Key_Return);
        QApplication::processEvents();
        if (!grid || said(beeps, calls)) continue;
        const std::optional<double> held = ui::parseGridNumber(grid->getValue(c, r));
        if (!held || *held != v)
            dropped.push_back(name + ": 「" + fullWidth(figureText(v)).toStdString() + "」 held as 「" +
                              grid->getValue(c, r) + "」, nothing said");
    }
    EXPECT_EQ(dropped, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FullWidthFigures, ::testing::ValuesIn(mainwintest::registeredWindowNames()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace full_width_figures_test
