#pragma once
// suuryoub (数量集計): how much of every unit price the open job consumes,
// one row per code (lists/qty_totals.h), with the correction factor and the
// print check of each price written through to its record, the works that
// make up a row in a second grid, and the printed list. Opened by the
// breakdown editor's 数量集計 commands for a request naming the scope (A or
// B), which disable the editor until the window closes; everything is
// computed once while it loads.
#include <cstdint>
#include <vector>

#include "lists/qty_totals.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "shell/qty_totals_request.h"

namespace lists {

class suuryoub : public ui::Form, public shell::QtyTotalsRequestTaker {
public:
    suuryoub();

    ui::Grid QtyGrid;
    ui::Grid QtyLineGrid;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &SPRINT, &TANKAIRI, &TANKANUKI, &vprint, &vTANKAIRI, &vTANKANUKI, &kinou, &ALLpRINT,
        &PRINTyES, &poRINTnO, &FONT, &VSETEI, &HELP;
    std::vector<ui::MenuItem*> nijiprint;  // すべての単価項目を印字, 二次製品単価のみ印字

    // The computed tables (rows 1..n of the grid are entries 0..n-1).
    QtyTotals Totals;
    // For each row of QtyLineGrid, the work it shows.
    std::vector<int32_t> QtyDetailLines;

    // The row's correction factor and print check written to its record.
    void StoreQtyCellEdit();
    void ShowQtyByLine();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    std::string modeLabel() const;
    void closeAfterLoad();
    void setupGrids();
    void fillRow(int k, const QtyPrice& p, double corrected);
    void refreshRow(int k);
    void paintRow(int row, bool active);
    void markActiveCell();
    void hideLineGrid();
    void setAllChecks(bool on);
    void enterLineFactor();
    void runPrint(int16_t direct, int16_t withPrice);
    int32_t recordOfRow(int row) const;
};

void registerQtyTotalsForms();

}  // namespace lists
