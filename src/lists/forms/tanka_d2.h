#pragma once
// tanka_d2 "使用明細一覧": the basic prices whose sheets use the price
// TANKA_MAS shows (its code box read afresh at every scan), one row per
// using line, narrowed to a range of owner codes, sorted by six keys,
// printed; a row hands its code back to TANKA_MAS.
#include <string>

#include "lists/forms/basic_price_list_form.h"
#include "lists/price_list.h"
#include "platform/ui/menus.h"

namespace lists {

class tanka_d2 : public BasicPriceListForm {
public:
    tanka_d2();

    ui::MenuItem& PRINTMENU;
    ui::MenuItem& dprint;
    ui::MenuItem& dprintV;
    ui::MenuItem& FONT;

    WhereUsedList Uses;

    void ScanWhereUsedMaster();
    void FillUseList();
    void PickUseRow();

protected:
    void Form_Load() override;

    RecordList& listed() override { return Uses.entries; }
    void reload() override { ScanWhereUsedMaster(); }
    void showListed() override { FillUseList(); }
    void pickRow() override { PickUseRow(); }

private:
    void SetupUseGrid();
    void ShowUseRow(int row);
    // The code TANKA_MAS shows ("" when it is not open).
    std::string codeText() const;
    // The code typed into the price master's code box, as the box holds it.
    int32_t code() const;
};

}  // namespace lists
