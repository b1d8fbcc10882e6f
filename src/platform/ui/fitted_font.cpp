#include "platform/ui/fitted_font.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPointer>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <memory>

namespace ui {

namespace {

// The characters a figure is written with; a character's place here is its
// index in the tables below.
constexpr char16_t kFigureChars[] = u" 0123456789,.-+%()";
constexpr int kFigureCharCount = static_cast<int>(std::size(kFigureChars)) - 1;

int figureIndex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return 1 + (u - u'0');
    for (int i = 0; i < kFigureCharCount; ++i)
        if (kFigureChars[i] == u) return i;
    return -1;
}

// One font's advances of the figure characters and the kerning of their
// pairs, measured as first needed. A text is shaped as a whole, so each
// pair is measured as a text of two characters beside the two alone.
class FigureWidths {
public:
    explicit FigureWidths(const QFont& font) : font_(font), metrics_(font) {
        for (int i = 0; i < kFigureCharCount; ++i)
            advance_[i] = metrics_.horizontalAdvance(QString(QChar(kFigureChars[i])));
        for (auto& row : widening_) row.fill(kUnknown);
    }
    const QFont& font() const { return font_; }

    // At least as wide as the text whose characters have the indexes
    // `figure` (count of them) is drawn.
    qreal atMost(const int* figure, qsizetype count) {
        qreal wide = 0;
        for (qsizetype i = 0; i < count; ++i) {
            wide += advance_[figure[i]];
            if (i > 0) wide += widening(figure[i - 1], figure[i]);
        }
        return wide;
    }

private:
    static constexpr qreal kUnknown = -1;
    qreal widening(int a, int b) {
        qreal& w = widening_[a][b];
        if (w == kUnknown) {
            const QString pair = QString(QChar(kFigureChars[a])) + QChar(kFigureChars[b]);
            w = std::max<qreal>(0, metrics_.horizontalAdvance(pair) - advance_[a] - advance_[b]);
        }
        return w;
    }
    QFont font_;
    QFontMetricsF metrics_;
    std::array<qreal, kFigureCharCount> advance_{};
    std::array<std::array<qreal, kFigureCharCount>, kFigureCharCount> widening_{};
};

struct Narrowed {
    QFont font;
    QString text;
    qreal width;
    QFont fitted;
};

// What is kept of the fonts, for the windows (the thread of the
// application); it goes with the application, as fonts do.
struct Kept : QObject {
    std::deque<std::unique_ptr<FigureWidths>> widths;  // the latest first
    std::deque<Narrowed> narrowed;                      // the latest first
};

Kept& kept() {
    static QPointer<Kept> k;
    if (!k) {
        k = new Kept;
        k->setParent(QCoreApplication::instance());
    }
    return *k;
}

// The few fonts figures were last fitted in.
FigureWidths& figureWidths(const QFont& font) {
    auto& widths = kept().widths;
    for (auto it = widths.begin(); it != widths.end(); ++it) {
        if ((*it)->font() == font) {
            if (it != widths.begin()) std::rotate(widths.begin(), it, std::next(it));
            return *widths.front();
        }
    }
    if (widths.size() == 8) widths.pop_back();
    widths.push_front(std::make_unique<FigureWidths>(font));
    return *widths.front();
}

}  // namespace

qreal FittedSize(qreal size, qreal wide, qreal room, const std::function<qreal(qreal)>& widthAt) {
    // In whole tenths of a point, so that no step drifts.
    // cut: a font size, not a figure
    int tenths = std::max(static_cast<int>(std::floor(size * room / wide * 10)), 10);
    while (tenths > 10 && widthAt(tenths / 10.0) > room) --tenths;
    return tenths / 10.0;
}

bool FitsUnmeasured(const QFont& font, const QString& text, qreal width) {
    // Spacing set on the font is added where a text is laid out, not to a
    // character's own advance.
    if (font.letterSpacing() != 0 || font.wordSpacing() != 0) return false;
    constexpr qsizetype kLongest = 64;
    const qsizetype count = text.size();
    if (count == 0 || count > kLongest) return false;
    int figure[kLongest];
    for (qsizetype i = 0; i < count; ++i)
        if ((figure[i] = figureIndex(text[i])) < 0) return false;
    return figureWidths(font).atMost(figure, count) <= width;
}

QFont FontFitting(const QFont& font, const QString& text, qreal width) {
    if (width <= 0 || text.isEmpty() || FitsUnmeasured(font, text, width)) return font;
    auto& narrowed = kept().narrowed;
    for (const Narrowed& n : narrowed)
        if (n.width == width && n.text == text && n.font == font) return n.fitted;
    const qreal wide = QFontMetricsF(font).horizontalAdvance(text);
    QFont fitted = font;
    if (wide > width) {
        const qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        fitted.setPointSizeF(FittedSize(size, wide, width, [&](qreal s) {
            fitted.setPointSizeF(s);
            return QFontMetricsF(fitted).horizontalAdvance(text);
        }));
    }
    if (narrowed.size() == 16) narrowed.pop_back();
    narrowed.push_front({font, text, width, fitted});
    return fitted;
}

}  // namespace ui
