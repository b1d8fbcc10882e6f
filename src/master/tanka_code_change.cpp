#include "master/tanka_code_change.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/mei_store_a.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_a.h"

namespace master {

namespace {

constexpr int32_t kLowestCode = 1001;
constexpr int32_t kHighestCode = 99999;
constexpr const char* kChangeTitle = "基本単価ｺｰﾄﾞ付替";

// Which code of a sheet line a pass compares and changes.
enum class LineCode { Component, Owner };

void renumberPass(LineCode which, int32_t oldCode, int32_t newCode) {
    const bool component = which == LineCode::Component;
    const store::SlotIndex index(
        shell::dataFile(component ? store::files::kMeiComponentIndexA : store::files::kMeiOwnerIndexA),
        store::kCodeSlots);
    const int32_t lineCount = store::MeiLineCountA();
    for (int32_t n : index.findAll(store::codeSlotText(oldCode))) {
        // A slot past the end of nMEI.mas has no line behind it: a stale slot
        // like any other mismatch.
        bool matches = false;
        store::MeiLineRecordA line;
        if (n <= lineCount) {
            line = store::GetMeiLineA(n);
            matches = (component ? line.ComponentCode : line.OwnerCode) == oldCode;
        }
        if (!matches) {
            vb::MsgBox(component ? "ｲﾝﾃﾞｯｸｽ(E_O)に異常があります。ｲﾝﾃﾞｯｸｽの修復を実行してください。"
                                 : "ｲﾝﾃﾞｯｸｽ(E_M)に異常があります。ｲﾝﾃﾞｯｸｽの修復を実行してください。",
                       vb::vbOKOnly + vb::vbExclamation, kChangeTitle);
            continue;
        }
        (component ? line.ComponentCode : line.OwnerCode) = newCode;
        store::WriteMeiLineA(n, line);  // the line, then its index slots
    }
}

void showDuplicate(PriceForm form, int32_t newCode) {
    const auto& other = store::state().TankaBufferA;
    // The two names as their whole 30-character fields, blanks included.
    const std::string names = text::fitText(other.Name, 30) + text::fitText(other.Spec, 30);
    const std::string taken = std::to_string(newCode) + "コード１が重複しています。";
    if (form == PriceForm::TANKA_MAS) {
        vb::MsgBox("No." + std::to_string(other.Code) + ":" + names, vb::vbOKOnly, taken);
    } else {
        vb::MsgBox(names, vb::vbOKOnly, "No:" + taken);
    }
}

}  // namespace

void RenumberSheetLinesA(int32_t oldCode, int32_t newCode) {
    renumberPass(LineCode::Component, oldCode, newCode);
    renumberPass(LineCode::Owner, oldCode, newCode);
}

bool ChangeTankaCodeA(PriceForm form, CodeChangeState& st) {
    const double typed = vb::Val(st.codeBox);
    // A stored price below 1001 (made through the dialog or a new-code prompt
    // of the editors) is stored again under its unchanged code; only a change
    // to another code must lie in the range.
    const bool unchangedStored = typed >= 0.5 && typed < kHighestCode + 0.5 && st.EditRecordNo > 0 &&
                                 vb::CLng(typed) == st.EditCode &&  // cut: a typed code, a whole number
                                 store::LookupTankaA(st.EditCode).record == st.EditRecordNo;
    if (unchangedStored) return true;
    if (!(typed > kLowestCode - 1 && typed <= kHighestCode)) {
        vb::Beep();
        if (form == PriceForm::TANKA_MAS) {
            vb::MsgBox("コード１は" + std::to_string(kLowestCode) + "から" + std::to_string(kHighestCode) +
                       "までです");
        }
        return false;
    }

    const int32_t oldCode = st.EditCode;
    const int32_t newCode = vb::CLng(typed);  // cut: a typed code, a whole number
    st.EditCode = newCode;
    const int32_t found = store::FindTankaByCodeA(newCode);
    if (found == st.EditRecordNo) return true;  // the code was not changed
    if (found > 0) {
        showDuplicate(form, newCode);
        st.EditCode = oldCode;
        return false;
    }

    const int answer = vb::MsgBox("コードをつけかえていいですか？",
                                  vb::vbYesNo + vb::vbCritical + vb::vbDefaultButton1,
                                  std::to_string(oldCode) + "→" + std::to_string(newCode));
    if (answer != vb::vbYes) {
        st.EditCode = oldCode;
        st.codeBox = std::to_string(oldCode);
        return false;
    }
    vb::WaitCursor hourglass;
    RenumberSheetLinesA(oldCode, newCode);
    return true;
}

}  // namespace master
