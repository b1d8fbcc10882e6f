#pragma once
// bunkenB "臨時単価＆明細": the open job's own prices, all of them or those
// holding the search words, in code order. A row's code goes to the screen
// that asked; a plain price is copied under a new code; a row or a block of
// rows is deleted (a composed price with its sheet's lines); the where-used
// list of a row opens. Only one of bunken and bunkenB is open at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/pick_request.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace lists {

class bunkenB : public ui::Form, public shell::PickRequestTaker {
public:
    bunkenB();

    ui::Grid ss1;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &saidisp, &MCOPY, &COPYTANKA, &SAKUJO, &SIYOUMEI, &HELP;

    std::vector<int32_t> RowRecords;  // .RDM record of each row (element 0 unused)
    std::vector<double> RowCodes;     // each row's code
    // The last row selection: 0 none, -1 and -1 the whole grid.
    int BlockFirstRow = 0, BlockLastRow = 0;
    std::string SearchWords;
    int32_t RowCount() const { return static_cast<int32_t>(RowRecords.size()) - 1; }

    void FillJobPriceList();
    void SendPickToCaller();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    void setHeadings();
    void ShowListRows();
    void ShowListRow(int row);
    void paintRow(int row, int qb);
    void copyPrice();
    void deleteRows();
    void openWhereUsed();
    void openSheetViewer();
};

}  // namespace lists
