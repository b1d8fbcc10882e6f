#pragma once
// bunken: the basic unit prices found by words or by the class the picker
// chose. A row's code goes to the screen that asked (SendPickToCaller); a
// plain price is copied into the open job under a new code, or only its
// district price sent to the job price of the caller's line; the class of a
// row opens in the picker. Only one of bunken and bunkenB is open at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "lists/forms/search_window.h"
#include "lists/price_search.h"
#include "lists/search_lists.h"
#include "shell/stop_token.h"
#include "store/record_io.h"
#include "store/tanka_record_a.h"

namespace lists {

// RowRecords are nM-DATA.mas records, RowCodes each row's code or class order key.
class bunken : public SearchWindow {
public:
    bunken();

    ui::MenuItem &cancel, &saidisp, &MCOPY, &COPYTANKA, &tankaOkuru, &NOWBUNRUI, &SIYOUMEI, &SIYOUMEIa, &HELP;

    std::string SearchWords;  // the words of the last word search, empty after a class search

    // Runs the search asked for and fills the list. A word search shows the
    // window first and lists the prices as they are found, letting events
    // through a few times a second; 中止 in kenstop, closing the window or
    // a new search ends it where it stands.
    void FillSearchList();
    void SendPickToCaller() override;
    // The sheet of the active row in MEIcopy (a beep for a plain price).
    void OpenMasterSheetViewer();

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& cancel) override;
    void showRow(int row) override { ShowListRow(row); }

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
    bool runWordSearch(uint64_t fill, const shell::StopToken& stop);
    void appendRows(const SearchRows& found);
    // The basic price of the active row: nothing without a row, a beep when
    // its code names no price.
    store::Found<store::TankaRecordA> activePrice() const;
    void copyPrice();
    void sendPriceOnly();
    void openRowClass();
    void listWhereUsedInBasicSheets();

    uint64_t fillRun_ = 0;  // the fill running now; a new fill or the closing moves it on
};

}  // namespace lists
