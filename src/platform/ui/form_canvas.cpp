/*
 * Records each drawing call as an operation in twips and replays the list in order on every paint,
 * so later operations cover earlier ones. Lines, boxes and text all pass through add, which stamps
 * the font size and requests a repaint; the caller then moves the current point, where the next
 * print starts.
 */
#include "platform/ui/form_canvas.h"

#include "platform/ui/colors.h"
#include "platform/ui/screen.h"

#include <QFontMetricsF>
#include <QPainter>

namespace ui {

FormCanvas::FormCanvas(QWidget* parent) : QWidget(parent), font_(font()) {
    // Qt must erase the background before each paint: paintEvent draws only the recorded
    // operations, so after Cls old pixels would otherwise remain.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void FormCanvas::setFontSize(double points) {
    if (points > 0) font_.setPointSizeF(points);
}

void FormCanvas::setFontName(const std::string& name) { font_.setFamily(QString::fromStdString(name)); }

void FormCanvas::add(Op op) {
    // Kept per operation, so a later setFontSize leaves text already printed at its size.
    op.fontSize = font_.pointSizeF();
    ops_.push_back(std::move(op));
    update();
}

void FormCanvas::line(double x1, double y1, double x2, double y2, int32_t color) {
    add({Op::Line, x1, y1, x2, y2, color, {}});
    CurrentX = x2;
    CurrentY = y2;
}

void FormCanvas::box(double x1, double y1, double x2, double y2, int32_t color, bool filled) {
    add({filled ? Op::FilledBox : Op::Box, x1, y1, x2, y2, color, {}});
    CurrentX = x2;
    CurrentY = y2;
}

void FormCanvas::print(const std::string& text) {
    double h = TextHeight(text);
    add({Op::Text, CurrentX, CurrentY, CurrentX + TextWidth(text), CurrentY + h, ForeColor, text});
    CurrentX = 0;
    CurrentY += h;
}

double FormCanvas::TextWidth(const std::string& text) const {
    QFontMetricsF m(font_, this);
    return m.horizontalAdvance(QString::fromStdString(text)) * twipsPerPixel();
}

double FormCanvas::TextHeight(const std::string& text) const {
    QFontMetricsF m(font_, this);
    // Every line of the text counts, an empty text one line.
    qsizetype lines = QString::fromStdString(text).count(QLatin1Char('\n')) + 1;
    return m.height() * lines * twipsPerPixel();
}

void FormCanvas::Cls() {
    ops_.clear();
    CurrentX = 0;
    CurrentY = 0;
    update();
}

void FormCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double k = 1.0 / twipsPerPixel();
    for (const Op& op : ops_) {
        QColor c = toQColor(op.color);
        QRectF r(QPointF(op.x1 * k, op.y1 * k), QPointF(op.x2 * k, op.y2 * k));
        switch (op.kind) {
        case Op::Line:
            p.setPen(c);
            // Not normalized, unlike the boxes: a line from (0,10) to (10,0) would flip to the
            // other diagonal.
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Op::Box:
            p.setPen(c);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.normalized());
            break;
        case Op::FilledBox:
            p.fillRect(r.normalized(), c);
            break;
        case Op::Text: {
            QFont f = font_;
            f.setPointSizeF(op.fontSize);
            p.setFont(f);
            p.setPen(c);
            // drawText expects the baseline, while y1 is the top of the text, hence the added
            // ascent.
            p.drawText(r.topLeft() + QPointF(0, QFontMetricsF(f, this).ascent()), QString::fromStdString(op.text));
            break;
        }
        }
    }
}

}  // namespace ui
