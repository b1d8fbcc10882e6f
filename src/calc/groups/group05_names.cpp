#include "calc/groups/group05_names.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace calc::group5 {

namespace {

// The option table of a condition holds 71 texts; a number past it cannot
// be looked up.
constexpr int kOptionTable = 71;

class Pass {
public:
    Pass(std::span<const std::string> boxes, const std::vector<std::vector<std::string>>& options, ChangeOutcome& out)
        : boxes_(boxes.begin(), boxes.end()), options_(options), out_(out) {}

    double v(int k) const {
        if (k < 0 || static_cast<std::size_t>(k) >= boxes_.size()) return 0;
        const std::string& t = boxes_[static_cast<std::size_t>(k)];
        char* end = nullptr;
        const double value = std::strtod(t.c_str(), &end);
        return end == t.c_str() ? 0 : value;
    }
    // The box's text without its leading blanks; an empty box reads 0.
    std::string x(int k) const {
        if (k < 0 || static_cast<std::size_t>(k) >= boxes_.size()) return "0";
        const std::string& t = boxes_[static_cast<std::size_t>(k)];
        const auto first = t.find_first_not_of(' ');
        return first == std::string::npos ? std::string("0") : t.substr(first);
    }
    // The chosen option's text; past the option table a bad number (the
    // label keeps its caption). Beyond the file's options: empty.
    std::optional<std::string> opt(int k) {
        const long n = std::lround(v(k)) - 1;
        if (n < 0 || n >= kOptionTable) {
            out_.badNumber = true;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(k) >= options_.size()) return std::string{};
        const auto& list = options_[static_cast<std::size_t>(k)];
        return static_cast<std::size_t>(n) < list.size() ? list[static_cast<std::size_t>(n)] : std::string{};
    }
    // label(k) := text; the caption as the label now holds it.
    const std::string& label(int k, std::string text) {
        labels_[k] = text;
        out_.labels.emplace_back(k, std::move(text));
        return labels_[k];
    }
    // label(k) := opt(k); nothing when the option cannot be looked up.
    std::optional<std::string> optLabel(int k) {
        if (auto t = opt(k)) return label(k, *t);
        return std::nullopt;
    }
    void setBox(int k, std::string text) {
        if (static_cast<std::size_t>(k) < boxes_.size()) boxes_[static_cast<std::size_t>(k)] = text;
        out_.boxes.emplace_back(k, std::move(text));
    }
    void show(int k, bool visible) { out_.shown.emplace_back(k, visible); }

private:
    std::vector<std::string> boxes_;
    const std::vector<std::vector<std::string>>& options_;
    ChangeOutcome& out_;
    std::map<int, std::string> labels_;
};

// Items 1 and 3 (permeable and drainage asphalt): the name with condition
// 0's option, the specification by its option 1 or 2, then condition 1's
// thickness between `before` and `after`.
void asphaltHead(Pass& p, ChangeOutcome& o, const char* name, const char* spec1, const char* spec2,
                 const char* before, const char* after) {
    o.name = name;
    if (p.v(0) > 0) {
        if (auto l = p.optLabel(0)) o.name += " " + *l;
        if (p.v(0) == 1) o.spec = spec1;
        if (p.v(0) == 2) o.spec = spec2;
    }
    if (p.v(1) > 0) o.spec += p.label(1, before + p.x(1) + after);
}

void permeable1(Pass& p, ChangeOutcome& o) {
    asphaltHead(p, o, "透水性ｱｽﾌｧﾙﾄ ", "1.4≦施工幅   ", "1層当仕上厚t≦50 ", " t=", "mm  ");
    if (p.v(3) > 0)
        if (auto l = p.optLabel(3)) o.spec += *l;
}

void named2(Pass& p, ChangeOutcome& o) {
    if (p.v(0) > 0)
        if (auto l = p.optLabel(0)) o.name = *l;
    if (p.v(1) > 0) o.name += " " + p.label(1, " t=" + p.x(1) + "mm  ");
    if (p.v(2) > 0 && p.v(0) > 1)
        if (auto l = p.optLabel(2)) o.name += " " + *l;
    if (p.v(3) > 0)
        if (auto t = p.opt(3)) o.spec = *t;
    // Line 4 is for condition 0's first option only; emptied otherwise,
    // without a change of its own, so name and specification stand.
    const bool line4 = p.v(0) == 1;
    p.show(4, line4);
    if (!line4) p.setBox(4, "");
    // Condition 4's option 2 takes conditions 1 to 3 out of use, with
    // condition 2 held at its first option.
    if (p.v(4) == 2) {
        for (int k = 1; k <= 3; ++k) {
            p.show(k, false);
            p.setBox(k, k == 2 ? "1" : "");
            p.label(k, "");
        }
    } else {
        for (int k = 1; k <= 3; ++k) p.show(k, true);
    }
}

void drainage3(Pass& p, ChangeOutcome& o) {
    asphaltHead(p, o, "排水性ｱｽﾌｧﾙﾄ ", "車道及び路肩 2.4≦b ", "車道及び路肩 b＜1.4 ", " 厚", "mm    ");
    p.label(4, p.v(4) > 0 ? p.x(4) + "m    " : "なし");
    if (p.v(5) > 0) p.label(5, p.x(5) + "t/m3  ");
    if (p.v(2) > 0) p.optLabel(2);
    if (p.v(3) > 0) p.optLabel(3);
}

void machine4(Pass& p, ChangeOutcome& o) {
    o.name = "舗装工(機械) ";
    if (p.v(0) > 0)
        if (auto l = p.optLabel(0)) o.name += *l + " ";
    if (p.v(2) > 0)
        if (auto l = p.optLabel(2)) o.spec = *l;
    if (p.v(4) > 0)
        if (auto l = p.optLabel(4)) o.spec += " " + *l;
    if (p.v(1) > 0) o.name += p.label(1, "t=" + p.x(1) + "mm  ");
    if (p.v(3) > 0) p.optLabel(3);
    if (p.v(5) > 0) p.optLabel(5);
    if (p.v(6) > 0) p.label(6, p.x(6) + "t/m3  ");
    // Condition 4's option 3 holds condition 5 at its option 2.
    if (p.v(4) == 3) {
        p.setBox(5, "2");
        p.label(5, "無");
    }
}

void manual6(Pass& p, ChangeOutcome& o) {
    o.name = "舗装工(人力) ";
    if (p.v(0) > 0)
        if (auto l = p.optLabel(0)) o.name += *l + " ";
    if (p.v(1) > 0) {
        const std::string l = p.label(1, "t=" + p.x(1) + "mm  ");
        // The classes, padded to one width in a fixed-pitch font; the
        // boundary is the engine's, 50 mm.
        if (p.v(1) <= 50) o.spec = "t≦50mm      ";
        else o.spec = p.v(2) == 7 || p.v(2) == 12 ? "50＜t≦100mm " : "50＜t≦70mm  ";
        o.name += l;
    }
    if (p.v(2) > 0) p.optLabel(2);
    if (p.v(3) > 0)
        if (auto l = p.optLabel(3)) o.spec += " " + *l;
    if (p.v(4) > 0) p.optLabel(4);
    if (p.v(5) > 0) p.label(5, p.x(5) + "t/m3  ");
    // Condition 3's option 3 holds condition 4 at its option 2.
    if (p.v(3) == 3) {
        p.setBox(4, "2");
        p.label(4, "無");
    }
}

const char* itemName(int item) {
    switch (item) {
        case 8: return "グースアスファルト舗装工";
        case 9: return "道路打換工 ";
        case 10: return "ひび割れ補修工(充てん工法)";
        case 11: return "ひび割れ補修工(低圧注入工法)";
        case 12: return "断面修復工(左官工法)";
        case 13: return "表面被覆工(塗装工法)";
        case 14: return "路面清掃工";
        case 15: return "ｶﾞｰﾄﾞﾚｰﾙ清掃工";
        case 16: return "ｶﾞｰﾄﾞﾚｰﾙ清掃工(自動追従型)";
        case 17: return "管渠清掃作業(組合せ作業)";
        case 18: return "側溝清掃作業(組合せ作業)";
        case 19: return "集水桝清掃作業(組合せ作業)";
        case 20: return "側溝清掃作業(単独作業)";
        case 21: return "集水桝清掃作業(単独作業)";
        default: return "";
    }
}

// Items 8 to 21 after the opening: labels and specification.
void namedItem(int item, Pass& p, ChangeOutcome& o) {
    const auto cleaning = [&](const std::string& first) {
        const std::string a = p.label(0, first);
        const std::string b = p.label(1, "移動距離" + p.x(1) + "Km  ");
        o.spec = a + " " + b;
    };
    switch (item) {
        case 8: o.spec = p.label(0, "t=" + p.x(0) + "cm"); break;
        case 9:
            for (int k : {2, 4, 8, 11}) p.label(k, "t=" + p.x(k) + "cm");
            if (p.v(0) > 0)
                if (auto l = p.optLabel(0)) o.spec = *l;
            if (p.v(1) > 0)
                if (auto l = p.optLabel(1)) o.spec += " " + *l;
            break;
        case 10: case 11: o.spec = p.label(0, "施工量 " + p.x(0) + "m/橋"); break;
        case 12: o.spec = p.label(0, "施工量 " + p.x(0) + "m3/橋"); break;
        case 13:
            o.spec = p.label(0, "施工量 " + p.x(0) + "m2/橋");
            if (p.v(1) > 0)
                if (auto l = p.optLabel(1)) o.spec += " " + *l;
            break;
        case 14: {
            if (p.v(0) > 0) p.optLabel(0);
            const std::string a = p.label(1, "清掃延長" + p.x(1) + "Km ");
            const std::string b = p.label(2, "移動距離" + p.x(2) + "Km  ");
            o.spec = a + " " + b;
            break;
        }
        case 15: case 16: cleaning("清掃延長" + p.x(0) + "Km "); break;
        case 17: case 18: cleaning("清掃延長" + p.x(0) + "m  "); break;
        case 19: cleaning("清掃数" + p.x(0) + "個  "); break;
        case 20:
            cleaning("清掃延長" + p.x(0) + "m  ");
            p.label(2, p.x(2) + "m3  ");
            break;
        case 21:
            cleaning("清掃数" + p.x(0) + "個  ");
            p.label(5, p.x(5) + "回  ");
            p.label(6, p.x(6) + "m3  ");
            break;
        default: break;
    }
}

}  // namespace

ChangeOutcome ConditionChanged(int item, int changed, std::span<const std::string> boxes,
                               const std::vector<std::vector<std::string>>& options) {
    ChangeOutcome o;
    Pass p(boxes, options, o);
    const bool answered = p.v(changed) > 0;
    if (item >= 8 && item <= 21) {
        o.pickRows = true;
        o.name = itemName(item);
        if (!answered) {
            o.recompute = false;
            return o;
        }
        namedItem(item, p, o);
        return o;
    }
    if (item < 1 || item > 7 || item == 5 || item == 7) return o;
    o.pickRows = answered;
    // Item 3 composes again from what is left; the others stop on an
    // emptied box.
    if (!answered && item != 3) {
        o.recompute = false;
        o.showHeader = item == 2;
        return o;
    }
    switch (item) {
        case 1: permeable1(p, o); break;
        case 2: named2(p, o); break;
        case 3: drainage3(p, o); break;
        case 4: machine4(p, o); break;
        case 6: manual6(p, o); break;
        default: break;
    }
    return o;
}

std::optional<std::string> LayerGuide(int item) {
    if (item != 2) return std::nullopt;
    return "一層当たりの仕上り厚さは\r\n下層路盤は20cm\r\n上層路盤は15cmまで";
}

}  // namespace calc::group5
