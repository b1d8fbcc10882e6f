#pragma once
// The fields a print request carries (shell::PrintRequest): the print
// switches, the record lists in print order and the figures the opening
// window has computed; and the names under which the prints are registered.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/single.h"
#include "shell/form_names.h"

namespace shell {

// Names of the print-job forms and of the preview window.
inline constexpr const char* kPreviewForm = shell::form::tanka_p;
inline constexpr const char* kUchiPrintJob = shell::form::UCH_PR;
inline constexpr const char* kMeiPrintJob = shell::form::MEI_PR;
inline constexpr const char* kCover1PrintJob = shell::form::hyosip1;
inline constexpr const char* kCover2PrintJob = shell::form::hyosip2;
inline constexpr const char* kListPrintJob = shell::form::LIST_PR;
inline constexpr const char* kKeihiPrintJob = shell::form::KEI_PR;
inline constexpr const char* kZentaiKeihiPrintJob = shell::form::zKEI_PR;
inline constexpr const char* kContinuousPrintJob = shell::form::REN_PR;
inline constexpr const char* kTankaListPrintJob = shell::form::TANKA_DB_PR;
inline constexpr const char* kClassListPrintJob = shell::form::BUNLIST_PR;
inline constexpr const char* kClassSheetPrintJob = shell::form::BUNMEI_PR;
inline constexpr const char* kClassTablePrintJob = shell::form::BUNHYO_PR;
inline constexpr const char* kKijunPrintJob = shell::form::KIJUN_PR;
// The spreadsheet export: its print function opens the export window.
inline constexpr const char* kExcelExportJob = shell::form::EXCEL;

// The rounding residual of a sheet's computation: what the rounding of the
// sheet's total left over in the current and the initial amounts, and the row
// of the base-2 rate line that absorbs it (0: none). The sheet's print takes
// it off that row's amounts so the printed lines add up to the sheet's price.
struct SheetRounding {
    double price = 0, initial = 0;
    int32_t row = 0;
};

struct PrintHandover {
    int16_t DirectPrint = 0;          // 1 = print after the print dialog, else preview
    int16_t ShokeiPrintMode = 0;      // 0 every line, 1 only 大計, 2 only heading rows
    int16_t ContinuousPrintMode = 0;  // covers and extent of the continuous print
    int16_t CoverFromCompanyForm = 0; // 1 = cover 2 as the own-company sample
    // 1 = no calculation basis after a detail sheet and no package sheets at
    // the end of the continuous print; 0 = both printed. The saved setting
    // (KEISAN.ini) as the command that starts the print reads it.
    int16_t CalcBasisPrintFlag = 0;
    // Record numbers in print order, element 0 unused (entries below 1 are
    // skipped): the breakdown lines (.UCH/.UC2) or the lines of a sheet.
    std::vector<int32_t> PrintRecordList{0};
    // Basic sheets: the nM-DATA.mas record of each line's price, parallel.
    std::vector<int32_t> PrintPriceRecordList{0};
    // The breakdown's ratios per grid row (element 0 unused) as the
    // breakdown window computed them, and the sum of the cost ratios.
    std::vector<vb::Single> PrintLineRatios{0};
    std::vector<vb::Single> PrintCostRatios{0};
    vb::Single PrintCostRatioTotal = 0;
    // The detail sheet: its own price record and its rate bases (sums of the
    // lines flagged for base 1 and base 2: current, secondary, initial).
    int32_t PrintSheetRecord = 0;
    double RateBase1Amount = 0, RateBase1Niji = 0, RateBase1Orig = 0;
    double RateBase2Amount = 0, RateBase2Niji = 0, RateBase2Orig = 0;
    // The residual of the same computation as the rate bases.
    SheetRounding Residual;
    // The title of the print job, where the opener names it: the table print
    // of the lists, the where-used lists and the text print take it (the
    // printer's job name and the title of the print's notices); the other
    // prints name their own. Empty: an untitled job.
    std::string PrintJobTitle;
    // A text printed as it stands (the unregistered codes of a recalculation),
    // lines separated by carriage returns.
    std::string PrintText;
    // A table printed as it stands (the low-bid threshold sheet, the table
    // print of the lists): its page header and its rows of cell texts, the
    // first row the column titles. For the table print the header is
    // "left|centre|right" with "%d" standing for the page number, and
    // TableFormat gives each column as "+", "<" (left), ">" (right) or "^"
    // (centred) and its width in characters of the table font, the columns
    // joined with "|" and closed with ";" ("+>9|+^13|+<40;").
    std::string TableTitle;
    std::string TableFormat;
    std::vector<std::vector<std::string>> TableRows;
    // The basic master's printed list: 0 the unit-price list, above 0 the
    // where-used list of that code.
    int32_t WhereUsedCode = 0;
    // Above 0: TANKA_D_PR prints the job's where-used list of that code from
    // PrintRecordList (.RDM records).
    int32_t JobWhereUsedCode = 0;
    // Prints by classification: 0 every class, 1 a large class, 2 a middle
    // class, 3 one small class, 4 the unclassified prices; the class (levels
    // below the chosen one 0); the lists with all 28 districts.
    int16_t ClassPrintLevel = 0;
    std::array<uint8_t, 3> ClassPrintCode{};
    bool ClassPrintAllDistricts = false;

    // The sums of one rate base: current, secondary-product and initial amounts.
    struct RateBase {
        double amount = 0, niji = 0, orig = 0;
    };
    void setRateBases(const RateBase& base1, const RateBase& base2);

    void reset();
};


}  // namespace shell
