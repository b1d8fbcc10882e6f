#include "editor/uchi_tree.h"

#include <array>
#include <cstddef>

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/text/qpro.h"
#include "platform/vb/interaction.h"
#include "platform/vb/error.h"
#include "platform/vb/skip.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/price_lookup.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

constexpr int kRootColour = 3;      // cyan: the root and the piled-up items
constexpr int kHeadingColour = 13;  // light magenta
constexpr int kJobColour = 1;       // blue; composed: light blue
constexpr int kJobSheetColour = 9;
constexpr int kBasicColour = 2;     // green; composed: black
constexpr int kBasicSheetColour = 0;
constexpr int kNo7 = 7;             // the item whose code -1 stands for the disposal amounts

bool composed(const std::string& mark) { return mark == "+"; }

template <class Rec>
std::string priceText(const Rec& r) {
    return std::to_string(r.Code) + ":" + text::rtrimBlanks(r.Name) + text::trimBlanks(r.Spec);
}

class Builder {
public:
    Builder(UchiLines& lines, const job::KojiRecord& job) : lines_(lines), job_(job) {}

    std::vector<UchiTreeNode> run() {
        add("", kUchiTreeRootKey, kUchiTreeRootText, kRootColour);
        for (int32_t i = 1; i <= lines_.count(); ++i) {
            const int32_t rec = lines_.recordOf(i);
            if (rec >= 1) line(rec);
        }
        items();
        return std::move(nodes_);
    }

private:
    // The key of the last heading node, "0.0.0" before any heading.
    std::string heading() const {
        return std::to_string(taikei_) + "." + std::to_string(chukei_) + "." + std::to_string(shokei_);
    }
    // The key of the node counted last at depth d (0: the breakdown lines and items).
    std::string keyAt(int d) const {
        return heading() + "/" + std::to_string(d) + "." + std::to_string(itemCounts_[static_cast<std::size_t>(d)]);
    }
    void add(std::string parent, std::string key, std::string text, int palette) {
        nodes_.push_back({std::move(parent), std::move(key), std::move(text), palette});
    }

    void line(int32_t rec) {
        store::UchiRecord u;  // a failed read is code 0
        vb::trySkip([&] { u = store::GetUchiLine(lines_.Files, rec).line; });
        lines_.LineCode = u.Code;
        const std::string name = text::rtrimBlanks(u.HeadingName);
        switch (lines_.LineCode) {
            case 0: return;
            case kDaikei:
                ++taikei_;
                itemCounts_[0] = chukei_ = shokei_ = 0;
                add(kUchiTreeRootKey, heading(), name, kHeadingColour);
                return;
            case kChukei:
                ++chukei_;
                itemCounts_[0] = shokei_ = 0;
                add(std::to_string(taikei_) + ".0.0", heading(), name, kHeadingColour);
                return;
            case kShokei:
                ++shokei_;
                itemCounts_[0] = 0;
                add(std::to_string(taikei_) + "." + std::to_string(chukei_) + ".0", heading(), name, kHeadingColour);
                return;
            default: break;
        }
        store::ResolvedPrice p;
        if (!vb::trySkip([&] { p = resolve(); })) return;
        if (p.isJob()) {
            const auto& b = p.job();
            if (b.Code < 1) return;
            ++itemCounts_[0];
            const bool sheet = composed(b.MeisaiMark);
            add(heading(), sheet ? keyAt(0) : "", priceText(b), sheet ? kJobSheetColour : kJobColour);
            if (sheet) expand([&] { expandJobSheet(b.Code); });
        } else if (p.isBasic()) {
            const auto& a = p.basic();
            if (a.Code < 1) return;
            ++itemCounts_[0];
            const bool sheet = composed(a.MeisaiMark);
            add(heading(), sheet ? keyAt(0) : "", priceText(a), sheet ? kBasicSheetColour : kBasicColour);
            if (sheet) expand([&] { expandBasicSheet(a.Code); });
        }
    }

    // LineCode resolved (job prices first, then the basic master), its
    // record left in LineTankaRec.
    store::ResolvedPrice resolve() {
        store::ResolvedPrice p = store::ResolvePrice(lines_.Files, lines_.LineCode);
        lines_.LineTankaRec = p.record;
        return p;
    }

    // The piled-up items No1..No14 of the current estimate: only job prices
    // are shown, and No7's -1 (its amount taken from the disposal costs).
    void items() {
        const job::KojiRecord& k = job_;
        std::array<int32_t, 14> codes{};
        for (std::size_t i = 0; i < 9; ++i) codes[i] = k.TsumiageCodeCur[i];
        codes[9] = k.ShikyuCode[1];
        codes[10] = k.MushoCode[1];
        codes[11] = k.TaishoExclCode[1];
        codes[12] = k.GenbaTsumiageCode[1];
        codes[13] = k.TsuikaCode[1];
        const auto& names = job::state().TsumiageNames;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const int32_t code = codes[i];
            if (code < 1) {
                if (i + 1 == kNo7 && code == -1) {
                    ++itemCounts_[0];
                    add("", "", "(" + text::trimBlanks(names[i]) + ") " + " -1", kRootColour);
                }
                continue;
            }
            lines_.LineCode = code;
            store::ResolvedPrice p;
            if (!vb::trySkip([&] { p = resolve(); })) continue;
            if (!p.isJob()) continue;
            const auto& b = p.job();
            if (b.Code < 1) continue;
            ++itemCounts_[0];
            const bool sheet = composed(b.MeisaiMark);
            add("", sheet ? keyAt(0) : "", "(" + text::Compact(names[i]) + ") " + priceText(b), kRootColour);
            if (sheet) expand([&] { expandJobSheet(b.Code); });
        }
    }

    // The expansion of one line or item: a failure anywhere below ends it.
    template <class F>
    void expand(F&& f) {
        depth_ = 0;
        vb::trySkip(f);
    }

    // Enters the next depth for a sheet of n lines, refusing what the tree
    // cannot hold.
    int enter(std::size_t n) {
        const int d = ++depth_;
        if (d > kUchiTreeMaxDepth || n > static_cast<std::size_t>(kUchiTreeMaxSheetLines))
            vb::raise(vb::err::SubscriptOutOfRange);
        return d;
    }

    // The sheet of the job price with this code.
    void expandJobSheet(int32_t sheetCode) {
        if (stopped_ || depth_ >= kUchiTreeMaxDepth) return;
        lines_.LineCode = sheetCode;
        const std::vector<int32_t> recs = store::SheetLinesOf(lines_.Files, sheetCode);
        const int d = enter(recs.size());
        for (const int32_t r : recs) {
            lines_.LineCode = store::GetMeiLine(lines_.Files, r).ComponentCode;
            if (lines_.LineCode < 1) continue;  // rate lines
            const store::ResolvedPrice p = resolve();
            if (p.isJob()) {
                ++itemCounts_[static_cast<std::size_t>(d)];
                const auto& b = p.job();
                const bool sheet = composed(b.MeisaiMark);
                add(keyAt(d - 1), sheet ? keyAt(d) : "", priceText(b), sheet ? kJobSheetColour : kJobColour);
                if (!sheet) continue;
                if (d == kUchiTreeMaxDepth) {
                    vb::MsgBox("明細の構築が異常です。中止します。", vb::vbExclamation | vb::vbOKOnly,
                               "明細No　" + std::to_string(b.Code) + "または、使用明細");
                    stopped_ = true;
                }
                else expandJobSheet(b.Code);
            } else if (p.isBasic()) {
                addBasicPrice(d, p.basic());
            }
            // After the stop the expansions in progress end as well.
            if (stopped_) return;
        }
        --depth_;
    }

    // The sheet of the basic price with this code; its lines are basic prices.
    void expandBasicSheet(int32_t sheetCode) {
        if (stopped_) return;
        lines_.LineCode = sheetCode;
        const std::vector<int32_t> recs = store::SheetLinesOfA(sheetCode).lines;
        const int d = enter(recs.size());
        for (const int32_t r : recs) {
            const int32_t code = store::GetMeiLineA(r).ComponentCode;
            if (code < 1) continue;
            const store::Found<store::TankaRecordA> found = store::LookupTankaA(code);
            if (!found) continue;
            addBasicPrice(d, found.value);
            if (stopped_) return;
        }
        --depth_;
    }

    // A basic price as a node at depth d, its own sheet below it.
    void addBasicPrice(int d, const store::TankaRecordA& a) {
        ++itemCounts_[static_cast<std::size_t>(d)];
        const bool sheet = composed(a.MeisaiMark);
        add(keyAt(d - 1), sheet ? keyAt(d) : "", priceText(a), sheet ? kBasicSheetColour : kBasicColour);
        if (sheet) expandBasicSheet(a.Code);
    }

    UchiLines& lines_;
    const job::KojiRecord& job_;
    std::vector<UchiTreeNode> nodes_;
    int taikei_ = 0, chukei_ = 0, shokei_ = 0;
    int depth_ = 0;
    // Priced nodes counted per depth: element 0 starts again at every
    // heading, the deeper ones count through the whole build.
    std::array<int, kUchiTreeMaxDepth + 1> itemCounts_{};
    bool stopped_ = false;
};

}  // namespace

std::vector<UchiTreeNode> BuildUchiTree(UchiLines& lines, const job::KojiRecord& job) {
    return Builder(lines, job).run();
}

}  // namespace editor
