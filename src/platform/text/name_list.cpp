/*
 * Builds the list in one pass, adding "、" only once it holds text.
 */
#include "platform/text/name_list.h"

namespace text {

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : "、") + name;
    return list;
}

}  // namespace text
