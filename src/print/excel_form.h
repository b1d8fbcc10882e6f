#pragma once
// The spreadsheet export window EXCEL: its load fills the export grid with
// the document set of the request it was opened on (takeRequest(); the
// print function of shell::kExcelExportJob hands it) and shows the grid; 閉じる,
// Excelファイルに変換 (save as an .xlsx workbook, as often as wanted) and
// メーラー及びエクスプローラ起動 (mail program and the folder of the last file
// saved, then the window closes). The window is modeless: the breakdown
// stays usable beside it.
//
// While the grid fills, the commands are disabled and the close box stops
// the filling (the window closes when it has ended). Each filling is an
// operation of its own, with a new stop token in the window's request (a
// stop of an earlier job never skips it). A filling that ends
// early (a stop at a changed price, the window closed while it fills) keeps
// the save command disabled and the partial grid hidden, so a partial
// workbook is never offered as complete; the flag is cleared again.
#include <QTableView>

#include "platform/ui/form.h"
#include "platform/ui/menus.h"
#include "print/excel_page.h"
#include "shell/print_request.h"

namespace print {

class EXCEL : public ui::Form {
public:
    EXCEL();

    ui::MenuBar menuBar;
    ui::MenuItem &fmcancel, &makeEXCL, &mail;
    QTableView* ss1;

    // The request the next load fills the grid from (the breakdown's lines,
    // the switches, the job). A window loaded without one exports the shown
    // job with the switches at their defaults.
    void takeRequest(const shell::PrintRequest& request) { request_ = request; }
    const ExcelSheet& sheet() const { return sheet_; }
    // How the last filling ended: true when the whole set is in the grid.
    bool complete() const { return complete_; }
    // Saves the grid through the save dialog (the menu command).
    void SaveWorkbook();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& cancel, int mode) override;

private:
    void fill();
    void showGrid();

    shell::PrintRequest request_;
    ExcelSheet sheet_;
    bool filling_ = false;
    bool closeAfterFill_ = false;
    bool complete_ = false;
};

}  // namespace print
