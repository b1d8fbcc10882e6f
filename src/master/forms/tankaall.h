#pragma once
// tankaall: the 28 district prices and secondary-product prices of one basic
// unit price, whose record its opener hands it, with their difference. Editable only
// for a plain price kept per district; 閉じる writes an edited grid back,
// puts the new price of the shown district into the correction grid's row
// and enables TANKATEI, BUN_SENTAKU and TANKA_MAS again.
#include <cstdint>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"

namespace master {

class tankaall : public ui::Form {
public:
    tankaall();

    ui::Grid ss;
    ui::MenuBar menuBar;
    ui::MenuItem& cancel;

    int GridChanged = 0;

    // The correction form hands the nM-DATA.mas record of the price before
    // it loads the form; the form shows and stores that record.
    void takeRecord(int32_t record) { record_ = record; }

protected:
    void Form_Load() override;

private:
    void close();
    void fitColumns();
    int shownDistrict() const;
    void showDifference(int row);
    bool editable_ = false;
    int32_t record_ = 0;
    bool closing_ = false;
};

}  // namespace master
