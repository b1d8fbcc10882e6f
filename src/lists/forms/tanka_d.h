#pragma once
// tanka_d "基本単価一覧": the basic unit prices of a code range, 100 list
// positions a page, filtered to plain or composed prices, sorted by seven
// keys; a row hands its code to TANKA_MAS, which opens it for that request. From its menus the list is
// printed, deleted in one go or filed under one class (through the picker
// and BUNSETEI, which writes the class column back here).
#include <cstdint>
#include <string>

#include "lists/forms/basic_price_list_form.h"
#include "lists/price_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "shell/pick_request.h"

namespace lists {

class tanka_d : public BasicPriceListForm, public shell::PickRequestTaker {
public:
    tanka_d();

    ui::CommandButton Command1, Command2, Command3, Command4;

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
    int32_t PageStart = 1;
    // The page shown: list position and record of every grid row.
    PricePage Page;

    void LoadPriceList();
    void ShowPricePage();
    void PickPriceRow();
    // Column 9 of every shown row (the class a range classification filed).
    void ShowClassOnRows(const std::string& text);

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

    RecordList& listed() override { return List.entries; }
    void reload() override { LoadPriceList(); }
    void showListed() override;
    void pickRow() override { PickPriceRow(); }
    void rowLeft(int row) override { ShowPriceRow(row); }
    void enableListCommands(bool on) override;

private:
    void wireControls();
    void SetupPriceGrid();
    void ShowPriceRow(int row);
    void filterBy(ui::MenuItem& item);
    void movePage(int32_t start);
    void bulkDelete();
    void bulkClassify();
    PriceFilter filter() const;
};

}  // namespace lists
