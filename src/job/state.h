#pragma once
// Shared state of the job folder: the values of one job and of the reference
// masters that the windows of the whole program read.
#include <array>
#include <cstdint>

#include <string>

#include "job/company_record.h"
#include "job/hosei_tables.h"
#include "job/keihi_results.h"
#include "job/koji_record.h"
#include "job/koshu_record.h"
#include "job/master_files.h"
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
    // Amounts of the piled-up items 1..9 (index 0..8), element 0 当初, 1 変更,
    // 2 at the secondary-product prices; the breakdown sets item 7 when it
    // takes its amount from there. Items 10..14 beside them.
    std::array<Amount3, 9> TsumiageAmounts{};
    Amount3 ShikyuhinAmounts{};
    Amount3 MushoKashitsukeAmounts{};
    Amount3 TaishoExclAmounts{};
    Amount3 GenbaTsumiageAmounts{};
    Amount3 TsuikaKomokuAmounts{};
    std::array<double, 2> JunbiShobunAmounts{};  // disposal in the preparation cost (905, 913)
    // The last refresh of the piled-up amounts met damage (a price lost to a
    // damaged file or index): no result computed from them is stored.
    bool TsumiageDamaged = false;

    // --- indirect costs (keihi_compute.h, zentai_keihi.h) -----------------------
    KeihiResults Keihi;                 // last job computation
    TaishoAmounts KeihiTaishoAmounts{}; // object amounts of the last computation
    // The whole work of the current job, or the one being shown.
    int32_t CurrentZentaiNo = 0;
    int32_t CurrentZentaiRecord = 0;    // record in ZKOJI.RDM, 0 = not found
    // The whole work shown: the record the whole-work window ZENTAI shows and
    // edits and the indirect-cost window KANSETU prices the job shown with;
    // ZENTAI hands the job's own whole work back there when it closes
    // (docs/ARCHITECTURE.md lists who takes it). Other whole works are read
    // and written as values (job/zentai_store.h).
    ZentaiRecord ZentaiRecordBuffer;
    ZentaiKeihiResults ZentaiKeihi;     // last whole-work computation

    // --- work types and the correction and option tables (koshu_record.h,
    // hosei_tables.h), read when the job form loads -----------------------------
    std::array<std::string, kKoshuCount + 1> KoshuNames;  // 1..25 as stored; 0 stays empty
    KoshuRecord KoshuRecordBuffer;
    HoseiParameters Hosei;
    // Names of the piled-up items No1..No14 (index 0..13), trimmed
    // (tsumiage_names.h).
    std::array<std::string, 14> TsumiageNames;

    // --- orderer and route masters ---------------------------------------------
    HachuRosenRecord HachuRecordBuffer;
    HachuRosenRecord RosenRecordBuffer;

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
