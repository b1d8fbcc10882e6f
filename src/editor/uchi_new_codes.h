#pragma once
// Codes for new unit prices and detail sheets made from the breakdown: the
// proposed free code, and the code prompt "登録コードを入力して下さい" with the
// checks of each kind (range, the user range of basic codes, codes already
// used among the job's own prices or in the basic master). The sheet window
// asks with its own texts and proposals (editor/mei_new.h); the kinds are
// the same NewCodeFor. A new job sheet (a double-click on an empty row too)
// is NewCodeFor::JobSheet.
#include <cstdint>
#include <optional>
#include <string>

#include "editor/mei_new.h"

namespace editor {


// The first free code from the stored counter (n_code0.ini for basic codes,
// the .COD of the job of `files` for job codes), the counter left on it.
// nullopt (after a beep) when every code up to 99999 is taken.
std::optional<int32_t> ProposeBreakdownBasicCode();
std::optional<int32_t> ProposeBreakdownJobCode(const store::JobFiles& files);

// Asks for the code until one passes every check of its kind (a code of the
// job of `files` is taken); nullopt when the user ends the command (Cancel,
// an empty answer, 0, or the Cancel or Abort of a check). Full-width digits
// count as digits.
std::optional<int32_t> AskBreakdownCode(const store::JobFiles& files, NewCodeFor kind, const std::string& proposed);

}  // namespace editor
