#pragma once
// Names listed in a message as Japanese lists them: "A、B、C".
#include <string>
#include <vector>

namespace text {

// The names joined by "、" in their order; "" for none.
std::string NameList(const std::vector<std::string>& names);

}  // namespace text
