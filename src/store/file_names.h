#pragma once
// Names of the files of the record stores, each written once with its stored
// spelling. Opening an existing file matches its name without regard to case
// (platform/vb paths), so the spelling here is what new files get.
#include <string_view>

namespace store::files {

// Data area: basic unit prices and their indexes.
inline constexpr std::string_view kTankaData = "nM-DATA.mas";
inline constexpr std::string_view kTankaCodeIndex = "nM-IXO.mas";
inline constexpr std::string_view kTankaClassIndex = "nM-IXR.mas";
inline constexpr std::string_view kTankaCode2Index = "nM-IXO2.mas";
inline constexpr std::string_view kTankaCode3Index = "nM-IXO3.mas";
inline constexpr std::string_view kTankaCode12Index = "nM-IXO4.mas";
inline constexpr std::string_view kTankaCodeBIndex = "nM-IXO5.mas";
inline constexpr std::string_view kDistrictNames = "N_TKUBUN.MAS";
inline constexpr std::string_view kCodeKind = "CODE.ini";

// Data area: basic detail sheets.
inline constexpr std::string_view kMeiLinesA = "nMEI.mas";
inline constexpr std::string_view kMeiComponentIndexA = "nMEIXo.MAS";
inline constexpr std::string_view kMeiOwnerIndexA = "nMEIXm.MAS";

// Data area: other files of the stores.
inline constexpr std::string_view kCalcBasisFlag = "KEISAN.ini";
inline constexpr std::string_view kCostItemNames = "KOUMOKUZ.MAS";
inline constexpr std::string_view kBunrui1 = "bun1.mas";
inline constexpr std::string_view kBunrui2 = "bun2.mas";
inline constexpr std::string_view kBunrui2Index = "bunIX2.MAS";
inline constexpr std::string_view kBunrui3 = "bun3.mas";
inline constexpr std::string_view kBunrui3Index = "bunIX3.MAS";

// Program folder.
inline constexpr std::string_view kShokei = "SHOKEI.MAS";

// Extensions of a job's own files (after its file base, store::JobFiles).
inline constexpr std::string_view kJobTankaData = ".RDM";
inline constexpr std::string_view kJobCodeIndex = ".RX";
inline constexpr std::string_view kJobCode2Index = ".RX2";
inline constexpr std::string_view kJobCode3Index = ".RX3";
inline constexpr std::string_view kJobNextCode = ".COD";
inline constexpr std::string_view kJobPackData = ".RD2";
inline constexpr std::string_view kJobUchi = ".UCH";
inline constexpr std::string_view kJobUchiExt = ".UC2";
inline constexpr std::string_view kJobMeiLines = ".REI";
inline constexpr std::string_view kJobMeiComponentIndex = ".REO";
inline constexpr std::string_view kJobMeiOwnerIndex = ".REM";
// The program's own note that the job's breakdown sums could not be stored
// (store/kept_sums.h): no record of the job, never copied with it.
inline constexpr std::string_view kJobKeptSums = ".KPT";
// The files that hold a job's work: every own file but its next temporary
// code. A job copy replaces them all, so it looks for each of them before it
// takes a number the job index does not hold.
inline constexpr std::string_view kJobWorkFiles[] = {
    kJobUchi,       kJobUchiExt,  kJobTankaData,         kJobCodeIndex,     kJobCode2Index,
    kJobCode3Index, kJobMeiLines, kJobMeiComponentIndex, kJobMeiOwnerIndex, kJobPackData};

// The basic prices and the basic sheets of an area, each followed by its
// indexes: the files a copy of basic prices replaces, and those every writer
// of prices looks for before it writes the first.
inline constexpr std::string_view kBasicPriceFiles[] = {
    kTankaData,       kTankaCodeIndex, kTankaClassIndex,    kTankaCode2Index, kTankaCode3Index,
    kTankaCode12Index, kTankaCodeBIndex, kMeiLinesA, kMeiComponentIndexA, kMeiOwnerIndexA};

}  // namespace store::files
