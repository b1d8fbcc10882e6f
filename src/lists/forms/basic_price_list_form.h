#pragma once
// What the basic master's two list windows share (tanka_d's list of a code
// range and tanka_d2's where-used list): the range boxes above the grid,
// 閉じる and the sort menu first on the menu bar, a grid row handed back by
// Enter, a double click or the right button, the active row in yellow, the
// listed records sorted by the ticked key, a new upper bound answered by
// listing again, and the print of the listed records through TANKA_D_PR.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "lists/list_keys.h"
#include "lists/price_list.h"
#include "platform/ui/controls.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/menus.h"

namespace lists {

class BasicPriceListForm : public ui::Form {
public:
    ui::Label Label1, Label2;
    ui::ImNumber imNumber1, imNumber2;
    ui::Grid ss;
    ui::ListBox List1;  // the entry chain's option list (the range boxes have none)

    ui::MenuBar menuBar;
    ui::MenuItem& cancel;
    ui::MenuItem& sortMenu;
    std::vector<ui::MenuItem*> SORTX;

    // The code range of the list.
    int32_t RangeFrom = kFirstPriceCode;
    int32_t RangeTo = kLastPriceCode;
    int FocusedBoxNo = 0;

protected:
    // The window `name` titled `title`, its sort menu holding `sortItems`
    // (in PriceSort order).
    BasicPriceListForm(const char* name, const char* title, std::initializer_list<const char*> sortItems);

    // The range boxes with `buttons` after them in a band above the grid.
    void buildLayout(std::initializer_list<ui::CommandButton*> buttons);
    // The range boxes, the sort items, 閉じる and the grid's keys and rows.
    void wireList();
    // Full width at the top of the screen, on the whole code range, the
    // record order ticked; shown, the range in its boxes.
    void openOnWholeRange();

    void unmarkActiveRow();
    void markFirstRow();
    PriceSort tickedSort() const;

    // Hands `code` to TANKA_MAS when it is open and the code is above 0.
    static void handToEditor(const std::string& code);
    // Prints the listed records through TANKA_D_PR (`whereUsedCode` above 0:
    // the where-used list of that code, and a direct print is titled
    // "使用明細 印刷").
    void printListed(int16_t direct, int32_t whereUsedCode);

    const std::string& title() const { return title_; }

    // The listed records.
    virtual RecordList& listed() = 0;
    // Reads the list of the range again.
    virtual void reload() = 0;
    // Shows the list from its start.
    virtual void showListed() = 0;
    // Hands the active row's code back.
    virtual void pickRow() = 0;
    // The cursor left grid row `row`.
    virtual void rowLeft(int row) { (void)row; }
    // Commands that only work on a list that holds entries.
    virtual void enableListCommands(bool on) { (void)on; }

private:
    void rangeEntered();
    void sortBy(int k);

    std::string title_;
    ui::EntryChain chain_{List1, FocusedBoxNo};
};

}  // namespace lists
