#include "editor/uchi_new_codes.h"

#include <cmath>

#include "platform/ui/dialogs.h"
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

std::optional<int32_t> firstFree(int32_t& counter, int32_t (*find)(int32_t)) {
    while (find(counter) > 0) {
        if (counter >= 99999) {
            ui::beep();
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
    return firstFree(shell::state().NextBasicCode, &store::FindTankaByCodeA);
}

std::optional<int32_t> ProposeBreakdownJobCode() {
    const std::optional<int32_t> code = store::ProposeJobPriceCodeB();
    if (!code) ui::beep();
    return code;
}

std::optional<int32_t> AskBreakdownCode(NewCodeFor kind, const std::string& proposed) {
    const bool basic = kind == NewCodeFor::BasicPrice || kind == NewCodeFor::BasicSheet;
    const bool sheet = kind == NewCodeFor::BasicSheet || kind == NewCodeFor::JobSheet;
    const std::string title = sheet ? "新規明細表" : "新規単価";
    std::string answerDefault = kind == NewCodeFor::JobSheet ? std::string() : proposed;
    for (;;) {
        std::string answer = ui::inputBox(kPrompt, title, answerDefault);
        shell::ToHalfWidthDigits(answer);
        const double value = vb::Val(answer);
        if (answer.empty() || value == 0) return std::nullopt;
        if (value < 1 || value > 99999) {
            ui::beep();
            if (kind == NewCodeFor::BasicPrice) ui::msgBox("コード１は 1 から 99999 までです", ui::vbOKOnly);
            else if (kind == NewCodeFor::BasicSheet) ui::msgBox("コード１は 1 から 99999までです", ui::vbOKOnly);
            continue;
        }
        if (kind != NewCodeFor::JobSheet) answerDefault = answer;
        const int32_t code = vb::CLng(value);
        const std::string no = "No." + numberText(code);
        if (basic && (code < 1001 || code > 9999)) {
            const int a = ui::msgBox("ユーザー登録は  1001 ～ 9999 までの番号でお願いします。",
                                     ui::vbYesNoCancel | ui::vbCritical, std::string());
            if (a == ui::vbCancel) return std::nullopt;
            if (a == ui::vbYes) continue;
        }
        if (store::FindTankaByCodeB(code) > 0) {
            ui::beep();
            switch (kind) {
                case NewCodeFor::BasicPrice:
                    ui::msgBox(no + "は既に臨時で使用済みです(B)", ui::vbOKOnly, std::string("新規単価作成(A)"));
                    break;
                case NewCodeFor::BasicSheet:
                    ui::msgBox(no + "は既に臨時で使用済みです(B)", ui::vbOKOnly, std::string("新規明細表作成(A)"));
                    break;
                case NewCodeFor::JobPrice:
                    ui::msgBox(no + "は既に作成済みです", ui::vbOKOnly | ui::vbCritical, std::string("新規単価作成(B)"));
                    break;
                case NewCodeFor::JobSheet:
                    ui::msgBox(no + "は既に作成済みです(B)", ui::vbOKOnly, std::string("明細表作成(B)"));
                    break;
            }
            continue;
        }
        if (store::FindTankaByCodeA(code) > 0) {
            ui::beep();
            if (basic) {
                ui::msgBox(no + (kind == NewCodeFor::BasicPrice ? "は既に使用済みです(A)" : "は既に作成済みです(A)"),
                           ui::vbOKOnly, std::string(kind == NewCodeFor::BasicPrice ? "新規単価作成(A)" : "新規明細表作成(A)"));
                continue;
            }
            const int a = ui::msgBox(no + "は基本単価で使用済みです", ui::vbAbortRetryIgnore | ui::vbCritical,
                                     std::string(kind == NewCodeFor::JobPrice ? "新規単価作成(B)" : "新規明細表作成(B)"));
            if (a == ui::vbAbort) return std::nullopt;
            if (a == ui::vbRetry) continue;
        }
        return code;
    }
}

}  // namespace editor
