#pragma once
// bunken: the basic unit prices found by words or by the class the picker
// chose. A row's code goes to the screen that asked (SendPickToCaller); a
// plain price is copied into the open job under a new code, or only its
// district price sent to the job price of the caller's line; the class of a
// row opens in the picker. Only one of bunken and bunkenB is open at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "lists/price_search.h"

#include "shell/pick_request.h"
#include "lists/search_lists.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/menus.h"
#include "store/tanka_record_a.h"

namespace lists {

class bunken : public ui::Form, public shell::PickRequestTaker {
public:
    bunken();

    ui::Grid ss1;
    ui::MenuBar menuBar;
    ui::MenuItem &cancel, &saidisp, &MCOPY, &COPYTANKA, &tankaOkuru, &NOWBUNRUI, &SIYOUMEI, &SIYOUMEIa, &HELP;

    std::vector<int32_t> RowRecords;  // nM-DATA.mas record of each row (element 0 unused)
    std::vector<double> RowCodes;     // each row's code or class order key
    std::string SearchWords;          // the words of the last word search, empty after a class search
    int32_t RowCount() const { return static_cast<int32_t>(RowRecords.size()) - 1; }

    // Runs the search asked for and fills the list. A word search shows the
    // window first and lists the prices as they are found, letting events
    // through a few times a second; 中止 in kenstop, closing the window or
    // a new search ends it where it stands.
    void FillSearchList();
    void SendPickToCaller();
    // The sheet of the active row in MEIcopy (a beep for a plain price).
    void OpenMasterSheetViewer();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;

private:
    void setHeadings();
    // The widths of the code and name columns in a filled list; set before its rows
    // are added, so that the grid lays out its rows once.
    void setListColumnWidths();
    // The rows are written as they are shown (ShowListRow on first need).
    void ShowListRows();
    void ShowListRow(int row);
    void ShowListRow(int row, const store::TankaRecordA& p);
    // The word search of fill `fill`: false when 中止 stopped it.
    bool runWordSearch(uint64_t fill);
    void appendRows(const SearchRows& found);
    void paintRow(int row, int qb);
    int32_t activeCode() const;
    // Where a pick goes: the request's receiver, else the one the shared state names.
    PickTarget pickTarget() const;
    void copyPrice();
    void sendPriceOnly();
    void openRowClass();
    void closeSoon();
    void listWhereUsedInBasicSheets();

    uint64_t fillRun_ = 0;  // the fill running now; a new fill or the closing moves it on
};

}  // namespace lists
