#pragma once
// The quotation cover at the top of the export grid: the content of the
// printed cover 2 in fixed cells of grid rows 1 to 40 (the title, the
// addressee, the two sentences, the total with the amount and the tax as
// currency cells, the job name, the work period, the quotation items and the
// own company's lines). The grid gains 40 rows whatever is written.
#include <string>

#include "print/excel_page.h"

namespace print {

void ExcelCoverMitsumori(ExcelSheet& x);
// The date as the printed cover shows it, in one text ("" pieces as blanks).
std::string ExcelDateLine(const std::string& date);

}  // namespace print
