#pragma once
// The print jobs. Each opens the preview window tanka_p (a preview still
// open from an earlier job is closed first, so the new document replaces
// it), draws its document and ends it, or aborts it when the user stopped or
// the drawing failed, and drops the document's font size. The opener builds a print
// request (shell/print_request.h: the job, the records, the switches) and
// runs the print registered under the document's name; the print draws with
// that request active (print/request.h).
//
//   UCH_PR   "内訳表　印刷"          the breakdown statement
//   MEI_PR   "明細表 印刷"            one detail sheet and its calculation sheet
//   hyosip1  "見積書表紙１ 印刷"      cover 1
//   hyosip2  "見積書表紙２ 印刷"      cover 2 (the own-company sample with
//                                    CoverFromCompanyForm = 1)
//   LIST_PR                           a text as it stands (the unregistered
//                                    codes of a recalculation)
//   KEI_PR   "間接工事費内訳　印刷"   the job's indirect-cost statement
//   zKEI_PR  "全体工事間接工事費内訳　印刷"  the whole work's statement; a
//                                    stop ends the document with the rows
//                                    drawn so far
//   KIJUN_PR "調査基準値　印刷"       the low-bid threshold sheet of the
//                                    whole-work window, handed over as texts
//                                    (TableRows, the first row the column
//                                    titles) with its page header
//                                    (TableTitle): A4 landscape, the item
//                                    column left-aligned and the nine amount
//                                    and rate columns right-aligned; rows
//                                    without text are skipped
//   REN_PR   "連　続　印　刷"         the shown job's whole document set in
//                                    one document: the covers of
//                                    ContinuousPrintMode (1, 11 cover 1; 2, 12
//                                    cover 2; 3, 13 both), the breakdown, the
//                                    indirect-cost statement and, for modes
//                                    up to 10, every printed detail sheet in
//                                    code order, each repriced and stored
//                                    first. The indirect costs are recomputed
//                                    before anything is drawn. Sheets whose
//                                    stored price changed are listed in the
//                                    check list CHK_t, shown at the end when
//                                    it holds a row. With the calculation
//                                    bases printed, the construction-package
//                                    sheets follow (packSheetSeam()).
//   EXCEL                             opens the spreadsheet export window on
//                                    the request (print/excel_form.h)
//   TANKA_DB_PR "明細・単価 印刷"     the list of the job's prices (TANKA_DB)
#include <array>
#include <functional>
#include <string>

#include "platform/print/document.h"
#include "platform/ui/form.h"
#include "print/output_recalc.h"
#include "store/tanka_record_b.h"

#include <vector>

namespace print {

// The construction-package sheets that follow the detail sheets of the
// continuous print (when the calculation bases are printed). The package
// subsystem fills this in: `resultCount` is the number of records of the
// job's package results (.RD2), `print` draws the sheet of the job price at
// .RDM record r. While it is empty no package sheet is printed.
struct PackSheetSeam {
    std::function<int32_t()> resultCount;
    std::function<void(printdoc::Document&, int32_t record, const store::TankaRecordB& price)> print;
};
PackSheetSeam& packSheetSeam();

// The print-job protocol of every job form: the preview loaded (a cancelled
// print dialog ends the job), the stop dialog showing `stopCaption`, `draw`
// run, and the document ended, or aborted when the user stopped and the job
// discards on a stop; every way out drops the document's font size, enables the
// preview's commands and unloads the stop dialog. A Table job starts with the
// table font, columns, totals and page counters of the ruled tables.
enum class JobLayout { Table, Own };
enum class JobOnStop { Discard, End };
void RunPrintJob(ui::Form& jobForm, const std::string& title, JobLayout layout, const std::string& stopCaption,
                 const std::function<void(printdoc::Document&)>& draw, JobOnStop onStop = JobOnStop::Discard);
// The same protocol for a print function, which has no window of its own.
void RunPrint(const std::string& title, JobLayout layout, const std::string& stopCaption,
              const std::function<void(printdoc::Document&)>& draw, JobOnStop onStop = JobOnStop::Discard);
// The table font, columns, totals and counters of a ruled-table document.
void StartTable(printdoc::Document& doc);
// "No." and the code on the stop dialog's progress line.
void ShowCodeProgress(int32_t code);
// One detail sheet as MEI_PR draws it, from the sheet and lines of the
// active request: header, lines, closing rows, calculation
// sheet (the stored calculation rerun, the printer of its group,
// print/calc_sheets), page number.
void DrawDetailSheet(printdoc::Document& doc);

// The print font again on the document: size (11 points drawn as 10.8),
// name, bold and italic, as the continuous print sets it after a cover and
// before each further document.
void RenRestoreFont(printdoc::Document& doc);

// Registers every print function (the list and class prints through their
// own files), the preview tanka_p, the export window
// EXCEL and the check list CHK_t.
void registerForms();

}  // namespace print
