/*
 * Shows a document's pages on one sheet inside a scroll area. Each change of document, zoom or
 * fit, and a resize while fitted, goes through relayout(), which works out the scale, the page
 * size in pixels and the pages per row and hands them to the sheet. The sheet sizes itself from
 * these and draws from the document when it is repainted. The document is only pointed to, so it
 * must live until another, or null, is set.
 */
#include "platform/print/preview_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "platform/print/render.h"

namespace printdoc {

namespace {

constexpr int kGap = 12;

}  // namespace

// The pages laid out in rows on one widget: only the pages a repaint
// reaches are drawn, so a document of hundreds of pages costs no window per
// page. Each page is found by its index when it is painted: a job may still
// be adding pages while the window system repaints (the page store then
// moves), and a page the document no longer has is drawn blank.
class PageSheet : public QWidget {
public:
    void setPages(const Document* doc, double scale, QSize page, int perRow, std::size_t count) {
        doc_ = doc;
        scale_ = scale;
        page_ = page;
        perRow_ = std::max(1, perRow);
        count_ = count;
        // A last row partly filled counts as a row: 5 pages at 2 per row make 3 rows. Fewer pages
        // than fit in a row make the sheet only as wide as they need.
        const int columns = static_cast<int>(std::min<std::size_t>(count_, static_cast<std::size_t>(perRow_)));
        const int rows = static_cast<int>((count_ + perRow_ - 1) / perRow_);
        resize(columns > 0 ? 2 * kGap + columns * page_.width() + (columns - 1) * kGap : 2 * kGap,
               rows > 0 ? 2 * kGap + rows * page_.height() + (rows - 1) * kGap : 2 * kGap);
        update();
    }
    std::size_t count() const { return count_; }
    QRect pageRect(std::size_t index) const {
        if (index >= count_) return {};
        const int row = static_cast<int>(index / perRow_), column = static_cast<int>(index % perRow_);
        return {kGap + column * (page_.width() + kGap), kGap + row * (page_.height() + kGap), page_.width(),
                page_.height()};
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (doc_ == nullptr || count_ == 0) return;
        QPainter p(this);
        const int rowHeight = page_.height() + kGap;
        // Starts at the row the repaint's top falls in, a row taking the gap below it along: with
        // pages 200 high, a top of 300 gives (300 - 12) / 212 = 1, so the first row is passed
        // over.
        const std::size_t firstRow = static_cast<std::size_t>(std::max(0, (e->rect().top() - kGap) / rowHeight));
        for (std::size_t i = firstRow * perRow_; i < count_; ++i) {
            const QRect r = pageRect(i);
            // Page tops never go up with the index, so no later page can reach the repaint either.
            if (r.top() > e->rect().bottom()) break;
            if (!r.intersects(e->rect())) continue;
            p.save();
            p.translate(r.topLeft());
            p.setClipRect(QRect(QPoint(0, 0), r.size()));
            p.fillRect(QRect(QPoint(0, 0), r.size()), Qt::white);
            p.setPen(Qt::darkGray);
            // The frame is drawn before the scaling, so it stays one pixel wide at any zoom. It is
            // drawn one pixel smaller because drawRect's right and bottom lines would otherwise
            // fall outside the clip.
            p.drawRect(QRect(QPoint(0, 0), r.size()).adjusted(0, 0, -1, -1));
            if (i < doc_->pages().size()) {
                p.scale(scale_, scale_);
                renderPage(p, doc_->pages()[i]);
            }
            p.restore();
        }
    }

private:
    const Document* doc_ = nullptr;
    double scale_ = 1;
    QSize page_;
    int perRow_ = 1;
    std::size_t count_ = 0;
};

PreviewView::PreviewView(QWidget* parent) : QScrollArea(parent), sheet_(new PageSheet) {
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the sheet. It must not resize it (below), since the sheet
    // sets its own size from the pages.
    setWidget(sheet_);
    setWidgetResizable(false);
}

void PreviewView::setDocument(const Document* doc) {
    doc_ = doc;
    relayout();
}

void PreviewView::refresh() { relayout(); }

void PreviewView::setZoom(int percent) {
    zoom_ = std::clamp(percent, 5, 400);
    fit_ = Fit::None;
    relayout();
}

void PreviewView::setFit(Fit fit) {
    // zoom_ is left alone, so Fit::None goes back to the last zoom set.
    fit_ = fit;
    relayout();
}

double PreviewView::scale() const {
    const double screenPerTwip = logicalDpiX() / kTwipsPerInch;
    if (!doc_ || fit_ == Fit::None) return screenPerTwip * zoom_ / 100.0;
    const double w = doc_->paperWidth();
    const double h = doc_->paperHeight();
    const double vw = viewport()->width() - 2.0 * kGap, vh = viewport()->height() - 2.0 * kGap;
    switch (fit_) {
    case Fit::WholePage: return std::min(vw / w, vh / h);
    case Fit::PageWidth: return vw / w;
    // The gap between the pages comes off before the rest is shared: a viewport 1024 wide leaves
    // 1000 inside the outer gaps, then 988, so at most 494 for each page.
    case Fit::TwoPages: return std::min((vw - kGap) / (2 * w), vh / h);
    case Fit::Thumbnails: return std::min((vw - 3 * kGap) / (4 * w), vh / (2 * h));
    case Fit::None: break;
    }
    return screenPerTwip;
}

void PreviewView::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    if (fit_ != Fit::None) relayout();
}

void PreviewView::relayout() {
    if (!doc_) {
        sheet_->setPages(nullptr, 1, {}, 1, 0);
        return;
    }
    const double s = scale();
    // cut: a size or position on the screen, not a figure
    const QSize page(static_cast<int>(doc_->paperWidth() * s), static_cast<int>(doc_->paperHeight() * s));
    // The 2 and 4 must match the columns scale() divides the width by, or the rows no longer fit
    // the window.
    const int perRow = fit_ == Fit::TwoPages ? 2 : fit_ == Fit::Thumbnails ? 4 : 1;
    sheet_->setPages(doc_, s, page, perRow, doc_->pages().size());
}

std::size_t PreviewView::pagesLaidOut() const { return sheet_->count(); }

QRect PreviewView::pageRect(std::size_t index) const { return sheet_->pageRect(index); }

}  // namespace printdoc
