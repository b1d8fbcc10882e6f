/*
 * Turns stored basic prices into rows of a correction grid and writes edited cells back.
 * MakeCorrectionRow works from a record already read: it takes the memo's conversion factor, then
 * fills texts, figures, differences and averages. StoreCorrectedCell goes the other way: it reads
 * the record again by number, changes the one field behind the cell and writes the record whole,
 * or reports why it did not. The view filter and the bulk commands at the end take lists of record
 * numbers. Nothing is kept between calls, so the store's file is the only shared state.
 */
#include "master/tanka_correction.h"

#include <algorithm>
#include <cmath>

#include "master/tanka_form_data.h"
#include "platform/decimal/currency.h"
#include "platform/decimal/cut.h"
#include "platform/text/cp932.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

using dec::Currency;
using dec::Decimal;
using store::TankaRecordA;

// Amounts pass through four-decimal fixed point before they are added or subtracted, which drops
// binary noise from the doubles; Exact then carries the result into Decimal for the final cut.
Currency Fixed(double v) { return Currency::fromDouble(v); }
Decimal Exact(Currency c) { return Decimal::fromCurrency(c); }
// Int(x × 100 + guard) / 100: hundredths cut toward minus infinity on the
// exact figure, the guard added to the hundredths.
double Hundredths(const Decimal& x, std::string_view guard) {
    // Negative figures move away from zero: -0.3333 is -33.33 hundredths, cut to -34, giving
    // -0.34. The guard lifts a figure a hair below a full hundredth: 0.11999995 with guard 0.00001
    // becomes 12.000005 hundredths and gives 0.12.
    return dec::cut(x, 2, dec::Cut::intPlus(guard)).toDouble();
}

// An amount between -1 and 1 counts as not entered, so a reference price of 0.5 gives neither a
// figure nor a difference.
bool Present(double v) { return std::fabs(v) >= 1; }
bool Whole(double v) { return v == std::floor(v); }  // cut: whether a figure is whole: nothing is cut
bool ShownYm(int16_t ym) { return ym != 0 && ym != 8224; }

std::string Trimmed(const std::string& s) { return text::rtrimBlanks(s); }

}  // namespace

// The memo counts only when it starts with / or * and the same sign closes it: "/1.2/" divides by
// 1.2 and "*3*" multiplies by 3. Any other memo yields the default factor, which callers test as
// MemoConversion::None.
MemoFactor ReadMemoFactor(std::string_view memo) {
    MemoFactor f;
    if (memo.empty() || (memo[0] != '/' && memo[0] != '*')) return f;
    // The delimiter is ASCII, so its byte position is its character position.
    const std::size_t close = memo.find(memo[0], 1);
    // The closing sign must stand at position 2 or later, so "//" with nothing between the signs
    // is no factor.
    if (close == std::string_view::npos || close + 1 < 3) return f;
    const float n = static_cast<float>(vb::Val(memo.substr(1)));  // cut: the memo's number is read as a Single
    // Text without a number reads as 0 and ends here too, so a Divide factor handed out is above
    // zero and can be used as a divisor.
    if (!(n > 0)) return f;
    f.kind = memo[0] == '/' ? MemoConversion::Divide : MemoConversion::Multiply;
    f.n = n;
    return f;
}

bool IsCorrectionNumberColumn(int col) {
    // The range test relies on the numeric order of the tcol constants: a text column placed
    // between Price and GDiff would be taken for a number column.
    return (col >= tcol::Price && col <= tcol::GDiff) || col == tcol::Budget || col == tcol::Order ||
           col == tcol::SekouQty;
}

bool IsComposedPrice(const TankaRecordA& t) { return t.MeisaiMark == "+"; }

// Cells without a figure are skipped rather than set to 0. viewDistrict picks the element of both
// Price and NijiPrice, so it must be a valid index for each.
CorrectionRow MakeCorrectionRow(const TankaRecordA& t, int viewDistrict) {
    CorrectionRow row;
    auto& tx = row.text;
    auto& nm = row.number;
    const MemoFactor f = ReadMemoFactor(t.Memo);
    const double P = t.Price[viewDistrict];
    const Currency Pf = Fixed(P);
    const Currency K = Fixed(t.KeizaiPrice);
    const Currency B = Fixed(t.BukkaPrice);
    const bool hasK = Present(t.KeizaiPrice);
    const bool hasB = Present(t.BukkaPrice);
    // The memo's factor as the decimal it shows (1.2, not 1.2000000477): a
    // reference price it converts to the price itself shows no difference.
    // Every difference and average below is cut from exact figures, those
    // the rule takes in fixed point (K, B, their sum and its product with n
    // to four decimals) and the others (P, G, the quotients) as the decimals
    // they show.
    const Decimal n = f.kind == MemoConversion::None ? Decimal() : Decimal::fromSingle(f.n);
    // The factor in four decimals, used where K, B or their sum is multiplied; 1.23456 becomes
    // 1.2346 here. Divisions and the G price use the unrounded n. With no factor n is a
    // placeholder, and each division by it sits in a Divide branch.
    const Currency nf = Fixed(n.toDouble());
    const Decimal Pd = Decimal::fromDouble(P);

    // K and B count only when present, so a stored 0.5 that is not shown does not switch the row
    // to decimals.
    row.hasDecimals = !Whole(P) || (!Whole(K.toDouble()) && hasK) || (!Whole(B.toDouble()) && hasB);

    tx[tcol::Code] = shell::FormatAligned(t.Code, "#####", 0);
    tx[tcol::Sheet] = IsComposedPrice(t) ? "*" : "";
    tx[tcol::Name1] = Trimmed(t.Name);
    tx[tcol::Name2] = Trimmed(t.Spec);
    tx[tcol::Unit] = Trimmed(t.Unit);
    row.allDistricts = t.AllDistricts == "1";
    nm[tcol::Price] = P;
    nm[tcol::Niji] = t.NijiPrice[viewDistrict];
    // This difference ignores the memo's factor and is not cut to hundredths, unlike the converted
    // ones below.
    if (Present(t.UnitRefPrice)) {
        nm[tcol::Unit8] = t.UnitRefPrice;
        nm[tcol::UnitDiff] = P - t.UnitRefPrice;
    }
    if (ShownYm(t.UnitRefYm)) nm[tcol::UnitYm] = t.UnitRefYm;
    if (hasK) {
        nm[tcol::Keizai] = K.toDouble();
        switch (f.kind) {
            case MemoConversion::None: nm[tcol::KeizaiDiff] = (Pf - K).toDouble(); break;
            case MemoConversion::Divide:
                nm[tcol::KeizaiDiff] = Hundredths(Pd - Exact(K) / n, "0.00001");
                break;
            case MemoConversion::Multiply:
                nm[tcol::KeizaiDiff] = Hundredths(Exact(Pf - K * nf), "0");
                break;
        }
    }
    if (ShownYm(t.KeizaiYm)) nm[tcol::KeizaiYm] = t.KeizaiYm;
    if (hasB) nm[tcol::PriceB] = B.toDouble();
    if (ShownYm(t.BukkaYm)) nm[tcol::PriceBYm] = t.BukkaYm;

    // With both references the factor is applied once to their sum: K 1000, B 1100 and memo "/2/"
    // give 2100 / 2 / 2 = 525, and a price of 530 shows a difference of 5.
    if (hasK && hasB) {
        const Currency sum = K + B;
        const Decimal two = Decimal::fromInt(2);
        const Decimal half = f.kind == MemoConversion::Divide     ? Exact(sum) / n / two
                             : f.kind == MemoConversion::Multiply ? Exact(sum * nf) / two
                                                                  : Exact(sum) / two;
        const double avg = Hundredths(half, "0.001");
        nm[tcol::Average] = avg;
        // Taken from the average already cut, so the two cells agree to the hundredth.
        nm[tcol::AverageDiff] = (Pf - Fixed(avg)).toDouble();
        // Whole references can still average to a fraction: 1000 and 1001 without a factor give
        // 1000.5.
        if (!Whole(avg)) row.hasDecimals = true;
    } else if (hasK || hasB) {
        const Currency R = hasK ? K : B;
        // With one reference and no factor the Average cell stays unset. With a factor, average
        // and difference are cut separately and may differ by a hundredth: R 100, memo "/3/" and
        // price 33 show 33.33 and -0.34.
        switch (f.kind) {
            case MemoConversion::None: nm[tcol::AverageDiff] = (Pf - R).toDouble(); break;
            case MemoConversion::Divide:
                nm[tcol::Average] = Hundredths(Exact(R) / n, "0.0001");
                nm[tcol::AverageDiff] = Hundredths(Pd - Exact(R) / n, "0.0001");
                break;
            case MemoConversion::Multiply:
                nm[tcol::Average] = Hundredths(Exact(R * nf), "0.0001");
                nm[tcol::AverageDiff] = Hundredths(Exact(Pf - R * nf), "0.0001");
                break;
        }
    }
    if (Present(t.GPrice)) {
        const double G = t.GPrice;
        const Decimal Gd = Decimal::fromDouble(G);
        nm[tcol::PriceG] = G;
        switch (f.kind) {
            case MemoConversion::None: nm[tcol::GDiff] = P - G; break;
            case MemoConversion::Divide:
                nm[tcol::GDiff] = Hundredths(Pd - Gd / n, "0.0001");
                break;
            case MemoConversion::Multiply:
                nm[tcol::GDiff] = Hundredths(Pd - Gd * n, "0.0001");
                break;
        }
    }
    tx[tcol::GCode] = Trimmed(t.GCode);
    tx[tcol::CodeB] = Trimmed(t.CodeB);
    nm[tcol::Budget] = t.BudgetPrice;
    nm[tcol::Order] = t.SortOrder;
    tx[tcol::Code2] = Trimmed(t.Code2);
    tx[tcol::Code3] = Trimmed(t.Code3);
    tx[tcol::CodeExt] = Trimmed(t.Code12);
    tx[tcol::Zappi] = Trimmed(t.ZappiMode);
    if (t.SekouQty > 0) nm[tcol::SekouQty] = t.SekouQty;
    tx[tcol::Kind] = Trimmed(t.PriceKind);
    tx[tcol::Memo] = Trimmed(t.Memo);
    tx[tcol::Stamp] = StampText(t.RegYearMonth);
    return row;
}

// Width is measured by byteWidth, not by character count. The cut comes first, so the blanks only
// fill what is left: "A1" at width 10 gets eight.
std::string Padded(const std::string& s, int width) {
    std::string out = text::cutToWidth(s, width);
    out.append(static_cast<std::size_t>(std::max(0, width - text::byteWidth(out))), ' ');
    return out;
}

// The commas must go first because Val stops at a character it cannot read: "1,200" would give 1.
// An empty cell gives 0.
double CellNumber(const std::string& cellText) {
    std::string plain = cellText;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    return vb::Val(plain);
}

namespace {

// A code cell (code-B, ｺｰﾄﾞ2, ｺｰﾄﾞ3, CODE) and the look-up of its index.
struct CodeColumn {
    std::string TankaRecordA::*field;
    int width;
    store::Found<TankaRecordA> (*lookup)(std::string);
    const char* title;
    // True leaves the record unwritten when another price has the code; false only warns and
    // stores it.
    bool refuses;
};

// Returns null for a column without a code index. StoreCorrectedCell dereferences the result
// untested, so its case labels for code cells must match the ones handled here.
const CodeColumn* CodeColumnOf(int col) {
    static const CodeColumn codeB{&TankaRecordA::CodeB, 10, store::LookupTankaByCodeBFieldA,
                                  "CODE-Bが重複していますが登録します。", false};
    static const CodeColumn code2{&TankaRecordA::Code2, 10, store::LookupTankaByCode2A, "コード２が重複しています。",
                                  true};
    static const CodeColumn code3{&TankaRecordA::Code3, 10, store::LookupTankaByCode3A, "コード３が重複しています。",
                                  true};
    static const CodeColumn codeExt{&TankaRecordA::Code12, 12, store::LookupTankaByCodeFieldA,
                                    "CODEが重複していますが登録します。", false};
    switch (col) {
        case tcol::CodeB: return &codeB;
        case tcol::Code2: return &code2;
        case tcol::Code3: return &code3;
        case tcol::CodeExt: return &codeExt;
        default: return nullptr;
    }
}


// A text cell into its field, cut to the field width.
void StoreText(std::string& field, const std::string& cell, std::string_view name) {
    field = text::cutToWidth(cell, TankaRecordA::width(name));
}

}  // namespace

// The record is read afresh, so fields other than the edited one keep what the file holds. The
// write comes after the switch, and every refusal returns before it.
CellStoreResult StoreCorrectedCell(int32_t recordNo, int col, const std::string& cellText, int viewDistrict,
                                   float stamp) {
    CellStoreResult res;
    if (col < tcol::Name1 || col > tcol::Memo) {
        res.record = store::GetTankaA(recordNo);
        return res;
    }
    TankaRecordA t = store::GetTankaA(recordNo);
    // Kept before any change, so a refused edit hands back the record as stored and the caller can
    // show the old value again.
    res.record = t;
    const bool composed = IsComposedPrice(t);
    const double value = CellNumber(cellText);
    auto refuse = [&](StoreOutcome why) {
        if (why == StoreOutcome::Refused) vb::Beep();
        res.outcome = why;
        return res;
    };
    switch (col) {
        case tcol::Name1: StoreText(t.Name, cellText, "Name"); break;
        case tcol::Name2: StoreText(t.Spec, cellText, "Spec"); break;
        case tcol::Unit: StoreText(t.Unit, cellText, "Unit"); break;
        case tcol::Memo: StoreText(t.Memo, cellText, "Memo"); break;
        case tcol::Price:
        case tcol::Niji: {
            if (composed) return refuse(StoreOutcome::Refused);
            auto& prices = col == tcol::Price ? t.Price : t.NijiPrice;
            if (t.AllDistricts == "1") {
                // A price marked for all districts takes the typed value in elements 1 to 28
                // whichever district is viewed; otherwise only the viewed one changes.
                for (int k = 1; k <= 28; ++k) prices[k] = value;
            } else {
                prices[viewDistrict] = value;
            }
            break;
        }
        case tcol::Unit8: t.UnitRefPrice = value; break;
        case tcol::UnitYm: t.UnitRefYm = vb::CInt(value); break;  // cut: a typed year-month, a whole number
        case tcol::Keizai: t.KeizaiPrice = value; break;
        case tcol::KeizaiYm: t.KeizaiYm = vb::CInt(value); break;  // cut: a typed year-month, a whole number
        case tcol::PriceB: t.BukkaPrice = value; break;
        case tcol::PriceBYm: t.BukkaYm = vb::CInt(value); break;  // cut: a typed year-month, a whole number
        case tcol::PriceG: t.GPrice = value; break;
        case tcol::Order: t.SortOrder = vb::CInt(value); break;  // cut: a typed order, a whole number
        case tcol::Budget:
            // A composed price takes a typed budget only while BudgetManual is "1"; other prices
            // take it regardless.
            if (composed && t.BudgetManual != "1") return refuse(StoreOutcome::Refused);
            t.BudgetPrice = value;
            break;
        // cut: a typed work quantity for its Single field
        case tcol::SekouQty: t.SekouQty = value > 0 ? static_cast<float>(value) : 0.0f; break;
        case tcol::Zappi:
            // For a price that is not composed this returns with nothing written and, unlike a
            // refusal, without a beep.
            if (!composed) return res;
            t.ZappiMode = Trimmed(cellText) == "1" ? "1" : " ";
            break;
        case tcol::Kind:
            if (!composed) {
                std::string k = text::trimBlanks(cellText);
                if (k == "0") k.clear();
                // Empty or "0" clears the kind to a blank. Text outside this list, such as "7",
                // keeps the old kind, yet the record is still written.
                if (k.empty() || k == "1" || k == "2" || k == "3" || k == "4" || k == "5" || k == "9")
                    t.PriceKind = k.empty() ? " " : k;
            }
            break;
        case tcol::GCode: {
            const bool empty = cellText.empty() || cellText == std::string(14, ' ');
            t.GCode = empty ? std::string(14, ' ') : Padded(cellText, 14);
            break;
        }
        case tcol::CodeB:
        case tcol::Code2:
        case tcol::Code3:
        case tcol::CodeExt: {
            const CodeColumn& c = *CodeColumnOf(col);
            const std::string blanks(static_cast<std::size_t>(c.width), ' ');
            // A blank code skips the duplicate check, so many prices can go without one.
            if (cellText.empty() || cellText == blanks) {
                t.*c.field = blanks;
                break;
            }
            // The same padded key is used for the look-up, the message and the stored field.
            const std::string key = Padded(cellText, c.width);
            const store::Found<TankaRecordA> found = c.lookup(key);
            // Finding the record being edited is no duplicate, so a code can be entered again
            // unchanged.
            if (found && found.record != recordNo) {
                vb::Beep();
                vb::MsgBox("No." + std::to_string(found.value.Code) + ":" + Padded(found.value.Name, 30) +
                               Padded(found.value.Spec, 30),
                           vb::vbOKOnly, key + c.title);
                if (c.refuses) {
                    res.outcome = StoreOutcome::DuplicateRefused;
                    return res;
                }
            }
            t.*c.field = key;
            break;
        }
        default: break;  // 地区 and the computed columns: nothing changes
    }
    // Depends on the order of the tcol constants: only columns from Unit through Niji renew the
    // stamp, even when the typed value equals the old one.
    if (col >= tcol::Unit && col <= tcol::Niji) t.RegYearMonth = stamp;
    store::WriteTankaA(recordNo, t);
    res.outcome = StoreOutcome::Written;
    res.record = t;
    return res;
}

std::vector<int32_t> FilterCorrectionView(const std::vector<int32_t>& all, CorrectionView view) {
    if (view == CorrectionView::All) return all;
    std::vector<int32_t> out;
    // Comparing the two truths serves both remaining views: Composed keeps the composed prices,
    // the other view keeps the rest. The order of the input list is preserved.
    for (const int32_t r : all)
        if (IsComposedPrice(store::GetTankaA(r)) == (view == CorrectionView::Composed)) out.push_back(r);
    return out;
}

namespace {
template <class F>
void RewriteEach(const std::vector<int32_t>& records, F change) {
    // Each record is written before the next is read, so a run that stops part-way keeps the
    // changes already made.
    for (const int32_t r : records) {
        TankaRecordA t = store::GetTankaA(r);
        change(t);
        store::WriteTankaA(r, t);
    }
}
}  // namespace

void SetAllDistrictsMark(const std::vector<int32_t>& records, bool all) {
    // Only the mark changes. The district prices stay as they are until a price is next typed,
    // which then fills all 28.
    RewriteEach(records, [all](TankaRecordA& t) { t.AllDistricts = all ? "1" : " "; });
}

void CopyPricesToSecondary(const std::vector<int32_t>& records) {
    // Copies the prices of every district, not just the viewed one, and does not test for composed
    // prices. The registration stamp stays as it was.
    RewriteEach(records, [](TankaRecordA& t) { t.NijiPrice = t.Price; });
}

void ClearSecondaryPrices(const std::vector<int32_t>& records) {
    RewriteEach(records, [](TankaRecordA& t) { t.NijiPrice.v.fill(0.0); });
}

}  // namespace master
