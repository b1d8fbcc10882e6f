#pragma once
// The one-value option files of the job form and of the print settings, and
// the two numbers remembered from the last use.  Each file is one number as
// plain decimal text followed by CR LF.
//
// Readers never report an error: a missing file, an empty one, a value that
// is not a number or does not fit the target gives the default.  Writers
// marked "quiet" swallow file errors (the old file, or none, stays); the
// others let them reach the caller.
#include <cstdint>

namespace job {

// Program folder, shared by every data area.
void ReadKintoSetting();      // 1kinto.ini   -> shell::state().KintoSetting, default 1
void ReadSekeiNoSetting();    // 1SEKEIno.ini -> state().SekeiNoSetting, default 0
void ReadNijiSetting(int16_t& value);  // NIJI.ini, default 1
void ReadShowaSetting();      // showa.ini    -> state().ShowFileAMessage, default 1
void ReadLastDistrict();      // lastciku.INI -> state().LastDistrict, default 1

void WriteKintoSetting();                    // quiet
void WriteSekeiNoSetting();                  // quiet
void WriteNijiSetting(const int16_t& value); // quiet
void WriteShowaSetting();                    // quiet
// A LastDistrict of 0 becomes 1 first, so the file never holds 0.
void WriteLastDistrict();
// shell::state().MarumeSetting -> marume.INI (never read back).
void WriteMarumeSetting();
// The menu "工事金額の調整額を一般管理費に反映": 0 becomes 1 and 1 becomes 0
// (other values stay), then the value is written. True when the menu is to
// show its check mark (MarumeSetting 0).
bool ToggleMarumeSetting();

// Data area: switching the area switches these three options.
void ReadPrnCodeSetting(int16_t& value);  // PRNCODE.ini, default 0
void ReadKoseiSetting(int16_t& value);    // kosei.ini,   default 0
void ReadNukipSetting(int16_t& value);    // nukip.ini,   default 0
void WritePrnCodeSetting(const int16_t& value);  // quiet
void WriteKoseiSetting(const int16_t& value);    // quiet
void WriteNukipSetting(const int16_t& value);    // quiet

// Kno.INI: the number of the job last created with 新規 in this data area,
// 0 when it cannot be read (the job copy proposes the number after it).
int32_t LastJobNumber();
// The same into state().CurrentJobNo.
void ReadLastJobNumber();
// state().CurrentJobNo -> Kno.INI.
void SaveLastJobNumber();

// N_kno.rdm: the record number of the job saved last.
// state().CurrentJobRecord -> N_kno.rdm.
void WriteLastJobRecord();
// The stored record number; a missing file gives 0, other file errors and a
// value that is not a record number reach the caller.
int16_t ReadLastJobRecord();

}  // namespace job
