#include "editor/mei_new.h"

#include <cmath>
#include <string>

#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "store/mei_store.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

constexpr int32_t kHighestCode = 99999;
constexpr int32_t kUserCodeLow = 1001;
constexpr int32_t kUserCodeHigh = 9999;

bool isBasic(NewCodeFor what) { return what == NewCodeFor::BasicSheet || what == NewCodeFor::BasicPrice; }

// Look-ups of a code outside 1..99999 find nothing: its index text would be
// cut to five digits and name another code.
bool inRange(int32_t code) { return code >= 1 && code <= kHighestCode; }
bool usedByJob(const store::JobFiles& files, int32_t code) {
    return inRange(code) && store::FindTankaByCodeB(files, code) > 0;
}
bool usedByBasic(int32_t code) { return inRange(code) && store::FindTankaByCodeA(code) > 0; }

// "No." and the code, the rest of the message following it directly.
std::string numbered(int32_t code, const char* rest) { return "No." + std::to_string(code) + rest; }

// The first code from `from` upward that `used` does not hold; 0 after a beep
// when 99999 itself would have to be skipped.
template <typename Used>
int32_t firstFree(int32_t from, Used used) {
    int32_t code = from;
    while (used(code)) {
        if (code >= kHighestCode) {
            vb::Beep();
            return 0;
        }
        ++code;
    }
    return code;
}

enum class Verdict { Accept, AskAgain, GiveUp };

// The answer's code: full-width digits read as digits, the leading number
// rounded to a whole code; a number too large for a code counts as out of
// range (kHighestCode + 1) instead of overflowing.
int32_t codeOf(std::string answer) {
    if (answer.empty()) return 0;
    shell::ToHalfWidthDigits(answer);
    const double v = std::nearbyint(vb::Val(answer));  // cut: a typed code, a whole number
    if (v > kHighestCode) return kHighestCode + 1;
    if (v < -kHighestCode) return -kHighestCode;
    return static_cast<int32_t>(v);  // cut: a typed code, a whole number
}

Verdict checkRange(NewCodeFor what, int32_t code) {
    if (!isBasic(what)) {
        if (inRange(code)) return Verdict::Accept;
        vb::Beep();
        return Verdict::AskAgain;
    }
    if (!inRange(code)) {
        vb::Beep();
        vb::MsgBox("コード１は 1 から " + std::to_string(kHighestCode) + " までです", vb::vbOKOnly);
        return Verdict::AskAgain;
    }
    if (code < kUserCodeLow || code > kUserCodeHigh) {
        const int answer = vb::MsgBox("ユーザー登録は " + vb::Str(kUserCodeLow) + " ～ " +
                                          std::to_string(kUserCodeHigh) + " までの番号でお願いします。",
                                      vb::vbCritical + vb::vbYesNoCancel, std::string());
        if (answer == vb::vbYes) return Verdict::AskAgain;
        if (answer == vb::vbCancel) return Verdict::GiveUp;
    }
    return Verdict::Accept;
}

// A plain refusal: beep, the message with OK, ask again.
Verdict refuse(const std::string& text, int icon, const char* title) {
    vb::Beep();
    vb::MsgBox(text, vb::vbOKOnly + icon, std::string(title));
    return Verdict::AskAgain;
}

// A job code that a basic price already uses may still be taken (Ignore):
// inside the job its own price comes first.
Verdict askOverBasic(int32_t code, const char* title) {
    vb::Beep();
    const int answer =
        vb::MsgBox(numbered(code, "は基本単価で使用済みです"), vb::vbCritical + vb::vbAbortRetryIgnore, std::string(title));
    if (answer == vb::vbAbort) return Verdict::GiveUp;
    if (answer == vb::vbIgnore) return Verdict::Accept;
    return Verdict::AskAgain;
}

Verdict checkInUse(const store::JobFiles& files, NewCodeFor what, int32_t code) {
    switch (what) {
    case NewCodeFor::BasicSheet:
        if (usedByJob(files, code)) return refuse(numbered(code, "は既に使用済みです(B)"), 0, "新規明細表作成(A)");
        if (usedByBasic(code)) return refuse(numbered(code, "は既に使用済みです(A)"), 0, "新規明細表作成(A)");
        break;
    case NewCodeFor::BasicPrice:
        if (usedByJob(files, code)) return refuse(numbered(code, "は既に臨時で使用済みです(B)"), 0, "新規単価作成(A)");
        if (usedByBasic(code)) return refuse(numbered(code, "は既に使用済みです(A)"), 0, "新規単価作成(A)");
        break;
    case NewCodeFor::JobSheet:
        if (usedByJob(files, code)) return refuse(numbered(code, "は既に作成済みです"), 0, "新規明細表作成(B)");
        if (usedByBasic(code)) return askOverBasic(code, "新規明細表作成(B)");
        break;
    case NewCodeFor::JobPrice:
        if (usedByJob(files, code)) return refuse(numbered(code, "は既に作成済みです"), vb::vbCritical, "新規単価作成(B)");
        if (usedByBasic(code)) return askOverBasic(code, "新規単価作成(B)");
        break;
    }
    return Verdict::Accept;
}

const char* promptTitle(NewCodeFor what) {
    switch (what) {
    case NewCodeFor::BasicPrice: return "新規単価";
    case NewCodeFor::JobPrice: return "新規単価(B)";
    default: return "新規明細表";
    }
}

// The entry row of a full sheet cannot take another line.
bool rowTakesLine(const MeiSheet& sheet, int32_t r) { return r <= sheet.count() || sheet.count() < kMaxMeiLines; }

// Puts `code` on row r: a new line for the entry row, else the row's line with
// its quantity, flags and note kept. The sheet is recomputed by the window's
// next activation.
void storeLine(MeiSheet& sheet, int32_t r, int32_t code) {
    int32_t rec = sheet.recordOf(r);
    store::MeiLineRecord line;
    if (rec > 0) {
        line = store::GetMeiLine(sheet.Files, rec);
    } else {
        rec = store::NewMeiLine(sheet.Files);
        sheet.SheetLineRecs.push_back(rec);
    }
    line.ComponentCode = code;
    line.OwnerCode = sheet.SheetCode;
    store::WriteMeiLine(sheet.Files, rec, line);
}

}  // namespace

int32_t ProposeNewCode(const store::JobFiles& files, NewCodeFor what) {
    auto& s = shell::state();
    switch (what) {
    case NewCodeFor::BasicSheet:
    case NewCodeFor::BasicPrice: {
        shell::LoadTankaCodeCounter();
        const int32_t code =
            firstFree(s.NextBasicCode, [&files](int32_t c) { return usedByJob(files, c) || usedByBasic(c); });
        if (code != 0) s.NextBasicCode = code;
        return code;
    }
    case NewCodeFor::JobPrice: {
        store::LoadNextTankaCodeB(files);
        const int32_t code = firstFree(s.NextTempCode, [&files](int32_t c) { return usedByJob(files, c); });
        if (code != 0) s.NextTempCode = code;
        return code;
    }
    case NewCodeFor::JobSheet: break;
    }
    return 0;
}

int32_t AskNewCode(const store::JobFiles& files, NewCodeFor what) {
    std::string proposal;
    if (what != NewCodeFor::JobSheet) {
        const int32_t code = ProposeNewCode(files, what);
        if (code == 0) return 0;
        proposal = vb::Str(code);
    }
    for (;;) {
        const int32_t code = codeOf(vb::InputBox("登録コードを入力して下さい", std::string(promptTitle(what)), proposal));
        if (code == 0) return 0;
        Verdict v = checkRange(what, code);
        if (v == Verdict::Accept) v = checkInUse(files, what, code);
        if (v == Verdict::GiveUp) return 0;
        if (v == Verdict::AskAgain) continue;
        (isBasic(what) ? shell::state().NextBasicCode : shell::state().NextTempCode) = code;
        return code;
    }
}

int32_t NewBasicSheetAtRow(MeiSheet& sheet, int32_t r) {
    if (!rowTakesLine(sheet, r)) {
        vb::Beep();
        return 0;
    }
    const int32_t code = AskNewCode(sheet.Files, NewCodeFor::BasicSheet);
    if (code == 0) return 0;
    store::AppendSheetPriceA(code);
    storeLine(sheet, r, code);
    store::SaveTankaCodeCounter();
    return code;
}

int32_t NewJobSheetAtRow(MeiSheet& sheet, int32_t r) {
    if (!rowTakesLine(sheet, r)) {
        vb::Beep();
        return 0;
    }
    const int32_t code = AskNewCode(sheet.Files, NewCodeFor::JobSheet);
    if (code == 0) return 0;
    store::AppendSheetPriceB(sheet.Files, code);
    storeLine(sheet, r, code);
    return code;
}

}  // namespace editor
