#pragma once
// The product caption: the name and edition shown in the main window, the
// version box and the job form, and the main window's caption with the own
// company's name.
#include <string>

namespace shell {

inline constexpr const char* kProductName = "Vexora for Windows";
inline constexpr const char* kEditionText = "（令和元年度後期第6版-3月）";

// The product name, the edition, a blank and the company name without
// trailing blanks.
std::string MainMenuCaption(const std::string& companyName);

}  // namespace shell
