#include "platform/print/preview_view.h"

#include <QGridLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include "platform/print/render.h"

namespace printdoc {

namespace {

constexpr int kGap = 12;

// One page of the document, found by its index each time it is painted: a
// job may still be adding pages while the window system repaints (the page
// store then moves), and a page the document no longer has is drawn blank.
class PageWidget : public QWidget {
public:
    PageWidget(const Document& doc, std::size_t index, double scale, QWidget* parent)
        : QWidget(parent), doc_(doc), index_(index), scale_(scale) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::darkGray);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (index_ >= doc_.pages().size()) return;
        p.scale(scale_, scale_);
        renderPage(p, doc_.pages()[index_]);
    }

private:
    const Document& doc_;
    std::size_t index_;
    double scale_;
};

}  // namespace

PreviewView::PreviewView(QWidget* parent) : QScrollArea(parent), sheet_(new QWidget) {
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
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
    for (QWidget* child : sheet_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    delete sheet_->layout();
    auto* grid = new QGridLayout(sheet_);
    grid->setSpacing(kGap);
    grid->setContentsMargins(kGap, kGap, kGap, kGap);
    if (doc_) {
        const double s = scale();
        const int pw = static_cast<int>((doc_->paperWidth()) * s);
        const int ph = static_cast<int>((doc_->paperHeight()) * s);
        const int perRow = fit_ == Fit::TwoPages ? 2 : fit_ == Fit::Thumbnails ? 4 : 1;
        const int count = static_cast<int>(doc_->pages().size());
        for (int i = 0; i < count; ++i) {
            auto* w = new PageWidget(*doc_, static_cast<std::size_t>(i), s, sheet_);
            w->setFixedSize(pw, ph);
            grid->addWidget(w, i / perRow, i % perRow);
            w->show();  // children added to a shown window stay hidden otherwise
        }
    }
    grid->activate();
    sheet_->resize(grid->sizeHint());
}

}  // namespace printdoc
