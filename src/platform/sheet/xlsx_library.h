#pragma once
// libxlsxwriter, loaded when the first workbook is written rather than at
// the program's start: it and the libraries it needs (zip, crypto) cost
// every start several milliseconds of loading and relocation, and most
// sessions never save a spreadsheet.
#include <xlsxwriter.h>

namespace sheet {

// The functions of the library the workbook writer calls.
#define VARNEL_XLSX_FUNCTIONS(F) \
    F(format_set_align) \
    F(format_set_bottom) \
    F(format_set_font_color) \
    F(format_set_font_name) \
    F(format_set_font_size) \
    F(format_set_left) \
    F(format_set_num_format) \
    F(format_set_right) \
    F(format_set_shrink) \
    F(format_set_top) \
    F(format_set_underline) \
    F(workbook_add_format) \
    F(workbook_add_worksheet) \
    F(workbook_close) \
    F(workbook_new_opt) \
    F(worksheet_fit_to_pages) \
    F(worksheet_print_area) \
    F(worksheet_set_column) \
    F(worksheet_set_column_opt) \
    F(worksheet_set_default_row) \
    F(worksheet_set_h_pagebreaks) \
    F(worksheet_set_landscape) \
    F(worksheet_set_paper) \
    F(worksheet_set_row) \
    F(worksheet_set_row_opt) \
    F(worksheet_write_blank) \
    F(worksheet_write_datetime) \
    F(worksheet_write_number) \
    F(worksheet_write_string)

struct XlsxLibrary {
#define VARNEL_XLSX_POINTER(name) decltype(&::name) name = nullptr;
    VARNEL_XLSX_FUNCTIONS(VARNEL_XLSX_POINTER)
#undef VARNEL_XLSX_POINTER
};

// The library, loaded on the first call; nullptr when it cannot be loaded
// (not installed, or a function missing), which a save reports as failed.
const XlsxLibrary* xlsxLibrary();

}  // namespace sheet
