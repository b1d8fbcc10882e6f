#pragma once
// koji_ly: the job list as the picker of a job copy's source. It lists the
// jobs of the current data area (under COPYDATA the chosen source area) in
// registration order, the latest on top; a pick writes the job into the copy
// form that opened it (COPYDATA or copyDAT2, the list's opener), and
// 閉じる goes back to that form unchanged. The copy form stays disabled
// while the list is open.
#include <cstdint>
#include <string>

#include "lists/forms/number_list_form.h"

namespace maint {

class koji_ly : public lists::NumberListForm {
public:
    koji_ly();

    ui::MenuItem& HELP;

protected:
    lists::ScannedList buildList() override;
    std::vector<lists::ListKey> sortKeys(int item, const lists::RecordList& list) override;
    std::vector<std::string> rowTexts(int32_t position, int32_t record) override;
    int32_t recordTotal() override;
    std::string listCaption(int32_t count) override;
    const char* printTitle() const override { return "積算データ一覧"; }
    const char* printJobTitle() const override { return "積算データ一覧 印刷"; }
    int32_t numberOf(int32_t record) override;
    void handOver(int32_t number) override;
    int openingSort() const override { return static_cast<int>(lists::JobSort::Record); }
    bool sortsAtOpening() const override { return false; }
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    bool picked_ = false;
};

// The submission date "yyyymmdd" in the Western calendar: the year in five
// places, the month and the day in two, joined by "/" (" 2019/ 6/30"); a
// blank date keeps only the slashes.
std::string CopyListDate(const std::string& stored);

}  // namespace maint
