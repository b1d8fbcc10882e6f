/*
 * Turns one stored sheet line into the cells of its grid row. A line is either a rate on a base
 * sum or a priced code looked up among the job's and the basic master's prices; both branches
 * collect their figures in one PricedRow, from which the columns common to both are filled at the
 * end.
 */
#include "editor/mei_rows.h"

#include "platform/text/fixed_field.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/sheet_amounts.h"
#include "store/sheet_compute.h"
#include "store/state.h"
#include "store/line_contribution.h"
#include "store/price_lookup.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

constexpr const char* kAmountFormat = "##,###,##0";

UchiCell textCell(std::string s, int palette = -1) { return UchiCell::Text(std::move(s), palette); }
UchiCell numberCell(double v, int decimals = -1) { return UchiCell::Number(v, decimals); }
UchiCell numberOrEmpty(double v, int decimals = -1) { return UchiCell::NumberOrEmpty(v, decimals); }

using Shown = PricedRow;

}  // namespace

MeiRowView ShowMeiRow(MeiSheet& sheet, int32_t row, const MeiBaseSums& group1, const MeiBaseSums& group2) {
    const auto& st = store::state();
    const store::MeiLineRecord line = store::GetMeiLine(sheet.Files, sheet.recordOf(row));

    MeiRowView v;
    v.code = line.ComponentCode;
    auto& c = v.cells;
    c[1] = textCell("");
    c[2] = numberCell(line.ComponentCode);

    Shown s;
    const store::LineKind kind = store::ClassifyLine(line.ComponentCode);
    if (kind == store::LineKind::RateBase1 || kind == store::LineKind::RateBase2) {
        const MeiBaseSums& base = kind == store::LineKind::RateBase1 ? group1 : group2;
        // The quantity of a rate line is a percentage, so the base goes in divided by 100: a base
        // of 12000 is passed as 120 and a quantity of 5 then stands for 5 %.
        s.amount = store::LineAmount(line, base.price / 100);
        s.niji = store::LineAmount(line, base.niji / 100);
        s.budget = store::LineAmount(line, base.budget / 100);
        // Only the second group has an initial amount; a line of the first leaves s.initial as it
        // started.
        if (kind == store::LineKind::RateBase2) s.initial = store::AmountOf(line.Quantity[0] / 100, base.initial);
        c[3] = textCell("");
        // Rate codes are negative and their names are indexed by the positive number: code -4
        // takes entry 4.
        c[4] = textCell(st.CostItemNames[-line.ComponentCode]);
        c[5] = textCell("％");
        c[8] = numberCell(base.price);
        c[16] = textCell("");
        c[18] = numberCell(base.budget);
    } else {
        // Rate rows do not pass here, so LineCode and LineTankaRec keep what the last priced row
        // left.
        sheet.LineCode = line.ComponentCode;
        const store::ResolvedPrice p = store::ResolvePrice(sheet.Files, line.ComponentCode);
        sheet.LineTankaRec = p.record;
        if (p.isJob()) {
            const auto& b = p.job();
            // A record found with a code below 1 fills nothing in: the row keeps its blank texts
            // and is not flagged as unregistered.
            if (b.Code >= 1) {
                const bool composed = b.MeisaiMark == "+";
                s.setAmounts(store::ComponentOf(b), line.Quantity[1], line.Quantity[0]);
                s.name = b.Name;
                s.spec = b.Spec;
                s.unit = b.Unit;
                s.code2 = b.Code2;
                s.code3 = b.Code3;
                // The first character tells a composed price, the letter the source: a composed
                // job price with a PackWorkType above 0 shows "+Bp", a composed basic one "+A".
                s.mark = text::fitText(b.MeisaiMark, 1) + "B" + (b.PackWorkType > 0 ? "p" : "");
                s.memo = b.Memo;
                if (!composed) s.kind = b.PriceKind;
            }
        } else if (p.isBasic()) {
            const auto& a = p.basic();
            if (a.Code >= 1) {
                const bool composed = a.MeisaiMark == "+";
                // A basic price differs by district, so the amounts follow the current district; a
                // job price needs none.
                s.setAmounts(store::ComponentOf(a, shell::state().CurrentDistrict), line.Quantity[1], line.Quantity[0]);
                s.name = a.Name;
                s.spec = a.Spec;
                s.unit = text::rtrimBlanks(a.Unit);
                s.code2 = text::rtrimBlanks(a.Code2);
                s.code3 = text::rtrimBlanks(a.Code3);
                s.mark = text::fitText(a.MeisaiMark, 1) + "A";
                s.cls = ClassText(a.ClassCode);
                s.memo = a.Memo;
                if (!composed) s.kind = a.PriceKind;
            }
        } else {
            v.unregistered = true;
            s.name = "未登録";
        }
        c[1] = textCell(s.mark);
        c[3] = textCell(st.CodeKind == 2 ? s.code3 : s.code2);
        // Name and specification share one cell, parted by a carriage return; trailing blanks go
        // first so that they do not pad either part.
        c[4] = textCell(text::rtrimBlanks(s.name) + "\r" + text::rtrimBlanks(s.spec));
        c[5] = textCell(s.unit);
        c[8] = numberCell(s.price, PriceDecimals(s.price));
        c[16] = s.nijiPrice == 0 ? textCell("") : numberCell(s.nijiPrice, PriceDecimals(s.nijiPrice));
        c[18] = s.budgetPrice == 0 ? textCell("") : numberCell(s.budgetPrice, PriceDecimals(s.budgetPrice));
    }

    c[6] = numberCell(line.Quantity[1]);
    // Quantity[0] is the quantity behind the initial amount in column 10, hence the same colour
    // for both; Quantity[1] in column 6 is the current one.
    c[7] = textCell(shell::FormatAligned(line.Quantity[0], kAmountFormat, 3), kLightMagenta);
    c[9] = numberCell(s.amount);
    c[10] = numberOrEmpty(s.initial);
    c[10].palette = kLightMagenta;
    // The flags stand crosswise to their numbers: Base2Flag in column 11, Base1Flag in column 12.
    c[11] = textCell(line.Base2Flag == "1" ? "*" : "", kLightRed);
    c[12] = textCell(line.Base1Flag == "1" ? "*" : "", kLightBlue);
    c[13] = textCell(text::trimBlanks(line.LineNote));
    c[14] = numberOrEmpty(s.shobun);
    c[15] = numberOrEmpty(s.kanzai);
    c[17] = numberOrEmpty(s.niji);
    c[19] = numberOrEmpty(s.budget);
    c[20] = textCell(s.cls);
    c[21] = textCell(s.memo);
    c[22] = textCell(s.kind);
    return v;
}

}  // namespace editor
