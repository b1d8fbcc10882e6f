#pragma once
// koji_lX: the job list as the picker of the reference job, opened by the
// editors' 参照積算設定 and 別積算データ一覧. The open job is not listed; a
// pick makes the picked job the reference job (store::state() OtherJobNo and
// OtherJobRecord) and opens bunkenBX on it, for the
// request of the window that opened the picker. The jobs are read as values:
// the open job's JobRecordBuffer is never touched.
#include <cstdint>

#include "lists/forms/number_list_form.h"
#include "shell/pick_request.h"

namespace lists {

class koji_lX : public NumberListForm, public shell::PickRequestTaker {
public:
    koji_lX();

    ui::MenuItem& HELP;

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
    int openingSort() const override { return static_cast<int>(JobSort::Record); }
    bool sortsAtOpening() const override { return false; }
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    bool picked_ = false;
};

// The reference job set from job number `jobNo`: the first slot of the job
// index holding it gives OtherJobRecord, and OtherJobNo is the number (its
// files are job::ReferenceJobFiles()); both cleared when no slot holds it.
// True when found.
bool SetReferenceJob(int32_t jobNo);

// The submission date "yyyymmdd" as "yyyy/mm/dd" with the month and the day
// right-aligned in two places ("2024/ 4/ 1"); blank stays blank.
std::string WesternSubmitDate(const std::string& stored);

void registerReferenceJobForms();

}  // namespace lists
