#pragma once
// Names of the files of the job folder, each written once with its stored
// spelling.
#include <string_view>

namespace job::files {

inline constexpr std::string_view kCompanies = "K-NAME.mas";  // program folder
inline constexpr std::string_view kTaxRate = "zei.mas";       // data area

}  // namespace job::files
