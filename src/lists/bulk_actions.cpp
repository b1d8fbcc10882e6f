/*
 * Checks the size of a loaded price list before a bulk command acts on it, and deletes its prices
 * one by one after a Yes. The list itself is not changed, so its record numbers may point to
 * records freed since loading; the loop reads each record again before judging it. The
 * classification side only hands back the loaded range and builds captions.
 */
#include "lists/bulk_actions.h"

#include "lists/list_keys.h"
#include "platform/vb/interaction.h"
#include "shell/state.h"
#include "store/mei_store_a.h"
#include "store/tanka_store_a.h"

namespace lists {

BulkDeleteResult BulkDeletePrices(const PriceList& list) {
    BulkDeleteResult out;
    const int32_t count = list.entries.count();
    if (count == 0) return out;
    // 99 entries still pass; 100 are refused before the question is asked.
    if (count >= kBulkLimit) {
        vb::Beep();
        vb::MsgBox("１００件以上のデータを一括で削除できません。", vb::vbOKOnly, std::string());
        return out;
    }
    if (vb::MsgBox("表示データを削除します。", vb::vbYesNo + vb::vbDefaultButton2, "一括削除") != vb::vbYes) return out;

    out.ran = true;
    {
        const vb::WaitCursor wait;
        // Entries count from 1, so the last index is `count` itself.
        for (int32_t i = 1; i <= count; ++i) {
            const int32_t r = list.entries.records[i];
            const store::TankaRecordA price = store::GetTankaA(r);
            if (price.Code > 0 && store::FindCodeUseA(price.Code).found) {
                ++out.kept;
                continue;
            }
            // A record freed meanwhile has nothing left to delete.
            if (price.Code > 0) {
                if (price.MeisaiMark == "+") store::ReleaseSheetLinesA(price.Code);
                store::DeleteTankaA(r);
            }
            // An already freed record counts too: of 5 listed with 1 in use and 1 freed, kept is 1
            // and deleted 4.
            ++out.deleted;
        }
    }
    if (out.kept > 0)
        vb::MsgBox("削除できないデータが" + std::to_string(out.kept) + "件ありました。", vb::vbOKOnly + vb::vbCritical,
                   "他の明細で使用中しています");
    vb::MsgBox(std::to_string(out.deleted) + "件削除しました。", vb::vbOKOnly + vb::vbInformation, "一括削除");
    return out;
}

std::optional<ClassifiedRange> BeginBulkClassification(const PriceList& list) {
    const int32_t count = list.entries.count();
    if (count == 0) return std::nullopt;
    if (count >= kBulkLimit) {
        vb::Beep();
        vb::MsgBox("１００件以上のデータを一括で分類設定できません。", vb::vbOKOnly, std::string());
        return std::nullopt;
    }
    return ClassifiedRange{list.from, list.to};
}

std::string ClassificationRangeCaption(int32_t from, int32_t to) {
    return "    出力範囲：" + std::to_string(from) + "  ～  " + std::to_string(to);
}

std::string ClassRangeLabel(int32_t from, int32_t to) {
    return "設定範囲：" + StrText(from) + "  ～  " + StrText(to);
}

}  // namespace lists
