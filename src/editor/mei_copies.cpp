/*
 * Asks for a new code and then writes the sheet's header and lines under it, into the job's own
 * files or into the basic price files. Each kind of copy is a pair: the asking function settles on
 * a free code or returns nullopt, and the copying function writes without checking the code again,
 * so it must be given an accepted one. Both copies leave the sheet pointing at the new price
 * through LineCode and LineTankaRec.
 */
#include "editor/mei_copies.h"

#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/mei_store_a.h"
#include "store/sheet_copies.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

constexpr const char* kCodePrompt = "複写先コードを入力して下さい";

// The number typed into the input box, full-width digits read as digits.
double askNumber(const std::string& title, const std::string& proposal) {
    std::string answer = vb::InputBox(kCodePrompt, title, proposal);
    if (!answer.empty()) shell::ToHalfWidthDigits(answer);
    // Val gives 0 for text that does not begin with a number, so Cancel, an empty box and plain
    // letters all reach the callers as 0, their signal to stop.
    return vb::Val(answer);
}

void refuseWithMessage(const std::string& message, const std::string& title) {
    vb::Beep();
    vb::MsgBox(message, vb::vbOKOnly, title);
}

store::TankaRecordB readHeader(const MeiSheet& sheet) { return store::GetTankaB(sheet.Files, sheet.SheetRecord); }

std::vector<store::MeiLineRecord> readLines(const MeiSheet& sheet) {
    std::vector<store::MeiLineRecord> lines;
    for (int32_t row = 1; row <= sheet.count(); ++row) lines.push_back(store::GetMeiLine(sheet.Files, sheet.recordOf(row)));
    return lines;
}

}  // namespace

std::optional<int32_t> AskMeiCopyCode(const store::JobFiles& files) {
    for (;;) {
        const double v = askNumber("明細表複写", "");
        if (v == 0) return std::nullopt;
        if (v > 99999 || v < 1) {
            vb::Beep();
            continue;
        }
        const int32_t code = vb::CLng(v);  // cut: a typed code, a whole number
        const std::string no = "No." + std::to_string(code);
        // The job's own prices are searched before the basic master, so a code present in both is
        // reported as (B).
        if (store::LookupTankaB(files, code)) {
            refuseWithMessage(no + "は既に作成済みです(B)", "明細表複写(B)");
            continue;
        }
        if (store::LookupTankaA(code)) {
            refuseWithMessage(no + "は既に作成済みです(A)", "明細表複写(B)");
            continue;
        }
        return code;
    }
}

int32_t CopyMeiSheetToJob(MeiSheet& sheet, int32_t code) {
    const std::vector<int32_t> recs(sheet.SheetLineRecs.begin() + 1, sheet.SheetLineRecs.end());
    const int32_t n = store::CopyJobSheet(sheet.Files, sheet.SheetRecord, recs, code, store::CopiedCodes::Blank);
    sheet.LineCode = code;
    // A positive number here stands for a .RDM record; the basic copy stores its record negated.
    sheet.LineTankaRec = n;
    return n;
}

std::optional<int32_t> AskMeiBasicCopyCode() {
    auto& sh = shell::state();
    shell::LoadTankaCodeCounter();
    // With the counter at 1500 and codes 1500 and 1501 taken, the loop stops at 1502 and proposes
    // that. The moved counter stays in shell::state() even when the question is then cancelled.
    while (store::FindTankaRecordA(sh.NextBasicCode) > 0) {
        if (sh.NextBasicCode >= 99999) {
            vb::Beep();
            return std::nullopt;
        }
        ++sh.NextBasicCode;
    }
    const std::string proposal = vb::Str(sh.NextBasicCode);
    for (;;) {
        const double v = askNumber("明細表 → 基本明細表複写(B→A)", proposal);
        if (v == 0) return std::nullopt;
        if (v < 1000 || v > 99999) {
            vb::Beep();
            vb::MsgBox("コード１は 1000 から 99999 までです", vb::vbOKOnly);
            continue;
        }
        // 1000 passes the range test above but still brings up this question, as does 12000. No
        // falls through to the lookup, so such a code is accepted if it is free.
        if (v <= 1000 || v > 9999) {
            const int answer = vb::MsgBox("ユーザー登録は " + vb::Str(1001) + " ～ 9999 までの番号でお願いします。",
                                          vb::vbCritical | vb::vbYesNoCancel);
            if (answer == vb::vbCancel) return std::nullopt;
            if (answer == vb::vbYes) continue;
        }
        const int32_t code = vb::CLng(v);  // cut: a typed code, a whole number
        if (store::LookupTankaA(code)) {
            refuseWithMessage("No." + std::to_string(code) + "は既に使用済みです(A)", "明細表→基本明細表複写(B→A)");
            continue;
        }
        return code;
    }
}

int32_t CopyMeiSheetToBasic(MeiSheet& sheet, int32_t code) {
    // Must be set before SaveTankaCodeCounter below, which takes no argument and so depends on the
    // shared state.
    shell::state().NextBasicCode = code;
    const store::TankaRecordB b = readHeader(sheet);
    const std::vector<store::MeiLineRecord> lines = readLines(sheet);
    store::TankaRecordA a;
    a.Code = code;
    a.Name = b.Name;
    a.Spec = b.Spec;
    a.Unit = b.Unit;
    for (int d = 1; d <= 28; ++d) {
        // A job price has one current figure, at index 1, where the basic price has 28 districts:
        // a job price of 1200 becomes 1200 in all 28 places.
        a.Price[d] = b.Price[1];
        a.NijiPrice[d] = b.NijiPrice[1];
    }
    a.BudgetPrice = b.BudgetPrice[1];
    a.SheetQty = b.SheetQty;
    a.RegYearMonth = b.RegYearMonth;
    a.ZappiMode = b.ZappiMode;
    a.UnitBase = b.UnitBase;
    a.MeisaiMark = "+";
    a.RateFlag2 = b.RateFlag2;
    a.RateFlag1 = b.RateFlag1;
    a.BudgetManual = b.BudgetManual;
    a.CalcGroup = b.CalcGroup;
    a.CalcItem = b.CalcItem;
    a.CondCodes = b.CondCodes;
    a.Memo = b.Memo;
    a.SekouQty = b.SekouQty;
    a.MemoPrint = b.MemoPrint;
    a.Sig4Off = b.Sig4Off;
    a.TwoDecimals = b.TwoDecimals;
    a.Multiplier = b.Multiplier;
    a.PriceKind = b.PriceKind;
    a.KanzaiFlag = b.KanzaiFlag;
    const int32_t n = store::NewTankaRecordA();
    store::WriteTankaA(n, a);  // with its six index slots
    for (const store::MeiLineRecord& line : lines) {
        store::MeiLineRecordA l;
        l.ComponentCode = line.ComponentCode;
        // The owner code ties the line to the header just written; the component code is carried
        // over unchanged.
        l.OwnerCode = code;
        l.Quantity = line.Quantity[1];
        l.Base1Flag = line.Base1Flag;
        l.Base2Flag = line.Base2Flag;
        l.LineNote = line.LineNote;
        store::WriteMeiLineA(store::NewMeiLineA(), l);
    }
    store::SaveTankaCodeCounter();
    sheet.LineCode = code;
    sheet.LineTankaRec = -n;
    return n;
}

}  // namespace editor
