#include "lists/qty_totals.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "job/koji_record.h"
#include "lists/pack_items.h"
#include "platform/decimal/cut.h"
#include "platform/vb/interaction.h"
#include "platform/vb/record_file.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/sheet_amounts.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace lists {

namespace {

std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool composed(const std::string& mark) { return mark == "+"; }

void nestingMessage(int32_t code) {
    vb::MsgBox("明細の構築が異常です。中止します。", vb::vbOKOnly + vb::vbExclamation,
               "明細No　" + std::to_string(code));
}

// How a composed price turns a quantity of its sheet into one per unit of
// the price: times its multiplier, over its sheet quantity × conversion
// value, a sheet quantity and conversion value of 0 and a multiplier out of
// range counting as 1. Exact figures, multiplied before they are divided, so
// that a quantity at a half of its last shown decimal stays there.
struct PerUnit {
    dec::Decimal multiplier = dec::Decimal::fromInt(1);
    dec::Decimal batch = dec::Decimal::fromInt(1);  // sheet quantity × conversion value

    dec::Decimal of(const dec::Decimal& quantity) const { return quantity * multiplier / batch; }
};

template <class P>
PerUnit perUnitOf(const P& p) {
    const int16_t sheetQty = p.SheetQty == 0 ? int16_t{1} : p.SheetQty;
    return {dec::Decimal::fromSingle(store::NormalizedMultiplier(p.Multiplier)),
            dec::Decimal::fromInt(sheetQty) * dec::Decimal::fromDouble(store::NormalizedUnitBase(p.UnitBase))};
}

// What a pass reads of a price to walk below it, by signed record (> 0 a
// job price, < 0 a basic price): whether a sheet composes it or it is a
// package price and, for a composed one, its code and how its sheet's
// quantities become quantities per unit of it.
// Nothing is written during a pass, so each record and each code's look-up
// is read once in it; of a plain basic price (most of the rows) only the
// stored sheet mark is read.
struct PriceShape {
    int32_t code = 0;  // a job price's, a composed basic price's; 0 for a plain basic price
    bool composed = false;
    bool package = false;  // a job price with a package work type
    PerUnit perUnit;
    vb::Single factor = 1.0f;  // a job price's correction factor as stored
};

class PriceShapes {
public:
    explicit PriceShapes(const store::JobFiles& files) : files_(files) {}

    const PriceShape& of(int32_t rec) {
        if (const auto it = shapes_.find(rec); it != shapes_.end()) return it->second;
        PriceShape s;
        if (rec > 0) {
            const store::TankaRecordB p = store::GetTankaB(files_, rec);
            s = {p.Code, composed(p.MeisaiMark), p.PackWorkType > 0, perUnitOf(p), p.QtyFactor};
        } else if (rec < 0 && store::IsComposedTankaA(-rec)) {
            const store::TankaRecordA a = store::GetTankaA(-rec);
            s = {a.Code, composed(a.MeisaiMark), false, perUnitOf(a), a.QtyFactor};
        }
        return shapes_.emplace(rec, s).first->second;
    }

    // The correction factor of the price as stored (1 for record 0).
    vb::Single factorOf(int32_t rec) {
        if (rec > 0) return of(rec).factor;
        vb::Single factor = 1.0f;
        if (rec < 0) store::WithTankaA(-rec, [&factor](const store::TankaRecordA& a) { factor = a.QtyFactor; });
        return factor;
    }

    // The job price of `code` first, then the basic price (negated
    // record), else 0.
    int32_t resolve(int32_t code) {
        if (const auto it = resolved_.find(code); it != resolved_.end()) return it->second;
        int32_t rec = store::LookupTankaB(files_, code).record;
        if (rec <= 0) {
            const int32_t a = store::FindTankaRecordA(code);
            rec = a > 0 ? -a : 0;
        }
        resolved_.emplace(code, rec);
        return rec;
    }

    const store::JobFiles& files() const { return files_; }

private:
    const store::JobFiles& files_;
    std::unordered_map<int32_t, PriceShape> shapes_;
    std::unordered_map<int32_t, int32_t> resolved_;
};

// ---- first pass -----------------------------------------------------------------

// The walk of every sheet below the breakdown. A sheet met again where
// everything below it still fits above the deepest level brings no code
// that its first walk did not add, so it is walked once; where it would
// reach deeper than before it is walked again, so that the depth check
// stops at the same place.
class CodeCollector {
public:
    CodeCollector(const store::JobFiles& files, int16_t scope, bool includePack)
        : scope_(scope), includePack_(includePack), prices_(files) {}

    QtyCodeTable run(const job::KojiRecord& job) {
        const int32_t lines = store::UchiLineCount(prices_.files());
        for (int32_t r = 1; r <= lines && !table_.aborted; ++r) {
            const int32_t code = store::GetUchiLine(prices_.files(), r).line.Code;
            if (code <= 0) continue;
            const int32_t rec = prices_.resolve(code);
            if (rec == 0) continue;
            add(code, rec);
            expandPrice(rec, 0);
        }
        for (int i = 0; i < 9 && !table_.aborted; ++i) {
            const int32_t code = job.TsumiageCodeCur[static_cast<std::size_t>(i)];
            if (code <= 0) continue;
            const auto found = store::LookupTankaB(prices_.files(), code);
            if (!found) continue;
            add(code, found.record);
            // A piled-up package price is listed but not opened here.
            if (found.value.Code > 0 && composed(found.value.MeisaiMark)) expandJobSheet(found.value.Code, 1);
        }
        return std::move(table_);
    }

private:
    enum class Kind { Job, Basic, Pack };

    void add(int32_t code, int32_t rec) {
        if (seen_.contains(code)) return;
        seen_.emplace(code, rec);
        table_.codes.push_back(code);
        table_.records.push_back(rec);
    }

    // True when a price on a line at `level` may open its sheet one level
    // deeper; otherwise the message and the stop.
    bool mayEnter(int level, int32_t code) {
        if (level + 1 <= kQtyMaxLevel) return true;
        nestingMessage(code);
        table_.aborted = true;
        return false;
    }

    // Walks a sheet at `level` with `walk` (which returns the levels the
    // sheet reaches, itself included) unless an earlier walk of it still
    // fits there; its height.
    template <class Walk>
    int walkOnce(Kind kind, int32_t key, int level, Walk&& walk) {
        const auto it = walked_.find({kind, key});
        if (it != walked_.end() && level + it->second - 1 <= kQtyMaxLevel) return it->second;
        const int height = walk();
        if (!table_.aborted) walked_[{kind, key}] = height;
        return height;
    }

    // The price of a line at `level` (0 = breakdown) opened as the pass
    // does; the height of what it opened (0 nothing).
    int expandPrice(int32_t rec, int level) {
        if (table_.aborted) return 0;
        if (rec > 0) {
            const PriceShape& p = prices_.of(rec);
            if (p.code <= 0) return 0;
            if (p.composed) {
                if (mayEnter(level, p.code)) return expandJobSheet(p.code, level + 1);
            } else if (includePack_ && p.package) {
                if (mayEnter(level, p.code)) return expandPack(rec, level + 1);
            }
        } else if (rec < 0 && scope_ == kQtyScopeBasic) {
            const PriceShape& a = prices_.of(rec);
            if (a.code > 0 && a.composed && mayEnter(level, a.code)) return expandBasicSheet(a.code, level + 1);
        }
        return 0;
    }

    int expandJobSheet(int32_t sheetCode, int level) {
        return walkOnce(Kind::Job, sheetCode, level, [&] {
            int below = 0;
            for (const int32_t lr : store::SheetLinesOf(prices_.files(), sheetCode)) {
                if (table_.aborted) break;
                const int32_t c = store::GetMeiLine(prices_.files(), lr).ComponentCode;
                if (c <= 0) continue;
                const int32_t rec = prices_.resolve(c);
                if (rec == 0) continue;
                add(c, rec);
                below = std::max(below, expandPrice(rec, level));
            }
            return below + 1;
        });
    }

    int expandBasicSheet(int32_t sheetCode, int level) {
        return walkOnce(Kind::Basic, sheetCode, level, [&] {
            int below = 0;
            const store::BasicSheetLines lines = store::SheetLinesOfA(sheetCode);
            for (std::size_t i = 0; i < lines.lines.size(); ++i) {
                if (table_.aborted) break;
                const int32_t c = store::GetMeiLineA(lines.lines[i]).ComponentCode;
                if (c <= 0 || lines.prices[i] <= 0) continue;
                const PriceShape& comp = prices_.of(-lines.prices[i]);
                add(c, -lines.prices[i]);
                if (comp.composed && mayEnter(level, comp.code))
                    below = std::max(below, expandBasicSheet(comp.code, level + 1));
            }
            return below + 1;
        });
    }

    int expandPack(int32_t rec, int level) {
        return walkOnce(Kind::Pack, rec, level, [&] {
            int below = 0;
            for (const PackItem& item : PackItemsOf(prices_.files(), rec)) {
                if (table_.aborted) break;
                const int32_t r = prices_.resolve(item.code);
                if (r == 0) continue;
                add(item.code, r);
                // A package item that is itself a package price is not opened.
                if (r < 0 && scope_ != kQtyScopeBasic) continue;
                const PriceShape& p = prices_.of(r);
                if (r > 0) {
                    if (p.code > 0 && p.composed && mayEnter(level, p.code))
                        below = std::max(below, expandJobSheet(p.code, level + 1));
                } else {
                    if (p.code > 0 && p.composed && mayEnter(level, p.code))
                        below = std::max(below, expandBasicSheet(p.code, level + 1));
                }
            }
            return below + 1;
        });
    }

    int16_t scope_;
    bool includePack_;
    QtyCodeTable table_;
    std::unordered_map<int32_t, int32_t> seen_;
    PriceShapes prices_;
    // Height of each sheet (job and basic sheets by code, packages by
    // record) walked to its end.
    std::map<std::pair<Kind, int32_t>, int> walked_;
};

// ---- second pass ----------------------------------------------------------------

// Quantity of every code inside one batch of a sheet (or one unit of a
// package price), exact.
// Each code once, codes ascending.
using Content = std::vector<std::pair<int32_t, dec::Decimal>>;

// A sheet's content as its lines add to it: every addition kept in line
// order, then summed per code in that same order (as adding each into its
// code's running sum would), without a map node per code.
class ContentSum {
public:
    void add(int32_t code, const dec::Decimal& q) { adds_.emplace_back(code, q); }
    Content take() {
        std::stable_sort(adds_.begin(), adds_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Content out;
        for (std::size_t i = 0; i < adds_.size();) {
            const int32_t code = adds_[i].first;
            dec::Decimal sum;
            for (; i < adds_.size() && adds_[i].first == code; ++i) sum += adds_[i].second;
            out.emplace_back(code, sum);
        }
        adds_.clear();
        return out;
    }

private:
    std::vector<std::pair<int32_t, dec::Decimal>> adds_;
};

class QtyWalker {
public:
    QtyWalker(const store::JobFiles& files, const QtyCodeTable& table, int16_t scope)
        : scope_(scope), prices_(files) {
        records_.reserve(table.codes.size());
        for (std::size_t i = 0; i < table.codes.size(); ++i) records_.emplace(table.codes[i], table.records[i]);
    }

    int32_t recordOf(int32_t code) const {
        const auto it = records_.find(code);
        return it == records_.end() ? 0 : it->second;
    }

    // What a line of quantity q on the signed record adds inside a sheet at
    // `level`: the component itself is counted by the caller; this is what
    // its own sheet or package brings, scaled by the line.
    struct Expansion {
        const Content* content = nullptr;
        PerUnit perUnit;  // of a composed price
        bool package = false;

        // What `inner` of the content makes for a quantity q of the price:
        // a package's items are per unit of it, a sheet's lines per batch.
        dec::Decimal scaled(const dec::Decimal& inner, const dec::Decimal& q) const {
            return package ? q * inner : perUnit.of(inner * q);
        }
    };
    Expansion expand(int32_t rec, int level) {
        Expansion e;
        if (rec > 0) {
            const PriceShape& p = prices_.of(rec);
            if (p.composed) {
                e.perUnit = p.perUnit;
                e.content = &sheet(Kind::Job, rec, level + 1);
            } else if (p.package) {
                e.content = &sheet(Kind::Pack, rec, level + 1);
                e.package = true;
            }
        } else if (rec < 0 && scope_ == kQtyScopeBasic) {
            const PriceShape& a = prices_.of(rec);
            if (a.composed) {
                e.perUnit = a.perUnit;
                e.content = &sheet(Kind::Basic, -rec, level + 1);
            }
        }
        return e;
    }

    bool tooDeep() const { return tooDeep_; }

    // The price's correction factor as stored.
    vb::Single factorOf(int32_t rec) { return prices_.factorOf(rec); }

private:
    enum class Kind { Job, Basic, Pack };
    struct Memo {
        Content content;
        int height = 0;  // levels the content reaches below the sheet, itself included
    };

    // One line of quantity q naming `code` (signed record `rec`) inside a
    // sheet at `level`, added to `sum`.
    void addLine(ContentSum& sum, int& height, int32_t code, int32_t rec, const dec::Decimal& q, int level) {
        sum.add(code, q);
        const Expansion e = expand(rec, level);
        if (!e.content) return;
        height = std::max(height, lastHeight_ + 1);
        for (const auto& [t, v] : *e.content) {
            if (t == code) continue;
            sum.add(t, e.scaled(v, q));
        }
    }

    const Content& sheet(Kind kind, int32_t rec, int level) {
        static const Content none;
        if (level > kQtyMaxLevel) {
            // Nothing is added below the deepest level; the message is
            // shown once for the whole pass.
            if (!tooDeep_) {
                vb::Beep();
                vb::MsgBox("明細の階層状態に異常があります。", vb::vbOKOnly, std::string("数量集計"));
            }
            tooDeep_ = true;
            cutNow_ = true;
            lastHeight_ = 0;
            return none;
        }
        // A content found complete is used again wherever it still fits
        // above the deepest level; one cut short is kept for its level only.
        if (const auto it = whole_.find({kind, rec}); it != whole_.end() && level + it->second.height - 1 <= kQtyMaxLevel) {
            lastHeight_ = it->second.height;
            return it->second.content;
        }
        if (const auto it = cut_.find({kind, rec, level}); it != cut_.end()) {
            lastHeight_ = it->second.height;
            cutNow_ = true;
            return it->second.content;
        }
        const bool outerCut = cutNow_;
        cutNow_ = false;
        Memo m;
        m.height = 1;
        ContentSum sum;
        if (kind == Kind::Job) {
            for (const int32_t lr : store::SheetLinesOf(prices_.files(), prices_.of(rec).code)) {
                const store::MeiLineRecord line = store::GetMeiLine(prices_.files(), lr);
                if (line.ComponentCode < 1) continue;
                addLine(sum, m.height, line.ComponentCode, recordOf(line.ComponentCode),
                        dec::Decimal::fromDouble(line.Quantity[1]), level);
            }
        } else if (kind == Kind::Basic) {
            for (const int32_t lr : store::SheetLinesOfA(prices_.of(-rec).code).lines) {
                const store::MeiLineRecordA line = store::GetMeiLineA(lr);
                if (line.ComponentCode < 1) continue;
                // A basic sheet holds basic prices only, whatever the code
                // table met first for the code.
                const int32_t tableRec = recordOf(line.ComponentCode);
                if (tableRec == 0) continue;
                const int32_t basic = tableRec < 0 ? tableRec : -store::FindTankaRecordA(line.ComponentCode);
                addLine(sum, m.height, line.ComponentCode, basic, dec::Decimal::fromDouble(line.Quantity), level);
            }
        } else {
            for (const PackItem& item : PackItemsOf(prices_.files(), rec)) {
                const dec::Decimal q = dec::Decimal::fromSingle(item.quantity);
                sum.add(item.code, q);
                // Only composed items bring a sheet; a package item that is
                // a package price itself adds only its own quantity.
                const int32_t r = recordOf(item.code);
                if (r > 0 && !prices_.of(r).composed) continue;
                const Expansion e = expand(r, level);
                if (!e.content) continue;
                m.height = std::max(m.height, lastHeight_ + 1);
                for (const auto& [t, v] : *e.content)
                    if (t != item.code) sum.add(t, e.scaled(v, q));
            }
        }
        m.content = sum.take();
        const bool cutShort = cutNow_;
        cutNow_ = outerCut || cutShort;
        lastHeight_ = m.height;
        Memo& kept = cutShort ? cut_[{kind, rec, level}] : whole_[{kind, rec}];
        kept = std::move(m);
        return kept.content;
    }

    int16_t scope_;
    PriceShapes prices_;
    std::unordered_map<int32_t, int32_t> records_;
    std::map<std::tuple<Kind, int32_t>, Memo> whole_;
    std::map<std::tuple<Kind, int32_t, int>, Memo> cut_;
    bool tooDeep_ = false;  // the depth message was shown
    bool cutNow_ = false;   // the sheet being worked out was cut at the deepest level
    int lastHeight_ = 0;    // height of the content sheet() returned last
};

}  // namespace

QtyCodeTable CollectQtyCodes(const store::JobFiles& files, const job::KojiRecord& job, int16_t scope,
                             bool includePack) {
    const vb::FileRun run;  // each file looked at once in the whole pass
    return CodeCollector(files, scope, includePack).run(job);
}

void SortQtyCodes(QtyCodeTable& table) {
    std::vector<std::size_t> order(table.codes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return table.codes[a] < table.codes[b]; });
    QtyCodeTable sorted;
    sorted.aborted = table.aborted;
    for (const std::size_t i : order) {
        sorted.codes.push_back(table.codes[i]);
        sorted.records.push_back(table.records[i]);
    }
    table = std::move(sorted);
}

QtyTotals ComputeQtyTotals(const store::JobFiles& files, const job::KojiRecord& job, const QtyCodeTable& table,
                           int16_t scope, const std::function<void(int, int)>& progress) {
    const vb::FileRun run;  // each file looked at once in the whole pass
    QtyTotals t;
    t.files = files;
    t.scope = scope;
    t.codes = table.codes;
    t.records = table.records;
    const std::size_t n = table.codes.size();
    t.lineCount = store::UchiLineCount(files);
    t.workNames.assign(static_cast<std::size_t>(t.workCount()), std::string());
    t.workCodes.assign(static_cast<std::size_t>(t.workCount()), 0);

    std::unordered_map<int32_t, std::size_t> rowOf;
    rowOf.reserve(n);
    for (std::size_t k = 0; k < n; ++k) rowOf.emplace(table.codes[k], k);
    std::vector<dec::Decimal> totals(n);
    std::vector<bool> direct(n, false);
    // Each row's works come in work order, each work once (a sheet's
    // content holds a code once).
    t.works.resize(n);
    const auto addWork = [&t](std::size_t k, int32_t w, double q) {
        if (q != 0) t.works[k].push_back({w, q, 1});
    };

    QtyWalker walker(files, table, scope);
    const auto addDirect = [&](int32_t code, const dec::Decimal& q) {
        if (const auto it = rowOf.find(code); it != rowOf.end()) {
            totals[it->second] += q;
            direct[it->second] = true;
        }
    };

    for (int32_t r = 1; r <= t.lineCount; ++r) {
        const store::UchiRecord line = store::GetUchiLine(files, r).line;
        t.workCodes[static_cast<std::size_t>(r - 1)] = line.Code;
        if (line.Code < 1) continue;
        const dec::Decimal q = dec::Decimal::fromDouble(line.Quantity[1]);
        addDirect(line.Code, q);
        const int32_t rec = walker.recordOf(line.Code);
        const auto e = walker.expand(rec, 0);
        if (!e.content) continue;
        if (rec > 0) {
            const store::TankaRecordB p = store::GetTankaB(files, rec);
            t.workNames[static_cast<std::size_t>(r - 1)] = rtrim(p.Name) + p.Spec;
        } else {
            const store::TankaRecordA a = store::GetTankaA(-rec);
            t.workNames[static_cast<std::size_t>(r - 1)] = rtrim(a.Name) + a.Spec;
        }
        for (const auto& [code, v] : *e.content) {
            const auto it = rowOf.find(code);
            if (code == line.Code || it == rowOf.end()) continue;
            const std::size_t k = it->second;
            const dec::Decimal part = e.scaled(v, q);
            if (e.package) {
                // Through a package the total takes the product as it is;
                // the work shows it to 3 decimals.
                totals[k] += part;
                addWork(k, r, CutQty(part).toDouble());
            } else {
                const dec::Decimal c = CutQty(part);
                totals[k] += c;
                addWork(k, r, c.toDouble());
            }
        }
    }
    for (int i = 1; i <= 9; ++i) {
        const int32_t code = job.TsumiageCodeCur[static_cast<std::size_t>(i - 1)];
        const int32_t w = t.lineCount + i;
        t.workCodes[static_cast<std::size_t>(w - 1)] = code < 0 ? -code : code;
        if (code < 1) continue;
        addDirect(code, dec::Decimal::fromInt(1));  // a piled-up item counts as one
        const int32_t rec = walker.recordOf(code);
        if (rec <= 0) continue;
        const auto e = walker.expand(rec, 0);
        if (!e.content) continue;
        const store::TankaRecordB p = store::GetTankaB(files, rec);
        t.workNames[static_cast<std::size_t>(w - 1)] = p.Name + p.Spec;
        for (const auto& [c, v] : *e.content) {
            const auto it = rowOf.find(c);
            if (c == code || it == rowOf.end()) continue;
            const dec::Decimal one = dec::Decimal::fromInt(1);
            const dec::Decimal add = e.package ? v : CutQty(e.scaled(v, one));
            totals[it->second] += add;
            addWork(it->second, w, add.toDouble());
        }
    }

    t.totals.resize(n);
    t.direct = direct;
    for (std::size_t k = 0; k < n; ++k) {
        if (progress) progress(static_cast<int>(k + 1), static_cast<int>(n));
        t.totals[k] = CutQty(totals[k]).toDouble();
        const vb::Single factor = EffectiveQtyFactor(walker.factorOf(t.records[k]));
        for (QtyWork& w : t.works[k]) w.factor = factor;
    }
    t.tooDeep = walker.tooDeep();
    return t;
}

vb::Single EffectiveQtyFactor(vb::Single factor) {
    return factor >= 0.0f && factor < 0.01f ? vb::Single(1.0f) : factor;
}

dec::Decimal CutQty(const dec::Decimal& q) { return dec::cut(q, 3, dec::Cut::halfUp()); }

namespace {
// The factor as the decimal it shows times the quantity, cut: 1.05 × 0.01
// is 0.011.
dec::Decimal correctedQty(double quantity, vb::Single factor) {
    return CutQty(dec::Decimal::fromSingle(EffectiveQtyFactor(factor)) * dec::Decimal::fromDouble(quantity));
}
}  // namespace

double CorrectedQty(double quantity, vb::Single factor) { return correctedQty(quantity, factor).toDouble(); }

double CorrectedRowQty(const QtyTotals& t, int k, vb::Single factor) {
    const auto i = static_cast<std::size_t>(k);
    if (t.direct[i]) return CorrectedQty(t.totals[i], factor);
    dec::Decimal sum;
    for (const QtyWork& w : t.works[i]) sum += correctedQty(w.quantity, w.factor);
    return sum.toDouble();
}

void SetWorkFactors(QtyTotals& t, int k, vb::Single factor) {
    for (QtyWork& w : t.works[static_cast<std::size_t>(k)]) w.factor = EffectiveQtyFactor(factor);
}

bool AnyQtyPriceMarked(const QtyTotals& t) {
    for (int32_t record : t.records)
        if (record != 0 && ReadQtyPrice(t.files, record).printMark == "*") return true;
    return false;
}

QtyPrice ReadQtyPrice(const store::JobFiles& files, int32_t record) {
    QtyPrice out;
    if (record > 0) {
        const store::TankaRecordB p = store::GetTankaB(files, record);
        out.code = p.Code;
        out.mark = composed(p.MeisaiMark) ? "+B" : (p.PackWorkType > 0 ? " Bp" : " B");
        out.name = rtrim(p.Name);
        out.spec = rtrim(p.Spec);
        out.unit = rtrim(p.Unit);
        out.price = p.Price[1];
        out.niji = p.NijiPrice[1];
        out.budget = p.BudgetPrice[1];
        out.code2 = rtrim(p.Code2);
        out.code3 = rtrim(p.Code3);
        out.printMark = p.QtyPrintMark;
        out.factor = p.QtyFactor;
    } else if (record < 0) {
        const int16_t d = shell::state().CurrentDistrict;
        const bool inRange = d >= 1 && d <= 28;
        store::WithTankaA(-record, [&](const store::TankaRecordA& a) {
            out.code = a.Code;
            out.mark = composed(a.MeisaiMark) ? "+A" : " A";
            out.name = rtrim(a.Name);
            out.spec = rtrim(a.Spec);
            out.unit = rtrim(a.Unit);
            out.price = inRange ? a.Price[d] : 0;
            out.niji = inRange ? a.NijiPrice[d] : 0;
            out.budget = a.BudgetPrice;
            out.code2 = rtrim(a.Code2);
            out.code3 = rtrim(a.Code3);
            out.printMark = a.QtyPrintMark;
            out.factor = a.QtyFactor;
        });
    }
    return out;
}

void WriteQtyFactor(const store::JobFiles& files, int32_t record, vb::Single factor) {
    if (record > 0) {
        store::TankaRecordB p = store::GetTankaB(files, record);
        p.QtyFactor = factor;
        store::WriteTankaB(files, record, p);
    } else if (record < 0) {
        store::TankaRecordA a = store::GetTankaA(-record);
        a.QtyFactor = factor;
        store::WriteTankaA(-record, a);
    }
}

void WriteQtyPrintMark(const store::JobFiles& files, int32_t record, const std::string& mark) {
    const std::string m = mark.empty() ? std::string(" ") : mark.substr(0, 1);
    if (record > 0) {
        store::TankaRecordB p = store::GetTankaB(files, record);
        p.QtyPrintMark = m;
        store::WriteTankaB(files, record, p);
    } else if (record < 0) {
        store::TankaRecordA a = store::GetTankaA(-record);
        a.QtyPrintMark = m;
        store::WriteTankaA(-record, a);
    }
}

}  // namespace lists
