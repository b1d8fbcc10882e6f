#pragma once
// A saved PDF read back word by word with the boxes its glyphs take
// (pdftotext -bbox), and the rules its page shows taken from the print
// document's record: what the tests of figures that stand apart and of
// texts inside their cells compare.
#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/print/document.h"

namespace printtest {

// Points of the PDF from the document's twips (the page has no margins).
inline constexpr double kTwipsPerPoint = 20;

// A word of the PDF with its box in points, on its page (1-based).
struct Word {
    int page = 0;
    std::string text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline std::vector<Word> wordsOf(const std::string& bboxHtml) {
    std::vector<Word> words;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::istringstream in(bboxHtml);
    int page = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.find("<page ") != std::string::npos) ++page;
        std::smatch m;
        if (std::regex_search(line, m, word))
            words.push_back({page, m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
    }
    return words;
}

// A rule the page shows, in points: a horizontal or vertical stroke of its
// pen's width.
struct Rule {
    double x0, y0, x1, y1, half;
};

// The rules of a recorded page as they show: its lines and the outlines of
// its rectangles, less what a white rectangle drawn later covers.
inline std::vector<Rule> visibleRules(const printdoc::Page& page) {
    struct Stroke {
        Rule r;
        std::size_t drawn;
    };
    std::vector<Stroke> strokes;
    std::vector<std::pair<std::size_t, const printdoc::Op*>> covers;
    for (std::size_t k = 0; k < page.ops.size(); ++k) {
        const printdoc::Op& op = page.ops[k];
        const double half = std::max<double>(op.penWidth, 1) / 2 / kTwipsPerPoint;
        const double x0 = op.x1 / kTwipsPerPoint, y0 = op.y1 / kTwipsPerPoint, x1 = op.x2 / kTwipsPerPoint,
                     y1 = op.y2 / kTwipsPerPoint;
        if (op.kind == printdoc::Op::Kind::Line && op.penStyle != printdoc::kPenNone) {
            strokes.push_back({{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), half}, k});
        } else if (op.kind == printdoc::Op::Kind::Rect) {
            if (op.fillStyle == printdoc::kFillSolid && op.fillColor == 0xFFFFFF) covers.emplace_back(k, &op);
            if (op.penStyle == printdoc::kPenNone) continue;
            const double l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
            for (const Rule& e : {Rule{l, t, r, t, half}, Rule{l, b, r, b, half}, Rule{l, t, l, b, half},
                                  Rule{r, t, r, b, half}})
                strokes.push_back({e, k});
        }
    }
    // A cover takes out the part of an earlier stroke that lies within it.
    std::vector<Rule> shown;
    for (const Stroke& s : strokes) {
        std::vector<Rule> parts{s.r};
        for (const auto& [drawn, c] : covers) {
            if (drawn < s.drawn) continue;
            const double cl = c->x1 / kTwipsPerPoint, cr = c->x2 / kTwipsPerPoint, ct = c->y1 / kTwipsPerPoint,
                         cb = c->y2 / kTwipsPerPoint;
            std::vector<Rule> left;
            for (const Rule& p : parts) {
                const bool vertical = p.x0 == p.x1;
                const bool across = vertical ? p.x0 - p.half >= cl && p.x0 + p.half <= cr
                                             : p.y0 - p.half >= ct && p.y0 + p.half <= cb;
                const double a = vertical ? p.y0 : p.x0, b = vertical ? p.y1 : p.x1;
                const double ca = vertical ? ct : cl, cb2 = vertical ? cb : cr;
                if (!across || cb2 <= a || ca >= b) {
                    left.push_back(p);
                    continue;
                }
                Rule before = p, after = p;
                if (vertical) {
                    before.y1 = ca;
                    after.y0 = cb2;
                } else {
                    before.x1 = ca;
                    after.x0 = cb2;
                }
                if (ca > a) left.push_back(before);
                if (cb2 < b) left.push_back(after);
            }
            parts = std::move(left);
        }
        shown.insert(shown.end(), parts.begin(), parts.end());
    }
    return shown;
}

// Whether a rule runs through the word's box or touches it: a word inside
// its cell keeps half a point clear of every rule.
inline bool crosses(const Rule& r, const Word& w) {
    constexpr double kClear = 0.5;
    return r.x0 - r.half < w.x1 + kClear && r.x1 + r.half > w.x0 - kClear && r.y0 - r.half < w.y1 + kClear &&
           r.y1 + r.half > w.y0 - kClear;
}

}  // namespace printtest
