#include "job/forms/keihiss.h"

#include <QVBoxLayout>

#include "job/state.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "shell/form_names.h"

namespace job {

namespace {
constexpr int kSheetRows = 30;
}

keihiss::keihiss() : ui::Form(shell::form::keihiss), ss(this) {
    setCaption("間接工事費");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&ss);
}

void keihiss::Form_Load() {
    // The right half of the screen, from the height of the indirect-cost
    // window's advance-payment box down.
    int32_t top = 0;
    if (ui::Form* k = ui::forms().find(shell::form::KANSETU)) {
        if (QWidget* mae = k->findChild<QWidget*>("imMAE"))
            top = ui::twipsFromPixels(mae->mapToGlobal(QPoint(0, 0)).y());
    }
    const int32_t w = ui::screenWidthTwips() / 2;
    Move(ui::screenWidthTwips() - w, top, w, ui::screenHeightTwips() / 2);
    SetupKeihiGrid();
    Show();
}

// The statement is a display with nothing to type into: when it comes to
// the front (the window manager gives the keys to the window it mapped
// last, and this one is shown after KANSETU), the keys go back to KANSETU
// and the statement stays in sight over it.
void keihiss::Form_Activate() {
    ui::Form* k = ui::forms().find(shell::form::KANSETU);
    if (!k || !k->isLoaded() || !k->isVisible() || !k->isEnabled()) return;
    k->activate();
    raise();
}

void keihiss::SetupKeihiGrid() {
    const bool change = state().JobRecordBuffer.ChangeCount > 0;
    ss.setMaxRows(kSheetRows);
    ss.setMaxCols(6);
    ss.setColWidth(0, 0);
    ss.setRowHeadersShow(false);
    struct Col {
        const char* header;
        double width;
        bool number;
        bool magenta;
    };
    const Col cols[7] = {{"", 0, false, false},
                         {"摘要", 17, false, false},
                         {"金額", 12, true, false},
                         {"率", 8, false, false},
                         {"当初金額", change ? 12.0 : 0.0, true, true},
                         {"率", change ? 8.0 : 0.0, false, true},
                         {"対象金額", 11, true, false}};
    for (int c = 1; c <= 6; ++c) {
        ss.setRow(-1);
        ss.setCol(c);
        ss.setCellType(cols[c].number ? ui::CellType::Number : ui::CellType::Static);
        if (cols[c].number) {
            ss.setTypeNumberDecPlaces(0);
            ss.setTypeNumberShowSep(true);
            ss.setTypeNumberMin("-999999999999999");
            ss.setTypeNumberMax("999999999999999");
        }
        if (cols[c].magenta) ss.setForeColor(static_cast<ui::GridColor>(kStatementMagenta));
        ss.setLock(true);
        ss.setColWidth(c, cols[c].width);
        ss.setText(c, 0, cols[c].header);
    }
    ss.setProtect(true);
}

void keihiss::write(const KeihiStatement& st) {
    ss.setColWidth(6, st.ObjectColumnShown ? 11 : 0);
    // Every write starts from empty rows: nothing an earlier statement wrote
    // (of this job or of another one shown before) stays beside it, and a
    // statement of no rows leaves the sheet empty.
    ss.setMaxRows(0);
    ss.setMaxRows(kSheetRows);
    if (!st.Written) return;
    int r = 0;
    const auto num = [](const std::optional<double>& v) { return v ? vb::NumText(*v) : std::string(); };
    for (const StatementRow& row : st.Rows) {
        ++r;
        ss.setRow(r);
        ss.setCol(-1);
        ss.setBackColor(static_cast<ui::GridColor>(row.Colour));
        ss.setText(1, r, row.Label);
        ss.setText(2, r, num(row.Amount));
        ss.setText(3, r, row.Rate);
        ss.setText(4, r, num(row.Amount0));
        ss.setText(5, r, row.Rate0);
        ss.setText(6, r, num(row.Taisho));
    }
    ss.setMaxRows(r);
}

}  // namespace job
