#pragma once
// The general data output of the breakdown: the rows as the grid shows them
// written as a comma-separated text file (Shift_JIS) for other programs.
#include <string>
#include <vector>

#include "job/koji_record.h"

namespace editor {

// The four cells of one grid row that the file takes.
struct GeneralDataRow {
    std::string name;      // column 4 as shown (name, carriage return, Spec text)
    std::string unit;      // column 5
    std::string quantity;  // column 6: "" when the cell is empty, else its value
    std::string price;     // column 8: the same
};

// A number cell as the file takes it: empty when the cell shows nothing,
// else its value.
std::string CellValueField(const std::string& cellText, double value);

// The file's text (UTF-8, CR LF line ends): the job name (both 50-character
// texts, blanks kept), two empty lines, the header and one line per row.
// Every field is quoted; a quotation mark inside a field is doubled.
std::string GeneralDataText(const job::KojiRecord& job, const std::vector<GeneralDataRow>& rows);

// Writes the text to `path` in Shift_JIS. An existing file is replaced only
// when the user agrees. File errors go to the file-error box, whose answer
// retries, gives up, or ends the program. True when the file was written.
bool WriteGeneralData(const std::string& path, const std::string& text);

}  // namespace editor
