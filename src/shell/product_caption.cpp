/*
 * Joins the caption; only the company name is trimmed, at its end.
 */
#include "shell/product_caption.h"

#include "platform/text/fixed_field.h"

namespace shell {

std::string MainMenuCaption(const std::string& companyName) {
    return std::string(kProductName) + kEditionText + " " + text::rtrimBlanks(companyName);
}

}  // namespace shell
