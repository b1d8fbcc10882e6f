#pragma once
// Shared state of the job folder: the settings and reference masters the
// windows of the whole program read, and the job and whole work shown. No
// result of a computation is handed from one step to another here: the
// piled-up amounts and the indirect costs are values their callers hold.
#include <array>
#include <cstdint>

#include <string>

#include "job/company_record.h"
#include "job/hosei_tables.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/zentai_record.h"

namespace job {

struct State {
    CompanyRecord CompanyBuffer;  // own company in use
    int16_t CurrentCompanyNo = 0; // its record number in K-NAME.mas (1 after start-up)
    int16_t TaxRate = 0;          // consumption-tax rate in percent (zei.mas)

    // --- the job being opened, created or shown --------------------------------
    // The job shown: the record the job form KTOROKU shows and hands to the
    // windows of that job (docs/ARCHITECTURE.md lists who takes it). Other
    // records are read and written as values (job/koji_store.h).
    KojiRecord JobRecordBuffer;
    int32_t CurrentJobNo = 0;     // job number, 0 = none
    int16_t CurrentJobRecord = 0; // its record in N_KOJI.RDM, 0 = none or not found
    // What the job list (koji_l) lists: 0 every job in its range (一覧),
    // 1 the jobs of the orderers and routes marked in KOJI_KEN (検索).
    int16_t JobListMode = 0;
    // --- the whole work (zentai_store.h) ----------------------------------------
    // The whole work of the current job, or the one being shown.
    int32_t CurrentZentaiNo = 0;
    int32_t CurrentZentaiRecord = 0;    // record in ZKOJI.RDM, 0 = not found
    // The whole work shown: the record the whole-work window ZENTAI shows and
    // edits and the indirect-cost window KANSETU prices the job shown with;
    // ZENTAI hands the job's own whole work back there when it closes
    // (docs/ARCHITECTURE.md lists who takes it). Other whole works are read
    // and written as values (job/zentai_store.h).
    ZentaiRecord ZentaiRecordBuffer;

    // --- work types and the correction and option tables (koshu_record.h,
    // hosei_tables.h), read when the job form loads -----------------------------
    std::array<std::string, kKoshuCount + 1> KoshuNames;  // 1..25 as stored; 0 stays empty
    HoseiParameters Hosei;
    // Names of the piled-up items No1..No14 (index 0..13), trimmed
    // (tsumiage_names.h).
    std::array<std::string, 14> TsumiageNames;

    // --- options of the job form and the print settings (job_settings.h) ------
    int16_t SekeiNoSetting = 0;   // 1 = OtherText is printed as the design-document number
    // Extra amount printed per breakdown line: 0 secondary products, 1 none,
    // 2 disposal costs, 3 pipe materials.
    int16_t ExtraAmountKind = 0;
    // Print options of the breakdown (PRNCODE.ini, kosei.ini, nukip.ini):
    // 1 = codes not printed, 1 = ratios not printed, 1 = printed without prices.
    int16_t CodePrintOff = 0;
    int16_t KoseiPrintOff = 0;
    int16_t PriceOmitPrint = 0;
    int16_t ShowFileAMessage = 0; // 1 = the editors ask before opening basic data
    int16_t LastDistrict = 0;     // district offered for a new job

    // Back to the values of a program that has not started yet (for tests).
    void reset();
};

State& state();

}  // namespace job
