/*
 * Applies the rules that follow a changed condition box: it rebuilds the item's name,
 * specification and unit, and shows, hides, presets or withdraws the boxes that depend on the
 * answer. ConditionChanged wraps the panel and the box number in a Rules object, whose run picks
 * the item's block; the block edits the shared CondPanel in place, in small steps that can fail
 * singly. BoxValue reads a box's raw text for the rules, while ComputedCodes turns the same texts
 * into whole codes, with 0 for a dropped box. Order matters inside a block, because a step reads
 * what earlier steps wrote into the boxes. ResultText then joins the name and specification the
 * block left in the panel.
 */
#include "calc/groups/group07_conditions.h"

#include <cmath>
#include <cstddef>
#include <functional>

#include "calc/groups/group07_options.h"
#include "platform/vb/math.h"

namespace calc::group7 {

namespace {

// The option table holds conditions 0..30 and options 0..70; a number past
// it cannot be looked up.
constexpr int kLastCondition = 30;
constexpr int kLastOption = 70;

// Thrown inside a step when a box or option cannot be reached. It is not a std::exception, so step
// catches it separately.
struct StepFailed {};

// The cast turns a negative number into a huge index, so callers test k >= 0 or compare with the
// size first.
std::size_t at(int k) { return static_cast<std::size_t>(k); }

bool has(const CondPanel& p, int k) { return k >= 0 && at(k) < p.boxes.size(); }

// The number of characters of a UTF-8 text.
std::size_t charCount(const std::string& s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them;
    // counting the other bytes counts characters.
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// The first n characters of a UTF-8 text.
std::string leftChars(const std::string& s, std::size_t n) {
    std::size_t i = 0, seen = 0;
    for (; i < s.size(); ++i) {
        // The cut falls on the first byte of character n + 1, so the continuation bytes of
        // character n stay with it and no character is split. A text of n characters or fewer
        // comes back whole.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (seen == n) break;
            ++seen;
        }
    }
    return s.substr(0, i);
}

std::string rtrim(const std::string& s) {
    // Only the ASCII space is cut; a full-width space at the end stays. A text of spaces alone
    // becomes empty.
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string{} : s.substr(0, end + 1);
}

// One handling of a change: the terms the item rules are written in.
class Rules {
public:
    // Holds a reference to the caller's panel, so every rule edits it directly and a nested
    // handling sees the same state.
    Rules(CondPanel& p, int index) : p_(p), index_(index) {}

    ChangeEnd run();

private:
    // Reads the text even of a hidden or dropped box. A missing box gives 0 instead of failing, so
    // conditions can be tested outside a step.
    double v(int k) const { return BoxValue(p_, k); }

    // The text of the option box k holds.
    std::string opt(int k) const {
        // Codes count from 1 and the list from 0: code 3 gives index 2. Code 0 gives -1 and fails
        // the step, so callers test for a code above 0 first. An index within the limits but past
        // the item's own list gives an empty text, not a failure.
        const double i = std::nearbyint(v(k) - 1);
        if (k < 0 || k > kLastCondition || i < 0 || i > kLastOption) throw StepFailed{};
        if (at(k) >= p_.options.size()) return {};
        const auto& list = p_.options[at(k)];
        return static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : std::string{};
    }

    // The text of the option box k holds, counted from the first option of
    // the window the deciding conditions open for k (the whole list where
    // none applies), so a code always means the option the form offered.
    std::string wopt(int k) const {
        if (k < 0 || k > kLastCondition) throw StepFailed{};
        const std::vector<std::string> none;
        const auto& list = at(k) < p_.options.size() ? p_.options[at(k)] : none;
        // The window is chosen from the computed codes, not the raw texts, so a dropped box counts
        // as 0 in that choice.
        const auto codes = ComputedCodes(p_);
        const auto window = OptionWindowOf(p_.item, k, codes, static_cast<int16_t>(list.empty() ? 0 : list.size() - 1));
        // The window's first index shifts the code: with a window starting at index 4, code 2
        // gives 2 - 1 + 4 = 5, the sixth text of the whole list.
        const double i = std::nearbyint(v(k) - 1 + window.first);
        if (i < 0 || i > kLastOption) throw StepFailed{};
        return static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : std::string{};
    }

    CondBox& box(int k) {
        // Unlike v, access for writing fails on a missing box, which ends the current step.
        if (!has(p_, k)) throw StepFailed{};
        return p_.boxes[at(k)];
    }
    void setCode(int k, int16_t code) {
        // A number past the codes is ignored here. The text is what ComputedCodes reads, so
        // changing a code alone does not last through a new computation.
        if (at(k) < p_.codes.size()) p_.codes[at(k)] = code;
    }

    // Hiding alone leaves text and dropped mark as they are, so the box's code still counts in
    // ComputedCodes.
    void hide(int k) { box(k).visible = false; }
    void show(int k) {
        // Clears the dropped mark as well: a box withdrawn earlier with its text kept counts again
        // with its former answer.
        box(k).visible = true;
        box(k).dropped = false;
    }
    void withdraw(int k) {
        // Runs first because it fails on a missing box, before anything is changed. The text
        // stays, so v(k) still reads the old number although the computed code is 0.
        hide(k);
        box(k).dropped = true;
        setCode(k, 0);
    }
    // The box's text written by the form itself (not handled as a change).
    void write(int k, std::string text) {
        box(k).text = std::move(text);
        box(k).dropped = false;
    }
    void withdrawAndClear(int k) {
        // Emptying the text as well makes later rules that read the box through v see no answer,
        // and nothing returns when the box is shown again.
        withdraw(k);
        box(k).text.clear();
    }
    // Hidden with a code the rules fix: the code is written into the box, so
    // the computation and the record read it.
    void hideWithCode(int k, int16_t code) {
        hide(k);
        write(k, std::to_string(code));
        setCode(k, code);
    }
    // Hidden with its text emptied; the label keeps the former option text.
    void hideAndBlank(int k) {
        hide(k);
        write(k, {});
        setCode(k, 0);
    }
    void empty(int k) {
        write(k, {});
        setCode(k, 0);
        box(k).label.clear();
    }
    void preset(int k) {
        write(k, "1");
        setCode(k, 1);
        // The label follows the code by hand, since write does not count as a change; without
        // options the label is emptied.
        box(k).label = at(k) < p_.options.size() && !p_.options[at(k)].empty() ? p_.options[at(k)][0] : std::string{};
    }
    // The box set to n as a change of its own, handled in full now. A box
    // already holding n does not change, so a rule that forces the box being
    // handled ends there instead of re-entering itself without end.
    void force(int k, int n) {
        if (v(k) == n) return;
        write(k, std::to_string(n));
        // The nested handling rebuilds name and specification from the boxes as they now stand.
        // Its result is not passed on, so a failure in it does not mark the outer handling as
        // failed.
        ConditionChanged(p_, k);
    }

    // Each step on its own: a failing one is skipped and remembered.
    void step(const std::function<void()>& f) {
        // What a step did before it failed remains, and the rest of that step is lost. Boxes that
        // must not depend on each other are therefore handled in separate steps.
        try {
            f();
        } catch (const StepFailed&) {
            failed_ = true;
        } catch (const std::exception&) {
            failed_ = true;
        }
    }
    void pickRows() { ++p_.rowPicks; }

    // Steps 2 to 4 of the usual shape; false when the handling stops.
    bool begin(const char* name) {
        // The name is replaced and the specification emptied even when the changed box reads 0;
        // only then does the caller stop. The unit is left alone.
        p_.name = name;
        p_.spec.clear();
        return v(index_) != 0;
    }

    bool item1();
    bool item2();
    bool item3();
    bool item4();
    bool item5();
    bool item6or7();
    bool item8();
    bool item9();
    bool item10();
    bool item11();
    bool item12();
    bool item13();
    bool item14or22();
    bool item15();
    bool item16();
    bool item17or18();
    bool item19();
    bool item20();
    bool item21();
    bool item23();
    bool item24();
    bool itemShortName(std::size_t cut);
    bool item26();
    bool item29();
    bool item30();
    bool item31();
    bool item32();
    bool item33();
    bool item34();
    bool item35to41();

    CondPanel& p_;
    int index_;
    bool failed_ = false;
};

bool Rules::item1() {
    // Rows are picked before begin's zero test, but only for a box with an answer; some other
    // items count a pick even for a cleared box.
    if ((index_ == 0 || index_ == 1 || index_ == 8) && v(index_) > 0) pickRows();
    if (!begin("市場単価 鉄筋工 ")) return false;
    step([&] {
        if (v(8) > 0) {
            // The name takes the option's text less its last six
            // characters; a shorter text adds nothing. Only a number that
            // names no option fails.
            const std::string o = opt(8);
            const std::size_t n = charCount(o);
            if (n == 0) throw StepFailed{};
            if (n > 6) p_.name += leftChars(o, n - 6);
        }
    });
    step([&] {
        if (v(2) > 0) p_.spec = opt(2);
    });
    // Code 6 adds nothing to the specification; it is also the code written into box 1 when box 0
    // is 2.
    step([&] {
        if (v(1) > 0 && v(1) != 6) p_.spec += " " + opt(1);
    });
    step([&] {
        if (v(0) == 2) {
            hide(1);
            // Forced in place: the computation and the record read the 6.
            write(1, "6");
        } else {
            show(1);
        }
    });
    // The order of these three steps settles conflicts. With boxes 4 and 5 both at 1, box 5
    // becomes 2 here and box 4 keeps its 1; with boxes 3 and 5 both at 1 and box 4 not at 1, the
    // next step sets box 3 to 2 and box 5 keeps its 1.
    step([&] {
        if (v(4) == 1) force(5, 2);
    });
    step([&] {
        if (v(5) == 1) {
            force(3, 2);
            force(4, 2);
        }
    });
    step([&] {
        if (v(3) == 1) force(5, 2);
    });
    // Units fill four half-width columns, a full-width character counting as two, so texts such as
    // this one carry trailing spaces.
    p_.unit = v(9) == 2 ? "Kg  " : "ｔ  ";
    return true;
}

bool Rules::item2() {
    pickRows();
    if (!begin("区画線 ")) return false;
    step([&] {
        if (v(2) > 0) p_.name += " " + opt(2);
    });
    step([&] {
        // Takes the box's label as it stands instead of looking the code up in the option list.
        if (v(3) > 0) p_.spec = box(3).label;
    });
    // Only a change of box 2 itself resets its dependants; doing so on other changes would wipe
    // answers already given in boxes 4 to 10.
    if (index_ == 2) {
        step([&] {
            const double c2 = v(2);
            if (c2 >= 1 && c2 <= 4) {
                show(4), preset(4), show(5), preset(5);
            } else if (c2 == 5) {
                hide(4), empty(4), show(5), preset(5);
            } else if (c2 == 6) {
                hide(4), empty(4), hide(5), empty(5);
            }
        });
        for (int k = 7; k <= 10; ++k) step([&] { hide(k), empty(k); });
        // Presetting does not run the rules for box 6, so boxes 7 to 10 were hidden just before,
        // as a 1 in box 6 requires.
        step([&] { preset(6); });
    }
    // Must follow the preset of box 6, which would otherwise put the 1 back into a box this case
    // leaves empty.
    step([&] {
        if (v(2) == 6 && v(3) > 3) {
            empty(6), hide(6);
        } else {
            show(6);
        }
    });
    if (index_ == 6) {
        // Boxes 7..10 by v(6) and v(2): 'S' show+preset, 'E' show+empty,
        // 'H' hide+empty, '-' no change.
        const double c6 = v(6), c2 = v(2);
        // One letter per box from 7 on: with box 6 at 2 and box 2 at 3 the plan is HSSH, so 8 and
        // 9 are shown with code 1 while 7 and 10 are hidden and emptied. Any code but 2 in box 6
        // hides all four.
        const char* plan = "HHHH";
        if (c6 == 2) {
            if (c2 >= 1 && c2 <= 3) plan = "HSSH";
            else if (c2 == 4) plan = "HSSS";
            else if (c2 == 5) plan = "ESHH";
            else if (c2 == 6) plan = "HHHH";
            else plan = "----";
        }
        for (int k = 7; k <= 10; ++k) {
            const char c = plan[k - 7];
            step([&] {
                if (c == 'S') show(k), preset(k);
                else if (c == 'E') show(k), empty(k);
                else if (c == 'H') hide(k), empty(k);
            });
        }
    }
    return true;
}

bool Rules::item3() {
    pickRows();
    if (!begin("区画線工　材料 ")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    // The plan for boxes 1 to 5 runs only when box 0 changed, so answering one of them does not
    // reset the others. A code outside 1 to 17 leaves them as they are.
    if (index_ == 0) {
        const double c0 = v(0);
        const char* plan = "-----";
        if (c0 >= 1 && c0 <= 13) plan = "HSSSS";
        else if (c0 >= 14 && c0 <= 16) plan = "ESHSH";
        else if (c0 == 17) plan = "HHHHH";
        for (int k = 1; k <= 5; ++k) {
            const char c = plan[k - 1];
            step([&] {
                if (c == 'S') show(k), preset(k);
                else if (c == 'E') show(k), empty(k);
                else if (c == 'H') hide(k), empty(k);
            });
        }
    }
    return true;
}

bool Rules::item5() {
    if (v(index_) > 0) pickRows();
    if (!begin("市場単価 ｲﾝﾀｰﾛｯｷﾝｸﾞﾌﾞﾛｯｸ工")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    step([&] {
        if (v(1) > 0) p_.spec += " " + opt(1);
    });
    step([&] {
        if (v(4) == 1) p_.spec += " 夜間";
    });
    // From code 5 on, boxes 1 and 5 go; below that, also while box 0 is still 0, both are shown.
    step([&] {
        if (v(0) >= 5) {
            // Hidden and emptied; the labels keep the former option texts.
            for (const int k : {1, 5}) hideAndBlank(k);
        } else {
            show(1), show(5);
        }
    });
    return true;
}

bool Rules::item6or7() {
    if (v(index_) > 0) pickRows();
    if (!begin(p_.item == 6 ? "市場単価 防護柵設置工土中建込" : "市場単価防護柵設置工ｺﾝｸﾘｰﾄ建込")) return false;
    step([&] {
        if (v(1) > 0) p_.spec = opt(1);
    });
    step([&] {
        if (v(0) > 0) p_.spec += " " + opt(0);
    });
    // Box 2's options depend on the deciding conditions, so its text is looked up through the
    // window; boxes 0 and 1 use the whole list.
    step([&] {
        if (v(2) > 0) p_.spec += " " + wopt(2);
    });
    step([&] {
        for (const int k : {1, 3, 6, 7}) {
            if (v(0) == 2) withdrawAndClear(k);
            else show(k);
        }
    });
    return true;
}

// Item 4 names nothing and has no rules of its own, but its row 1 follows
// box 0: without choosing it the item would never have a row to price.
bool Rules::item4() {
    if (index_ == 0 && v(0) > 0) pickRows();
    return true;
}

bool Rules::item8() {
    if (v(0) > 0) pickRows();
    if (!begin("市場単価 鉄筋挿入工(ﾛｯｸﾎﾞﾙﾄ工)")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    step([&] {
        for (const int k : {1, 2, 3}) {
            if (v(0) == 4 || v(0) == 5) withdrawAndClear(k);
            else show(k);
        }
    });
    // A code outside 1 to 5 leaves the unit as it was.
    const double c0 = v(0);
    if (c0 >= 1 && c0 <= 3) p_.unit = "ｍ  ";
    else if (c0 == 4) p_.unit = "回  ";
    else if (c0 == 5) p_.unit = "空m3";
    return true;
}

bool Rules::item9() {
    if ((index_ == 0 || index_ == 1) && v(index_) > 0) pickRows();
    if (!begin("市場単価 防護柵設置工 ﾚｰﾙ")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    step([&] {
        if (v(1) > 0) p_.spec += " " + wopt(1);
    });
    return true;
}

bool Rules::item10() {
    if (v(index_) > 0) pickRows();
    if (!begin("市場単価 ｶﾞｰﾄﾞﾊﾟｲﾌﾟ設置工")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    step([&] {
        if (v(1) > 0) p_.spec += " " + box(1).label;
    });
    // Box 1 is fixed at 1 but stays visible, unlike the boxes hidden below.
    step([&] {
        if (v(0) == 3 || v(0) == 5) {
            setCode(1, 1);
            write(1, "1");
        }
    });
    // The limits differ by box: code 3 in box 0 hides 2 and 6 with code 1 but still shows 5, while
    // code 4 also hides 5 with code 2.
    step([&] {
        if (v(0) > 2) hideWithCode(2, 1);
        else show(2);
    });
    step([&] {
        if (v(0) > 3) hideWithCode(5, 2);
        else show(5);
    });
    step([&] {
        if (v(0) > 2) hideWithCode(6, 1);
        else show(6);
    });
    return true;
}

bool Rules::item11() {
    if ((index_ == 0 || index_ == 1 || index_ == 2) && v(index_) > 0) pickRows();
    // Boxes 5 and 1 are settled before begin, so this happens even when the changed box was
    // cleared and the handling then stops.
    step([&] {
        if (v(0) >= 4) withdrawAndClear(5);
        else show(5);
    });
    // Code 7 keeps box 1 although its neighbours 5, 6 and 8 to 10 lose it. Clearing the text here
    // also keeps the thickness step below from adding a former answer to the name.
    step([&] {
        const double c0 = v(0);
        if ((c0 >= 5 && c0 <= 6) || (c0 >= 8 && c0 <= 10)) withdrawAndClear(1);
        else show(1);
    });
    if (!begin("市場単価 法面工")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    step([&] {
        if (v(1) > 0 && v(1) <= 4) p_.name += " 厚" + wopt(1);
    });
    // Code 11 replaces the text of box 0 in the specification, so this step has to come after the
    // one that sets it.
    step([&] {
        if (v(1) == 11) p_.spec = opt(1);
    });
    return true;
}

bool Rules::item12() {
    if ((index_ == 0 || index_ == 1) && v(index_) > 0) pickRows();
    begin("市場単価 ");  // no zero test: a cleared box still runs the rules
    step([&] {
        if (v(1) > 0) p_.spec = wopt(1);
    });
    const double c0 = v(0), c1 = v(1);
    step([&] {
        if (c0 == 1 || c0 == 2) {
            withdraw(8), show(6), show(7);
        } else if (c0 == 3) {
            withdraw(6), withdraw(8), show(7);
        } else if (c0 == 4 || (c0 >= 6 && c0 <= 16)) {
            withdraw(6), withdraw(7), withdraw(8);
        } else if (c0 == 5) {
            withdraw(7), withdraw(8);
        } else if (c0 >= 17 && c0 <= 18) {
            withdraw(6), withdraw(7), withdraw(8), show(8);
        } else {
            show(6), show(7), show(8);
        }
    });
    // The gaps in the ranges are meant by the tests: codes such as 8 and 14 fall through to the
    // last branch. For codes 3 and 4 the unit also depends on box 1.
    if (c0 == 7 || (c0 >= 9 && c0 <= 13) || (c0 >= 15 && c0 <= 16)) p_.unit = "㎡  ";
    else if (c0 == 3) p_.unit = c1 == 3 || c1 == 5 ? "ｍ  " : "本  ";
    else if (c0 == 4) p_.unit = c1 == 2 ? "ｍ  " : "本  ";
    else if (c0 == 5) p_.unit = "鉢  ";
    else p_.unit = "本  ";
    return true;
}

bool Rules::item13() {
    pickRows();
    // Name and specification are emptied before the zero test, so a cleared box leaves both blank,
    // where begin would leave the fixed name.
    p_.name.clear();
    p_.spec.clear();
    if (v(index_) == 0) return false;
    p_.name = "橋梁塗装工 ";
    step([&] {
        if (v(1) > 0) p_.name += " " + opt(1);
    });
    step([&] {
        if (v(2) > 0) p_.spec = wopt(2);
    });
    const double c1 = v(1), c2 = v(2);
    // The pair 8 and 7 must be tested before the general case for 8: with it only box 4 of 4 to 9
    // stays, while 8 with another code in box 2 keeps 4 to 7.
    std::vector<int> out, in;
    if (c1 == 1) out = {4, 5, 6, 7, 8, 9};
    else if (c1 == 2) out = {4, 7, 8, 9}, in = {5, 6};
    else if (c1 >= 3 && c1 <= 6) out = {4, 7}, in = {5, 6, 8, 9};
    else if (c1 == 8 && c2 == 7) out = {5, 6, 7, 8, 9}, in = {4};
    else if (c1 == 7 || c1 == 8 || (c1 >= 9 && c1 <= 11)) out = {8, 9}, in = {4, 5, 6, 7};
    else in = {4, 5, 6, 7, 8, 9};
    for (const int k : out) step([&] { withdraw(k); });
    for (const int k : in) step([&] { show(k); });
    return true;
}

bool Rules::item14or22() {
    pickRows();
    // The answer is kept rather than acted on at once, because begin empties the specification and
    // item 22 needs its fixed word there even when the handling stops.
    const bool answered = begin("市場単価橋梁伸縮継手装置設置工");
    if (p_.item == 22) p_.spec = "埋設型";
    if (!answered) return false;
    step([&] {
        if (v(0) > 0) p_.spec += opt(0);
    });
    if (p_.item == 22) {
        // Read from box 0 as it stands, not from an earlier computation.
        step([&] {
            // Box 2 is hidden, not withdrawn, so a code in its text still counts.
            if (v(0) >= 1 && v(0) <= 3) hide(2);
            else show(2);
        });
        step([&] {
            if (v(3) > 0) box(3).label = box(3).text + "m2";
        });
    }
    return true;
}

bool Rules::item15() {
    pickRows();
    if (!begin("構造物とりこわし工 ")) return false;
    step([&] {
        if (v(0) > 0) p_.name += opt(0);
    });
    step([&] {
        if (v(1) > 0) p_.spec = opt(1);
    });
    step([&] {
        if (v(2) > 0) p_.spec += " 制約" + opt(2);
    });
    // Box 3 keeps its text while withdrawn, so its former answer counts again once box 1 leaves 2
    // and 4.
    step([&] {
        if (v(1) == 2 || v(1) == 4) withdraw(3);
        else show(3);
    });
    return true;
}

bool Rules::item16() {
    if ((index_ == 0 || index_ == 1) && v(index_) > 0) pickRows();
    if (!begin("市場単価 薄層ｶﾗｰ ")) return false;
    step([&] {
        if (v(1) > 0) p_.name += wopt(1);
    });
    step([&] {
        if (v(0) > 0) p_.spec = rtrim(opt(0)) + "舗装工";
    });
    // Together with the next step: code 1 keeps box 5 and drops 6 to 9, code 2 drops all five,
    // code 3 drops 5 and keeps 6 to 9.
    step([&] {
        if (v(0) == 2 || v(0) == 3) withdraw(5);
        else show(5);
    });
    step([&] {
        for (const int k : {6, 7, 8, 9}) {
            if (v(0) == 1 || v(0) == 2) withdraw(k);
            else show(k);
        }
    });
    return true;
}

bool Rules::item17or18() {
    if ((index_ == 0 || index_ == 1 || index_ == 2) && v(index_) > 0) pickRows();
    const bool setting = p_.item == 17;
    if (!begin(setting ? "道路標識設置 " : "道路標識撤去 ")) return false;
    step([&] {
        if (v(0) > 0) p_.name += wopt(0);
    });
    // The specification comes from box 2 for item 17 and from box 1 for item 18.
    const int specCond = setting ? 2 : 1;
    step([&] {
        if (v(specCond) > 0) p_.spec = wopt(specCond);
    });
    const double c0 = v(0);
    // The two items number box 0 differently, so visibility and units are kept apart: ｍ3 belongs
    // to code 9 in item 17 but to code 7 in item 18.
    if (setting) {
        step([&] {
            if (c0 >= 1 && c0 <= 8) withdraw(6), withdraw(7);
            else show(6), show(7);
        });
        step([&] {
            if (c0 == 1) show(1), show(8);
            else withdraw(1), withdraw(8);
        });
        step([&] {
            if (c0 == 7 || c0 == 8 || c0 == 9) withdraw(3);
            else show(3);
        });
        p_.unit = c0 == 4 || c0 == 5 ? "ｍ2 " : c0 == 9 ? "ｍ3 " : "基  ";
    } else {
        step([&] {
            if (c0 == 6 || c0 == 7 || c0 == 8) withdraw(2);
            else show(2);
        });
        p_.unit = c0 == 7 ? "ｍ3 " : c0 == 4 ? "ｍ2 " : "基  ";
    }
    return true;
}

bool Rules::item19() {
    pickRows();
    if (!begin("高視認性区画線 ")) return false;
    step([&] {
        if (v(2) > 0) p_.name += opt(2);
    });
    step([&] {
        if (v(3) > 0) p_.spec = box(3).label;
    });
    const double c2 = v(2);
    if (index_ == 2) {
        step([&] {
            if (c2 >= 1 && c2 <= 3) show(4);
            else if (c2 == 4) hide(4), empty(4);
        });
        // Boxes 6 and 7 are hidden here because presetting box 5 to 1 does not run its own rule
        // below, which would hide them.
        for (const int k : {6, 7}) step([&] { hide(k), empty(k); });
        step([&] { preset(5); });
    }
    if (index_ == 5) {
        step([&] {
            // Even when boxes 6 and 7 are offered they start empty, so each needs an answer of its
            // own; no first option is preset.
            if (v(5) != 2) {
                for (const int k : {6, 7}) hide(k), empty(k);
            } else if (c2 >= 1 && c2 <= 3) {
                show(6), show(7), empty(6), empty(7);
            } else if (c2 == 4) {
                hide(6), empty(6), hide(7), empty(7);
            }
        });
    }
    return true;
}

bool Rules::item20() {
    pickRows();
    if (!begin("高視認性区画線　材料")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    if (index_ == 0) {
        const double c0 = v(0);
        const char* plan = "----";
        // For codes 1 and 2, boxes 1 and 4 start with code 1, box 2 is shown empty and box 3 stays
        // hidden until the rule below offers it.
        if (c0 == 1 || c0 == 2) plan = "SEHS";
        else if (c0 == 3) plan = "HHHH";
        for (int k = 1; k <= 4; ++k) {
            const char c = plan[k - 1];
            step([&] {
                if (c == 'S') show(k), preset(k);
                else if (c == 'E') show(k), empty(k);
                else if (c == 'H') hide(k), empty(k);
            });
        }
    }
    // Tests the panel's focus, not the changed box. Box 3 is emptied whether it is offered or not,
    // so an answer for a former choice of box 1 cannot stay.
    if (p_.focus == 1) {
        step([&] {
            const double c0 = v(0), c1 = v(1);
            const bool offered = (c0 == 1 && c1 == 10) || (c0 == 2 && (c1 == 5 || c1 == 6));
            if (offered) show(3);
            else hide(3);
            empty(3);
        });
    }
    return true;
}

bool Rules::item21() {
    // Only boxes 0 and 3 pick rows; the specification follows box 3 alone.
    if ((index_ == 0 || index_ == 3) && v(index_) > 0) pickRows();
    if (!begin("市場単価 ガス圧接工")) return false;
    step([&] {
        if (v(3) > 0) p_.spec = opt(3);
    });
    return true;
}

bool Rules::item23() {
    if (v(index_) > 0) pickRows();
    if (!begin("市場単価 ")) return false;
    step([&] {
        if (v(0) > 0) p_.name += opt(0);
    });
    step([&] {
        if (v(1) > 0) p_.spec = wopt(1);
    });
    const double c0 = v(0);
    if (c0 == 12 || c0 == 7) p_.unit = "個  ";
    else if (c0 == 14 || c0 == 9) p_.unit = "枚  ";
    else p_.unit = "本  ";
    // Runs on every answered change, so box 5 is blanked again whenever box 0 is outside 1 to 5
    // and 8.
    step([&] {
        if (c0 == 1 || c0 == 2 || c0 == 3 || c0 == 4 || c0 == 5 || c0 == 8) show(5);
        else hideAndBlank(5);
    });
    return true;
}

bool Rules::item24() {
    if ((index_ == 0 || index_ == 1) && v(index_) > 0) pickRows();
    if (!begin("市場単価 グルーピング工")) return false;
    // Box 1 is emptied before the unit is read from it, so a former code 4 in box 1 cannot give ｍ
    // when box 0 is 4.
    step([&] {
        if (v(0) == 4) hide(1), empty(1);
        else show(1);
    });
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    p_.unit = v(1) == 4 ? "ｍ  " : "㎡  ";
    return true;
}

// Items 25, 27 and 28: "市場単価 " and the first `cut` characters of
// condition 0's option, the specification from condition 1's window.
bool Rules::itemShortName(std::size_t cut) {
    // Item 27 picks rows by box 0 alone, the other two items by box 0 or 1.
    const bool rows = p_.item == 27 ? index_ == 0 && v(0) > 0 : (index_ == 0 || index_ == 1) && v(index_) > 0;
    if (rows) pickRows();
    if (!begin("市場単価 ")) return false;
    step([&] {
        if (v(0) > 0) p_.name += leftChars(opt(0), cut);
    });
    step([&] {
        if (v(1) > 0) p_.spec = wopt(1);
    });
    const double c0 = v(0), c1 = v(1);
    if (p_.item == 25) {
        p_.unit = "本  ";
        // Starts from 本 and overrides it: box 0 at 2 with box 1 at 4 or more gives ｍ, box 0 at 3
        // gives 株. Item 28 sets no unit in this method.
        if (c0 == 2 && c1 >= 4) p_.unit = "ｍ  ";
        if (c0 == 3) p_.unit = "株  ";
    } else if (p_.item == 27) {
        step([&] {
            if (c0 == 7) show(3);
            else withdraw(3);
        });
        p_.unit = c0 == 7 ? "㎡  " : "ｍ  ";
    }
    return true;
}

bool Rules::item26() {
    pickRows();
    if (!begin("ｺﾝｸﾘｰﾄﾌﾞﾛｯｸ積工 ")) return false;
    step([&] {
        if (v(0) > 0) p_.name += opt(0);
    });
    step([&] {
        if (v(1) > 0) p_.spec = "時間的制約" + opt(1);
    });
    return true;
}

bool Rules::item29() {
    pickRows();
    if (!begin("排水構造物工 ")) return false;
    step([&] {
        if (v(1) > 0) p_.name += opt(1);
    });
    step([&] {
        if (v(2) > 0) p_.spec = box(2).label;
    });
    // Presets apply only when box 1 itself changed. For code 4 the plan HSHHS shows boxes 4 and 7
    // with code 1 and hides 3, 5 and 6.
    if (index_ == 1) {
        const double c1 = v(1);
        const char* plan = "-----";
        if (c1 == 1) plan = "HSSSS";
        else if (c1 == 2) plan = "SSSSS";
        else if (c1 == 3) plan = "HHHSH";
        else if (c1 == 4) plan = "HSHHS";
        for (int k = 3; k <= 7; ++k) {
            const char c = plan[k - 3];
            step([&] {
                if (c == 'S') show(k), preset(k);
                else if (c == 'H') hide(k), empty(k);
            });
        }
    }
    p_.unit = v(1) == 4 ? "枚  " : "ｍ  ";
    return true;
}

bool Rules::item30() {
    if ((index_ == 0 || index_ == 1) && v(index_) > 0) pickRows();
    if (!begin("市場単価　横断・転落防止柵工")) return false;
    step([&] {
        if (v(1) > 0) p_.spec = box(1).label;
    });
    const double c0 = v(0), c1 = v(1);
    // With box 0 at 1, code 7 in box 1 withdraws box 2 but keeps 5, and from 8 on both go. The
    // unit 箇所 is given for code 8 only.
    step([&] {
        if (c0 == 1 && c1 <= 6) show(2);
        else withdraw(2);
    });
    step([&] {
        if (c0 == 1 && c1 >= 8) withdraw(5);
        else show(5);
    });
    p_.unit = c0 == 1 && c1 == 8 ? "箇所" : "ｍ  ";
    return true;
}

bool Rules::item31() {
    if (index_ == 0 && v(0) > 0) pickRows();
    if (!begin("市場単価　橋面防水工")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = wopt(0);
    });
    // Boxes 1 and 2 go together: codes 1 and 3 of box 0 show both, and other codes withdraw both.
    step([&] {
        if (v(0) == 1 || v(0) == 3) show(1), show(2);
        else withdraw(1), withdraw(2);
    });
    return true;
}

bool Rules::item32() {
    if (index_ == 0 && v(0) > 0) pickRows();
    if (!begin("市場単価　落石防護柵設置工 ")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = wopt(0);
    });
    const double c0 = v(0);
    step([&] {
        // Above 22 all five boxes go; the return leaves only this step, so the unit is still set.
        if (c0 > 22) {
            for (const int k : {1, 4, 5, 6, 7}) withdraw(k);
            return;
        }
        // Everything is shown first and then cut back, since a later show would undo a withdrawal.
        // Codes 1 to 12 lose boxes 5 and 6, 19 to 22 lose 5, and 13 to 18 keep all five.
        for (const int k : {1, 4, 5, 6, 7}) show(k);
        if (c0 > 18 && c0 < 23) withdraw(5);
        else show(5);
        if (c0 > 0 && c0 < 13) withdraw(5), withdraw(6);
    });
    p_.unit = c0 >= 13 && c0 <= 22 ? "ｍ  " : "本　";
    return true;
}

bool Rules::item33() {
    if ((index_ == 0 || index_ == 1) && v(index_) > 0) pickRows();
    if (!begin("市場単価落石防止網 ")) return false;
    step([&] {
        if (v(0) > 0) p_.name += opt(0);
    });
    step([&] {
        if (v(1) > 0) p_.spec = wopt(1);
    });
    const double c0 = v(0);
    // Boxes 5 and 6 exclude each other: code 1 keeps 5, code 3 keeps 6 and code 2 neither. Other
    // codes leave both unchanged.
    step([&] {
        if (c0 == 1) withdraw(6), show(5);
        else if (c0 == 2) withdraw(5), withdraw(6);
        else if (c0 == 3) withdraw(5), show(6);
    });
    p_.unit = c0 == 2 || c0 == 3 ? "箇所" : "ｍ2 ";
    return true;
}

bool Rules::item34() {
    // Stands before begin so that boxes 4 and 5 come back when box 0 is cleared, although the
    // handling then stops.
    step([&] {
        if (v(0) >= 1 && v(0) <= 4) withdraw(4), withdraw(5);
        else show(4), show(5);
    });
    if ((index_ == 0 || index_ == 1) && v(index_) > 0) pickRows();
    if (!begin("市場単価 取付管およびます工")) return false;
    step([&] {
        if (v(0) > 0) p_.spec = opt(0);
    });
    return true;
}

bool Rules::item35to41() {
    pickRows();
    // Indexed by the item number less 35, so the order of the names must match items 35 to 41:
    // item 40 takes index 5, 砂基礎工.
    static const char* const names[] = {"市場単価 組立ﾏﾝﾎｰﾙ設置工    ", "市場単価 小型ﾏﾝﾎｰﾙ工(塩ビ製)",
                                        "市場単価 ｺﾝｸﾘｰﾄ表面処理工",      "市場単価 硬質塩化ﾋﾞﾆﾙ管設置工",
                                        "市場単価 ﾘﾌﾞ付硬質塩化ﾋﾞﾆﾙ管設置工", "市場単価 砂基礎工",
                                        "市場単価 砕石基礎工"};
    if (!begin(names[p_.item - 35])) return false;
    if (p_.item != 37) {
        step([&] {
            if (v(0) > 0) p_.spec = opt(0);
        });
    }
    // For these two items box 1 belongs to code 2 of box 0 only.
    if (p_.item == 40 || p_.item == 41) {
        step([&] {
            if (v(0) == 2) show(1);
            else withdraw(1);
        });
    }
    return true;
}

ChangeEnd Rules::run() {
    bool goOn = true;
    switch (p_.item) {
        case 1: goOn = item1(); break;
        case 2: goOn = item2(); break;
        case 3: goOn = item3(); break;
        case 4: goOn = item4(); break;
        case 5: goOn = item5(); break;
        case 6:
        case 7: goOn = item6or7(); break;
        case 8: goOn = item8(); break;
        case 9: goOn = item9(); break;
        case 10: goOn = item10(); break;
        case 11: goOn = item11(); break;
        case 12: goOn = item12(); break;
        case 13: goOn = item13(); break;
        case 14:
        case 22: goOn = item14or22(); break;
        case 15: goOn = item15(); break;
        case 16: goOn = item16(); break;
        case 17:
        case 18: goOn = item17or18(); break;
        case 19: goOn = item19(); break;
        case 20: goOn = item20(); break;
        case 21: goOn = item21(); break;
        case 23: goOn = item23(); break;
        case 24: goOn = item24(); break;
        case 25:
        // The argument is the number of characters kept from the option's text, counted as
        // characters and not bytes.
        case 28: goOn = itemShortName(18); break;
        case 26: goOn = item26(); break;
        case 27: goOn = itemShortName(21); break;
        case 29: goOn = item29(); break;
        case 30: goOn = item30(); break;
        case 31: goOn = item31(); break;
        case 32: goOn = item32(); break;
        case 33: goOn = item33(); break;
        case 34: goOn = item34(); break;
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
        case 41: goOn = item35to41(); break;
        default: break;  // no block: straight to the common end
    }
    // Stopping takes precedence over a failed step: where rules ran before begin's zero test, a
    // failure among them is not reported if the handling stops.
    if (!goOn) return ChangeEnd::Stopped;
    return failed_ ? ChangeEnd::Failed : ChangeEnd::Compute;
}

}  // namespace

// A box number outside the panel reads as 0, the same as a box without an answer.
double BoxValue(const CondPanel& p, int k) { return has(p, k) ? vb::Val(p.boxes[at(k)].text) : 0.0; }

// Every change gets a fresh Rules object, so the failure mark of an earlier or nested handling
// does not carry over.
ChangeEnd ConditionChanged(CondPanel& p, int index) { return Rules(p, index).run(); }

std::vector<int16_t> ComputedCodes(const CondPanel& p) {
    std::vector<int16_t> codes(p.boxes.size(), 0);
    for (std::size_t k = 0; k < p.boxes.size(); ++k) {
        // The code stays 0 whatever text the box still holds.
        if (p.boxes[k].dropped) continue;
        const int dec = k < p.decimals.size() ? p.decimals[k] : 0;
        // The decimals scale the number to a whole code: 1.25 with two decimals becomes 125.
        const double x = std::nearbyint(vb::Val(p.boxes[k].text) * std::pow(10.0, dec));
        // A value outside 16 bits becomes 0 instead of wrapping: 400 with two decimals would be
        // 40000, past 32767.
        codes[k] = x >= INT16_MIN && x <= INT16_MAX ? static_cast<int16_t>(x) : int16_t{0};
    }
    return codes;
}

// The carriage return stands between the two parts even when one is empty, and the trailing spaces
// that fixed names carry are cut.
std::string ResultText(const CondPanel& p) { return rtrim(p.name) + "\r" + rtrim(p.spec); }

}  // namespace calc::group7
