/*
 * Gives the job folder's file names as compile-time constants, for building paths and for naming a
 * file in tables such as the field ranges. The names carry no folder; the two groups tell which
 * folder a name belongs under. They are views of string literals, so a table may keep one without
 * copying it.
 */
#pragma once
// Names of the files of the job folder, each written once with its stored
// spelling.
#include <string_view>

namespace job::files {

// Program folder.
inline constexpr std::string_view kCompanies = "K-NAME.mas";
inline constexpr std::string_view kKinto = "1kinto.ini";
inline constexpr std::string_view kSekeiNo = "1SEKEIno.ini";
inline constexpr std::string_view kNiji = "NIJI.ini";
inline constexpr std::string_view kShowa = "showa.ini";
inline constexpr std::string_view kLastDistrict = "lastciku.INI";
inline constexpr std::string_view kMarume = "marume.INI";

// Data area.
inline constexpr std::string_view kTaxRate = "zei.mas";
// Also the file key of the job fields in FieldRanges(), where names are compared exactly; look a
// field up with this constant.
inline constexpr std::string_view kJobs = "N_KOJI.RDM";
inline constexpr std::string_view kJobIndex = "N_K-IXO.RDM";
inline constexpr std::string_view kOrderers = "HACHU.MAS";
inline constexpr std::string_view kRoutes = "ROSEN.MAS";
inline constexpr std::string_view kPrnCode = "PRNCODE.ini";
inline constexpr std::string_view kKosei = "kosei.ini";
inline constexpr std::string_view kNukip = "nukip.ini";
inline constexpr std::string_view kLastJobNumber = "Kno.INI";
inline constexpr std::string_view kLastJobRecord = "N_kno.rdm";
inline constexpr std::string_view kKoshu = "31KOSHU.MAS";
inline constexpr std::string_view kHoseiParameters = "31ritu1.MAS";
inline constexpr std::string_view kTsumiageNames = "KOUMOKUk.MAS";
inline constexpr std::string_view kZentai = "ZKOJI.RDM";
inline constexpr std::string_view kZentaiIndex = "ZK-IXO.RDM";
inline constexpr std::string_view kLastZentaiNumber = "zKno.INI";

}  // namespace job::files
