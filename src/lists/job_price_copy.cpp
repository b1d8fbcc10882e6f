/*
 * Adds, re-prices and deletes the prices of one job. A copy takes two steps: the prompt loop
 * yields an unused code, or 0 to give up, and one of the two copy functions then appends a record
 * under it. Only the prompt tests whether a code is taken; the copy functions append under
 * whatever code they are given. For a deletion, the grid selection is first turned into a row
 * range, and each record then goes through the in-use question on its own.
 */
#include "lists/job_price_copy.h"

#include <algorithm>

#include "platform/vb/interaction.h"
#include "platform/vb/math.h"
#include "shell/format.h"
#include "shell/state.h"
#include "store/job_price_delete.h"
#include "store/mei_store.h"
#include "store/state.h"
#include "store/tanka_store_a.h"
#include "store/tanka_store_b.h"

namespace lists {

int32_t AskFreeJobCode(const store::JobFiles& files, const JobCodePrompt& ask) {
    std::string defaultText = ask.defaultText;
    for (;;) {
        std::string answer = vb::InputBox(ask.prompt, ask.title, defaultText);
        if (!answer.empty()) shell::ToHalfWidthDigits(answer);
        const double v = vb::Val(answer);
        // A typed 0 ends the prompt just as Cancel does; it does not beep and ask again.
        if (v == 0) return 0;
        // The range is tested before rounding: 0.5 and 99999.4 are refused, while 1.5 passes and
        // becomes code 2.
        if (v > 99999 || v < 1) {
            vb::Beep();
            continue;
        }
        const int32_t code = vb::CLng(v);  // cut: a typed code, a whole number
        if (store::LookupTankaB(files, code)) {
            vb::Beep();
            vb::MsgBox("No." + std::to_string(code) + "は既に作成済みです(B)", vb::vbOKOnly, ask.takenTitle);
            if (ask.takenBecomesDefault) defaultText = std::to_string(code);
            continue;
        }
        return code;
    }
}

int32_t CopyBasicPriceToJob(const store::JobFiles& files, int32_t basicRecord, int32_t code) {
    const store::TankaRecordA a = store::GetTankaA(store::Area{files.folder}, basicRecord);
    const int16_t d = shell::state().CurrentDistrict;
    // The district serves as an index into both price arrays, so outside 1..28 nothing is read and
    // both prices become 0.
    const bool inRange = d >= 1 && d <= 28;
    store::TankaRecordB b;
    store::CopyBasicSettings(a, b);
    // These assignments follow CopyBasicSettings so that they win over whatever it put into the
    // same fields.
    b.Code = code;
    b.Price[1] = inRange ? a.Price[d] : 0.0;
    b.NijiPrice[1] = inRange ? a.NijiPrice[d] : 0.0;
    b.BudgetPrice[1] = a.BudgetPrice;
    b.ShobunAmount[1] = a.ShobunAmount;
    b.KanzaiAmount[1] = a.KanzaiAmount;
    b.MeisaiMark = "";
    b.PackWorkType = 0;
    return store::AppendTankaB(files, b);
}

int32_t CopyJobPrice(const store::JobFiles& files, int32_t record, int32_t code) {
    store::TankaRecordB b = store::GetTankaB(files, record);
    b.Code = code;
    shell::state().NextTempCode = code;
    return store::AppendTankaB(files, b);
}

bool SendPriceToJobPrice(const store::JobFiles& files, int32_t jobCode, double price) {
    store::Found<store::TankaRecordB> p = store::LookupTankaB(files, jobCode);
    if (!p || p.value.MeisaiMark == "+") {
        vb::Beep();
        return false;
    }
    p.value.Price[1] = price;
    // The whole record goes back to its own place, so the other fields must be those of the lookup
    // just made.
    store::WriteTankaB(files, p.record, p.value);
    return true;
}

}  // namespace lists

namespace lists {

RowBlock DeletionRows(int blockFirst, int blockLast, int activeRow, int rowCount) {
    if (rowCount <= 0 || activeRow < 1 || activeRow > rowCount) return {};
    // This test has to come before the next one, which would take -1 for "no block" and reduce a
    // whole-grid selection to the active row.
    if (blockFirst == -1 && blockLast == -1) return {1, rowCount};
    if (blockFirst <= 0 || blockLast <= 0) return {activeRow, activeRow};
    const int lo = std::min(blockFirst, blockLast), hi = std::max(blockFirst, blockLast);
    if (lo > rowCount) return {activeRow, activeRow};
    // With 5 rows, a block from 7 to 3 gives 3..5; a block of 8 to 9 lies wholly past the end and
    // has already fallen back to the active row.
    return {lo, std::min(hi, rowCount)};
}

std::string BlockTitle(const RowBlock& rows) {
    return std::to_string(rows.first) + "行 ～" + std::to_string(rows.last) + "行";
}

bool DeleteListedJobPrice(const store::JobFiles& files, int32_t record) {
    if (record <= 0) return false;
    const int32_t code = store::GetTankaB(files, record).Code;
    if (code == 0) return false;
    // The question comes before anything is removed, so a kept price leaves the files as they
    // were.
    if (store::CheckCodeInUse(files, code).keep) return false;
    store::DeleteJobPriceFiles(files, record);
    return true;
}

}  // namespace lists
