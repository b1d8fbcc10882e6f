#pragma once
// The two lists of a job's package prices that the breakdown opens:
// packSAI "施工ﾊﾟｯｹｰｼﾞ単価再計算" lists them with their current price and
// recalculates them once with the current item prices (pricedb/pack_recalc.h);
// packDISP "施工パッケージ区分一覧表" lists each with its package and
// conditions. Both print their grid through the lists' table print.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "pricedb/pack_recalc.h"

namespace pricedb {

class PackListForm : public ui::Form {
public:
    ui::MenuBar menuBar;
    ui::MenuItem &fmcancel, &PRINTMENU, &dprint, &dprintV, &HELP;
    ui::Grid ss;

    std::vector<PackPriceEntry> PackPrices;  // the listed prices, in code order

    // The grid through the table print (direct 1: on paper after the print
    // dialog, 0: into the preview). Nothing for an empty list.
    void PrintPackList(int16_t direct);

protected:
    explicit PackListForm(const std::string& name);
    // Lists the job's package prices; false (the window closes itself) when
    // there are none.
    bool listPrices();
    virtual void fillRow(int row, const PackPriceEntry& e) = 0;
    virtual std::string printJobTitle() const = 0;
    virtual std::string pageHeader() const = 0;
    virtual std::vector<std::string> printTitles() const = 0;
    virtual std::string printFormat() const = 0;
};

class packSAI : public PackListForm {
public:
    packSAI();

    ui::Label Label1;
    ui::CommandButton Command1;  // 実行
    int16_t RecalcDone = 0;

    // 実行: after a Yes, every listed price recalculated and written, its new
    // price in column 6, and a closing message naming what was left alone.
    void runRecalc();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;
    void fillRow(int row, const PackPriceEntry& e) override;
    std::string printJobTitle() const override;
    std::string pageHeader() const override;
    std::vector<std::string> printTitles() const override;
    std::string printFormat() const override;
};

class packDISP : public PackListForm {
public:
    packDISP();

protected:
    void Form_Load() override;
    void fillRow(int row, const PackPriceEntry& e) override;
    std::string printJobTitle() const override;
    std::string pageHeader() const override;
    std::vector<std::string> printTitles() const override;
    std::string printFormat() const override;
};

}  // namespace pricedb
