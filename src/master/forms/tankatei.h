#pragma once
// TANKATEI "分類別訂正": the basic unit prices of one classification in a
// grid of 32 columns, each confirmed cell written to its record at once (the
// rules are master/tanka_correction.h). Opened by the classification picker
// for the class picked there; its 閉じる shows the picker again. The 地区
// button of a row opens tankaall with the 28 district prices of that price.
#include <array>
#include <cstdint>
#include <vector>

#include "master/tanka_correction.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_text.h"
#include "platform/ui/menus.h"
#include "shell/pick_request.h"

namespace master {

// The class whose prices it corrects is the search the class picker hands it.
class TANKATEI : public ui::Form, public shell::PriceSearchTaker {
public:
    TANKATEI();

    ui::Label Label3, Label4, Label1;
    ui::ImText imText1;
    std::array<ui::CommandButton*, 5> Command1{};
    ui::ListBox List1;
    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &VMODE, &VALL, &VTANKA, &VMEI, &zensetei, &ALL, &kaku, &NIJI, &NALLCOPY, &NALLCLR,
        &HyojiJUN, &junON, &junOff, &shosuten, &ShoON, &ShoOFF, &COPY, &HELP;

    // Record number of grid row i (1..RowCount) is RowRecordNo[i - 1].
    std::vector<int32_t> RowRecordNo;
    std::vector<int32_t> AllRecordNo;
    int ViewDistrict = 1;
    int RowsHaveDecimals = 0;
    int LastStoreRefused = 0;
    int32_t LeftOut = 0;  // prices of the class beyond the 1000 listed
    // Kept from one opening to the next (the picker opens the form anew for
    // each class picked): the district the form opens with (below 1: the
    // current district), which the district box and list change, and the
    // column preset last chosen with the preset buttons.
    int16_t CorrectionDistrict = 0;
    int16_t CorrectionWidthPreset = 0;
    // The basic master's 分類別処理 starts a correction by class at `district`.
    void startCorrection(int16_t district) { CorrectionDistrict = district; }
    // The basic master's loading: the preset chosen lasts while it stays open.
    void resetColumnPreset() { CorrectionWidthPreset = 0; }
    int RowCount() const { return static_cast<int>(RowRecordNo.size()); }

    // Column widths of preset p (0..4), then the preset's key column scrolled into view.
    void ApplyColumnPreset(int p);
    void ShowGridDecimals();
    void HideGridDecimals();
    // Stores the active cell (Enter, or a unit chosen in column 4).
    void StoreActiveCell();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void setupGrid();
    void loadList();
    void fill();
    void showRow(int row, const store::TankaRecordA& t);
    void setCaptionCount(bool withAll);
    void clearRowHighlight();
    void highlightActiveRow();
    void startAtRow1(int col);
    void chooseView(CorrectionView view, ui::MenuItem& item);
    void switchOrder(int16_t off);
    void showDistrict();
    void redrawDistrict();
    void bulk(const char* prompt, const char* title, void (*action)(const std::vector<int32_t>&));
    void leaveCell(int col, int row, int newCol, int newRow);
    void openDistrictPrices(int row);
    void wireMenus();

    QWidget* strip_ = nullptr;  // the strip above the grid with the labels, box and buttons
};

}  // namespace master
