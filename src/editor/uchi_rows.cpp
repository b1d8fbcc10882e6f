/*
 * Turns one breakdown line into the cells the grid shows for it. ShowUchiRow reads the record,
 * takes the row colour and ratio cells from UchiRatioCells, then fills the other columns on top: a
 * heading from the sums stored in its record, a priced line from its unit price resolved at that
 * moment. Ratios are not worked out here but come from the figures of a totals run, so they are
 * only as fresh as that run. The active code and, except for a heading, the price record are left
 * in `lines`.
 */
#include "editor/uchi_rows.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/line_contribution.h"
#include "store/job_files.h"
#include "store/price_lookup.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

constexpr const char* kQuantityFormat = "##,###,##0";

UchiCell text(std::string s, int palette = -1) { return UchiCell::Text(std::move(s), palette); }
UchiCell number(double v, int decimals = -1) { return UchiCell::Number(v, decimals); }
UchiCell numberOrEmpty(double v, int decimals = -1) { return UchiCell::NumberOrEmpty(v, decimals); }

using Shown = PricedRow;

}  // namespace

// Both quantities are priced with the same component, so `initial` is the initial quantity at the
// price `c` holds now. Only `initial` depends on `initialQuantity`; the other amounts follow
// `quantity`.
void PricedRow::setAmounts(const store::JobComponent& c, double quantity, double initialQuantity) {
    const store::LineContribution<double> k = store::ContributionOf(c, quantity);
    price = c.price;
    nijiPrice = c.niji;
    budgetPrice = c.budget;
    amount = k.amount;
    niji = k.niji;
    budget = k.budget;
    shobun = k.shobun;
    kanzai = k.kanzai;
    initial = store::InitialAmountOf(c, initialQuantity);
}

// Character codes of the three class numbers, each as number text with its
// sign blank, the last two characters kept, joined by "-".
std::string ClassText(const std::array<uint8_t, 3>& cls) {
    std::string out;
    for (size_t i = 0; i < cls.size(); ++i) {
        // The leading blank guarantees two characters, so size() - 2 cannot wrap below 0. Classes
        // 5, 12 and 123 give " 5-12-23".
        const std::string t = " " + std::to_string(cls[i]);
        if (i > 0) out += "-";
        out += t.substr(t.size() - 2);
    }
    return out;
}

int PriceDecimals(double price) { return shell::ShownDecimals(price, 2); }

UchiRowView ShowUchiRow(UchiLines& lines, const UchiRowFigures& rows, int32_t row, store::JobPriceLookups* prices) {
    store::UchiLine ul = store::GetUchiLine(lines.Files, lines.recordOf(row));
    // A number that is no number is shown as 0 and noted, so the row and the
    // rows after it can still be shown.
    if (store::HasUnreadableNumber(ul.line) || store::HasUnreadableNumber(ul.ext)) {
        store::NoteUnreadableRecord(lines.Files.path(store::files::kJobUchi),
                                    lines.recordOf(row));
        // These are the record's numbers the cells below show or multiply. Only the copy in `ul`
        // is set to 0; the record is not written back.
        for (double* v : {&ul.line.Quantity[0], &ul.line.Quantity[1], &ul.line.Amount[0], &ul.line.Amount[1],
                          &ul.line.NijiAmount[1], &ul.line.BudgetAmount[1], &ul.line.ShobunAmount,
                          &ul.ext.KanzaiAmount[1]})
            if (store::UnreadableNumber(*v)) *v = 0;
    }
    const store::UchiRecord& u = ul.line;
    const store::UchiExtRecord& x = ul.ext;
    lines.LineCode = u.Code;
    // A blank line (inserted, no code given yet) is shown as an empty row,
    // not as an unregistered price.
    if (u.Code == 0) {
        // Clears the price record an earlier row left behind, so that it is not taken for this
        // line's.
        lines.LineTankaRec = 0;
        return UchiRatioCells(lines, rows, 0, row);
    }

    // Must come first: it creates the view with the colour and columns 20 and 21, and both
    // branches below add to it without touching those.
    UchiRowView v = UchiRatioCells(lines, rows, u.Code, row);
    auto& c = v.cells;
    c[2] = number(u.Code);

    if (isHeadingCode(u.Code)) {
        // The indent follows the heading level: the lowest gets two blanks, the middle one a
        // single blank, the top none.
        const std::string indent = u.Code == kShokei ? "  " : u.Code == kChukei ? " " : "";
        c[4] = text(indent + text::rtrimBlanks(u.HeadingName) + "　　計");
        // Heading sums are shown as writeHeading in the totals last stored them, not added up
        // here. If a run stores nothing, the earlier sums stay on show.
        c[9] = number(u.Amount[1]);
        c[10] = number(u.Amount[0]);
        c[13] = numberOrEmpty(u.ShobunAmount);
        c[14] = numberOrEmpty(x.KanzaiAmount[1]);
        c[16] = numberOrEmpty(u.NijiAmount[1]);
        c[18] = numberOrEmpty(u.BudgetAmount[1]);
    } else {
        // Starts with empty texts and zero amounts, which is what shows when no price with a code
        // of 1 or more is found.
        Shown s;
        const double q1 = u.Quantity[1], q0 = u.Quantity[0];
        const store::ResolvedPrice p = store::ResolvePrice(lines.Files, u.Code, prices);
        lines.LineTankaRec = p.record;
        if (p.isJob()) {
            const auto& b = p.job();
            const bool composed = b.MeisaiMark == "+";
            if (b.Code >= 1) {
                s.setAmounts(store::ComponentOf(b), q1, q0);
                s.name = b.Name;
                s.spec = b.Spec;
                s.unit = b.Unit;
                s.code2 = b.Code2;
                s.code3 = b.Code3;
                // A mark of "+" with a PackWorkType above 0 reads "+Bp"; a basic price with the
                // same mark reads "+A".
                s.mark = b.MeisaiMark + "B" + (b.PackWorkType > 0 ? "p" : "");
                s.memo = b.Memo;
            }
            if (!composed) s.kind = b.PriceKind;
        } else if (p.isBasic()) {
            const auto& a = p.basic();
            if (a.Code >= 1) {
                const bool composed = a.MeisaiMark == "+";
                // A basic price depends on the current district, so the same line can show other
                // amounts once the district is changed.
                s.setAmounts(store::ComponentOf(a, shell::state().CurrentDistrict), q1, q0);
                s.name = a.Name;
                s.spec = a.Spec;
                s.unit = text::rtrimBlanks(a.Unit);
                s.code2 = text::rtrimBlanks(a.Code2);
                s.code3 = text::rtrimBlanks(a.Code3);
                s.mark = a.MeisaiMark + "A";
                s.cls = ClassText(a.ClassCode);
                s.memo = a.Memo;
                if (!composed) s.kind = a.PriceKind;
            }
        } else {
            // The row is still filled in: price and amount show 0, while the cells made by
            // numberOrEmpty stay empty.
            v.unregistered = true;
            s.name = "未登録";
        }
        c[1] = text(s.mark);
        c[3] = text(store::state().CodeKind == 2 ? s.code3 : s.code2);
        c[4] = text("    " + text::rtrimBlanks(s.name) + "\r    " + text::rtrimBlanks(s.spec));
        c[5] = text(s.unit);
        c[6] = number(q1);
        c[7] = text(shell::FormatAligned(q0, kQuantityFormat, 3), kLightMagenta);
        // Decimals are set cell by cell because they depend on the price: 1200 shows none, 12.5
        // one and 12.25 two.
        c[8] = number(s.price, PriceDecimals(s.price));
        c[9] = number(s.amount);
        c[10] = numberOrEmpty(s.initial);
        // The number helpers take no colour, so it is set afterwards; on an empty cell it has no
        // text to colour.
        c[10].palette = kLightMagenta;
        c[11] = text(u.DewaterMark == "1" ? "*" : "", kLightRed);
        c[12] = text(u.PrintMark == "1" ? "*" : "", kLightBlue);
        c[13] = numberOrEmpty(s.shobun);
        c[14] = numberOrEmpty(s.kanzai);
        c[15] = numberOrEmpty(s.nijiPrice, PriceDecimals(s.nijiPrice));
        c[16] = numberOrEmpty(s.niji);
        c[17] = numberOrEmpty(s.budgetPrice, PriceDecimals(s.budgetPrice));
        c[18] = numberOrEmpty(s.budget);
        c[19] = text(s.cls);
        c[22] = text(s.memo);
        c[23] = text(s.kind);
    }
    return v;
}

// Reads no file, so the ratios of a row can be refreshed after a totals run from its code alone.
// Code 0 gets neither ratio cell.
UchiRowView UchiRatioCells(const UchiLines& lines, const UchiRowFigures& rows, int32_t code, int32_t row) {
    UchiRowView v;
    v.code = code;
    v.textColour = code == kShokei ? Rgb{150, 0, 150}
                 : code == kChukei ? Rgb{0, 150, 150}
                 : code == kDaikei ? Rgb{150, 150, 0}
                                   : Rgb{};
    if (code != 0) {
        const auto at = [&](const auto& arr) -> double {
            // Figures that do not reach this row, such as those of a default-made UchiRowFigures,
            // count as 0. A negative row turns into a huge index and fails the same test.
            return static_cast<size_t>(row) < arr.size() ? vb::ShownValue(arr[static_cast<size_t>(row)]) : 0.0;
        };
        v.cells[20] = number(at(rows.LineRatios));
        // Without a work price there is nothing to take a share of, so the cell stays empty
        // instead of showing 0.
        if (lines.WorkPrice > 0) v.cells[21] = number(at(rows.CostRatios));
    }
    return v;
}

}  // namespace editor
