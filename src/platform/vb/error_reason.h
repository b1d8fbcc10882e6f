#pragma once
// The standard text of an error number to stand as a reason in parentheses
// ("X が読めません（パスが見つかりません）。"): errorText without its
// closing full stop.
#include <string>

namespace vb {

std::string errorReason(int number);

}  // namespace vb
