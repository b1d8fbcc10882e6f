#pragma once
// bunkenBX: every unit price of the reference job (job::ReferenceJobFiles()),
// read only. 単価ｺﾋﾟｰ copies a plain price into the job shown under a typed
// code (the same code proposed) and hands the code to the
// window that opened the list; 明細表表示 opens a composed price in MEIcopyX
// for that window. Nothing is picked from this list.
#include <cstdint>
#include <string>

#include "lists/forms/search_window.h"
#include "store/job_files.h"

namespace lists {

// RowRecords are the other job's .RDM records, RowCodes their codes.
class bunkenBX : public SearchWindow {
public:
    bunkenBX();

    ui::MenuItem &cancel, &MCOPY, &COPYTANKA, &HELP;

    void copyPrice();
    void openSheetViewer();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;
    shell::PickRequest requestOfState() const override;
    void showRow(int row) override;

private:
    void fillList();
};

// The price of the reference job's .RDM record `otherRecord` (its files
// `other`) appended to job `job` as `code`, every other field as stored;
// NextTempCode := code. Returns the new record.
int32_t CopyOtherJobPrice(const store::JobFiles& job, const store::JobFiles& other, int32_t otherRecord, int32_t code);

// The caption of the list: job number, ":", both name lines without their
// trailing blanks, the count and "件".
std::string OtherJobListCaption(int32_t jobNo, const std::string& name1, const std::string& name2, int32_t count);

}  // namespace lists
