#pragma once
// bunkenB "臨時単価＆明細": the open job's own prices, all of them or those
// holding the search words, in code order. A row's code goes to the screen
// that asked; a plain price is copied under a new code; a row or a block of
// rows is deleted (a composed price with its sheet's lines); the where-used
// list of a row opens. Only one of bunken and bunkenB is open at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "lists/forms/search_window.h"

namespace lists {

// RowRecords are the job's .RDM records, RowCodes each row's code.
class bunkenB : public SearchWindow {
public:
    bunkenB();

    ui::MenuItem &cancel, &saidisp, &MCOPY, &COPYTANKA, &SAKUJO, &SIYOUMEI, &HELP;

    // The last row selection: 0 none, -1 and -1 the whole grid.
    int BlockFirstRow = 0, BlockLastRow = 0;
    std::string SearchWords;

    void FillJobPriceList();
    void SendPickToCaller() override;

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;
    void showRow(int row) override { ShowListRow(row); }

private:
    void setHeadings();
    void ShowListRow(int row);
    void copyPrice();
    void deleteRows();
    void openWhereUsed();
    void openSheetViewer();
};

}  // namespace lists
