#pragma once
// tanka_d "基本単価一覧": the basic unit prices of a code range, 100 list
// positions a page, filtered to plain or composed prices, sorted by seven
// keys; a row hands its code to TANKA_MAS. From its menus the list is
// printed, deleted in one go or filed under one class (through the picker
// and BUNSETEI, which writes the class column back here).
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

class tanka_d : public ui::Form {
public:
    tanka_d();

    ui::Label Label1, Label2;
    ui::ImNumber imNumber1, imNumber2;
    ui::CommandButton Command1, Command2, Command3, Command4;
    ui::Grid ss;
    ui::ListBox List1;  // the entry chain's option list (the range boxes have none)

    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& sortMenu;
    std::array<ui::MenuItem*, 7> SORTX{};
    ui::MenuItem& dispmenu;
    ui::MenuItem& VALL;
    ui::MenuItem& VTANKA;
    ui::MenuItem& VMEI;
    ui::MenuItem& printmenu;
    ui::MenuItem& dprint;
    ui::MenuItem& dprintV;
    ui::MenuItem& FONT;
    ui::MenuItem& BUNSET;
    ui::MenuItem& ALLsakujo;
    ui::MenuItem& HELP;

    // The loaded list with the range it was loaded for.
    PriceList List;
    int32_t RangeFrom = kFirstPriceCode;
    int32_t RangeTo = kLastPriceCode;
    int32_t PageStart = 1;
    // The page shown: list position and record of every grid row.
    PricePage Page;
    int FocusedBoxNo = 0;

    void LoadPriceList();
    void ShowPricePage();
    void PickPriceRow();
    // Column 9 of every shown row (the class a range classification filed).
    void ShowClassOnRows(const std::string& text);

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    void buildLayout();
    void wireControls();
    void SetupPriceGrid();
    void ShowPriceRow(int row);
    void UnmarkActiveRow();
    void MarkFirstRow();
    void rangeEntered();
    void sortBy(int k);
    void filterBy(ui::MenuItem& item);
    void movePage(int32_t start);
    void enablePaging(bool on);
    void bulkDelete();
    void bulkClassify();
    void runPrint(int16_t direct);
    PriceFilter filter() const;
    PriceSort tickedSort() const;

    ui::EntryChain chain_{List1, FocusedBoxNo};
};

}  // namespace lists
