/*
 * Finds a free code for a new price or detail sheet and has the user confirm or replace it. The
 * two Propose functions give the starting value, which the caller hands to AskBreakdownCode. That
 * loops over its prompt, testing the range first, then the job's prices, then the basic master,
 * until a code passes or the user gives up. Nothing is registered here: the code is only returned.
 */
#include "editor/uchi_new_codes.h"

#include <cmath>

#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/settings.h"
#include "shell/state.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace editor {

namespace {

constexpr const char* kPrompt = "登録コードを入力して下さい";

// Steps upward from the counter until find gives no record. The counter is a reference, so it
// stays on the code returned and the next search starts there; codes below it are not tried.
std::optional<int32_t> firstFree(int32_t& counter, int32_t (*find)(int32_t)) {
    while (find(counter) > 0) {
        // Tested only after the code proved taken, so a free 99999 is still returned.
        if (counter >= 99999) {
            vb::Beep();
            return std::nullopt;
        }
        ++counter;
    }
    return counter;
}

std::string numberText(int32_t code) { return std::to_string(code); }

}  // namespace

std::optional<int32_t> ProposeBreakdownBasicCode() {
    shell::LoadTankaCodeCounter();
    // The counter must be loaded before this, as the search starts from its value in the shared
    // state.
    return firstFree(shell::state().NextBasicCode, &store::FindTankaByCodeA);
}

std::optional<int32_t> ProposeBreakdownJobCode(const store::JobFiles& files) {
    const std::optional<int32_t> code = store::ProposeJobPriceCodeB(files);
    if (!code) vb::Beep();
    return code;
}

std::optional<int32_t> AskBreakdownCode(const store::JobFiles& files, NewCodeFor kind, const std::string& proposed) {
    const bool basic = kind == NewCodeFor::BasicPrice || kind == NewCodeFor::BasicSheet;
    const bool sheet = kind == NewCodeFor::BasicSheet || kind == NewCodeFor::JobSheet;
    const std::string title = sheet ? "新規明細表" : "新規単価";
    std::string answerDefault = kind == NewCodeFor::JobSheet ? std::string() : proposed;
    for (;;) {
        std::string answer = vb::InputBox(kPrompt, title, answerDefault);
        shell::ToHalfWidthDigits(answer);
        const double value = vb::Val(answer);
        // Has to come before the range check, which would take 0 as below 1 and ask again instead
        // of ending the command.
        if (answer.empty() || value == 0) return std::nullopt;
        if (value < 1 || value > 99999) {
            vb::Beep();
            if (kind == NewCodeFor::BasicPrice) vb::MsgBox("コード１は 1 から 99999 までです", vb::vbOKOnly);
            else if (kind == NewCodeFor::BasicSheet) vb::MsgBox("コード１は 1 から 99999までです", vb::vbOKOnly);
            continue;
        }
        // Reached only by an answer in range: after 100000 the prompt shows the earlier default
        // again. A job sheet's prompt starts blank each time.
        if (kind != NewCodeFor::JobSheet) answerDefault = answer;
        const int32_t code = vb::CLng(value);  // cut: a typed code, a whole number
        const std::string no = "No." + numberText(code);
        // No keeps the code: 500 then goes on to the checks for use below.
        if (basic && (code < 1001 || code > 9999)) {
            const int a = vb::MsgBox("ユーザー登録は  1001 ～ 9999 までの番号でお願いします。",
                                     vb::vbYesNoCancel | vb::vbCritical, std::string());
            if (a == vb::vbCancel) return std::nullopt;
            if (a == vb::vbYes) continue;
        }
        // Tested for the basic kinds too, so a code the job already uses is refused for a new
        // basic price.
        if (store::FindTankaByCodeB(files, code) > 0) {
            vb::Beep();
            switch (kind) {
                case NewCodeFor::BasicPrice:
                    vb::MsgBox(no + "は既に臨時で使用済みです(B)", vb::vbOKOnly, std::string("新規単価作成(A)"));
                    break;
                case NewCodeFor::BasicSheet:
                    vb::MsgBox(no + "は既に臨時で使用済みです(B)", vb::vbOKOnly, std::string("新規明細表作成(A)"));
                    break;
                case NewCodeFor::JobPrice:
                    vb::MsgBox(no + "は既に作成済みです", vb::vbOKOnly | vb::vbCritical, std::string("新規単価作成(B)"));
                    break;
                case NewCodeFor::JobSheet:
                    vb::MsgBox(no + "は既に作成済みです(B)", vb::vbOKOnly, std::string("明細表作成(B)"));
                    break;
            }
            continue;
        }
        if (store::FindTankaByCodeA(code) > 0) {
            vb::Beep();
            if (basic) {
                vb::MsgBox(no + (kind == NewCodeFor::BasicPrice ? "は既に使用済みです(A)" : "は既に作成済みです(A)"),
                           vb::vbOKOnly, std::string(kind == NewCodeFor::BasicPrice ? "新規単価作成(A)" : "新規明細表作成(A)"));
                continue;
            }
            // For the job kinds a code of the basic master is only a warning: Ignore falls through
            // and returns it.
            const int a = vb::MsgBox(no + "は基本単価で使用済みです", vb::vbAbortRetryIgnore | vb::vbCritical,
                                     std::string(kind == NewCodeFor::JobPrice ? "新規単価作成(B)" : "新規明細表作成(B)"));
            if (a == vb::vbAbort) return std::nullopt;
            if (a == vb::vbRetry) continue;
        }
        return code;
    }
}

}  // namespace editor
