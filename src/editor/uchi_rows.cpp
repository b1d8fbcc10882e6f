#include "editor/uchi_rows.h"

#include "editor/state.h"
#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"
#include "store/uchi_store.h"

namespace editor {

namespace {

constexpr const char* kQuantityFormat = "##,###,##0";

UchiCell text(std::string s, int palette = -1) { return UchiCell::Text(std::move(s), palette); }
UchiCell number(double v, int decimals = -1) { return UchiCell::Number(v, decimals); }
UchiCell numberOrEmpty(double v, int decimals = -1) { return UchiCell::NumberOrEmpty(v, decimals); }

struct Shown {
    double amount = 0, niji = 0, budget = 0, price = 0, nijiPrice = 0, budgetPrice = 0;
    double initial = 0, shobun = 0, kanzai = 0;
    std::string name, spec, unit, code2, code3, mark, cls, memo, kind;
};

// Disposal and pipe-material amounts: a composed price by its own parts, a
// plain one by its flags (disposal only when positive).
void parts(Shown& s, bool composed, const std::string& kind, const std::string& pipe, double q,
           double shobunPart, double kanzaiPart) {
    if (!composed && kind == "1") s.shobun = s.amount > 0 ? s.amount : 0;
    else if (composed) s.shobun = store::AmountOf(q, shobunPart);
    if (!composed && pipe == "1") s.kanzai = s.amount;
    else if (composed) s.kanzai = store::AmountOf(q, kanzaiPart);
}

}  // namespace

// Character codes of the three class numbers, each as number text with its
// sign blank, the last two characters kept, joined by "-".
std::string ClassText(const std::array<uint8_t, 3>& cls) {
    std::string out;
    for (size_t i = 0; i < cls.size(); ++i) {
        const std::string t = " " + std::to_string(cls[i]);
        if (i > 0) out += "-";
        out += t.substr(t.size() - 2);
    }
    return out;
}

int PriceDecimals(double price) {
    if (price == vb::Int(price)) return 0;
    if (price * 10 == vb::Int(price * 10)) return 1;
    return 2;
}

UchiRowView ShowUchiRow(UchiLines& lines, int32_t row) {
    auto& st = store::state();
    store::ClearUchiRecord();
    store::ReadUchiLine(lines.recordOf(row));
    const store::UchiRecord u = st.UchiLineBuffer;
    const store::UchiExtRecord x = st.UchiExtBuffer;
    lines.LineCode = u.Code;

    UchiRowView v;
    v.code = u.Code;
    v.textColour = u.Code == kShokei ? Rgb{150, 0, 150}
                 : u.Code == kChukei ? Rgb{0, 150, 150}
                 : u.Code == kDaikei ? Rgb{150, 150, 0}
                                     : Rgb{};
    auto& c = v.cells;
    c[2] = number(u.Code);

    if (isHeadingCode(u.Code)) {
        const std::string indent = u.Code == kShokei ? "  " : u.Code == kChukei ? " " : "";
        c[4] = text(indent + text::rtrimBlanks(u.HeadingName) + "　　計");
        c[9] = number(u.Amount[1]);
        c[10] = number(u.Amount[0]);
        c[13] = numberOrEmpty(u.ShobunAmount);
        c[14] = numberOrEmpty(x.KanzaiAmount[1]);
        c[16] = numberOrEmpty(u.NijiAmount[1]);
        c[18] = numberOrEmpty(u.BudgetAmount[1]);
    } else {
        Shown s;
        const double q1 = u.Quantity[1], q0 = u.Quantity[0];
        ResolveUchiCode(lines);
        if (lines.LineTankaRec > 0) {
            store::BlankTankaStringsB();
            store::ReadTankaB(lines.LineTankaRec);
            const auto& b = st.TankaBufferB;
            const bool composed = b.MeisaiMark == "+";
            if (b.Code >= 1) {
                s.price = b.Price[1];
                s.nijiPrice = b.NijiPrice[1];
                s.budgetPrice = b.BudgetPrice[1];
                s.amount = store::AmountOf(q1, s.price);
                s.niji = store::AmountOf(q1, s.nijiPrice);
                s.budget = store::AmountOf(q1, s.budgetPrice);
                s.initial = store::AmountOf(q0, b.Price[0]);
                parts(s, composed, b.PriceKind, b.KanzaiFlag, q1, b.ShobunAmount[1], b.KanzaiAmount[1]);
                s.name = b.Name;
                s.spec = b.Spec;
                s.unit = b.Unit;
                s.code2 = b.Code2;
                s.code3 = b.Code3;
                s.mark = b.MeisaiMark + "B" + (b.PackWorkType > 0 ? "p" : "");
                s.memo = b.Memo;
            }
            if (!composed) s.kind = b.PriceKind;
        } else if (lines.LineTankaRec < 0) {
            store::BlankTankaStringsA();
            store::ReadTankaA(-lines.LineTankaRec);
            const auto& a = st.TankaBufferA;
            if (a.Code >= 1) {
                const int d = shell::state().CurrentDistrict;
                const bool composed = a.MeisaiMark == "+";
                s.price = a.Price[d];
                s.nijiPrice = a.NijiPrice[d];
                s.budgetPrice = a.BudgetPrice;
                s.amount = store::AmountOf(q1, s.price);
                s.niji = store::AmountOf(q1, s.nijiPrice);
                s.budget = store::AmountOf(q1, s.budgetPrice);
                s.initial = store::AmountOf(q0, s.price);
                parts(s, composed, a.PriceKind, a.KanzaiFlag, q1, a.ShobunAmount, a.KanzaiAmount);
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
            v.unregistered = true;
            s.name = "未登録";
        }
        c[1] = text(s.mark);
        c[3] = text(st.CodeKind == 2 ? s.code3 : s.code2);
        c[4] = text("    " + text::rtrimBlanks(s.name) + "\r    " + text::rtrimBlanks(s.spec));
        c[5] = text(s.unit);
        c[6] = number(q1);
        c[7] = text(shell::FormatAligned(q0, kQuantityFormat, 3), kLightMagenta);
        c[8] = number(s.price, PriceDecimals(s.price));
        c[9] = number(s.amount);
        c[10] = numberOrEmpty(s.initial);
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

    if (u.Code != 0) {
        const auto& ed = state();
        const auto at = [&](const auto& arr) -> double {
            return static_cast<size_t>(row) < arr.size() ? arr[static_cast<size_t>(row)] : 0.0;
        };
        c[20] = number(at(ed.UchiLineRatios));
        if (job::state().JobRecordBuffer.ContractPrice[1] > 0) c[21] = number(at(ed.UchiCostRatios));
    }
    return v;
}

}  // namespace editor
