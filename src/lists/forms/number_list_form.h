#pragma once
// The window the job list (koji_l) and the whole-work list (Zkoji_l) share:
// the range strip (出力範囲, two range boxes, the direction button), the
// grid of the listed records, the sort menu, the print menu and the row
// highlight. The list itself comes from src/lists; a window says only how it
// builds its list, its sort keys, its rows, its captions and its pick.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "lists/job_list.h"
#include "lists/list_columns.h"
#include "lists/list_keys.h"
#include "platform/ui/controls.h"
#include "platform/ui/entry_chain.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/im_number.h"
#include "platform/ui/menus.h"

namespace lists {

class NumberListForm : public ui::Form {
public:
    ui::Label Label1;   // 出力範囲
    ui::ImNumber imNumber1;
    ui::Label Label2;   // ～
    ui::ImNumber imNumber2;
    ui::CommandButton Comsort;
    ui::Grid ss;
    ui::ListBox List1;  // the entry chain's option list; the range boxes have none
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &sort;
    std::vector<ui::MenuItem*> SORTX;
    ui::MenuItem &PRINTMENU, &dprint, &dprintV, &FONT;

    // The list state while the window is loaded.
    double JobRangeLower = 1;
    int32_t JobRangeUpper = 9999999;
    RecordList JobList;
    std::vector<int32_t> JobRowRecords{0};  // record shown in each grid row
    std::vector<int32_t> JobRowPositions{0};  // and its list position
    int32_t JobRecordTotal = 0;             // records of the data file at opening
    int16_t ListDescending = 1;
    int CheckedSort = 0;

    // Enter in the range boxes (also what the tests drive).
    void lowerBoundEntered();
    void upperBoundEntered();
    // The sort menu's item `item`.
    void sortBy(int item);
    void flipDirection();
    // The active row's number cell handed to the opener; the list closes.
    void pickActiveRow();
    // The grid printed through the table print (direct 1: on paper).
    void printList(int16_t direct);

protected:
    struct Design {
        const char* name;
        std::span<const ListColumn> columns;
        std::vector<const char*> sortCaptions;
        int frozenColumns;
    };
    explicit NumberListForm(const Design& design);

    // What a window says about itself.
    virtual ScannedList buildList() = 0;
    virtual std::vector<ListKey> sortKeys(int item, const RecordList& list) = 0;
    // The texts of a grid row, column 0 (the list position) first.
    virtual std::vector<std::string> rowTexts(int32_t position, int32_t record) = 0;
    virtual int32_t recordTotal() = 0;
    virtual std::string listCaption(int32_t count) = 0;
    virtual const char* printTitle() const = 0;  // the header's left part
    virtual const char* printJobTitle() const = 0;
    // The number a record is listed by (its number cell shows it).
    virtual int32_t numberOf(int32_t record) = 0;
    virtual void handOver(int32_t number) = 0;
    // The item checked at opening and whether the list is sorted by it then.
    virtual int openingSort() const = 0;
    virtual bool sortsAtOpening() const = 0;

    void Form_Load() override;

    // The number of the active row's record (0 with none), as its number
    // cell (column 1) was written from it, never read back from the cell.
    int32_t activeNumber();

private:
    void rebuild();
    void fillGrid();
    void writeGridRow(int row);
    void paintRow(int row, bool active);
    void checkSort(int item);
    void closeList();

    std::span<const ListColumn> columns_;
    std::string listName_;
    int focusedNo_ = 0;
    ui::EntryChain chain_{List1, focusedNo_};
};

}  // namespace lists
