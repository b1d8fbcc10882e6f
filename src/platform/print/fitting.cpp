#include "platform/print/fitting.h"

#include <algorithm>
#include <cmath>
#include <string_view>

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

Span FreeSpan(const Document& doc, double y, double left, double right, double anchor, double gap) {
    Span s{left, right};
    if (doc.pages().empty()) return s;
    const Page& page = doc.pages().back();
    const Metrics& m = doc.metrics();
    const double top = y, bottom = y + doc.textHeight();
    // Whether a thing from a to b across the line moves an end of the
    // span; moving it.
    const auto matters = [&](double a, double b) {
        return (b <= anchor && b + gap > s.left) || (b > anchor && a >= anchor && a - gap < s.right);
    };
    const auto avoid = [&](double a, double b) {
        if (b <= anchor) s.left = std::max(s.left, b + gap);
        else if (a >= anchor) s.right = std::min(s.right, a - gap);
    };
    for (std::size_t k = 0; k < page.ops.size(); ++k) {
        const Op& op = page.ops[k];
        switch (op.kind) {
        case Op::Kind::Text: {
            // The texts of other lines and those that start past the span
            // are passed over before anything is measured (no font is
            // taller than two ems: 40 twips a point).
            if (op.y1 >= bottom - kShared || op.y1 + op.font.size * 40 <= top + kShared) break;
            if (op.x1 >= anchor && op.x1 - gap >= s.right) break;
            if (!across(op.y1, op.y1 + m.textHeight(op.font), top, bottom)) break;
            const std::string_view shown = visiblePart(op.text);
            if (shown.empty()) break;
            const std::string_view whole(op.text);
            const auto lead = static_cast<std::size_t>(shown.data() - whole.data());
            const double a = op.x1 + m.textWidth(std::string(whole.substr(0, lead)), op.font);
            avoid(a, a + m.textWidth(std::string(shown), op.font));
            break;
        }
        case Op::Kind::Line:
        case Op::Kind::Rect: {
            if (op.penStyle == kPenNone) break;
            if (op.kind == Op::Kind::Line && op.x1 != op.x2) break;
            const double t = std::min(op.y1, op.y2), b = std::max(op.y1, op.y2);
            if (!across(t, b, top, bottom)) break;
            const double half = std::max<double>(op.penWidth, 1) / 2;
            // A rule is kept clear of from the middle of its pen, as the
            // layouts place their texts from it.
            for (const double x : {op.x1, op.x2}) {
                if (matters(x, x) && !covered(page, k, x, half, top, bottom)) avoid(x, x);
                if (op.kind == Op::Kind::Line) break;
            }
            break;
        }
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
