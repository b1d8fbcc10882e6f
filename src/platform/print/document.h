#pragma once
// The print document every print job draws on: pages of drawing operations
// (texts, lines, rectangles) in twips from the top left corner of the page,
// with the current position, font, pen and fill that the jobs set as they go.
// The document only records; the preview, the printer and the PDF writer
// replay the recording (render.h), and tests read it as it stands.
//
// Text metrics come from a Metrics object: the real one measures with the
// font the page will be drawn in; tests may install fixed metrics so that
// positions built from TextWidth("H") are exact numbers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/printer.h"

namespace printdoc {

inline constexpr double kTwipsPerInch = 1440.0;

struct Font {
    std::string name = "ＭＳ 明朝";
    float size = 11.0f;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

// Line styles of the pen: 0 and 2 solid, 1 dashed rulings, 5 none.
inline constexpr int16_t kPenSolid = 0;
inline constexpr int16_t kPenDash = 1;
inline constexpr int16_t kPenFrame = 2;
inline constexpr int16_t kPenNone = 5;
// Fill styles: 0 solid, 1 transparent, 7 diagonal cross hatch.
inline constexpr int16_t kFillSolid = 0;
inline constexpr int16_t kFillTransparent = 1;
inline constexpr int16_t kFillCross = 7;

struct Op {
    enum class Kind { Text, Line, Rect };
    Kind kind = Kind::Text;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a text's top left corner is (x1, y1)
    double radius = 0;                      // rectangles: 0 = square corners
    std::string text;
    double width = 0;  // a text's width in its font, as printed
    // Where what shows of a text (its blanks at either end left out) lies,
    // when its printer knew it (0 and 0: not known).
    double shownFrom = 0, shownTo = 0;
    Font font;
    int16_t penWidth = 1;    // twips
    int16_t penStyle = kPenSolid;
    int32_t fillColor = 0;   // 0x00BBGGRR
    int16_t fillStyle = kFillTransparent;
};

struct Page {
    std::vector<Op> ops;
};

class Metrics {
public:
    virtual ~Metrics() = default;
    virtual double textWidth(const std::string& text, const Font& font) const = 0;
    virtual double textHeight(const Font& font) const = 0;
};

// Measures with the fonts the pages are drawn in (fonts.h), in twips.
std::shared_ptr<Metrics> realMetrics();
// A half-width character (one CP932 byte) is size × 10 twips wide, a
// full-width one twice that; a line is size × 20 twips high.
std::shared_ptr<Metrics> fixedMetrics();

// Paper codes of the printer (platform/ui/printer.h).
using ui::kPaperA3;
using ui::kPaperA4;
using ui::kPaperB4;
using ui::kPaperB5;
// Width and height of a paper in portrait, in twips (an unknown code is A4).
void paperTwips(int16_t paper, double& width, double& height);

// What the fitting keeps of the page being drawn, so that a look for the
// free stretch of a line looks at that line's things alone, each measured
// once (platform/print/fitting.cpp). It belongs to the page being drawn: the
// document drops it at every new page, and a copy of a document starts
// without it.
struct PageIndex;
class PageIndexSlot {
public:
    PageIndexSlot() = default;
    PageIndexSlot(const PageIndexSlot&) {}
    PageIndexSlot& operator=(const PageIndexSlot&) {
        kept.reset();
        return *this;
    }
    std::shared_ptr<PageIndex> kept;
};

class Document {
public:
    Document();
    // The metrics new documents start with (tests install fixedMetrics()).
    static std::shared_ptr<Metrics>& defaultMetrics();

    // --- page set-up (in force from the next StartDoc) ---------------------
    void setPaperSize(int16_t code) { paper_ = code; }
    int16_t paperSize() const { return paper_; }
    void setLandscape(bool on) { landscape_ = on; }
    bool landscape() const { return landscape_; }
    void setMargins(double left, double top, double right, double bottom);
    // The printable width and height: the paper less the margins.
    double pageWidth() const;
    double pageHeight() const;
    // The whole sheet of paper as printed (orientation applied).
    double paperWidth() const { return pageWidth() + marginLeft_ + marginRight_; }
    double paperHeight() const { return pageHeight() + marginTop_ + marginBottom_; }
    double marginLeft() const { return marginLeft_; }
    double marginTop() const { return marginTop_; }

    // --- document ----------------------------------------------------------
    // Discards what was drawn and opens page 1.
    void startDoc();
    void newPage();
    // Finishes the document; `onEnd` (the preview's or the printer's) runs.
    void endDoc();
    // Discards the document.
    void killDoc();
    bool drawing() const { return drawing_; }
    bool complete() const { return complete_; }
    const std::vector<Page>& pages() const { return pages_; }
    std::function<void()> onEnd;

    // --- font --------------------------------------------------------------
    void setFontName(const std::string& name) { font_.name = name; }
    void setFontSize(float points) { font_.size = points; }
    void setFontBold(bool on) { font_.bold = on; }
    void setFontItalic(bool on) { font_.italic = on; }
    const Font& font() const { return font_; }
    float fontSize() const { return font_.size; }

    // --- position and text -------------------------------------------------
    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }
    // Prints at the current position and moves X to the end of the text.
    void print(const std::string& text);
    // Prints, then moves to the start of the next line (left margin, one
    // text height lower); an empty text only ends the line.
    void paragraph(const std::string& text);
    // A text of several lines ("\r", "\n" or "\r\n" separated), one
    // paragraph each, starting a new page when the page is full.
    void textBlock(const std::string& text);
    double textWidth(const std::string& text) const;
    // The width of a blank in the current font, measured once a font.
    double blankWidth() const;
    double textHeight(const std::string& text = "H") const;

    // --- drawing -----------------------------------------------------------
    void setPenWidth(int16_t twips) { penWidth_ = twips; }
    void setPenStyle(int16_t style) { penStyle_ = style; }
    void setFillColor(int32_t bgr) { fillColor_ = bgr; }
    void setFillStyle(int16_t style) { fillStyle_ = style; }
    int16_t penWidth() const { return penWidth_; }
    int16_t penStyle() const { return penStyle_; }
    int16_t fillStyle() const { return fillStyle_; }
    int32_t fillColor() const { return fillColor_; }
    void line(double x1, double y1, double x2, double y2);
    // radius 0: square corners.
    void rectangle(double x1, double y1, double x2, double y2, double radius = 0);

    void setMetrics(std::shared_ptr<Metrics> m) {
        metrics_ = std::move(m);
        pageIndex_.kept.reset();
        blank_ = -1;
    }
    const Metrics& metrics() const { return *metrics_; }
    // Prints `text` whose width in the current font the caller measured
    // (`width`): as print(), without measuring it again; what shows of it
    // (its blanks at either end left out) lies from `shownFrom` to `shownTo`
    // when the caller knows it (both 0: not known).
    void printMeasured(const std::string& text, double width, double shownFrom = 0, double shownTo = 0);
    // What the fitting keeps of the page being drawn.
    PageIndexSlot& pageIndex() const { return pageIndex_; }

private:
    Page& current();
    Op styled(Op::Kind kind) const;

    std::shared_ptr<Metrics> metrics_;
    int16_t paper_ = kPaperA4;
    bool landscape_ = false;
    double marginLeft_ = 0, marginTop_ = 0, marginRight_ = 0, marginBottom_ = 0;
    std::vector<Page> pages_;
    mutable PageIndexSlot pageIndex_;
    // The width of a blank in blankFont_ (below 0: not measured yet).
    mutable double blank_ = -1;
    mutable Font blankFont_;
    bool drawing_ = false;
    bool complete_ = false;
    Font font_;
    double x_ = 0, y_ = 0;
    int16_t penWidth_ = 1;
    int16_t penStyle_ = kPenSolid;
    int32_t fillColor_ = 0;
    int16_t fillStyle_ = kFillTransparent;
};

// What tests read: every text of a document with its page (1-based),
// position and font, in the order drawn.
struct TextEntry {
    int page = 0;
    std::string text;
    double x = 0, y = 0;
    Font font;
};
std::vector<TextEntry> texts(const Document& doc);

}  // namespace printdoc
