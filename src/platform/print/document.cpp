/*
 * Records print jobs as pages of drawing operations and measures text for them. Each drawing call
 * stamps the current font, pen and fill into a new operation through styled() and appends it to
 * the last page, which current() supplies; of these calls, only those printing text move the
 * position. A change to the list of pages also drops the kept page index. Sizes come from a
 * Metrics object, which either measures through Qt and remembers the result or computes it from
 * the font size.
 */
#include "platform/print/document.h"

#include <QFontMetricsF>
#include <QString>
#include <deque>
#include <unordered_map>

#include "platform/print/fonts.h"
#include "platform/text/cp932.h"

namespace printdoc {

namespace {

// Documents measure the same texts over and over (the layouts measure a text
// to place it, printing it measures it again; every page repeats its headings),
// so each width is measured once per font and text, and each font looked up
// once. The widths are dropped when they grow past kMemoTexts.
class RealMetrics : public Metrics {
public:
    double textWidth(const std::string& text, const Font& font) const override {
        FontMemo& memo = memoOf(font);
        if (const auto it = memo.widths.find(text); it != memo.widths.end()) return it->second;
        const double w = memo.metrics.horizontalAdvance(QString::fromStdString(text));
        // The count runs over the fonts together. Clearing destroys the entry `memo` refers to, so
        // the memo is looked up anew and the width, already in `w`, becomes its first text.
        if (++texts_ > kMemoTexts) {
            fonts_.clear();
            texts_ = 1;
            return memoOf(font).widths.emplace(text, w).first->second;
        }
        memo.widths.emplace(text, w);
        return w;
    }
    // One em: the line height of the fonts the layouts were designed with.
    // (The substitutes report a taller line, which would push the last
    // rows of a table off the page.)
    double textHeight(const Font& font) const override { return memoOf(font).height; }

private:
    static constexpr std::size_t kMemoTexts = 200000;
    struct FontMemo {
        Font font;
        QFontMetricsF metrics;
        double height;
        std::unordered_map<std::string, double> widths;
    };
    // The returned reference must outlive later additions: a deque's emplace_back leaves
    // references to its elements valid, which a vector's would not.
    FontMemo& memoOf(const Font& font) const {
        for (FontMemo& m : fonts_)
            if (m.font == font) return m;
        const QFont f = qtFont(font);
        return fonts_.emplace_back(FontMemo{font, QFontMetricsF(f), static_cast<double>(f.pixelSize()), {}});
    }

    mutable std::deque<FontMemo> fonts_;  // few fonts per document
    mutable std::size_t texts_ = 0;
};

class FixedMetrics : public Metrics {
public:
    double textWidth(const std::string& text, const Font& font) const override {
        return text::byteWidth(text) * font.size * 10.0;
    }
    double textHeight(const Font& font) const override { return font.size * 20.0; }
};

}  // namespace

std::shared_ptr<Metrics> realMetrics() { return std::make_shared<RealMetrics>(); }
std::shared_ptr<Metrics> fixedMetrics() { return std::make_shared<FixedMetrics>(); }

// A4 comes to about 11905.5 × 16837.8 twips; nothing is rounded.
void paperTwips(int16_t paper, double& width, double& height) {
    // Millimetres × 1440 / 25.4.
    auto tw = [](double mm) { return mm * kTwipsPerInch / 25.4; };
    switch (paper) {
    case kPaperA3: width = tw(297); height = tw(420); break;
    case kPaperB4: width = tw(257); height = tw(364); break;
    case kPaperB5: width = tw(182); height = tw(257); break;
    default: width = tw(210); height = tw(297); break;
    }
}

// Returned by reference so that it can be assigned; documents already constructed keep the metrics
// they have.
std::shared_ptr<Metrics>& Document::defaultMetrics() {
    static std::shared_ptr<Metrics> m;
    return m;
}

Document::Document() : metrics_(defaultMetrics() ? defaultMetrics() : realMetrics()) {}

void Document::setMargins(double left, double top, double right, double bottom) {
    marginLeft_ = left;
    marginTop_ = top;
    marginRight_ = right;
    marginBottom_ = bottom;
}

// Landscape swaps the sheet's sides, but the margins keep theirs: left and right still come off
// the width.
double Document::pageWidth() const {
    double w, h;
    paperTwips(paper_, w, h);
    return (landscape_ ? h : w) - marginLeft_ - marginRight_;
}

double Document::pageHeight() const {
    double w, h;
    paperTwips(paper_, w, h);
    return (landscape_ ? w : h) - marginTop_ - marginBottom_;
}

// The index must go too: it is matched by page count and operation count, so one from an earlier
// page 1 could pass for the new page's. Font, pen and fill carry over.
void Document::startDoc() {
    pages_.assign(1, Page{});
    pageIndex_.kept.reset();
    drawing_ = true;
    complete_ = false;
    x_ = marginLeft_;
    y_ = marginTop_;
}

Page& Document::current() {
    // Drawing outside StartDoc..EndDoc goes onto a page of its own, so
    // nothing is lost and nothing crashes; the owner decides what it shows.
    if (pages_.empty()) {
        pages_.emplace_back();
        pageIndex_.kept.reset();
    }
    return pages_.back();
}

void Document::newPage() {
    pages_.emplace_back();
    pageIndex_.kept.reset();
    x_ = marginLeft_;
    y_ = marginTop_;
}

// The flags are set before the callback, so it finds the document complete; the pages stay for it
// to read.
void Document::endDoc() {
    drawing_ = false;
    complete_ = true;
    if (onEnd) onEnd();
}

void Document::killDoc() {
    pages_.clear();
    pageIndex_.kept.reset();
    drawing_ = false;
    complete_ = false;
}

// The state is copied, so later changes of font or pen leave recorded operations alone.
Op Document::styled(Op::Kind kind) const {
    Op op;
    op.kind = kind;
    op.font = font_;
    op.penWidth = penWidth_;
    op.penStyle = penStyle_;
    op.fillColor = fillColor_;
    op.fillStyle = fillStyle_;
    return op;
}

void Document::print(const std::string& text) {
    if (text.empty()) return;
    printMeasured(text, textWidth(text));
}

// The width is trusted as given: it is recorded and also moves X, so a wrong one shifts whatever
// is printed next.
void Document::printMeasured(const std::string& text, double width, double shownFrom, double shownTo) {
    if (text.empty()) return;
    Op op = styled(Op::Kind::Text);
    op.x1 = x_;
    op.y1 = y_;
    op.text = text;
    op.width = width;
    op.shownFrom = shownFrom;
    op.shownTo = shownTo;
    current().ops.push_back(std::move(op));
    x_ += width;
}

void Document::paragraph(const std::string& text) {
    print(text);
    x_ = marginLeft_;
    y_ += textHeight();
}

void Document::textBlock(const std::string& text) {
    std::string line;
    auto flush = [&] {
        // With no margins, a page 1000 high and lines of 220, the fifth line would end at 1100 and
        // opens a new page. The second condition keeps a line taller than the page from leaving an
        // empty page behind.
        if (y_ + textHeight() > marginTop_ + pageHeight() && y_ > marginTop_) newPage();
        paragraph(line);
        line.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skips the second half of "\r\n", which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            flush();
        } else {
            line += c;
        }
    }
    // Only a last line without a break is left here: "a\n" gives one paragraph, not two.
    if (!line.empty()) flush();
}

double Document::textWidth(const std::string& text) const { return metrics_->textWidth(text, font_); }

double Document::blankWidth() const {
    // The font setters don't touch this cache, so the font itself is compared; setMetrics() resets
    // the width to -1.
    if (blank_ < 0 || !(blankFont_ == font_)) {
        blankFont_ = font_;
        blank_ = textWidth(" ");
    }
    return blank_;
}

// The text is ignored: height depends on the font alone.
double Document::textHeight(const std::string&) const { return metrics_->textHeight(font_); }

void Document::line(double x1, double y1, double x2, double y2) {
    Op op = styled(Op::Kind::Line);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    current().ops.push_back(std::move(op));
}

void Document::rectangle(double x1, double y1, double x2, double y2, double radius) {
    Op op = styled(Op::Kind::Rect);
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.radius = radius;
    current().ops.push_back(std::move(op));
}

std::vector<TextEntry> texts(const Document& doc) {
    std::vector<TextEntry> out;
    int n = 0;
    for (const Page& p : doc.pages()) {
        // Pages without texts are counted too, so the numbers match the document's pages.
        ++n;
        for (const Op& op : p.ops)
            if (op.kind == Op::Kind::Text) out.push_back({n, op.text, op.x1, op.y1, op.font});
    }
    return out;
}

}  // namespace printdoc
