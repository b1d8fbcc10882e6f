#pragma once
// Renumbering a loaded basic unit price before its form stores it: the typed
// code is checked, and once the user agrees every basic sheet line that uses
// the price (nMEI.mas with nMEIXo.MAS) and every line of the price's own
// sheet (with nMEIXm.MAS) gets the new code. The price record itself is
// written afterwards by the form's save, at its unchanged record number.
// Job files keep the old code.
#include <cstdint>
#include <string>

#include "master/price_forms.h"

namespace master {

// The form's edit state this check reads and changes.
struct CodeChangeState {
    std::string codeBox;       // text of the code box imText1
    int32_t EditCode = 0;      // old code on entry; the new one when accepted
    int32_t EditRecordNo = 0;  // record of the loaded price in nM-DATA.mas
};

// ChangeTankaCodeA: true when the caller may store the price under EditCode
// (the code is unchanged, or the sheets were renumbered after Yes); false
// when it must stop. A stored price kept under its own code is accepted
// whatever its code (prices below 1001 exist). Refusals go through the ui
// seam: the range message
// (TANKA_MAS; MEITAN only beeps), the duplicate message naming the other
// price (TankaBufferA then holds that price), or No to the question (the
// code box gets the old code back). A line whose index slot does not match
// it is left alone with a warning pointing to the index repair.
bool ChangeTankaCodeA(PriceForm form, CodeChangeState& st);

// Renumbers the basic sheet lines: lines using `oldCode` as their component,
// then the lines of the sheet `oldCode`, each written with its index slots.
// The mismatch warnings are shown here.
void RenumberSheetLinesA(int32_t oldCode, int32_t newCode);

}  // namespace master
