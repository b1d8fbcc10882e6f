#pragma once
// What the three unit-price search windows (bunken, bunkenB, bunkenBX) share:
// the menu bar over the grid of found prices, the records and codes behind
// the rows, the marked row, the request of the window that opened the list
// (a list is opened for one and only so) and the search it asked for (words,
// or the class of a class search), and the hand-overs made from a row (a
// pick, the code of a copy, the sheet
// viewer, the where-used list).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "shell/pick_request.h"

namespace lists {

class SearchWindow : public ui::Form, public shell::PickRequestTaker, public shell::PriceSearchTaker {
public:
    ui::Grid ss1;
    ui::MenuBar menuBar;

    std::vector<int32_t> RowRecords;  // the record of each row (element 0 unused)
    std::vector<double> RowCodes;     // each row's code or order key
    int32_t RowCount() const { return static_cast<int32_t>(RowRecords.size()) - 1; }

    // Hands the active row's code to the window the list serves (nothing
    // in a list that only copies).
    virtual void SendPickToCaller() {}

protected:
    explicit SearchWindow(const char* name);

    // Row `row` as it is shown (read again from its record).
    virtual void showRow(int row) = 0;

    // The menu bar over the grid; the menu's 閉じる (`cancel`) and the
    // window's close box unload the window.
    void layOut(ui::MenuItem& cancel);
    // A double-click (on a row, or anywhere when `onHeaderToo`), Enter or
    // the right button picks the active row.
    void wirePicks(bool onHeaderToo);
    // The row left is read again (a price changed meanwhile shows), the new
    // one marked.
    void wireRowRefresh();
    void paintRow(int row, int qb);
    void clearRows();
    // Every row drawn at once, the first one marked.
    void showAllRows();
    // Writes the texts of a row: column 0 as the row's heading, the rest as cells.
    template <std::size_t N>
    void writeRowTexts(int row, const std::array<std::string, N>& texts) {
        std::array<ui::GridCellView, N - 1> cells;
        for (std::size_t c = 1; c < N; ++c) cells[c - 1].text = texts[c];
        ss1.writeRow(row, cells, 1);
        ss1.setText(0, row, texts[0]);
    }
    // The code of the active row; 0 without one.
    int32_t activeCode() const;
    // Hands the code of a new copy to the window the list serves.
    void handCopy(int32_t code) const;
    // Whether the sheet viewers open from the list: only in an estimate (a
    // job's windows are open).
    static bool viewsSheets();
    // Opens sheet viewer `viewer` on record `record` for the request the
    // list serves, in place of one already open.
    void openViewer(const char* viewer, int32_t record) const;
    // 単価ｺﾋﾟｰ on a composed price: the price goes with its sheet, which the
    // sheet viewer `viewer` copies (its 明細表ｺﾋﾟｰ, lines one level deep):
    // the viewer opens on the sheet and its copy runs at once, asking for the
    // new code and handing it on; a copy left without a code leaves the
    // viewer open on the sheet. Outside an estimate (no viewer) a beep.
    void copyComposedPrice(const char* viewer, int32_t record) const;
    // Opens the where-used list of the job's sheets on `code`.
    void openWhereUsed(int32_t code);
    // 閉じる once the opening has finished and the window has shown; queued
    // for this window itself, so that no other window that happens to hold
    // the focus is closed instead.
    void closeSoon();

    static constexpr int kWhite = 15, kYellow = 14;

};

}  // namespace lists
