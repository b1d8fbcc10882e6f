#include "platform/print/fitting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/fitted_font.h"

namespace printdoc {

namespace {

// Two things on one line share more than this of their height (twips): a
// text standing on the line below only touches the one above.
constexpr double kShared = 1;

constexpr std::string_view kWideBlank = "\u3000";

// The text between its blanks (half- and full-width) at either end.
std::string_view visiblePart(std::string_view t) {
    for (;;) {
        if (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        else if (t.starts_with(kWideBlank)) t.remove_prefix(kWideBlank.size());
        else break;
    }
    for (;;) {
        if (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        else if (t.ends_with(kWideBlank)) t.remove_suffix(kWideBlank.size());
        else break;
    }
    return t;
}

bool across(double top, double bottom, double lineTop, double lineBottom) {
    return top < lineBottom - kShared && bottom > lineTop + kShared;
}

bool whiteCover(const Op& op) {
    return op.kind == Op::Kind::Rect && op.fillStyle == kFillSolid && op.fillColor == 0xFFFFFF;
}

// Whether a white rectangle drawn after op k hides the rule at x (of half
// width `half`) on the line from top to bottom.
bool covered(const Page& page, std::size_t k, double x, double half, double top, double bottom) {
    for (std::size_t i = k + 1; i < page.ops.size(); ++i) {
        const Op& c = page.ops[i];
        if (!whiteCover(c)) continue;
        const double l = std::min(c.x1, c.x2), r = std::max(c.x1, c.x2);
        const double t = std::min(c.y1, c.y2), b = std::max(c.y1, c.y2);
        if (l <= x - half && r >= x + half && t <= top && b >= bottom) return true;
    }
    return false;
}

}  // namespace

// The things of the page being drawn as a look at one line needs them: the
// texts by the height they start at (a look finds those of its line without
// passing over the rest of the page), each measured once, and the rules.
struct PageIndex {
    std::size_t page = 0;     // the number of pages the document had when it was made
    std::size_t indexed = 0;  // the page's things indexed so far
    // A text: where it starts down the page, its thing, and its visible
    // stretch and height once measured.
    struct Text {
        double y = 0;
        uint32_t op = 0;
        bool measured = false;
        bool visible = false;
        double a = 0, b = 0, height = 0;
    };
    std::vector<Text> texts;  // by y, then as drawn
    float tallest = 0;        // the largest font size among them (points)
    std::vector<uint32_t> rules;  // vertical lines and outlined rectangles, as drawn
};

namespace {

// The index of the page being drawn, brought up to its last thing.
PageIndex& indexOf(const Document& doc, const Page& page) {
    std::shared_ptr<PageIndex>& kept = doc.pageIndex().kept;
    if (!kept || kept->page != doc.pages().size() || kept->indexed > page.ops.size()) {
        kept = std::make_shared<PageIndex>();
        kept->page = doc.pages().size();
    }
    PageIndex& index = *kept;
    for (std::size_t k = index.indexed; k < page.ops.size(); ++k) {
        const Op& op = page.ops[k];
        const auto at = static_cast<uint32_t>(k);
        switch (op.kind) {
        case Op::Kind::Text: {
            // Texts come down the page: a new one goes after those that
            // start no lower, as a rule at the end.
            auto& texts = index.texts;
            auto pos = texts.end();
            while (pos != texts.begin() && std::prev(pos)->y > op.y1) --pos;
            PageIndex::Text t;
            t.y = op.y1;
            t.op = at;
            texts.insert(pos, t);
            index.tallest = std::max(index.tallest, op.font.size);
            break;
        }
        case Op::Kind::Line:
        case Op::Kind::Rect:
            if (op.penStyle == kPenNone) break;
            if (op.kind == Op::Kind::Line && op.x1 != op.x2) break;
            index.rules.push_back(at);
            break;
        }
    }
    index.indexed = page.ops.size();
    return index;
}

}  // namespace

Span FreeSpan(const Document& doc, double y, double left, double right, double anchor, double gap) {
    Span s{left, right};
    if (doc.pages().empty()) return s;
    const Page& page = doc.pages().back();
    const Metrics& m = doc.metrics();
    const double top = y, bottom = y + doc.textHeight();
    // Whether a thing from a to b across the line moves an end of the
    // span; moving it. Each thing moves an end outward never: the order the
    // things are met in does not change the span.
    const auto matters = [&](double a, double b) {
        return (b <= anchor && b + gap > s.left) || (b > anchor && a >= anchor && a - gap < s.right);
    };
    const auto avoid = [&](double a, double b) {
        if (b <= anchor) s.left = std::max(s.left, b + gap);
        else if (a >= anchor) s.right = std::min(s.right, a - gap);
    };
    PageIndex& index = indexOf(doc, page);
    // The texts that may cross the line: those that start below the line's
    // top less the tallest text (no font is taller than two ems: 40 twips a
    // point) and above its bottom.
    const double from = top + kShared - index.tallest * 40;
    auto t = std::lower_bound(index.texts.begin(), index.texts.end(), from,
                              [](const PageIndex::Text& x, double y) { return x.y <= y; });
    for (; t != index.texts.end() && t->y < bottom - kShared; ++t) {
        const Op& op = page.ops[t->op];
        // The texts of other lines and those that start past the span are
        // passed over before anything is measured.
        if (op.y1 + op.font.size * 40 <= top + kShared) continue;
        if (op.x1 >= anchor && op.x1 - gap >= s.right) continue;
        // One that ends, blanks and all, before the anchor and a gap short of
        // the span's left end leaves the span as it is: not measured.
        if (op.width > 0 && op.x1 + op.width <= anchor && op.x1 + op.width + gap <= s.left) continue;
        if (!t->measured) {
            t->measured = true;
            t->height = m.textHeight(op.font);
            const std::string_view shown = visiblePart(op.text);
            const std::string_view whole(op.text);
            t->visible = !shown.empty();
            if (t->visible && op.shownTo > op.shownFrom) {
                // Its printer said where it shows.
                t->a = op.shownFrom;
                t->b = op.shownTo;
            } else if (t->visible && shown.size() == whole.size() && op.width > 0) {
                // No blank at either end: the width it was printed with.
                t->a = op.x1;
                t->b = op.x1 + op.width;
            } else if (t->visible) {
                const auto lead = static_cast<std::size_t>(shown.data() - whole.data());
                t->a = op.x1 + (lead == 0 ? 0 : m.textWidth(std::string(whole.substr(0, lead)), op.font));
                t->b = t->a + m.textWidth(std::string(shown), op.font);
            }
        }
        if (!t->visible || !across(op.y1, op.y1 + t->height, top, bottom)) continue;
        avoid(t->a, t->b);
    }
    for (const uint32_t k : index.rules) {
        const Op& op = page.ops[k];
        const double rt = std::min(op.y1, op.y2), rb = std::max(op.y1, op.y2);
        if (!across(rt, rb, top, bottom)) continue;
        const double half = std::max<double>(op.penWidth, 1) / 2;
        // A rule is kept clear of from the middle of its pen, as the
        // layouts place their texts from it.
        for (const double x : {op.x1, op.x2}) {
            if (matters(x, x) && !covered(page, k, x, half, top, bottom)) avoid(x, x);
            if (op.kind == Op::Kind::Line) break;
        }
    }
    return s;
}

void PrintFitted(Document& doc, const std::string& text, double y, double left, double right, Anchor anchor) {
    const double width = doc.textWidth(text), room = right - left;
    doc.setCurrentY(y);
    if (width <= room || width <= 0 || room <= 0) {
        doc.setCurrentX(anchor == Anchor::Right && room > 0 ? left + room - width : left);
        doc.print(text);
        return;
    }
    const float size = doc.fontSize();
    const double tall = doc.textHeight();
    // cut: a font size, not a figure
    const auto setSize = [&](qreal s) { doc.setFontSize(static_cast<float>(s)); };
    setSize(ui::FittedSize(size, width, room, [&](qreal s) {
        setSize(s);
        return doc.textWidth(text);
    }));
    doc.setCurrentX(anchor == Anchor::Right ? left + room - doc.textWidth(text) : left);
    // The smaller text stands on the line of the others.
    doc.setCurrentY(y + tall - doc.textHeight());
    doc.print(text);
    doc.setCurrentY(y);
    doc.setFontSize(size);
}

void PrintInCell(Document& doc, const std::string& text, double y, double left, double right, Align align) {
    // Positions within this of each other (twips) are the same place.
    constexpr double kSame = 1;
    if (text.empty()) return;
    const double width = doc.textWidth(text);
    const double x = align == Align::Right ? right - width : align == Align::Centre ? (left + right - width) / 2 : left;
    const std::string_view shown = visiblePart(text);
    const double from = x + doc.textWidth(std::string(text.substr(0, static_cast<std::size_t>(shown.data() - text.data()))));
    if (from >= left - kSame && from + doc.textWidth(std::string(shown)) <= right + kSame) {
        doc.setCurrentX(x);
        doc.setCurrentY(y);
        doc.print(text);
        return;
    }
    PrintFitted(doc, std::string(shown), y, left, right, align == Align::Right ? Anchor::Right : Anchor::Left);
}

}  // namespace printdoc
