#pragma once
// koji_l, the job list (積算データ一覧): every job of a number range (opened
// by KTOROKU's 一覧) or the jobs of the orderers and routes marked in
// KOJI_KEN (its 検索), sorted by one of six keys; a pick opens the job in
// KTOROKU, ビュアー previews the breakdown of the active row's job.
#include "lists/forms/number_list_form.h"

namespace lists {

class koji_l : public NumberListForm {
public:
    koji_l();

    ui::MenuItem &uchiview, &HELP;

    // ビュアー: the breakdown of the active row's job drawn into the preview
    // by the breakdown print, from a request that carries that job; the
    // shown job and its windows are not touched.
    void viewBreakdown();

protected:
    ScannedList buildList() override;
    std::vector<ListKey> sortKeys(int item, const RecordList& list) override;
    std::vector<std::string> rowTexts(int32_t position, int32_t record) override;
    int32_t recordTotal() override;
    std::string listCaption(int32_t count) override;
    const char* printTitle() const override { return "積算データ一覧"; }
    const char* printJobTitle() const override { return "積算データ一覧 印刷"; }
    int32_t numberOf(int32_t record) override;
    void handOver(int32_t number) override;
    int openingSort() const override { return static_cast<int>(JobSort::JobNo); }
    bool sortsAtOpening() const override { return true; }
};

}  // namespace lists
