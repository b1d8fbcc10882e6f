#pragma once
// tanka_d2 "使用明細一覧": the basic prices whose sheets use the price
// TANKA_MAS shows (its code box read afresh at every scan), one row per
// using line, narrowed to a range of owner codes, sorted by six keys,
// printed; a row hands its code back to TANKA_MAS.
#include <array>
#include <cstdint>
#include <string>

#include "lists/price_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/menus.h"

namespace lists {

class tanka_d2 : public ui::Form {
public:
    tanka_d2();

    ui::Label Label1, Label2;
    ui::ImNumber imNumber1, imNumber2;
    ui::Grid ss;
    ui::ListBox List1;  // the entry chain's option list (the range boxes have none)

    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& sort;
    std::array<ui::MenuItem*, 6> SORTX{};
    ui::MenuItem& PRINTMENU;
    ui::MenuItem& dprint;
    ui::MenuItem& dprintV;
    ui::MenuItem& FONT;

    WhereUsedList Uses;
    int32_t UseRangeFrom = kFirstPriceCode;
    int32_t UseRangeTo = kLastPriceCode;
    int FocusedBoxNo = 0;

    void ScanWhereUsedMaster();
    void FillUseList();
    void PickUseRow();

protected:
    void Form_Load() override;

private:
    void buildLayout();
    void wireControls();
    void SetupUseGrid();
    void ShowUseRow(int row);
    void rangeEntered();
    void sortBy(int k);
    void runPrint(int16_t direct);
    // The code TANKA_MAS shows ("" when it is not open).
    std::string codeText() const;

    ui::EntryChain chain_{List1, FocusedBoxNo};
};

}  // namespace lists
