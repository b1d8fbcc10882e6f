/*
 * Builds the notice for totals kept, writing the bound as plain ungrouped digits.
 */
#include "editor/amount_bound.h"

#include "platform/vb/math.h"

namespace editor {

std::string FigureBoundKept(const std::string& what) {
    return what + "が " + vb::Format(store::kAmountBound, "0") + " を超えるため、合計は保存されている値のままです。";
}

}  // namespace editor
