// A figure wider than the field that shows it (a label set right, a number
// cell of a grid, a number box not being edited) shows every digit: changing
// its first digit or its last changes what is drawn. Cut at the left, the
// first digit would not show; cut short with "…", the last.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QTableView>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/fitted_font.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"

namespace wide_figures_test {

// A window with the control under test, narrow for the figure, and a box
// that keeps the focus away from it.
struct Window {
    QWidget window;
    ui::ImNumber away{&window};
    Window() {
        window.resize(420, 200);
        away.setGeometry(300, 10, 90, 24);
    }
    QImage shot(QWidget& w) {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        away.setFocus();
        QApplication::processEvents();
        return w.grab().toImage();
    }
};

// "123,456,789,012,345" of a whole number.
std::string grouped(double figure) {
    const std::string digits = QString::number(figure, 'f', 0).toStdString();
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// A grid of two rows and columns in `w` whose first column is narrow for
// the figures.
ui::Grid* narrowGrid(Window& w) {
    auto* g = new ui::Grid(&w.window);
    g->setGeometry(10, 10, 260, 120);
    g->setMaxCols(2);
    g->setMaxRows(2);
    g->setColWidth(1, 6);
    return g;
}

struct Control {
    const char* what;
    // Shows `figure` (a whole number) in the control and returns its picture.
    std::function<QImage(Window&, double figure)> show;
};

const Control kControls[] = {
    {"a label set right",
     [](Window& w, double figure) {
         auto* l = new ui::Label(&w.window);
         l->setGeometry(10, 10, 70, 24);
         l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         l->setFrameShape(QFrame::Panel);
         l->setCaption(QString::number(figure, 'f', 0).toStdString());
         return w.shot(*l);
     }},
    {"a number cell of a grid",
     [](Window& w, double figure) {
         ui::Grid* g = narrowGrid(w);
         g->setRow(-1), g->setCol(1);
         g->setCellType(ui::CellType::Number);
         g->setTypeNumberShowSep(true);
         g->setRow(1), g->setCol(1);
         g->setValue(figure);
         return w.shot(*static_cast<QWidget*>(g->view()));
     }},
    {"a text cell holding an aligned figure",
     [](Window& w, double figure) {
         ui::Grid* g = narrowGrid(w);
         g->setText(1, 1, " " + grouped(figure));
         return w.shot(*static_cast<QWidget*>(g->view()));
     }},
    {"a number box left",
     [](Window& w, double figure) {
         auto* b = new ui::ImNumber(&w.window);
         b->setGeometry(10, 10, 70, 24);
         b->setDisplayFormat("###,###,###,##0");
         b->setValue(figure);
         return w.shot(*b);
     }},
};

TEST(WideFigures, EveryDigitOfAFigureWiderThanItsFieldShows) {
    const double figure = 123456789012345;
    // The same figure with its first digit changed and with its last.
    const double first = 923456789012345, last = 123456789012349;
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.what);
        Window a, b, z;
        const QImage shown = c.show(a, figure);
        EXPECT_NE(shown, c.show(b, first)) << "the first digit is out of sight";
        EXPECT_NE(shown, c.show(z, last)) << "the last digit is out of sight";
    }
}

// A figure taken to fit without being measured is never wider, measured,
// than the room it was taken to fit: else it would be drawn cut short. And
// a figure with room to spare is taken to fit without measuring it.
TEST(WideFigures, AFigureTakenToFitUnmeasuredIsNoWiderThanItsRoom) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    QFont large = QApplication::font();
    large.setPointSizeF(17.5);
    const QFont fonts[] = {QApplication::font(), bold, large, QFontDatabase::systemFont(QFontDatabase::FixedFont)};
    const QString figures[] = {"1,234,567", " 9,999,999,999,999", "-12.50", "(221,865%)", "+1.1.1.1", "7-7 ,,..11"};
    for (const QFont& font : fonts) {
        for (const QString& text : figures) {
            SCOPED_TRACE(font.toString().toStdString() + " " + text.toStdString());
            const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
            EXPECT_FALSE(ui::FitsUnmeasured(font, text, wide - 0.01));
            EXPECT_TRUE(ui::FitsUnmeasured(font, text, wide * 1.25 + 2));
            EXPECT_EQ(ui::FontFitting(font, text, wide * 1.25 + 2), font);
            EXPECT_LT(ui::FontFitting(font, text, wide / 2).pointSizeF(), font.pointSizeF());
        }
        // Any other character is measured.
        EXPECT_FALSE(ui::FitsUnmeasured(font, QStringLiteral("1,234円"), 1000));
    }
}

}  // namespace wide_figures_test
