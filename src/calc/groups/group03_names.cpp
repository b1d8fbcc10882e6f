#include "calc/groups/group03_names.h"

#include <cstddef>
#include <cstdlib>
#include <iterator>

#include "platform/vb/math.h"

namespace calc::group3 {

namespace {

struct Boxes {
    std::vector<std::string> texts;

    std::string text(int k) const {
        if (k < 0 || static_cast<std::size_t>(k) >= texts.size()) return {};
        const std::string& t = texts[static_cast<std::size_t>(k)];
        const std::size_t first = t.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : t.substr(first);
    }
    double value(int k) const { return std::atof(text(k).c_str()); }
    // A number in the name or the specification: the value's own shortest
    // text, whatever the box shows (a box shows "10.0" after the user typed
    // "10" and left it, or when a stored calculation is reopened), so the
    // same answers always compose the same name.
    std::string number(int k) const { return vb::NumText(value(k)); }
    void set(int k, const std::string& t) {
        if (k >= 0 && static_cast<std::size_t>(k) >= texts.size()) texts.resize(static_cast<std::size_t>(k) + 1);
        texts[static_cast<std::size_t>(k)] = t;
    }
};

// Drops the trailing blanks of the literal pieces for the header.
std::string trimmed(std::string s) {
    const std::size_t last = s.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : s.substr(0, last + 1);
}

// One handling of a change: the outcome being built, the boxes as the
// rules rewrite them, and the option lists.
struct Change {
    ChangeOutcome& o;
    Boxes& b;
    const std::vector<std::vector<std::string>>& options;
    int optOffset;
    int focused;

    // Option v of condition k; nothing when the list has no such option.
    std::optional<std::string> opt(int k, double v) const {
        const long j = static_cast<long>(v) - 1;
        if (k < 0 || static_cast<std::size_t>(k) >= options.size() || j < 0) return std::nullopt;
        const auto& list = options[static_cast<std::size_t>(k)];
        if (static_cast<std::size_t>(j) >= list.size()) return std::nullopt;
        return list[static_cast<std::size_t>(j)];
    }
    // The chosen option of condition k as its side text; a missing option
    // fails the step.
    std::optional<std::string> label(int k) {
        auto t = opt(k, b.value(k));
        if (!t) o.badNumber = true;
        else o.labels.emplace_back(k, *t);
        return t;
    }
    // The chosen option's side text when condition k is answered.
    std::optional<std::string> labelIfAnswered(int k) { return b.value(k) > 0 ? label(k) : std::nullopt; }
    void side(int k, const std::string& t) { o.labels.emplace_back(k, t); }
    // Condition k's side text: its text with `unit` after it.
    void sideWithUnit(int k, const std::string& unit) { side(k, b.text(k) + unit); }
    // Hides line k and forces `value` into its box; a later rule reads it.
    void hide(int k, const std::string& value) {
        o.lines.emplace_back(k, false);
        o.labels.emplace_back(k, "");
        o.forced.emplace_back(k, value);
        b.set(k, value);
    }
    void show(int k) { o.lines.emplace_back(k, true); }
    void showIf(bool shown, int k, const std::string& hiddenValue) {
        if (shown) show(k);
        else hide(k, hiddenValue);
    }
};

// What an answered change writes: the side texts, the name and the
// specification of each item.
void describe1(Change& c) {
    c.sideWithUnit(0, "t");
    c.o.name += "実重量 " + c.b.number(0) + "t";
    if (const auto t = c.labelIfAnswered(2)) c.o.spec = *t;
    c.labelIfAnswered(1);
    c.sideWithUnit(3, "Km");
    c.o.spec += " " + c.b.number(3) + "Km";
}

void describe2(Change& c) {
    c.sideWithUnit(0, "m");
    c.o.name += "打設長" + c.b.number(0) + "m";
    c.side(1, "杭径=" + c.b.text(1) + "m  ");
    c.o.spec = "杭径=" + c.b.number(1) + "m  ";
    c.sideWithUnit(2, "時間");
}

void describe3(Change& c) {
    c.sideWithUnit(0, "t");
    c.o.spec = "実重量 " + c.b.number(0) + "t";
    c.sideWithUnit(1, "m2/個");
    c.sideWithUnit(2, "m3/個");
}

// Items 4 and 5: the specification is condition 0's option.
void describeByOption0(Change& c) {
    if (const auto t = c.labelIfAnswered(0)) c.o.spec = *t;
}

// Item 6: the name is condition 0's option, the specification condition
// 1's option in the window the item shows.
void describe6(Change& c) {
    if (const auto t = c.labelIfAnswered(0)) c.o.name = *t;
    if (c.b.value(1) > 0) {
        if (const auto t = c.opt(1, c.b.value(1) + c.optOffset)) {
            c.side(1, *t);
            c.o.spec += *t;
        } else {
            c.o.badNumber = true;
        }
    }
}

void describe7(Change& c) {
    if (c.b.value(0) > 0 && c.label(0)) {
        if (c.b.value(0) == 1) c.o.name += " (2t)";
        else if (c.b.value(0) == 2) c.o.name += " (4t)";
    }
    if (c.b.value(1) > 0) {
        c.sideWithUnit(1, "Km  ");
        c.o.spec = "L=" + c.b.number(1) + "Km  ";
    }
    if (c.b.value(2) > 0) c.sideWithUnit(2, "t  ");
}

// Item 8: a change of box 0 (with the focus there) sets box 3 to the class
// its answer belongs to, without a change of its own.
void describe8(Change& c) {
    if (c.b.value(0) > 0) {
        if (const auto t = c.label(0)) c.o.spec = *t;
        if (c.focused == 0) {
            c.o.quietBox3 = c.b.value(0) <= 8 ? "1" : "2";
            c.b.set(3, *c.o.quietBox3);
        }
    }
    if (const auto t = c.labelIfAnswered(1)) c.o.spec += " " + *t;
    c.labelIfAnswered(2);
    for (int k = 3; k <= 7; ++k) c.label(k);
}

void describe9(Change& c) {
    if (const auto t = c.labelIfAnswered(0)) c.o.spec = "かご形式" + *t;
    c.labelIfAnswered(1);
    c.sideWithUnit(3, "段");
    c.sideWithUnit(4, "段");
    c.sideWithUnit(5, "m3");
    c.sideWithUnit(6, "m2");
}

// Items 10 and 11: the specification is condition 1's option; item 11
// labels condition 2 too.
void describe10(Change& c) {
    c.labelIfAnswered(0);
    if (const auto t = c.labelIfAnswered(1)) c.o.spec = *t;
}

void describe11(Change& c) {
    describe10(c);
    c.labelIfAnswered(2);
}

// The lines that apply only to some answers; a later rule reads the value
// an earlier one forced.
void dependentLines4(Change& c) {
    const double b0 = c.b.value(0);
    c.showIf(b0 == 4 || b0 == 6 || b0 == 7, 1, "1");
    c.showIf(b0 >= 4 && b0 <= 7 && c.b.value(1) == 1, 8, "2");
    c.showIf(b0 == 2, 2, "2");
    c.showIf(c.b.value(8) != 1, 9, "2");
}

void dependentLines5(Change& c) {
    c.showIf(c.b.value(1) != 2, 5, "2");
    c.showIf(c.b.value(5) != 1, 6, "2");
}

void dependentLines9(Change& c) {
    const double b0 = c.b.value(0);
    c.showIf(!(b0 == 3 || (b0 < 3 && c.b.value(1) == 2)), 2, "");
}

// When a change runs the row choice first: a change of a box in `boxes`
// (bit k for box k; 0: any box), holding an answer above 0 where
// `needsAnswer`.
struct PickRule {
    unsigned boxes;
    bool needsAnswer;
};
constexpr unsigned kAnyBox = 0;
constexpr unsigned box(int k) { return 1u << k; }

// Each item 1..11: the name its header starts with, the specification's
// start, the row-choice rule, what an answered change writes and the lines
// that depend on the answers.
struct ItemRules {
    const char* name;
    const char* spec;
    PickRule pick;
    void (*describe)(Change&);
    void (*dependentLines)(Change&);
};

const ItemRules kItems[] = {
    {"ブロック運般 ", "", {box(0) | box(1), true}, describe1, nullptr},
    {"袋詰式ｻﾝﾄﾞﾄﾞﾚｰﾝ工 ", "", {box(0) | box(1), false}, describe2, nullptr},
    {"消波根固めﾌﾞﾛｯｸ製作", "", {box(0), true}, describe3, nullptr},
    {"擁壁工", "", {kAnyBox, true}, describeByOption0, dependentLines4},
    {"凾渠工", "", {kAnyBox, true}, describeByOption0, dependentLines5},
    {"", "ｺﾝｸﾘｰﾄ打設量 ", {kAnyBox, true}, describe6, nullptr},
    {"現場発生品及び支給品運般", "", {kAnyBox, true}, describe7, nullptr},
    {"建設機械運搬費   ", "", {kAnyBox, true}, describe8, nullptr},
    {"かごマット(多段積型)工 ", "", {kAnyBox, true}, describe9, dependentLines9},
    {"大型ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｶﾙﾊﾞｰﾄ", "", {kAnyBox, true}, describe10, nullptr},
    {"大型ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｶﾙﾊﾞｰﾄ据付", "", {kAnyBox, true}, describe11, nullptr},
};

bool picksRows(const PickRule& rule, int changed, double answer) {
    const bool listed = rule.boxes == kAnyBox || (changed >= 0 && changed < 32 && (rule.boxes & box(changed)) != 0);
    return listed && (!rule.needsAnswer || answer > 0);
}

}  // namespace

int Item3Decimals(double cond3) { return cond3 == 2 ? 2 : 3; }
const char* Item3Limit(int decimals) { return decimals == 2 ? "327.67" : "32.767"; }
const char* Item3Format(int decimals) { return decimals == 2 ? "#00.00" : "#0.000"; }

ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> texts,
                               const std::vector<std::vector<std::string>>& options, int optOffset, int focused) {
    ChangeOutcome o;
    if (item < 1 || item > static_cast<int>(std::size(kItems))) return o;
    const ItemRules& rules = kItems[item - 1];
    Boxes b{std::vector<std::string>(texts.begin(), texts.end())};
    Change c{o, b, options, optOffset, focused};
    // Item 3 reads box 0 whichever box changed.
    const double v = b.value(changed);
    o.pickRows = picksRows(rules.pick, changed, item == 3 ? b.value(0) : v);
    o.name = rules.name;
    o.spec = rules.spec;
    if (v == 0) {
        o.recompute = false;
        o.showHeader = item <= 3;
        o.name = trimmed(o.name);
        return o;
    }
    rules.describe(c);
    if (rules.dependentLines) rules.dependentLines(c);
    if (o.badNumber) o.recompute = o.showHeader = false;
    o.name = trimmed(o.name);
    o.spec = trimmed(o.spec);
    return o;
}

}  // namespace calc::group3
