/*
 * Builds the work-type grid of one job: a root row, the breakdown with its prices opened down to
 * their sheet lines, then the expenses. The builder walks recursively over shared fields:
 * curLevel_ is the level of the next row, rowQty_ its quantity, and levelQty_ the factor for the
 * lines of each level. Whoever opens a price raises the level through `enter`, and the walk called
 * next lowers it at its end, so the two must stay paired. baseLevel_ parts the job's own work rows
 * from what lies inside them; it is 4 for the breakdown and 1 for the expenses. The remaining
 * functions format, retype and sort finished rows.
 */
#include "lists/ksdx_rows.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "job/keihi_compute.h"
#include "job/koji_record.h"
#include "job/state.h"
#include "lists/pack_items.h"
#include "platform/decimal/cut.h"
#include "platform/decimal/decimal.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/sheet_amounts.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace lists {

const std::vector<std::string> kKsdxKinds = {"工種データ", "山積みデータ"};
const std::vector<std::string> kKsdxWorkTypes = {"内訳書内の工事", "より下の階層"};
// The position is the type number that resourceType returns, so the order must not change.
const std::vector<std::string> kKsdxResourceTypes = {"労務", "機械", "資材", "その他"};

uint32_t KsdxShadeRgb(KsdxShade shade) {
    switch (shade) {
        case KsdxShade::Lower: return 0xE6E6F2;     // RGB(230, 230, 242)
        case KsdxShade::Resource: return 0xDAFFEB;  // RGB(218, 255, 235)
        default: return 0xFFFFFF;
    }
}

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

bool composed(const std::string& mark) { return mark == "+"; }

// The number with the leading blank of a non-negative value kept (B 123).
std::string blankedNumber(double v) { return vb::Str(v); }

// Levels run from 0 to 20, while the walk depth counts nested sheets from 0 whatever the starting
// level. A breakdown price stands at level 4, so it can be opened 16 times, down to level 20; the
// seventeenth opening ends the build.
constexpr int16_t kMaxLevel = 20;
constexpr int kMaxWalkDepth = 20;

// The type of a resource row from a price's one-character category.
int16_t resourceType(const std::string& category) {
    // A category not listed here, a blank one included, counts as 資材.
    if (category == "2") return 0;                                          // 労務
    if (category == "3" || category == "4") return 1;                       // 機械
    if (category == "1" || category == "5" || category == "9") return 3;    // その他
    return 2;                                                               // 資材
}

// Quantity of a line inside a sheet: five decimals, half up with a small
// bias, on the exact product (a package item of 0.011115 on a line of 1
// is 0.01112).
double scaledQty(const dec::Decimal& lineQty, const dec::Decimal& levelQty) {
    return dec::cut(lineQty * levelQty, 5, dec::Cut::intPlus("0.50001")).toDouble();
}

// Quantity per unit of a sheet's lines: row quantity ÷ sheet quantity ×
// multiplier ÷ conversion value, in exact decimal arithmetic.
template <class P>
dec::Decimal levelFactor(double rowQty, const P& p) {
    // A sheet quantity of 0 is taken as 1, which avoids a division by zero. Example: a row
    // quantity of 10 on a sheet for 100, with multiplier and conversion value both 1, gives 0.1,
    // so a sheet line of 5 becomes 0.5.
    const int16_t sheetQty = p.SheetQty == 0 ? int16_t{1} : p.SheetQty;
    const vb::Single multiplier = store::NormalizedMultiplier(p.Multiplier);
    const double unitBase = store::NormalizedUnitBase(p.UnitBase);
    return dec::Decimal::fromDouble(rowQty) / dec::Decimal::fromInt(sheetQty) * dec::Decimal::fromSingle(multiplier) /
           dec::Decimal::fromDouble(unitBase);
}

// Thrown by the nesting stop: it ends the build.
struct NestingStop {};

// Serves a single run: the result grows in out_ and is moved to the caller at the end, so each
// build needs a new object.
class KsdxBuilder {
public:
    explicit KsdxBuilder(store::JobFiles files) : files_(std::move(files)) {}

    KsdxBuild run(const job::KojiRecord& job, int32_t record) {
        out_.job = job;
        curLevel_ = 0;
        baseLevel_ = 4;
        KsdxRow& first = newRow();
        first.level = 0;
        first.name = KsdxJobName(job);
        // This amount comes from the record as passed in and is what remains if the build is
        // stopped; a complete build replaces it with the recalculated price.
        first.amount = KsdxNumber(job.ContractPrice[1]);
        try {
            breakdown();
            // Has to run before the expenses are added: their rows stand at level 1 and would make
            // that level look used by a subtotal.
            compactSubtotalLevels();
            out_.job = job::RecalcKojiKeihi(job, record, job::PiledUpOf(files_, job)).Record;
            // Piled-up prices stand at level 1, so with this base they count as the job's own work
            // and only their contents are shaded as lower levels.
            baseLevel_ = 1;
            expenses(out_.job);
            // The root is reached through `front` because the rows added since may have moved the
            // vector's storage, which leaves the reference `first` invalid.
            out_.rows.front().amount = KsdxNumber(out_.job.ContractPrice[1]);
        } catch (const NestingStop&) {
            // The rows made before the stop stay in the result, so a caller has to look at this
            // flag before treating the list as complete.
            out_.stopped = true;
        }
        out_.curLevel = curLevel_;
        out_.baseLevel = baseLevel_;
        return std::move(out_);
    }

private:
    const store::JobFiles files_;

    // Numbers the row from 1 in the order of creation, which is what the data-order sort later
    // restores. The reference returned holds only until the next call, since adding a row can move
    // the others.
    KsdxRow& newRow() {
        KsdxRow r;
        r.order = static_cast<int32_t>(out_.rows.size()) + 1;
        r.level = curLevel_;
        out_.rows.push_back(std::move(r));
        return out_.rows.back();
    }

    void breakdown() {
        for (const int32_t rec : store::ListUchiLines(files_)) {
            if (rec < 1) continue;
            const store::UchiRecord line = store::GetUchiLine(files_, rec).line;
            const int32_t code = line.Code;
            // Codes -1, -2 and -3 are subtotals and give the levels 1, 2 and 3. A code of 0 gives
            // no row, and other codes are looked up as prices at level 4.
            if (code == -1 || code == -2 || code == -3) {
                curLevel_ = static_cast<int16_t>(-code);
                subtotalRow(line);
            } else if (code != 0) {
                rowQty_ = line.Quantity[1];
                curLevel_ = baseLevel_;
                levelQty_[static_cast<std::size_t>(curLevel_)] = dec::Decimal::fromDouble(rowQty_);
                topPrice(code, true);
            }
        }
    }

    // A price on the breakdown or a piled-up item at curLevel_ with its
    // expansion; basic prices only where `basicToo`.
    void topPrice(int32_t code, bool basicToo, bool packToo = true) {
        // The job's own price wins over a basic price of the same code; the basic prices are
        // searched only when the job has none.
        if (const auto b = store::LookupTankaB(files_, code)) {
            if (b.value.Code <= 0) return;
            jobPriceRow(b.value);
            if (composed(b.value.MeisaiMark)) {
                enter(b.value.Code);
                // The factor belongs to the level just entered and must be taken before the walk,
                // which overwrites rowQty_ with the quantity of each line.
                levelQty_[static_cast<std::size_t>(curLevel_)] = levelFactor(rowQty_, b.value);
                walkJobSheet(b.value, 0);
            } else if (packToo && b.value.PackWorkType > 0) {
                // Without `packToo` a package price still gets its own row, but its items are not
                // listed.
                enter(b.value.Code);
                packageResources(b.record, 0);
            }
        } else if (basicToo) {
            const auto a = store::LookupTankaA(code);
            if (!a || a.value.Code <= 0) return;
            basicPriceRow(a.value);
            if (composed(a.value.MeisaiMark)) {
                enter(a.value.Code);
                levelQty_[static_cast<std::size_t>(curLevel_)] = levelFactor(rowQty_, a.value);
                walkBasicSheet(a.value, 0);
            }
        }
    }

    // One level deeper for the lines of the price `code`; deeper than the
    // levels the rows can carry is the nesting stop.
    void enter(int32_t code) {
        if (curLevel_ + 1 > kMaxLevel) nestingStop(code);
        ++curLevel_;
    }

    [[noreturn]] void nestingStop(int32_t code) {
        // The message names the price at which the build gave up. The exception then leaves all
        // nested walks at once, so curLevel_ keeps the level reached.
        vb::MsgBox("明細の構築が異常です。中止します。", vb::vbOKOnly + vb::vbExclamation,
                   "明細No　" + vb::NumText(code) + "または、使用明細");
        throw NestingStop{};
    }

    void subtotalRow(const store::UchiRecord& line) {
        KsdxRow& r = newRow();
        r.name = trim(line.HeadingName);
        r.unit = "式";
        r.qty = "1";
        // The amount is the one stored in the breakdown line, not a sum over the rows built here.
        r.amount = KsdxNumber(line.Amount[1]);
        static const char* kinds[] = {"工事費計", "大計(-1)", "中計(-2)", "小計(-3)"};
        // `breakdown` has set curLevel_ to 1, 2 or 3 before the call, so a line of code -2 is
        // labelled 中計(-2).
        r.subtotal = kinds[curLevel_];
    }

    void workRow(KsdxRow& r) {
        r.kind = kKsdxWork;
        // Type and shade follow the same comparison: in the breakdown a row at level 4 is type 0
        // and white, one at level 5 or deeper is type 1 and shaded.
        r.type = curLevel_ > baseLevel_ ? 1 : 0;
        r.shade = baseLevel_ < curLevel_ ? KsdxShade::Lower : KsdxShade::White;
    }

    void jobPriceRow(const store::TankaRecordB& p) {
        KsdxRow& r = newRow();
        const bool pack = p.PackWorkType > 0;
        // A plain price is a work row at the base level and a resource below it; composed and
        // package prices are work rows at any level, as they can have rows beneath them.
        if (composed(p.MeisaiMark) || curLevel_ <= baseLevel_ || pack) {
            workRow(r);
            if (composed(p.MeisaiMark)) r.remark = "第" + blankedNumber(p.Code) + "号明細表";
            if (p.SekouQty > 0) r.daily = vb::NumText(p.SekouQty);
        } else {
            r.kind = kKsdxResource;
            r.type = resourceType(p.PriceKind);
            r.shade = KsdxShade::Resource;
        }
        r.price = KsdxNumber(p.Price[1]);
        r.amount = KsdxNumber(store::AmountOf(rowQty_, p.Price[1]));
        r.name = trim(p.Name);
        r.spec = trim(p.Spec);
        r.unit = trim(p.Unit);
        r.qty = KsdxNumber(rowQty_);
        // The blank kept in the number parts it from the letters: code 123 gives "B 123", or "Bp
        // 123" for a package.
        r.codeNo = std::string("B") + (pack ? "p" : "") + blankedNumber(p.Code);
    }

    void basicPriceRow(const store::TankaRecordA& a) {
        KsdxRow& r = newRow();
        const int16_t d = shell::state().CurrentDistrict;
        const double price = d >= 1 && d <= 28 ? a.Price[d] : 0;
        // Unlike a job price, a basic price is judged by its mark alone, so a plain one is a
        // resource even at the base level.
        if (composed(a.MeisaiMark)) {
            workRow(r);
            if (a.SekouQty > 0) r.daily = vb::NumText(a.SekouQty);
        } else {
            r.kind = kKsdxResource;
            r.type = resourceType(a.PriceKind);
            r.shade = KsdxShade::Resource;
        }
        r.price = KsdxNumber(price);
        r.amount = KsdxNumber(store::AmountOf(rowQty_, price));
        r.name = trim(a.Name);
        r.spec = trim(a.Spec);
        r.unit = trim(a.Unit);
        r.qty = KsdxNumber(rowQty_);
        r.codeNo = "A" + blankedNumber(a.Code);
    }

    void rateLineRow(int32_t code) {
        KsdxRow& r = newRow();
        r.kind = kKsdxResource;
        r.type = 3;
        r.shade = KsdxShade::Resource;
        // A negative component code points to a cost item: -12 takes name 12. Outside -1..-210 the
        // name stays empty. Price and amount are not set for such a line.
        if (-code >= 1 && -code <= 210) r.name = trim(store::state().CostItemNames[-code]);
        r.unit = "式";
        r.qty = "1";
        r.codeNo = vb::NumText(code);
    }

    // The lines of a composed job price at curLevel_ (already raised).
    void walkJobSheet(const store::TankaRecordB& p, int depth) {
        if (depth >= kMaxWalkDepth) return;
        ++depth;
        const dec::Decimal levelQty = levelQty_[static_cast<std::size_t>(curLevel_)];
        for (const int32_t lr : store::SheetLinesOf(files_, p.Code)) {
            const store::MeiLineRecord line = store::GetMeiLine(files_, lr);
            // Set anew for each line, because opening the line before has left the quantity of
            // some deeper row in rowQty_.
            rowQty_ = scaledQty(dec::Decimal::fromDouble(line.Quantity[1]), levelQty);
            const int32_t c = line.ComponentCode;
            if (c < 0) {
                rateLineRow(c);
                continue;
            }
            if (c == 0) continue;
            if (const auto b = store::LookupTankaB(files_, c)) {
                jobPriceRow(b.value);
                if (composed(b.value.MeisaiMark)) {
                    // The depth is tested before `enter`: a walk that returned at once for its
                    // depth would skip the step that lowers curLevel_, and the following rows
                    // would stand one level too deep.
                    if (depth >= kMaxWalkDepth) nestingStop(b.value.Code);
                    enter(b.value.Code);
                    levelQty_[static_cast<std::size_t>(curLevel_)] = levelFactor(rowQty_, b.value);
                    walkJobSheet(b.value, depth);
                } else if (b.value.PackWorkType > 0) {
                    if (depth >= kMaxWalkDepth) nestingStop(b.value.Code);
                    enter(b.value.Code);
                    packageResources(b.record, depth);
                }
            } else if (const auto a = store::LookupTankaA(c)) {
                basicLine(a.value, depth);
            }
        }
        // Undoes the `enter` made by the caller, so its next line is back on the level of the
        // price just opened.
        --curLevel_;
    }

    // A basic price on a line at curLevel_ with its sheet below it.
    void basicLine(const store::TankaRecordA& a, int depth) {
        basicPriceRow(a);
        if (!composed(a.MeisaiMark)) return;
        if (depth >= kMaxWalkDepth) nestingStop(a.Code);
        enter(a.Code);
        levelQty_[static_cast<std::size_t>(curLevel_)] = levelFactor(rowQty_, a);
        walkBasicSheet(a, depth);
    }

    void walkBasicSheet(const store::TankaRecordA& a, int depth) {
        if (depth >= kMaxWalkDepth) return;
        ++depth;
        const dec::Decimal levelQty = levelQty_[static_cast<std::size_t>(curLevel_)];
        // `lines` and `prices` run in parallel: prices[i] is the record of the component on line
        // i. Components of a basic sheet are thus read as basic prices without looking for a job
        // price of the same code.
        const store::BasicSheetLines lines = store::SheetLinesOfA(a.Code);
        for (std::size_t i = 0; i < lines.lines.size(); ++i) {
            const store::MeiLineRecordA line = store::GetMeiLineA(lines.lines[i]);
            rowQty_ = scaledQty(dec::Decimal::fromDouble(line.Quantity), levelQty);
            const int32_t c = line.ComponentCode;
            if (c < 0) {
                rateLineRow(c);
            } else if (c > 0 && lines.prices[i] > 0) {
                // A component without a price record gives no row.
                basicLine(store::GetTankaA(lines.prices[i]), depth);
            }
        }
        --curLevel_;
    }

    // The resource rows of a package price of quantity rowQty_ at
    // curLevel_ (already raised).
    void packageResources(int32_t record, int depth) {
        if (depth >= kMaxWalkDepth) return;
        ++depth;
        // Item quantities are per unit of the package, so the factor is the row quantity itself,
        // without sheet quantity or multiplier: 3 packages with 0.5 of an item give 1.5.
        const dec::Decimal levelQty = dec::Decimal::fromDouble(rowQty_);
        levelQty_[static_cast<std::size_t>(curLevel_)] = levelQty;
        for (const PackItem& item : PackItemsOf(files_, record)) {
            rowQty_ = scaledQty(dec::Decimal::fromSingle(item.quantity), levelQty);
            if (const auto b = store::LookupTankaB(files_, item.code)) {
                jobPriceRow(b.value);  // never opened further
            } else if (const auto a = store::LookupTankaA(item.code)) {
                // A composed basic price among the items is opened further, unlike a job price.
                basicLine(a.value, depth);
            }
        }
        --curLevel_;
    }

    void compactSubtotalLevels() {
        bool used[4] = {false, false, false, false};
        for (const KsdxRow& r : out_.rows)
            if (r.level >= 1 && r.level <= 3) used[r.level] = true;
        // Removes subtotal levels that no row uses. If only 1 and 3 occur, level 3 becomes 2 and
        // level 4 becomes 3; without subtotals the prices move from 4 to 1. Going downwards
        // matters: lowering the rows above k leaves the smaller levels alone, so used[] still fits
        // them. Type and shade were set when the rows were made and do not change.
        for (int16_t k = 3; k >= 1; --k) {
            if (used[k]) continue;
            for (KsdxRow& r : out_.rows)
                if (r.level > k) --r.level;
        }
    }

    void expenseRow(const std::string& name, double amount) {
        curLevel_ = 1;
        KsdxRow& r = newRow();
        r.level = 1;
        r.name = name;
        r.unit = "式";
        r.qty = "1";
        // The amount comes ready from the job record; the unit price stays unset.
        r.amount = KsdxNumber(amount);
    }

    void piledUp(int32_t code, bool packToo) {
        // A code of 0 or below is an empty slot and gives no row.
        if (code <= 0) return;
        curLevel_ = 1;
        // With a quantity of 1 the amount of the row is that of one unit of the price.
        rowQty_ = 1;
        // Only the job's own prices are piled up.
        topPrice(code, false, packToo);
    }

    void expenses(const job::KojiRecord& job) {
        if (job.EnvClass[1] == "1" || job.EnvClass[1] == "2") expenseRow("現場環境改善費", job.KankyoAmount[1]);
        expenseRow("共通仮設費", job.KyotuAmount[1]);
        // These rows come directly after 共通仮設費, and their package prices are opened; the three
        // prices at the end are added without package items.
        for (int i = 0; i < 6; ++i) piledUp(job.TsumiageCodeCur[static_cast<std::size_t>(i)], true);
        expenseRow("現場管理費", job.GenbaAmount[1]);
        expenseRow("一般管理費", job.IppanAmount[1]);
        for (const int32_t code : {job.ShikyuCode[1], job.MushoCode[1], job.TsuikaCode[1]}) piledUp(code, false);
    }

    KsdxBuild out_;
    int16_t curLevel_ = 0;
    int16_t baseLevel_ = 4;
    double rowQty_ = 0;
    // Indexed by level, hence one element more than kMaxLevel; the test in `enter` keeps curLevel_
    // inside it.
    std::array<dec::Decimal, kMaxLevel + 1> levelQty_{};
};

}  // namespace

KsdxBuild BuildKsdxRows(const store::JobFiles& files, const job::KojiRecord& job, int32_t record) {
    return KsdxBuilder(files).run(job, record);
}

std::string KsdxNumber(double value) {
    std::string s = vb::Str(value);
    // Str puts a blank before a number that is not negative: " 12.5" becomes "12.5", while "-3" is
    // left as it is.
    if (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

void SetKsdxKind(KsdxRow& row, int16_t kind, int16_t curLevel, int16_t baseLevel) {
    // A kind other than kKsdxWork is taken as a resource. The type is reset with the kind because
    // its numbers mean different things: 1 is a lower level for work but 機械 for a resource.
    row.kind = kind == kKsdxWork ? kKsdxWork : kKsdxResource;
    if (row.kind == kKsdxResource) {
        row.type = 2;  // 資材
        row.shade = KsdxShade::Resource;
    } else {
        row.type = row.level > baseLevel ? 1 : 0;
        row.shade = baseLevel < curLevel ? KsdxShade::Lower : KsdxShade::White;
    }
}

void SortKsdxByDataOrder(std::vector<KsdxRow>& rows) {
    // Needed before KsdxXml, which derives the nesting from the sequence of the rows.
    std::stable_sort(rows.begin(), rows.end(), [](const KsdxRow& a, const KsdxRow& b) { return a.order < b.order; });
}

void SortKsdxByKindAndType(std::vector<KsdxRow>& rows) {
    // The sort is stable, so rows equal in all four fields keep the order they had in the grid.
    std::stable_sort(rows.begin(), rows.end(), [](const KsdxRow& a, const KsdxRow& b) {
        return std::tie(a.kind, a.type, a.name, a.spec) < std::tie(b.kind, b.type, b.name, b.spec);
    });
}

void SortKsdxByNameAndSpec(std::vector<KsdxRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const KsdxRow& a, const KsdxRow& b) {
        // Between rows of equal name and spec the data order decides, whatever order the grid had
        // before.
        return std::tie(a.name, a.spec, a.order, a.level) < std::tie(b.name, b.spec, b.order, b.level);
    });
}

// Both halves are trimmed and joined without a blank between them; two blank halves give an empty
// name.
std::string KsdxJobName(const job::KojiRecord& job) { return trim(job.JobName1) + trim(job.JobName2); }

std::string KsdxCaption(const job::KojiRecord& job) {
    return "KSDXファイル作成      No." + std::to_string(job.JobNo) + "  " + KsdxJobName(job);
}

}  // namespace lists
