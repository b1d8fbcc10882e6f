#pragma once
// CALS1_1: the resource-price picker of a calculation item. One row per
// resource line of the item's KM file; column 1 takes the code of a basic
// unit price, which Enter looks up and stores in the item's nKI file at once.
// The calculation forms read those codes when they compute; the picker never
// tells them. A code picked in the unit-price search comes back through
// takePriceCode, as if typed and entered in column 1 of the active row. It
// picks for the item of the calculation form that opens it (pickFor).
#include <cstdint>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "shell/code_receiver.h"

namespace store {
struct TankaRecordA;
}

namespace calc {

class CALS1_1 : public ui::Form, public shell::PriceCodeReceiver {
public:
    CALS1_1();

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem &BUNRUI, &cancel, &HELP;

    // The resource lines read at load, line 1 first, and their codes.
    const std::vector<std::string>& lineNames() const { return names_; }
    const std::vector<int32_t>& lineCodes() const { return codes_; }

    // The item whose resource lines the picker opens on, and its title (shown
    // when the lines file has none): the calculation of the form that opens
    // it. Handed before the picker loads.
    void pickFor(const CalcInput& calculation);

    int32_t ownSheetCode() const override { return 0; }
    void takePriceCode(const std::string& code) override;

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    void setupGrid();
    void showPrice(int row, const store::TankaRecordA& price);
    void enterCode();

    int16_t group_ = 0, item_ = 0;
    std::string title_;
    std::string fileKI_;
    std::vector<std::string> names_;
    std::vector<int32_t> codes_;
};

}  // namespace calc
