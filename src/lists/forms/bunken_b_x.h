#pragma once
// bunkenBX: every unit price of the reference job (store::state()
// OtherJobFileBase), read only. 単価ｺﾋﾟｰ copies a plain price into the open
// job under a typed code (the same code proposed); 明細表表示 opens a
// composed price in MEIcopyX. Nothing is picked from this list.
#include <cstdint>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace lists {

class bunkenBX : public ui::Form {
public:
    bunkenBX();

    ui::Grid ss1;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &MCOPY, &COPYTANKA, &HELP;

    std::vector<int32_t> RowRecords;  // the other job's .RDM record of each row (element 0 unused)
    std::vector<double> RowCodes;
    int32_t RowCount() const { return static_cast<int32_t>(RowRecords.size()) - 1; }

    void copyPrice();
    void openSheetViewer();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    void fillList();
    void showRow(int row);
    void paintRow(int row, int qb);
};

// The price of the other job's .RDM record `otherRecord` appended to the open
// job as `code`, every other field as stored; NextTempCode := code. Returns
// the new record.
int32_t CopyOtherJobPrice(int32_t otherRecord, int32_t code);

// The caption of the list: job number, ":", both name lines without their
// trailing blanks, the count and "件".
std::string OtherJobListCaption(int32_t jobNo, const std::string& name1, const std::string& name2, int32_t count);

}  // namespace lists
