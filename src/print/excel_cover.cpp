/*
 * Writes the quotation cover into fixed cells of the export grid, taking the job from the active
 * request and the company's lines from CompanyBuffer. The addressee, the date pieces and the font
 * factor come from the printed covers' code, so both outputs agree. Rows are counted from the top
 * of the grid, so the cover has to be written before anything else is appended.
 */
#include "print/excel_cover.h"

#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/math.h"
#include "print/covers.h"
#include "print/request.h"
#include "shell/print_handover.h"
#include "shell/state.h"

namespace print {

namespace {

// Font size `points` × the screen factor on cell (row, col).
void sizeCell(sheet::Grid& g, int row, int col, double points, bool underline = false) {
    // Starts from the cell's present font, so its name and other properties stay and only size and
    // underline change.
    sheet::Font f = g.cell(row, col).font;
    f.size = points * CoverScreenFactor();
    f.underline = underline;
    g.setCellFont(row, col, f);
}

}  // namespace

std::string ExcelDateLine(const std::string& date) {
    std::string line;
    for (const std::string& piece : DateLinePieces(date)) line += piece;
    return line;
}

void ExcelCoverMitsumori(ExcelSheet& x) {
    sheet::Grid& g = x.grid;
    const double pfs = shell::state().PrintFontSize;
    const job::KojiRecord& j = requestedJobRecord();
    const bool forJob = request().CoverFromCompanyForm == 0;
    // 11 points are set as 10.8, as on the printed documents.
    g.setFont(g.font().name, pfs == 11 ? 10.8 : pfs);
    // The rows are added before any cell is written, and also when no job is shown, so what
    // follows starts at the same row either way.
    g.setRowCount(g.rowCount() + kExcelCoverRows);

    if (forJob) {
        g.setText(3, 10, "         No.");
        sizeCell(g, 3, 11, pfs);
        g.setText(3, 11, std::to_string(j.JobNo));
    }
    // Row heights are multiplied from their present value, so running this twice on one grid would
    // enlarge them twice.
    g.setRowHeight(6, 2 * g.rowHeight(6));
    sizeCell(g, 6, 6, pfs + 10);
    g.setText(6, 6, "御    見    積    書");
    if (forJob) {
        sizeCell(g, 8, 10, pfs);
        // A blank date leaves the cell empty.
        if (vb::Val(j.SubmitDate) > 0) g.setDate(8, 10, j.SubmitDate.substr(0, 8));
        sizeCell(g, 10, 3, pfs + 4, true);
        g.setRowHeight(10, 1.5 * g.rowHeight(10));
        g.setText(10, 3, CoverAddressee());
    }
    sizeCell(g, 12, 4, pfs);
    g.setText(12, 4, "下記の通り御見積いたします。");
    g.setText(14, 4, "何卒御用命下さいますようお願い申し上げます。");
    if (forJob) {
        sizeCell(g, 21, 4, pfs + 2);
        g.setRowHeight(21, 1.4 * g.rowHeight(21));
        g.setText(21, 4, "御見積総額 ");
        // The total is written at (PFS + 7) and then set to (PFS + 1).
        g.setCurrency(21, 5, j.ContractPrice[1] + j.TaxAmount[1]);
        sizeCell(g, 21, 5, pfs + 1);
        if (j.TaxAmount[1] != 0) {
            g.setText(23, 4, std::string(10, ' ') + "御\u3000見\u3000積\u3000金\u3000額");
            g.setCurrency(23, 5, j.ContractPrice[1]);
            g.setText(24, 4, std::string(10, ' ') + "消費税・地方消費税");
            g.setCurrency(24, 5, j.TaxAmount[1]);
        }
        const bool from = vb::Val(j.PeriodFrom) > 0, to = vb::Val(j.PeriodTo) > 0;
        const std::string blanks22(22, ' ');
        g.setText(30, 8,
                  j.CoverLabels[1] + " " + (from ? ExcelDateLine(j.PeriodFrom) : blanks22) +
                      (from || to ? "～\u3000" : "    ") + (to ? ExcelDateLine(j.PeriodTo) : blanks22));
        const std::string* items[4] = {&j.Place, &j.PaymentTerms, &j.ValidUntil, &j.OtherText};
        // These pairs are column first, then row, the reverse of setText's arguments; hence second
        // before first in the call below.
        const std::pair<int, int> cells[4] = {{4, 32}, {8, 32}, {4, 34}, {8, 34}};
        for (std::size_t i = 0; i < 4; ++i)
            g.setText(cells[i].second, cells[i].first, j.CoverLabels[i + 2] + " " + text::trimBlanks(*items[i]));
        g.setText(29, 4, std::string(12, ' ') + text::fitText(j.JobName1, 50));
        g.setText(30, 4, j.CoverLabels[0] + " " + text::fitText(j.JobName2, 50));
    }
    const job::CompanyRecord& c = job::state().CompanyBuffer;
    // Pairs of company line and grid row, from top to bottom. Only the size of each line's font is
    // carried over, not its name, bold or italic.
    const std::pair<int, int> company[] = {{1, 20}, {0, 22}, {2, 23}, {3, 24}, {4, 25}};
    for (auto [k, row] : company) {
        const auto i = static_cast<std::size_t>(k);
        sizeCell(g, row, 9, c.CompanyLineSize[i]);
        g.setText(row, 9, text::fitText(c.CompanyLine[i], 50));
    }
}

}  // namespace print
