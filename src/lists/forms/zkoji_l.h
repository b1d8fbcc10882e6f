#pragma once
// Zkoji_l, the whole-work list (全体工事データ一覧), opened by 一覧 of ZENTAI
// and of KANSETU: the whole works of a number range in registration order,
// sorted by one of three keys; a pick opens the whole work in ZENTAI, which
// is opened first when it is closed.
#include "lists/forms/number_list_form.h"

namespace lists {

class Zkoji_l : public NumberListForm {
public:
    Zkoji_l();

    ui::MenuItem& HELP;

protected:
    ScannedList buildList() override;
    std::vector<ListKey> sortKeys(int item, const RecordList& list) override;
    std::vector<std::string> rowTexts(int32_t position, int32_t record) override;
    int32_t recordTotal() override;
    std::string listCaption(int32_t count) override;
    const char* printTitle() const override { return "全体工事データ一覧"; }
    const char* printJobTitle() const override { return "全体工事データ一覧 印刷"; }
    int32_t numberOf(int32_t record) override;
    void handOver(int32_t number) override;
    int openingSort() const override { return static_cast<int>(WholeWorkSort::Record); }
    bool sortsAtOpening() const override { return false; }
};

}  // namespace lists
