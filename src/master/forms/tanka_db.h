#pragma once
// TANKA_DB: every price of the open job in one grid, sorted by code. Each
// confirmed cell is written to its price at once (master/tanka_list.h); the
// window also sets the continuous-print flags of the sheets, narrows the
// list to plain or sheet prices, prints it and renumbers codes in one run
// (master/job_price_store.h). Opened by the breakdown's 訂正(&E); its close
// has the breakdown read its files again.
#include <cstdint>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace master {

class TANKA_DB : public ui::Form {
public:
    TANKA_DB();

    ui::Label Label3;
    ui::Grid ss;
    ui::CommandButton Comcode;  // コード付替実行
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &VIEWMODE, &VALL, &VTANKA, &VMEI, &codehen, &PRINTMENU, &dprint, &preview2, &PRINTFLAGS,
        &printall, &printallnot;

    // The rows shown (element 0 unused) and the full list in code order.
    int ListCount = 0;
    int ListTotal = 0;
    std::vector<int32_t> ListRecords{0};
    std::vector<int32_t> ListCodes{0};
    std::vector<int32_t> ListAllRecords{0};
    int16_t PricesChanged = 0;
    int16_t CellError = 0;

    // Confirms the active cell (SaveTankaListCell).
    void SaveTankaListCell();
    // ReassignTempCodes: the new numbers of column 1 applied in one run.
    void ReassignTempCodes();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;
    void Form_Resize() override;

private:
    void LoadTankaList();
    void SetupTankaListGrid();
    void FillTankaList();
    void ShowTankaListRow(int row);
    void UnmarkRow(int row);
    void MarkActiveCell();
    void jobCaption();
    void showView(ui::MenuItem& item, bool sheets);
    void setAllPrintFlags(bool print);
    void runPrint(int16_t direct);
    void closeList();
    void wire();
};

}  // namespace master
