#include "editor/mei_rows.h"

#include "platform/text/fixed_field.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/sheet_amounts.h"
#include "store/sheet_compute.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

constexpr const char* kAmountFormat = "##,###,##0";

UchiCell textCell(std::string s, int palette = -1) { return UchiCell::Text(std::move(s), palette); }
UchiCell numberCell(double v, int decimals = -1) { return UchiCell::Number(v, decimals); }
UchiCell numberOrEmpty(double v, int decimals = -1) { return UchiCell::NumberOrEmpty(v, decimals); }

struct Shown {
    double amount = 0, niji = 0, budget = 0, initial = 0, shobun = 0, kanzai = 0;
    double price = 0, nijiPrice = 0, budgetPrice = 0;
    std::string name, spec, unit, code2, code3, mark, cls, memo, kind;
};

// Disposal and pipe-material amounts: a composed price by its own parts, a
// plain one by its flags (disposal only when positive).
void parts(Shown& s, const store::MeiLineRecord& line, bool composed, const std::string& kind,
           const std::string& pipe, double shobunPart, double kanzaiPart) {
    if (composed) {
        s.shobun = store::LineAmount(line, shobunPart);
        s.kanzai = store::LineAmount(line, kanzaiPart);
        return;
    }
    if (kind == "1") s.shobun = s.amount > 0 ? s.amount : 0;
    if (pipe == "1") s.kanzai = s.amount;
}

void priceAmounts(Shown& s, const store::MeiLineRecord& line, double initialPrice) {
    s.amount = store::LineAmount(line, s.price);
    s.niji = store::LineAmount(line, s.nijiPrice);
    s.budget = store::LineAmount(line, s.budgetPrice);
    s.initial = store::AmountOf(line.Quantity[0], initialPrice);
}

}  // namespace

MeiRowView ShowMeiRow(MeiSheet& sheet, int32_t row, const MeiBaseSums& group1, const MeiBaseSums& group2) {
    auto& st = store::state();
    store::ClearMeiLine();
    store::ReadMeiLine(sheet.recordOf(row));
    const store::MeiLineRecord line = st.MeiLineBuffer;

    MeiRowView v;
    v.code = line.ComponentCode;
    auto& c = v.cells;
    c[1] = textCell("");
    c[2] = numberCell(line.ComponentCode);

    Shown s;
    const store::LineKind kind = store::ClassifyLine(line.ComponentCode);
    if (kind == store::LineKind::RateBase1 || kind == store::LineKind::RateBase2) {
        const MeiBaseSums& base = kind == store::LineKind::RateBase1 ? group1 : group2;
        s.amount = store::LineAmount(line, base.price / 100);
        s.niji = store::LineAmount(line, base.niji / 100);
        s.budget = store::LineAmount(line, base.budget / 100);
        if (kind == store::LineKind::RateBase2) s.initial = store::AmountOf(line.Quantity[0] / 100, base.initial);
        c[3] = textCell("");
        c[4] = textCell(st.CostItemNames[-line.ComponentCode]);
        c[5] = textCell("％");
        c[8] = numberCell(base.price);
        c[16] = textCell("");
        c[18] = numberCell(base.budget);
    } else {
        sheet.LineCode = line.ComponentCode;
        ResolveMeiCode(sheet);
        if (sheet.LineTankaRec > 0) {
            store::BlankTankaStringsB();
            store::ReadTankaB(sheet.LineTankaRec);
            const auto& b = st.TankaBufferB;
            if (b.Code >= 1) {
                const bool composed = b.MeisaiMark == "+";
                s.price = b.Price[1];
                s.nijiPrice = b.NijiPrice[1];
                s.budgetPrice = b.BudgetPrice[1];
                priceAmounts(s, line, b.Price[0]);
                parts(s, line, composed, b.PriceKind, b.KanzaiFlag, b.ShobunAmount[1], b.KanzaiAmount[1]);
                s.name = b.Name;
                s.spec = b.Spec;
                s.unit = b.Unit;
                s.code2 = b.Code2;
                s.code3 = b.Code3;
                s.mark = text::fitText(b.MeisaiMark, 1) + "B" + (b.PackWorkType > 0 ? "p" : "");
                s.memo = b.Memo;
                if (!composed) s.kind = b.PriceKind;
            }
        } else if (sheet.LineTankaRec < 0) {
            store::BlankTankaStringsA();
            store::ReadTankaA(-sheet.LineTankaRec);
            const auto& a = st.TankaBufferA;
            if (a.Code >= 1) {
                const int d = shell::state().CurrentDistrict;
                const bool composed = a.MeisaiMark == "+";
                s.price = a.Price[d];
                s.nijiPrice = a.NijiPrice[d];
                s.budgetPrice = a.BudgetPrice;
                priceAmounts(s, line, s.price);
                parts(s, line, composed, a.PriceKind, a.KanzaiFlag, a.ShobunAmount, a.KanzaiAmount);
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
        c[4] = textCell(text::rtrimBlanks(s.name) + "\r" + text::rtrimBlanks(s.spec));
        c[5] = textCell(s.unit);
        c[8] = numberCell(s.price, PriceDecimals(s.price));
        c[16] = s.nijiPrice == 0 ? textCell("") : numberCell(s.nijiPrice, PriceDecimals(s.nijiPrice));
        c[18] = s.budgetPrice == 0 ? textCell("") : numberCell(s.budgetPrice, PriceDecimals(s.budgetPrice));
    }

    c[6] = numberCell(line.Quantity[1]);
    c[7] = textCell(shell::FormatAligned(line.Quantity[0], kAmountFormat, 3), kLightMagenta);
    c[9] = numberCell(s.amount);
    c[10] = numberOrEmpty(s.initial);
    c[10].palette = kLightMagenta;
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
