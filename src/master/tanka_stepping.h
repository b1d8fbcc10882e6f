#pragma once
// 次 and 前 of TANKA_MAS: the next or previous stored price in record order
// (the order prices were first stored), skipping free records. A found
// price is left in TankaBufferA and its record number returned; the form
// then sets EditRecordNo and EditCode, shows it and presses ENTER.
#include <cstdint>

namespace master {

// From LastRecordNo towards the end of nM-DATA.mas, without wrapping. 0 after
// a beep when no stored price follows; TankaBufferA then holds the record
// being edited again (EditRecordNo > 0) as the scan overwrote it.
int32_t StepNextTankaA(int32_t lastRecordNo, int32_t editRecordNo);

// From LastRecordNo towards the start, wrapping to the last record. 0 after
// a beep when nothing was loaded before or the master is empty; 0 without a
// beep when the scan came round to the start without finding another price.
int32_t StepPreviousTankaA(int32_t lastRecordNo);

}  // namespace master
