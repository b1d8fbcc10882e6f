#pragma once
// The preview of a print document: its pages one below the other on a grey
// background, at a zoom in per cent or fitted to the window (whole page,
// page width, two pages side by side, thumbnails).
#include <QRect>
#include <QScrollArea>
#include <cstddef>

#include "platform/print/document.h"

namespace printdoc {

class PageSheet;

class PreviewView : public QScrollArea {
    Q_OBJECT
public:
    enum class Fit { None, WholePage, PageWidth, TwoPages, Thumbnails };

    explicit PreviewView(QWidget* parent = nullptr);

    // Shows the document's pages as they stand (call again after it changed).
    void setDocument(const Document* doc);
    void refresh();
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    void setFit(Fit fit);
    Fit fit() const { return fit_; }
    // Pixels per twip at the current zoom.
    double scale() const;
    // The pages laid out, and where page `index` (from 0) is on the widget
    // that holds them (empty for a page not laid out).
    std::size_t pagesLaidOut() const;
    QRect pageRect(std::size_t index) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void relayout();

    const Document* doc_ = nullptr;
    PageSheet* sheet_;
    int zoom_ = 60;
    Fit fit_ = Fit::None;
};

}  // namespace printdoc
