/*
 * Carries out the commands that create, copy and delete basic sheets, working directly on the
 * master records and the line records. AskMasCode settles a code with the user first; the creating
 * functions take that code as given and do not test again whether it is in use. The in-memory
 * counter NextBasicCode links the steps: the proposal moves it, an accepted basic code sets it,
 * and a new sheet or basic copy then saves it. Deletion asks only when another sheet uses the
 * code, and writes nothing before the answer.
 */
#include "editor/mei_mas_sheets.h"

#include <cmath>
#include <string>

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

constexpr int32_t kHighestCode = 99999;

// inUseTitle is empty for BasicCopy because AskMasCode only beeps there and shows no in-use
// message.
struct Prompt {
    const char* question;
    const char* title;
    const char* inUseTitle;
};

Prompt promptOf(MasCodeFor what) {
    switch (what) {
    case MasCodeFor::NewSheet: return {"登録コードを入力して下さい", "新規明細表", "新規明細表作成(A)"};
    case MasCodeFor::NewPrice: return {"登録コードを入力して下さい", "新規単価", "新規単価作成(A)"};
    case MasCodeFor::BasicCopy: return {"複写先コードを入力して下さい", "基本単価明細表複写", ""};
    case MasCodeFor::JobCopy: break;
    }
    return {"複写先コードを入力して下さい", "積算データ明細表への複写", "明細表複写(B)"};
}

// The range of the command; false after the beep and its message.
bool inRange(MasCodeFor what, double v) {
    // The value is compared as a double, before AskMasCode narrows it to int32_t, so a huge typed
    // number is refused here and never reaches the cast.
    const double low = what == MasCodeFor::BasicCopy ? 1001 : 1;
    if (v >= low && v <= kHighestCode) return true;
    vb::Beep();
    switch (what) {
    case MasCodeFor::NewSheet: vb::MsgBox("コード１は 1 から 99999までです", vb::vbOKOnly); break;
    case MasCodeFor::NewPrice: vb::MsgBox("コード１は 1 から 99999 までです", vb::vbOKOnly); break;
    case MasCodeFor::BasicCopy: vb::MsgBox("コード１は1001から99999 までです", vb::vbOKOnly); break;
    case MasCodeFor::JobCopy: break;
    }
    return false;
}

enum class UserRange { Accept, AskAgain, GiveUp };

// Codes 1001 to 9999 pass without a question; 1000 or 10000 brings it up. Yes returns to the input
// box, Cancel ends the command, and No keeps the code as typed.
UserRange userRange(MasCodeFor what, bool forBreakdown, int32_t code) {
    if (what == MasCodeFor::JobCopy || !forBreakdown) return UserRange::Accept;
    if (code > 1000 && code <= 9999) return UserRange::Accept;
    const int answer = vb::MsgBox("ユーザー登録は 1001 ～ 9999 までの番号でお願いします。",
                                  vb::vbYesNoCancel | vb::vbCritical, std::string());
    if (answer == vb::vbYes) return UserRange::AskAgain;
    if (answer == vb::vbCancel) return UserRange::GiveUp;
    return UserRange::Accept;
}

// A job copy is checked against the job's prices alone, so a code that exists only in the basic
// master is accepted for it.
bool inUse(const store::JobFiles& job, MasCodeFor what, int32_t code) {
    if (what == MasCodeFor::JobCopy) return static_cast<bool>(store::LookupTankaB(job, code));
    return store::FindTankaRecordA(code) > 0;
}

// The sheet's lines in row order, read before anything is written.
std::vector<store::MeiLineRecordA> linesOf(const MeiMasSheet& sheet) {
    std::vector<store::MeiLineRecordA> out;
    for (int32_t r = 1; r <= sheet.count(); ++r)
        if (const int32_t rec = sheet.recordOf(r); rec > 0) out.push_back(store::GetMeiLineA(rec));
    return out;
}

}  // namespace

int32_t ProposeMasCode() {
    shell::State& sh = shell::state();
    shell::LoadTankaCodeCounter();
    if (sh.NextBasicCode <= 0) sh.NextBasicCode = 7000;
    while (store::FindTankaRecordA(sh.NextBasicCode) > 0) {
        // Tested before the increment: with 99998 in use and 99999 free the loop still reaches
        // 99999, and it gives up only when 99999 is taken as well.
        if (sh.NextBasicCode >= kHighestCode) {
            vb::Beep();
            return 0;
        }
        // The search advances the shared counter itself, so the position stays in memory even if
        // the user then cancels.
        ++sh.NextBasicCode;
    }
    return sh.NextBasicCode;
}

int32_t AskMasCode(const store::JobFiles& job, MasCodeFor what, bool forBreakdown) {
    const Prompt p = promptOf(what);
    std::string proposal;
    if (what != MasCodeFor::JobCopy) {
        const int32_t code = ProposeMasCode();
        if (code == 0) return 0;
        proposal = std::to_string(code);
    }
    for (;;) {
        std::string answer = vb::InputBox(p.question, p.title, proposal);
        if (!answer.empty()) shell::ToHalfWidthDigits(answer);
        // Rounds half to even in the default rounding mode, so 1200.5 becomes 1200. Empty or
        // non-numeric text gives 0, which ends the command before the range check can beep.
        const double v = std::nearbyint(vb::Val(answer));  // cut: a typed code, a whole number
        if (v == 0) return 0;
        if (!inRange(what, v)) continue;
        const auto code = static_cast<int32_t>(v);  // cut: a typed code, a whole number
        // A retry after this point offers the code just typed; an out-of-range entry leaves the
        // earlier proposal in the box.
        proposal = std::to_string(code);
        switch (userRange(what, forBreakdown, code)) {
        case UserRange::GiveUp: return 0;
        // This continue restarts the for loop, while the break under Accept leaves only the switch
        // and goes on to the in-use check.
        case UserRange::AskAgain: continue;
        case UserRange::Accept: break;
        }
        if (inUse(job, what, code)) {
            vb::Beep();
            if (what != MasCodeFor::BasicCopy)
                vb::MsgBox("No." + std::to_string(code) + "は既に作成済みです", vb::vbOKOnly, std::string(p.inUseTitle));
            continue;
        }
        if (what != MasCodeFor::JobCopy) shell::state().NextBasicCode = code;
        return code;
    }
}

// The full-sheet test comes before any write, so a refusal leaves no orphan price record. Any r
// past the last line appends directly after it.
bool NewMasSheetOnRow(MeiMasSheet& sheet, int32_t r, int32_t code) {
    const bool added = r > sheet.count();
    if (added && sheet.count() >= kMaxMeiLines) return false;
    store::TankaRecordA price;
    price.Code = code;
    price.MeisaiMark = "+";
    const int32_t rec = store::AppendTankaA(price);  // with its six index slots
    store::MeiLineRecordA line;
    int32_t lineRec = 0;
    if (added) {
        lineRec = store::NewMeiLineA();
        // Both vectors must grow together: count() looks at LineRecords only, and priceOf() uses
        // that bound to index LinePriceRecords.
        sheet.LineRecords.push_back(lineRec);
        sheet.LinePriceRecords.push_back(rec);
    } else {
        lineRec = sheet.recordOf(r);
        // Reading the stored line first is what preserves its other fields; only the component and
        // owner codes are replaced below.
        line = store::GetMeiLineA(lineRec);
        sheet.LinePriceRecords[static_cast<std::size_t>(r)] = rec;
    }
    line.ComponentCode = code;
    line.OwnerCode = sheet.SheetCode;
    store::WriteMeiLineA(lineRec, line);
    sheet.EntryCode = code;
    sheet.EntryPriceRecord = rec;
    shell::state().NextBasicCode = code;
    store::SaveTankaCodeCounter();
    return true;
}

int32_t CopyMasSheet(const MeiMasSheet& sheet, int32_t code) {
    store::TankaRecordA copy = store::GetTankaA(sheet.SheetRecord);
    const std::vector<store::MeiLineRecordA> lines = linesOf(sheet);
    copy.Code = code;
    copy.Code2 = " ";
    copy.Code3 = " ";
    copy.Code12 = " ";
    copy.MeisaiMark = "+";
    const int32_t rec = store::AppendTankaA(copy);
    for (store::MeiLineRecordA line : lines) {
        // Only the owner changes. Component codes stay, so the copy refers to the same components
        // as the source and nested sheets are not duplicated.
        line.OwnerCode = code;
        store::AppendMeiLineA(line);
    }
    shell::state().NextBasicCode = code;
    store::SaveTankaCodeCounter();
    return rec;
}

int32_t CopyMasSheetToJob(const store::JobFiles& job, int district, const MeiMasSheet& sheet, int32_t code) {
    return store::CopyBasicSheetToJob(job, district, sheet.SheetRecord, code);
}

bool DeleteMasSheet(const MeiMasSheet& sheet) {
    if (const store::CodeUse use = store::FindCodeUseA(sheet.SheetCode); use.found) {
        // No is the default button, and any answer but Yes returns before the first write.
        if (vb::MsgBox("削除を実行しますか？", vb::vbYesNo | vb::vbDefaultButton2,
                       "明細No" + std::to_string(use.owner) + " に使用中です") != vb::vbYes)
            return false;
    }
    for (int32_t r = 1; r <= sheet.count(); ++r) {
        const int32_t rec = sheet.recordOf(r);
        if (rec <= 0) continue;
        const store::MeiLineRecordA line = store::GetMeiLineA(rec);
        // A line whose record now carries another sheet's owner code is left untouched, so a stale
        // row cannot wipe that sheet's data.
        if (line.OwnerCode == sheet.SheetCode || line.OwnerCode == 0) store::WriteMeiLineA(rec, store::MeiLineRecordA{});
    }
    store::DeleteTankaA(sheet.SheetRecord);  // the cleared record, then its six slots
    return true;
}

}  // namespace editor
