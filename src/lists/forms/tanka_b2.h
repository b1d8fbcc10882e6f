#pragma once
// tanka_B2: the job's sheets that use one code, as the job prices owning
// them (lists/job_where_used.h), with five sort orders and a printed list.
// Opened by the breakdown, a job sheet, the search lists and the job price
// dialog MEITANB, each handing the code first (shell::CodeQueryTaker). The
// code is read once when the window loads.
#include <cstdint>
#include <vector>

#include "lists/list_keys.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "shell/pick_request.h"

namespace lists {

class tanka_B2 : public ui::Form, public shell::CodeQueryTaker {
public:
    tanka_B2();

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &sort, &PRINTMENU, &dprint, &dprintV, &FONT;
    std::vector<ui::MenuItem*> SORTX;  // the five orders of ソート, in menu order

    int32_t UseCode = 0;
    RecordList UseRecords;  // the owners' .RDM records in list order

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;
    void Form_Resize() override;

private:
    int32_t readCode() const;
    void FillUseListB();
    void showRow(int row);
    void paintRow(int row, int qb);
    void sortBy(int index);
    void runPrint(int16_t direct);
};

void registerSearchLists();

}  // namespace lists
