/*
 * Works out what a changed answer does to the texts around an item's conditions, and supplies the
 * guide texts and option ranges that depend on the answers. ConditionChanged wraps the box texts
 * in Boxes, whose methods read answers and write side texts, visibility and failures straight into
 * the ChangeOutcome; items from 13 up go through rental, the others through a table of base names
 * and then a rule per item. Order matters there, since some specs are built from side texts set
 * just before. CondGuide, LengthClassRange and OptionWindow are independent lookups on the
 * condition codes.
 */
#include "calc/groups/group02_names.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/math.h"

namespace calc::group2 {

namespace {

// The highest option index the option table has room for.
constexpr int kLastOptionIndex = 70;

// Reads the box texts and records the effects in the caller's outcome. It holds views and
// references to the caller's data, so it must not outlive the call; only the side texts are
// copied, so that a text set here can be read back by side.
class Boxes {
public:
    Boxes(std::span<const std::string> boxes, std::span<const std::string> sides,
          const std::vector<std::vector<std::string>>& options, ChangeOutcome& out)
        : boxes_(boxes), sides_(sides.begin(), sides.end()), options_(options), out_(out) {}

    // An index outside the boxes reads as 0, which the rules treat as unanswered.
    double v(int k) const {
        return k >= 0 && static_cast<std::size_t>(k) < boxes_.size() ? vb::Val(boxes_[static_cast<std::size_t>(k)]) : 0;
    }
    // Strips leading spaces only and otherwise keeps the text as typed; a box of nothing but
    // spaces gives an empty text.
    std::string txt(int k) const {
        if (k < 0 || static_cast<std::size_t>(k) >= boxes_.size()) return {};
        const std::string& t = boxes_[static_cast<std::size_t>(k)];
        const auto first = t.find_first_not_of(' ');
        return first == std::string::npos ? std::string{} : t.substr(first);
    }
    std::string num(int k) const { return vb::NumText(v(k)); }
    // The chosen option's text; an index past the table is a failure, one
    // past the item's options an empty text.
    std::string opt(int k) {
        // Answers count from 1, so 3 picks element 2. An unanswered box gives -1 and would raise
        // badNumber, which is why callers test v(k) > 0 first. The negated comparison also rejects
        // a value that is not a number, before the cast to an index.
        const double j = std::nearbyint(v(k) - 1);
        if (!(j >= 0) || j > kLastOptionIndex) {
            out_.badNumber = true;
            return {};
        }
        if (k < 0 || static_cast<std::size_t>(k) >= options_.size()) return {};
        const auto& list = options_[static_cast<std::size_t>(k)];
        const auto i = static_cast<std::size_t>(j);
        return i < list.size() ? list[i] : std::string{};
    }
    std::string side(int k) const {
        return k >= 0 && static_cast<std::size_t>(k) < sides_.size() ? sides_[static_cast<std::size_t>(k)] : std::string{};
    }
    // Stores the text twice: in the local copy, for later calls of side, and in the outcome for
    // the caller. The local copy has to be made first because the text is then moved away.
    void setSide(int k, std::string text) {
        if (k >= 0) {
            if (static_cast<std::size_t>(k) >= sides_.size()) sides_.resize(static_cast<std::size_t>(k) + 1);
            sides_[static_cast<std::size_t>(k)] = text;
        }
        out_.sideTexts.emplace_back(k, std::move(text));
    }
    void show(std::initializer_list<int> ks, bool visible) {
        for (int k : ks) out_.lines.emplace_back(k, visible);
    }

private:
    std::span<const std::string> boxes_;
    std::vector<std::string> sides_;
    const std::vector<std::vector<std::string>>& options_;
    ChangeOutcome& out_;
};

// Table C: the rental items.
void rental(int item, Boxes& b, ChangeOutcome& out) {
    static const char* const kNames[] = {"鋼矢板賃料", "覆工板賃料", "Ｈ形鋼賃料", "敷鉄板賃料",
                                         "軽量鋼矢板賃料", "鋼製マット賃料", "山留主部材賃料", "建込簡易土留材賃料"};
    out.name = kNames[item - 13];
    out.pickRows = true;
    auto sides = [&](std::initializer_list<std::pair<int, const char*>> list) {
        // Uses the typed text, so "30" becomes "30日"; an empty box leaves the bare unit.
        for (const auto& [k, unit] : list) b.setSide(k, b.txt(k) + unit);
    };
    switch (item) {
        case 13: case 15: case 19: sides({{1, "t"}, {2, "日"}}); break;
        case 14: sides({{1, "m2"}, {2, "月"}}); break;
        case 16: sides({{1, "枚"}, {2, "日"}}); break;
        case 17: sides({{0, "t"}, {1, "日"}, {3, "回"}}); break;
        case 18: sides({{1, "m2"}, {2, "日"}}); break;
        case 20: sides({{0, "m"}, {1, "m"}, {2, "日"}, {3, "回"}}); break;
        default: break;
    }
    // Box 0 of items 17 and 20 holds a quantity or a length, not an option number, so it must not
    // be looked up with opt. Item 19 shows its kind beside the box but leaves the spec alone.
    if (item != 17 && item != 20 && b.v(0) > 0) {
        const std::string kind = b.opt(0);
        b.setSide(0, kind);
        if (item != 19) out.spec = kind;
    }
    switch (item) {
        // A quantity of exactly 1 gives the unit itself, any other a lump "式"; item 17 has its
        // quantity in box 0 instead of box 1.
        case 13: case 15: case 19: out.unit = b.v(1) == 1 ? "ｔ" : "式"; break;
        case 14: case 18: out.unit = b.v(1) == 1 ? "㎡" : "式"; break;
        case 16: out.unit = "枚"; break;
        case 17: out.unit = b.v(0) == 1 ? "ｔ" : "式"; break;
        default: break;  // item 20 leaves the unit
    }
}

}  // namespace

// ConditionChanged returns an untouched outcome for items refused here. The upper bound of 20 also
// keeps the name index in rental inside its eight entries.
bool ComposesName(int item) { return item >= 3 && item <= 20 && item != 5 && item != 10; }

// `changed` is the index of the box that was altered. The name and spec are rebuilt from all the
// boxes, while visibility and preset answers mostly depend on which box it was.
ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> boxes,
                               std::span<const std::string> sides,
                               const std::vector<std::vector<std::string>>& options) {
    ChangeOutcome out;
    if (!ComposesName(item)) return out;
    Boxes b(boxes, sides, options, out);
    if (item >= 13) {
        rental(item, b, out);
        return out;
    }
    const double changedValue = b.v(changed);
    // Table A: base name, when the rows are chosen again, whether a cleared
    // box stops the item.
    bool stops = false;
    switch (item) {
        case 3: out.name = "鋼矢板打込 "; out.pickRows = changedValue > 0; stops = true; break;
        case 4: out.name = "鋼矢板 "; out.pickRows = changedValue > 0; stops = true; break;
        case 6: out.name = "鋼矢板等"; out.pickRows = changedValue > 0; break;
        case 7: out.name = "クレーン引抜き工"; out.pickRows = changed == 0 && b.v(0) > 0; stops = true; break;
        // The limits on `changed` here and for item 12 cover the boxes RowLines reads: up to box 3
        // for item 8 and up to box 4 for item 12. Raise them if those rules come to read a later
        // box.
        case 8: out.name = "ﾊﾞｲﾌﾞﾛﾊﾝﾏ施工によるH形鋼"; out.pickRows = changed <= 3 && changedValue > 0; break;
        case 9: out.name = "軽量鋼矢板 "; out.pickRows = changedValue > 0; break;
        case 11: out.name = "ｺﾝｸﾘｰﾄ矢板工 "; out.pickRows = true; stops = true; break;
        case 12: out.name = "ﾊﾞｲﾌﾞﾛﾊﾝﾏ工(広幅鋼矢板)"; out.pickRows = changed <= 4 && changedValue > 0; break;
        default: break;
    }
    // A cleared box in items 3, 4, 7 and 11 ends the work with the bare base name and no spec. For
    // item 11 pickRows stays set even so.
    if (stops && changedValue == 0) {
        out.recompute = false;
        return out;
    }
    switch (item) {
        case 3:
            if (b.v(2) > 0) out.name += b.opt(2);
            // The second part is the side text the caller passed in, not the box's own number.
            if (b.v(1) > 0) out.name += b.side(1);
            out.spec = "ｱｰｽｵｰｶﾞ併用圧入工";
            break;
        case 4:
            if (b.v(0) > 0) out.name += b.opt(0);
            out.spec = "油圧式杭圧入引抜機";
            // Visibility is switched only by the box that governs it, so a change elsewhere does
            // not bring back hidden lines.
            if (changed == 0) {
                if (b.v(0) == 3) b.show({1, 4}, false);
                else b.show({1, 3, 4}, true);
            }
            if (changed == 1) {
                if (b.v(1) >= 3) {
                    b.show({4, 5}, false);
                    // The hidden boxes are forced to 1, which RowLines reads as no lines for rows
                    // 4 and 5, and a line in row 8 instead of rows 9 and 10.
                    out.boxes = {{4, "1"}, {5, "1"}};
                } else {
                    b.show({4, 5}, true);
                }
            }
            break;
        case 6: {
            if (b.v(0) > 0) out.name += b.opt(0);
            if (b.v(1) > 0) out.name += " " + b.opt(1);
            if (b.v(2) > 0) out.spec = b.opt(2);
            if (b.v(5) > 0) out.spec += " " + b.opt(5);
            // With box 0 at 2 the row rule of item 6 reads only boxes 2 and 5, so these answers no
            // longer matter.
            if (changed == 0) b.show({1, 3, 6}, b.v(0) != 2);
            // Box 7 is shown for the combination in which the row rule can consult it, which also
            // needs box 4 at 6 or less.
            const bool joint = b.v(0) == 1 && b.v(1) == 2 && b.v(2) == 1 && (b.v(3) == 1 || b.v(3) == 2);
            b.show({7}, joint);
            // The preset to the first option is skipped when box 7 itself changed; otherwise the
            // user's own choice there would be overwritten at once.
            if (joint && changed != 7 && b.v(3) == 2) {
                out.boxes = {{7, "1"}};
                const std::string first = options.size() > 7 && !options[7].empty() ? options[7][0] : std::string{};
                b.setSide(7, first);
            }
            break;
        }
        case 7:
            if (b.v(0) > 0) out.spec = b.opt(0);
            break;
        case 8:
            if (b.v(0) > 0) out.name += b.opt(0);
            if (b.v(1) > 0) out.name += " " + b.opt(1);
            if (b.v(4) > 0) out.spec = b.opt(4);
            if (changed == 0) b.show({1, 2, 4}, b.v(0) != 2);
            break;
        case 9:
            if (b.v(0) > 0) out.name += b.opt(0);
            if (b.v(1) > 0) out.name += " " + b.opt(1);
            if (b.v(2) > 0) out.spec = "矢板" + b.num(2) + "m";
            if (b.v(3) > 0) out.spec += " 根入" + b.num(3) + "m";
            // Boxes 2, 3 and 13 keep their old side text when not positive, whereas 4 and 6 are
            // blanked. The former show the parsed number, the latter the text as typed.
            if (b.v(2) > 0) b.setSide(2, b.num(2) + "m");
            if (b.v(3) > 0) b.setSide(3, b.num(3) + "m");
            b.setSide(4, b.v(4) > 0 ? b.txt(4) + "m" : std::string{});
            b.setSide(6, b.v(6) > 0 ? b.txt(6) + "m" : std::string{});
            if (b.v(13) > 0) b.setSide(13, b.num(13) + "時間");
            if (changed == 0) b.show({5, 7}, b.v(0) != 2);
            break;
        case 11:
            // Has to come before the spec, which reads this text back: box 2 at "5" gives " L=5m",
            // appended to the width when box 3 is answered.
            b.setSide(2, " L=" + b.txt(2) + "m");
            if (b.v(0) > 0) out.name += b.opt(0);
            if (b.v(3) > 0) out.spec = "B=" + b.opt(3);
            if (b.v(2) > 0) out.spec += b.side(2);
            // The row rule of item 11 reads box 4 only when box 0 is 2, so these lines are hidden
            // for 1.
            b.show({4, 5}, b.v(0) != 1);
            break;
        case 12:
            b.setSide(3, "打込長=" + b.txt(3) + "m  ");
            if (b.v(3) > 0) out.spec = b.side(3);
            break;
        default: break;
    }
    return out;
}

// The break goes between lines, so there is none at the end and an empty guide gives an empty
// text.
std::string Guide::text() const {
    std::string t;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) t += "\r\n";
        t += lines[i];
    }
    return t;
}

// Codes missing from a short span read as 0 and match no case. Items 1 and 3 can therefore end
// with no lines although the item has a guide.
Guide CondGuide(int item, std::span<const int16_t> cond) {
    const auto c = [&](std::size_t k) { return k < cond.size() ? cond[k] : int16_t{0}; };
    static const std::vector<std::string> kListA = {"　　２ｍ以下", "　　４ｍ以下", "　　６ｍ以下", "　　８ｍ以下",
                                                    "　１０ｍ以下", "　１３ｍ以下", "　１６ｍ以下", "　２０ｍ以下",
                                                    "　２２ｍ以下", "　２５ｍ以下"};
    static const std::vector<std::string> kListB = {"　　２ｍ以下", "　　４ｍ以下", "　　６ｍ以下", "　　８ｍ以下",
                                                    "　１０ｍ以下", "　１３ｍ以下", "　１５ｍ以下"};
    static const std::string kDriven = "（以下の区分によって１日当たり施工枚数・本数が変わります）";
    // Takes the heading by value and appends to that copy, leaving the shared static lists
    // unchanged.
    auto with = [](std::vector<std::string> head, const std::vector<std::string>& list) {
        head.insert(head.end(), list.begin(), list.end());
        return head;
    };
    Guide g;
    switch (item) {
        case 1:
            g.visible = true;
            // For driving, condition 2 picks the list (1 the one up to 25 m, 2 the one up to 15 m)
            // and condition 1 changes only the heading. With condition 0 at 2 neither matters.
            if (c(0) == 1 && c(1) == 1 && c(2) == 1)
                g.lines = with({"打込長の区分について" + kDriven, "電動式バイブロハンマによる施工の場合"}, kListA);
            else if (c(0) == 1 && c(1) == 1 && c(2) == 2)
                g.lines = with({"打込長の区分について", kDriven, "油圧式バイブロハンマによる施工の場合"}, kListB);
            else if (c(0) == 1 && c(1) == 2 && c(2) == 1)
                g.lines = with({"打込長の区分について" + kDriven, "電動式バイブロハンマとウォータージェット併用施工の場合"},
                               kListA);
            else if (c(0) == 1 && c(1) == 2 && c(2) == 2)
                g.lines = with({"打込長の区分について", kDriven, "油圧式バイブロハンマとウォータージェット併用施工の場合"},
                               kListB);
            else if (c(0) == 2)
                g.lines = with({"引抜長の区分について（以下の区分によって１日当たり引抜き枚数・本数が変わります）"}, kListA);
            break;
        case 3:
            if (c(0) >= 1 && c(0) <= 3)
                g.lines = {"圧入長の区分について", "（以下の区分によって１日当たり施工枚数が変わります）",
                           "　　２ｍ以下", "　　２ｍを超え　４ｍ以下", "　　４ｍを超え　６ｍ以下",
                           "　　６ｍを超え　８ｍ以下", "　　８ｍを超え１０ｍ以下", "　１０ｍを超え１３ｍ以下",
                           "　１３ｍを超え１６ｍ以下", "　１６ｍを超え２０ｍ以下"};
            break;
        case 4:
            g.lines = {"圧入長・引抜き長の区分について", "（以下の区分によって１日当たり施工枚数が変わります）",
                       "　　６ｍ以下", "　　９ｍ以下", "　１２ｍ以下", "　１５ｍ以下", "　１９ｍ以下", "　２３ｍ以下",
                       "　２５ｍ以下"};
            break;
        case 6:
            g.lines = {"打込長・引抜き長の区分について" + kDriven, "　　２ｍ以下", "　　４ｍ以下", "　　６ｍ以下",
                       "　　９ｍ以下", "　１２ｍ以下", "　１５ｍ以下", "　１９ｍ以下", "　２３ｍ以下", "　２５ｍ以下"};
            break;
        case 7:
            g.lines = {"引抜き長の区分について", "（以下の区分によって１日当たり引抜き本数が変わります）",
                       "　１０ｍ以下", "　１０ｍ以上　１２ｍ以下", "　１２ｍを超え１５ｍ以下", "　１５ｍを超え２０ｍ以下"};
            break;
        case 8:
            g.lines = with({"打込長・引抜き長の区分について（以下の区分によって１日当たり施工本数が変わります）"}, kListA);
            break;
        case 11:
            g.lines = {"打込長の区分について", "（以下の区分によって１日当たり打込枚数が変わります）",
                       "　１ｍ以下", "　２ｍ以下", "　３ｍ以下", "　４ｍ以下", "　５ｍ以下", "　６ｍ以下", "　７ｍ以下",
                       "　８ｍ以下", "　９ｍ以下"};
            break;
        default: g.visible = false; break;
    }
    return g;
}

// Expects the class that Item3LengthClass returns, not the raw length code; anything but 1 to 3
// has no range.
std::optional<std::string> LengthClassRange(int16_t code) {
    switch (code) {
        case 1: return "３ｍを超え２５ｍ以下";
        case 2: return "２５ｍを超え５０ｍ以下";
        case 3: return "５０ｍを超える";
        default: return std::nullopt;
    }
}

// Starts from the full range 0 to n and narrows it where earlier answers limit the choice; codes
// that match no rule leave it whole.
std::pair<int, int> OptionWindow(int item, int cond, int n, std::span<const int16_t> codes) {
    const auto c = [&](std::size_t k) { return k < codes.size() ? codes[k] : int16_t{0}; };
    int first = 0, last = n;
    if (item == 1 && cond == 5 && c(0) == 1) {
        if (c(2) == 1) first = 0, last = 11;
        else if (c(2) == 2 && c(1) == 1) first = 12, last = 19;
        else if (c(2) == 2 && c(1) == 2) first = 0, last = 3;
    } else if (((item == 6 || item == 1 || item == 2) && cond == 3 && c(1) == 1) ||
               (item == 8 && cond == 2 && c(1) == 1) || (item == 5 && cond == 1 && c(0) == 1)) {
        last = first;
    } else if (item == 4 && cond == 1 && c(0) == 2) {
        last = 1;
    } else if (item == 4 && cond == 3) {
        // Condition 0 is tested first, so its value 3 gives 4 even when condition 1 is 3 or more.
        last = c(0) == 3 ? 4 : c(1) >= 3 ? 7 : 9;
    }
    // A window never reaches past the options the condition has.
    return {std::min(first, n), std::min(last, n)};
}

}  // namespace calc::group2
