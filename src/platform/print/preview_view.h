#pragma once
// The preview of a print document: its pages one below the other on a grey
// background, at a zoom in per cent or fitted to the window (whole page,
// page width, two pages side by side, thumbnails).
#include <QScrollArea>

#include "platform/print/document.h"

namespace printdoc {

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

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void relayout();

    const Document* doc_ = nullptr;
    QWidget* sheet_;
    int zoom_ = 60;
    Fit fit_ = Fit::None;
};

}  // namespace printdoc
