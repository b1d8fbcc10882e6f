/*
 * Works out what a change of one condition box does to the form and to the name and specification
 * of the unit price. ConditionChanged lays a Rules object over the box texts, a copy of the side
 * labels and the option texts, decides whether the rows are picked again and then runs the one
 * function of the item. That function reads the boxes through Rules and writes into its outcome.
 * Labels have to be rewritten before the name and specification are put together, since several
 * items build these from the labels.
 */
#include "calc/groups/group08_names.h"

#include <cmath>
#include <cstdint>

#include "calc/groups/group08_answers.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"

namespace calc::group8 {

namespace {

// The option table holds 71 options a condition.
constexpr int kOptionSlots = 71;

// Gives the item functions bounds-checked reads of the boxes and collects their effects in `out`.
// The texts and options are only referenced, so the caller's data must outlive the object; the
// labels are copied because setLabel changes them.
class Rules {
public:
    Rules(int index, std::span<const std::string> texts, std::span<const std::string> labels,
          const std::vector<std::vector<std::string>>& options)
        : index_(index), texts_(texts), labels_(labels.begin(), labels.end()), options_(options) {}

    ChangeOutcome out;

    std::string text(int k) const {
        return static_cast<std::size_t>(k) < texts_.size() ? texts_[static_cast<std::size_t>(k)] : std::string{};
    }
    double v(int k) const { return vb::Val(text(k)); }
    bool empty(int k) const { return text(k).empty(); }
    int index() const { return index_; }
    // The text of option n of condition k; a number outside the table is a
    // bad number (the text is then empty), one past the options the empty text.
    std::string opt(int k, double n) {
        // Options are numbered from 1 and the number is rounded, so 2.5 picks option 3, while 0.4,
        // though it passes the callers' tests for above 0, rounds to 0 and is a bad number.
        const long o = std::lround(n);
        if (o < 1 || o > kOptionSlots) {
            out.badNumber = true;
            return {};
        }
        if (static_cast<std::size_t>(k) >= options_.size()) return {};
        const auto& list = options_[static_cast<std::size_t>(k)];
        return static_cast<std::size_t>(o - 1) < list.size() ? list[static_cast<std::size_t>(o - 1)] : std::string{};
    }
    std::string unitLabel(int k, const std::string& unit) const { return text::ltrimBlanks(text(k)) + unit; }
    std::string label(int k) const {
        return static_cast<std::size_t>(k) < labels_.size() ? labels_[static_cast<std::size_t>(k)] : std::string{};
    }
    // The caption goes into the copy as well as into the outcome, so that a later label(k) in the
    // same change returns the new text. The copy grows when k lies past its end.
    void setLabel(int k, std::string caption) {
        if (static_cast<std::size_t>(k) >= labels_.size()) labels_.resize(static_cast<std::size_t>(k) + 1);
        labels_[static_cast<std::size_t>(k)] = caption;
        out.labels.emplace_back(k, std::move(caption));
    }
    void show(int k, bool visible) { out.lines.emplace_back(k, visible); }
    void leave() { out.leave = true; }

private:
    int index_;
    std::span<const std::string> texts_;
    std::vector<std::string> labels_;
    const std::vector<std::vector<std::string>>& options_;
};

void rotary(Rules& r) {
    if (r.v(3) > 0) r.out.spec = "杭径 " + r.opt(3, r.v(3));
    // The pile diameter, a whole number with no option text, reads beside
    // its box as the sheet prints it.
    if (r.index() == kRotaryDiameter) {
        const int k = kRotaryDiameter;
        r.setLabel(k, r.v(k) > 0 ? RotaryDiameterText(r.unitLabel(k, "")) : "");
    }
}

void hammer(Rules& r) {
    if (r.v(0) > 0) r.out.name += r.opt(0, r.v(0));
    if (r.v(1) > 0) r.out.spec = r.opt(1, r.v(1));
    if (r.index() == 3) r.setLabel(3, r.unitLabel(3, "m"));
    if (r.index() == 4) r.setLabel(4, r.unitLabel(4, "mm"));
    r.show(2, r.v(0) == 1);
}

void downhole(Rules& r) {
    if (r.empty(0) || r.empty(1) || r.empty(2)) return r.leave();
    const int i = r.index();
    if (i == 2) r.setLabel(2, r.unitLabel(2, "mm"));
    if (i >= 3 && i <= 6) r.setLabel(i, r.unitLabel(i, "ｍ"));
    if (i >= 9) r.setLabel(i, r.empty(i) || r.v(i) <= 0 ? std::string{} : r.opt(i, r.v(i)));
    const double method = r.v(1), extra = r.v(8);
    if (method != 1 && method != 2) {
        for (int k = 8; k <= 13; ++k) r.show(k, false);
    } else {
        r.show(8, true);
        for (int k = 9; k <= 13; ++k) {
            bool shown = false;
            if (extra == 2) shown = method == 1 ? k >= 11 : k <= 11;
            r.show(k, shown);
        }
    }
    // Boxes 0 and 1 are not relabelled here, so their labels are those the caller passed; label 2
    // may have been rewritten above in this same change.
    if (r.v(0) > 0) r.out.name += "  " + r.label(0);
    if (r.v(1) > 0) r.out.spec = r.label(1);
    if (r.v(2) > 0) r.out.spec += " 設計杭径=" + r.label(2);
}

void casing(Rules& r) {
    if (r.v(0) == 0 || r.v(1) == 0) return r.leave();
    const int i = r.index();
    if (i == 0) r.setLabel(0, r.opt(0, r.v(0)));
    if (i == 1) r.setLabel(1, r.opt(1, r.v(1)));
    if (i >= 2 && i <= 5) r.setLabel(i, r.unitLabel(i, "m"));
    r.out.spec = r.opt(0, r.v(0));
}

void reverse(Rules& r) {
    const int i = r.index();
    // A zero ends the change early just when box 0 itself changed; for the other boxes the label
    // is still rewritten and the specification stays empty.
    if (i == 0 && r.v(0) == 0) return r.leave();
    if (i == 1) r.setLabel(1, r.unitLabel(1, "mm"));
    if (i == 2 || i == 3) r.setLabel(i, r.unitLabel(i, "m"));
    if (i == 4) r.setLabel(4, r.unitLabel(4, "本"));
    if (r.v(0) > 0) r.out.spec = "(ﾘﾊﾞｰｽｻｰｷｭﾚｰｼｮﾝ工 " + r.opt(0, r.v(0)) + ")";
}

void auger(Rules& r) {
    const int i = r.index();
    if (i == 0) r.setLabel(0, r.unitLabel(0, "mm"));
    if (i >= 1 && i <= 5) r.setLabel(i, r.unitLabel(i, "m"));
    if (r.v(0) > 0) r.out.spec = "(アースオーガ工 )";
}

void inner(Rules& r, std::span<const int16_t> counts) {
    const int i = r.index();
    if (r.v(i) == 0) return r.leave();
    // The side label of an option box shows its own option.
    if (static_cast<std::size_t>(i) < counts.size() && counts[static_cast<std::size_t>(i)] > 0) r.setLabel(i, r.opt(i, r.v(i)));
    if (r.v(0) > 0) r.out.name += r.opt(0, r.v(0));
    if (r.v(1) > 0) r.out.spec = r.opt(1, r.v(1));
    if (r.v(4) > 0) r.out.spec += "杭径" + r.opt(4, r.v(4));
}

void deep(Rules& r) {
    if (r.index() <= 2 && r.v(r.index()) == 0) return r.leave();
    // The four labels are rewritten at every change that gets this far, so label(1) below is
    // current even when another box changed.
    for (int k = 1; k <= 4; ++k) r.setLabel(k, r.unitLabel(k, "m"));
    if (r.v(0) > 0) r.out.name += r.opt(0, r.v(0));
    if (r.v(1) > 0) r.out.spec = "杭径" + r.label(1);
}

void boring(Rules& r) {
    r.setLabel(0, r.unitLabel(0, "mm"));
    r.setLabel(1, r.unitLabel(1, "mm"));
    for (int k : {2, 3, 4, 5, 6, 8}) r.setLabel(k, r.unitLabel(k, "m"));
    if (r.v(11) > 0) r.setLabel(11, r.unitLabel(11, "m"));
    if (r.v(12) > 0) r.setLabel(12, r.unitLabel(12, "回"));
    for (int k : {7, 10, 9, 13})
        if (r.v(k) > 0) r.setLabel(k, r.opt(k, r.v(k)));
    const double kind = r.v(9);
    // Whole kinds 1 to 3 print the label of box 0 and 4 to 7 that of box 1; a fraction such as 3.5
    // matches neither and leaves the specification empty.
    if (kind >= 1 && kind <= 3 && kind == std::floor(kind)) r.out.spec = "削孔径　" + r.label(0);
    else if (kind >= 4 && kind <= 7 && kind == std::floor(kind)) r.out.spec = "設計杭径　" + r.label(1);
    r.show(13, r.v(12) > 0);
}

void soilcement(Rules& r) {
    if (r.v(0) > 0) r.out.spec = "杭径" + r.label(0);
    const double n = r.v(9);
    const int shown = n == 3 ? 1 : n == 4 ? 2 : n == 5 ? 3 : n == 6 ? 4 : 0;
    for (int k = 10; k <= 13; ++k) r.show(k, k - 10 < shown);
}

}  // namespace

ChangeOutcome ConditionChanged(int item, int index, std::span<const std::string> texts,
                               std::span<const std::string> labels,
                               const std::vector<std::vector<std::string>>& options,
                               std::span<const int16_t> optionCounts) {
    Rules r(index, texts, labels, options);
    const double changed = r.v(index);
    static const char* const kBase[] = {"",
                                        "回転杭工 ",
                                        "ﾊﾟｲﾙﾊﾝﾏ工 ",
                                        "ﾀﾞｳﾝｻﾞﾎｰﾙﾊﾝﾏ工 ",
                                        "全回転式ｵｰﾙｹｰｼﾝﾝｸﾞ基礎工",
                                        "場所打杭工",
                                        "場所打杭工",
                                        "ｺﾝｸﾘｰﾄ杭打工(中掘工) ",
                                        "深礎工 掘削土留 ",
                                        "場所打杭工 (大口径ﾎﾞｰﾘﾝｸﾞﾏｼﾝ工)",
                                        "鋼管ｿｲﾙｾﾒﾝﾄ杭"};
    // This test comes before the name table is indexed; the outcome is then the default one, with
    // no rows picked.
    if (item < 1 || item > 10) return r.out;
    // pickRows is settled before the item's rules run, so it holds even when they end the change
    // early. Items 1 and 7 to 10 pick the rows again whatever changed.
    switch (item) {
    case 2: r.out.pickRows = index >= 0 && index <= 7 && changed > 0; break;
    case 3: r.out.pickRows = index >= 0 && index <= 15 && changed > 0; break;
    case 4:
    case 5: r.out.pickRows = changed > 0; break;
    case 6: r.out.pickRows = ((index >= 0 && index <= 5) || index == 8) && changed > 0; break;
    default: r.out.pickRows = true; break;
    }
    r.out.name = kBase[item];
    switch (item) {
    case 1: rotary(r); break;
    case 2: hammer(r); break;
    case 3: downhole(r); break;
    case 4: casing(r); break;
    case 5: reverse(r); break;
    case 6: auger(r); break;
    case 7: inner(r, optionCounts); break;
    case 8: deep(r); break;
    case 9: boring(r); break;
    case 10: soilcement(r); break;
    default: break;
    }
    // A change that ends early, or on a bad option number, leaves the base
    // name over an empty specification.
    if (r.out.leave || r.out.badNumber) {
        r.out.name = kBase[item];
        r.out.spec.clear();
    }
    return r.out;
}

}  // namespace calc::group8
