#include "calc/groups/group03_names.h"

#include <cstddef>
#include <cstdlib>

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

}  // namespace

int Item3Decimals(double cond3) { return cond3 == 2 ? 2 : 3; }
const char* Item3Limit(int decimals) { return decimals == 2 ? "327.67" : "32.767"; }
const char* Item3Format(int decimals) { return decimals == 2 ? "#00.00" : "#0.000"; }

ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> texts,
                               const std::vector<std::vector<std::string>>& options, int optOffset, int focused) {
    ChangeOutcome o;
    Boxes b{std::vector<std::string>(texts.begin(), texts.end())};
    const auto opt = [&](int k, double v) -> std::optional<std::string> {
        const long j = static_cast<long>(v) - 1;
        if (k < 0 || static_cast<std::size_t>(k) >= options.size() || j < 0) return std::nullopt;
        const auto& list = options[static_cast<std::size_t>(k)];
        if (static_cast<std::size_t>(j) >= list.size()) return std::nullopt;
        return list[static_cast<std::size_t>(j)];
    };
    // An option label; a missing option fails the step.
    const auto label = [&](int k) -> std::optional<std::string> {
        auto t = opt(k, b.value(k));
        if (!t) o.badNumber = true;
        else o.labels.emplace_back(k, *t);
        return t;
    };
    const auto side = [&](int k, const std::string& t) { o.labels.emplace_back(k, t); };
    const double v = b.value(changed);

    switch (item) {
        case 1: o.pickRows = (changed == 0 || changed == 1) && v > 0; break;
        case 2: o.pickRows = changed == 0 || changed == 1; break;
        case 3: o.pickRows = changed == 0 && b.value(0) > 0; break;
        default: o.pickRows = item >= 4 && item <= 11 && v > 0; break;
    }
    static const char* kNames[] = {"",
                                   "ブロック運般 ",
                                   "袋詰式ｻﾝﾄﾞﾄﾞﾚｰﾝ工 ",
                                   "消波根固めﾌﾞﾛｯｸ製作",
                                   "擁壁工",
                                   "凾渠工",
                                   "",
                                   "現場発生品及び支給品運般",
                                   "建設機械運搬費   ",
                                   "かごマット(多段積型)工 ",
                                   "大型ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｶﾙﾊﾞｰﾄ",
                                   "大型ﾌﾟﾚｷｬｽﾄﾎﾞｯｸｽｶﾙﾊﾞｰﾄ据付"};
    if (item < 1 || item > 11) return o;
    o.name = kNames[item];
    o.spec = item == 6 ? "ｺﾝｸﾘｰﾄ打設量 " : "";
    if (v == 0) {
        o.recompute = false;
        o.showHeader = item <= 3;
        o.name = trimmed(o.name);
        return o;
    }
    const auto hide = [&](int k, const std::string& value) {
        o.lines.emplace_back(k, false);
        o.labels.emplace_back(k, "");
        o.forced.emplace_back(k, value);
        b.set(k, value);
    };
    const auto show = [&](int k) { o.lines.emplace_back(k, true); };
    switch (item) {
        case 1: {
            side(0, b.text(0) + "t");
            o.name += "実重量 " + b.text(0) + "t";
            if (b.value(2) > 0)
                if (const auto t = label(2)) o.spec = *t;
            if (b.value(1) > 0) label(1);
            side(3, b.text(3) + "Km");
            o.spec += " " + b.text(3) + "Km";
            break;
        }
        case 2:
            side(0, b.text(0) + "m");
            o.name += "打設長" + b.text(0) + "m";
            side(1, "杭径=" + b.text(1) + "m  ");
            o.spec = "杭径=" + b.text(1) + "m  ";
            side(2, b.text(2) + "時間");
            break;
        case 3:
            side(0, b.text(0) + "t");
            o.spec = "実重量 " + b.text(0) + "t";
            side(1, b.text(1) + "m2/個");
            side(2, b.text(2) + "m3/個");
            break;
        case 4: case 5:
            if (b.value(0) > 0)
                if (const auto t = label(0)) o.spec = *t;
            break;
        case 6:
            if (b.value(0) > 0)
                if (const auto t = label(0)) o.name = *t;
            if (b.value(1) > 0) {
                if (const auto t = opt(1, b.value(1) + optOffset)) {
                    side(1, *t);
                    o.spec += *t;
                } else {
                    o.badNumber = true;
                }
            }
            break;
        case 7:
            if (b.value(0) > 0 && label(0)) {
                if (b.value(0) == 1) o.name += " (2t)";
                else if (b.value(0) == 2) o.name += " (4t)";
            }
            if (b.value(1) > 0) {
                side(1, b.text(1) + "Km  ");
                o.spec = "L=" + b.text(1) + "Km  ";
            }
            if (b.value(2) > 0) side(2, b.text(2) + "t  ");
            break;
        case 8:
            if (b.value(0) > 0) {
                if (const auto t = label(0)) o.spec = *t;
                if (focused == 0) {
                    o.quietBox3 = b.value(0) <= 8 ? "1" : "2";
                    b.set(3, *o.quietBox3);
                }
            }
            if (b.value(1) > 0)
                if (const auto t = label(1)) o.spec += " " + *t;
            if (b.value(2) > 0) label(2);
            for (int k = 3; k <= 7; ++k) label(k);
            break;
        case 9:
            if (b.value(0) > 0)
                if (const auto t = label(0)) o.spec = "かご形式" + *t;
            if (b.value(1) > 0) label(1);
            side(3, b.text(3) + "段");
            side(4, b.text(4) + "段");
            side(5, b.text(5) + "m3");
            side(6, b.text(6) + "m2");
            break;
        case 10: case 11:
            if (b.value(0) > 0) label(0);
            if (b.value(1) > 0)
                if (const auto t = label(1)) o.spec = *t;
            if (item == 11 && b.value(2) > 0) label(2);
            break;
        default: break;
    }
    // Lines that apply only to some answers; a later rule reads the value an
    // earlier one forced.
    if (item == 4) {
        const double b0 = b.value(0);
        if (b0 == 4 || b0 == 6 || b0 == 7) show(1);
        else hide(1, "1");
        if (b0 >= 4 && b0 <= 7 && b.value(1) == 1) show(8);
        else hide(8, "2");
        if (b0 == 2) show(2);
        else hide(2, "2");
        if (b.value(8) == 1) hide(9, "2");
        else show(9);
    } else if (item == 5) {
        if (b.value(1) == 2) hide(5, "2");
        else show(5);
        if (b.value(5) == 1) hide(6, "2");
        else show(6);
    } else if (item == 9) {
        const double b0 = b.value(0);
        if (b0 == 3 || (b0 < 3 && b.value(1) == 2)) hide(2, "");
        else show(2);
    }
    if (o.badNumber) o.recompute = o.showHeader = false;
    o.name = trimmed(o.name);
    o.spec = trimmed(o.spec);
    return o;
}

}  // namespace calc::group3
