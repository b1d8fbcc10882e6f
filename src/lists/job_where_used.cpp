/*
 * Finds where a job's sheets use one price code and prepares the resulting list for sorting and
 * display. The scan goes from the code to the matching index slots, from each slot number to the
 * sheet line of that number, and from the line's owner code to a price record. The list keeps
 * record numbers, not prices, so a sort by a price field reads each record again.
 */
#include "lists/job_where_used.h"

#include "lists/price_list.h"
#include "platform/text/fixed_field.h"
#include "shell/format.h"
#include "store/file_names.h"
#include "store/mei_store.h"
#include "store/job_files.h"
#include "store/slot_index.h"
#include "store/state.h"
#include "store/tanka_store_b.h"

namespace lists {

JobWhereUsed ScanWhereUsedJob(const store::JobFiles& files, int32_t code) {
    JobWhereUsed out;
    // "00000" marks free slots: there is nothing to look for below code 1.
    if (code <= 0) return out;
    const store::SlotIndex components(files.path(store::files::kJobMeiComponentIndex), store::kCodeSlots);
    const int32_t lineCount = store::MeiLineCount(files);
    for (int32_t n : components.findAll(store::codeSlotText(code))) {
        if (n > lineCount) continue;  // a stale slot past the last line
        const store::Found<store::TankaRecordB> owner =
            store::LookupTankaB(files, store::GetMeiLine(files, n).OwnerCode);
        // A line whose owner has no price in the job is dropped, so the list can be shorter than
        // the number of slots found.
        if (!owner) continue;
        out.entries.append(owner.record);
        // Entry and key are added together; as `keys` starts with one dummy element, keys[i]
        // belongs to the entry at position i, counted from 1.
        out.keys.emplace_back(static_cast<double>(owner.value.Code));
    }
    return out;
}

std::string JobWhereUsedCaption(int32_t code, int32_t count) {
    return " [ No." + std::to_string(code) + " ]   使用明細一覧 : " + StrText(count) + " 件";
}

std::vector<ListKey> JobUseSortKeys(const store::JobFiles& files, JobUseSort sort, const RecordList& list) {
    std::vector<ListKey> keys(static_cast<std::size_t>(list.count()) + 1);
    for (int32_t i = 1; i <= list.count(); ++i) {
        const int32_t r = list.records[static_cast<std::size_t>(i)];
        // The list already holds the record number, so this order needs no file access.
        if (sort == JobUseSort::Record) {
            keys[static_cast<std::size_t>(i)] = static_cast<double>(r);
            continue;
        }
        const store::TankaRecordB p = store::GetTankaB(files, r);
        ListKey& k = keys[static_cast<std::size_t>(i)];
        // Codes become numeric keys, so 9 sorts before 10; as text it would come after. The names
        // and the codes 2 and 3 become text keys.
        switch (sort) {
            case JobUseSort::Code: k = static_cast<double>(p.Code); break;
            // The name with all its blanks, so 種別２ only orders equal names.
            case JobUseSort::Name: k = text::fitText(p.Name, 30) + text::rtrimBlanks(p.Spec); break;
            case JobUseSort::Code2: k = text::fitText(p.Code2, 10); break;
            case JobUseSort::Code3: k = text::fitText(p.Code3, 10); break;
            case JobUseSort::Record: break;
        }
    }
    return keys;
}

std::array<std::string, kJobUseCols> JobUseRowTexts(int32_t position, const store::TankaRecordB& p) {
    std::array<std::string, kJobUseCols> t;
    t[0] = shell::FormatAligned(position, "#####", 0);
    // A composed price carries "+" in its record but shows as "*" in the grid.
    t[1] = p.MeisaiMark == "+" ? "*" : "";
    t[2] = shell::FormatAligned(p.Code, "#####", 0);
    t[3] = text::fitText(p.Name, 30);
    t[4] = text::fitText(p.Spec, 30);
    t[5] = text::fitText(p.Unit, 4);
    // Element 1 of each price array is the current price, the same element the copy and send
    // functions of the job price write.
    t[6] = PriceAmountText(p.Price[1]);
    t[7] = PriceAmountText(p.NijiPrice[1]);
    t[8] = PriceAmountText(p.BudgetPrice[1]);
    t[10] = text::fitText(p.Code2, 10);
    t[11] = text::fitText(p.Code3, 10);
    t[12] = text::fitText(p.Memo, 40);
    return t;
}

}  // namespace lists
