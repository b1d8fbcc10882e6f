#pragma once
// CHK_t: the list of the job's detail sheets whose price changed when the
// continuous print repriced them (code, name, specification, unit, price
// before, price after, before − after), and its print "単価異常明細"
// through the grid's own print. The continuous print clears it and hides it
// when it starts, adds a row per changed sheet, and shows it at the end when
// it holds a row.
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "print/output_recalc.h"

namespace print {

class CHK_t : public ui::Form {
public:
    CHK_t();

    ui::MenuBar menuBar;
    ui::MenuItem &formcancel, &dprint;
    ui::Grid ss;

    void Clear();
    void AddRow(const PriceChangeRow& row);
    int rowCount() const { return ss.maxRows(); }
    // The list printed after the print-setup dialog; nothing for an empty
    // list or a cancelled dialog.
    void PrintList();

protected:
    void Form_Load() override;
};

}  // namespace print
