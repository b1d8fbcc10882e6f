#pragma once
// Copies of a job's detail sheet, header and lines, under a new code: into a
// new job unit price with its sheet (B→B), or into a new basic unit price
// with its basic sheet in the data area (B→A). The header is taken as stored:
// the window stores its header boxes first. New records go at the end of
// their files with their index slots; the source sheet is not changed.
#include <cstdint>
#include <optional>

#include "editor/mei_entry.h"

namespace editor {

// Asks for the code of a job copy ("複写先コードを入力して下さい", title
// "明細表複写") until it is free in both price files; full-width digits are
// read as digits. A code outside 1..99999 beeps and asks again; a code in use
// (among the prices of the job of `files` or the basic master) beeps, says
// where ("No.2001は既に作成済みです(B)" or "…(A)") and asks again. nullopt: an
// empty answer, Cancel, or no number.
std::optional<int32_t> AskMeiCopyCode(const store::JobFiles& files);

// Writes the copy under `code`: the header with the new code, code 2 and
// code 3 blank and the sheet mark, then every line of the sheet in row order
// owned by the new code. NextTempCode becomes the code; LineCode and
// LineTankaRec name the copy. Returns the copy's .RDM record.
int32_t CopyMeiSheetToJob(MeiSheet& sheet, int32_t code);

// Asks for the code of a basic copy. The proposal is n_code0.ini's counter,
// moved past the codes the basic master already holds (a beep and nullopt
// when it reaches 99999 that way); it is offered with a leading blank. A code
// outside 1000..99999 shows the range and asks again; one outside 1001..9999
// asks whether to go on (Yes asks again, No goes on, Cancel ends); a code in
// the basic master beeps, says so and asks again.
std::optional<int32_t> AskMeiBasicCopyCode();

// Writes the basic copy under `code`: a cleared basic price filled from the
// header (the current price, secondary-product price and budget price in
// every district's place), its lines with the current quantities, then the
// counter (n_code0.ini) set to the code. LineCode and LineTankaRec (minus the
// nM-DATA.mas record) name the copy. Returns the nM-DATA.mas record.
int32_t CopyMeiSheetToBasic(MeiSheet& sheet, int32_t code);

}  // namespace editor
