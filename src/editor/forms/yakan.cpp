#include "editor/forms/yakan.h"

#include <QVBoxLayout>

#include <string>

#include "editor/forms/mei_b.h"
#include "editor/forms/mei_b_slots.h"
#include "platform/ui/screen.h"
#include "platform/vb/math.h"
#include "platform/vb/skip.h"
#include "shell/form_names.h"
#include "shell/state.h"

namespace editor {

namespace {

constexpr int kFirstTradeRow = 2;
constexpr NightRate kRates[kNightRateCount] = {NightRate::Standard, NightRate::Night, NightRate::NightLong};
// Colours of the sheet rows (0x00BBGGRR): white, and the light yellow of the active row.
constexpr ui::GridColor kWhite = 0xFFFFFF;
constexpr ui::GridColor kYellow = 0x00FFFF;

}  // namespace

int yakan::codeColumn(NightRate rate) {
    switch (rate) {
    case NightRate::Standard: return 1;
    case NightRate::Night: return 4;
    case NightRate::NightLong: return 6;
    }
    return 0;
}

int yakan::priceColumn(NightRate rate) {
    switch (rate) {
    case NightRate::Standard: return 3;
    case NightRate::Night: return 5;
    case NightRate::NightLong: return 7;
    }
    return 0;
}

yakan::yakan() : ui::Form(shell::form::yakan), ss(this), menuBar(this), FormCancel(menuBar.addItem("閉じる(&Q)")) {
    setCaption("労務費　夜間単価　一括入替　(下位の明細の労務単価までは入れ替えません。)");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(&menuBar);
    layout->addWidget(&ss);
    FormCancel.onClick = [this] { Unload(); };
    setCloseAction([this] { Unload(); });

    const int rows = kFirstTradeRow + static_cast<int>(kNightRateTrades.size()) - 1;
    ss.setMaxCols(7);
    ss.setMaxRows(rows);
    const char* headers[] = {"No", "種別", "標準単価", "No", "夜間(x1.5)", "No", "夜間8h深夜6h"};
    const double widths[] = {6, 14, 10, 6, 10, 6, 12};
    for (int c = 1; c <= 7; ++c) {
        ss.setText(c, 0, headers[c - 1]);
        ss.setColWidth(c, widths[c - 1]);
    }
    ss.setColWidth(0, 3);
    // Nothing here is typed: the codes and names are the table, the prices
    // come from the master.
    ss.setRow(-1);
    ss.setCol(-1);
    ss.setCellType(ui::CellType::Static);

    // Row 1: the three buttons with what each does.
    const char* explanations[] = {"<=標準単価に入替", "<=夜間単価(x1.5)に入替", "<=夜間単価(夜間8h深夜6h)に入替"};
    for (int k = 0; k < kNightRateCount; ++k) {
        const int c = codeColumn(kRates[k]);
        ss.setRow(1);
        ss.setCol(c);
        ss.setCellType(ui::CellType::Button);
        ss.setTypeButtonText("一括変更");
        ss.setText(c + 1, 1, explanations[k]);
    }
    for (std::size_t t = 0; t < kNightRateTrades.size(); ++t) {
        const int r = kFirstTradeRow + static_cast<int>(t);
        ss.setText(2, r, kNightRateTrades[t].Name);
        for (int k = 0; k < kNightRateCount; ++k) {
            const int c = codeColumn(kRates[k]);
            ss.setText(c, r, std::to_string(kNightRateTrades[t].Codes[static_cast<std::size_t>(k)]));
            ss.setRow(r);
            ss.setCol(priceColumn(kRates[k]));
            ss.setCellType(ui::CellType::Number);
            ss.setTypeNumberMin("-99999999");
            ss.setTypeNumberMax("99999999");
        }
    }
    ss.onClick = [this](int col, int row) {
        if (row == 1) ReplaceLabourCodes(col);
    };
    resize(620, 440);
}

void yakan::Form_Load() {
    placeBy([this] { Move(ui::screenWidthTwips() - Width(), 0); });
    const int district = shell::state().CurrentDistrict;
    for (std::size_t t = 0; t < kNightRateTrades.size(); ++t) {
        const int r = kFirstTradeRow + static_cast<int>(t);
        for (int k = 0; k < kNightRateCount; ++k) {
            const int c = priceColumn(kRates[k]);
            ss.setText(c, r, "");
            // A code the master does not hold, or a master that cannot be
            // read, leaves the price empty; the replacement still works.
            vb::trySkip([&] {
                const auto price = NightRatePrice(kNightRateTrades[t].Codes[static_cast<std::size_t>(k)], district);
                if (price) {
                    ss.setRow(r);
                    ss.setCol(c);
                    ss.setValue(*price);
                }
            });
        }
    }
    Show();
}

void yakan::ReplaceLabourCodes(int col) {
    NightRate wanted;
    if (col == 1)
        wanted = NightRate::Standard;
    else if (col == 4)
        wanted = NightRate::Night;
    else if (col == 6)
        wanted = NightRate::NightLong;
    else
        return;
    MeiBSlots& table = meiBSlots();
    if (table.CurMeiBIndex == 0) return;
    MEI_b* sheet = table.loaded(table.CurMeiBIndex);
    if (!sheet) return;

    // Each line goes through the sheet's own code commit, exactly as if the
    // user had typed the new code into its code cell and pressed Enter. The
    // row count is read again after each commit.
    ui::Grid& g = sheet->ss;
    for (int i = 1; i <= g.maxRows(); ++i) {
        g.setRow(i);
        g.setCol(2);
        g.activateCurrentCell();
        const double k = vb::Val(g.getValue(2, i));
        if (!(k > 0 && k <= 99999)) continue;
        // cut: a code read from a cell, a whole number
        const auto to = NightRateReplacement(static_cast<int32_t>(k), wanted);
        if (!to) continue;
        g.setText(2, i, std::to_string(*to));
        g.setRow(i);
        g.setCol(2);
        g.activateCurrentCell();
        sheet->ENTER[0].setValue(true);
    }
    // The cursor ends on the last row: paint the rows as the sheet does.
    g.setRow(-1);
    g.setCol(-1);
    g.setBackColor(kWhite);
    g.setRow(g.maxRows());
    g.setCol(-1);
    g.setBackColor(kYellow);
}

}  // namespace editor
