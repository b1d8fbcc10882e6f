// The preview of a document that a job is still drawing: the window system
// may repaint it at any time while pages are added (the jobs let events run
// between lines), and the page store moves as it grows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScrollBar>
#include <cstddef>

#include "platform/print/document.h"
#include "platform/print/preview_view.h"

namespace preview_view_test {

// Pixels drawn on a page shown by the preview (the first unless given),
// inside its border.
int inkPixels(const printdoc::PreviewView& view, std::size_t index = 0) {
    const QRect page = view.pageRect(index);
    if (page.isEmpty()) return 0;
    const QImage img = view.widget()->grab(page).toImage();
    int n = 0;
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x)
            if (qGray(img.pixel(x, y)) < 250) ++n;
    return n;
}

// One page of text and rulings, as a table document draws it.
void drawPage(printdoc::Document& doc, int page) {
    doc.setPenStyle(printdoc::kPenDash);
    for (int r = 0; r < 20; ++r) {
        doc.line(500, 500 + r * 300, 15000, 500 + r * 300);
        doc.setCurrentX(600);
        doc.setCurrentY(520 + r * 300);
        doc.print("ページ" + std::to_string(page) + " 行" + std::to_string(r));
    }
}

TEST(PreviewView, RepaintsWhilePagesAreAddedAndAfterTheDocumentIsDiscarded) {
    printdoc::Document doc;
    doc.setMetrics(printdoc::fixedMetrics());
    doc.setLandscape(true);
    doc.startDoc();
    printdoc::PreviewView view;
    view.resize(900, 700);
    view.setZoom(20);
    view.show();
    // The preview is handed the document when it starts, as the preview
    // window does, and is not told about the pages that follow.
    view.setDocument(&doc);
    for (int page = 1; page <= 60; ++page) {
        if (page > 1) doc.newPage();
        drawPage(doc, page);
        // What a stop check lets run between lines.
        view.viewport()->repaint();
        QApplication::processEvents();
        (void)view.grab();
    }
    doc.endDoc();
    view.refresh();
    EXPECT_GT(inkPixels(view), 0) << "the finished document is shown";
    ASSERT_EQ(view.pagesLaidOut(), 60u);
    EXPECT_GT(inkPixels(view, 59), 0) << "the last page is drawn where it is laid out";
    EXPECT_EQ(view.pageRect(60), QRect()) << "no page past the last";
    // Two pages side by side: the second beside the first, the third below.
    view.setFit(printdoc::PreviewView::Fit::TwoPages);
    EXPECT_EQ(view.pageRect(1).top(), view.pageRect(0).top());
    EXPECT_GT(view.pageRect(1).left(), view.pageRect(0).right());
    EXPECT_GT(view.pageRect(2).top(), view.pageRect(0).bottom());
    EXPECT_GT(inkPixels(view, 1), 0);
    EXPECT_GE(view.widget()->width(), view.pageRect(1).right());
    EXPECT_GE(view.widget()->height(), view.pageRect(59).bottom());
    // Scrolled down to a later row, the window shows that row's pages.
    view.setZoom(20);
    view.verticalScrollBar()->setValue(view.pageRect(30).top());
    QApplication::processEvents();
    const QImage shown = view.viewport()->grab().toImage();
    const QRect onScreen =
        view.pageRect(30).translated(-view.horizontalScrollBar()->value(), -view.verticalScrollBar()->value());
    int ink = 0;
    for (int y = onScreen.top() + 2; y < onScreen.bottom() - 2; ++y)
        for (int x = onScreen.left() + 2; x < onScreen.right() - 2; ++x)
            if (shown.rect().contains(x, y) && qGray(shown.pixel(x, y)) < 250) ++ink;
    EXPECT_GT(ink, 0) << "the pages scrolled to are painted";

    // Discarded under the preview (a stopped job): nothing is left to draw.
    doc.killDoc();
    view.viewport()->repaint();
    QApplication::processEvents();
    (void)view.grab();
    doc.startDoc();
    view.refresh();
    EXPECT_EQ(inkPixels(view), 0) << "an empty new document shows a blank page";
}

}  // namespace
