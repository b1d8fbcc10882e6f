#pragma once
// The one-value settings files of the program folder and the data area, and
// the path globals of the shared folder.  Readers never report an error: they
// fall back to their defaults.  Writers create their file anew and let file
// errors reach the caller.
#include <array>
#include <string_view>

namespace shell {

// Builds every path global (state()) from the root, the converter paths from
// the Windows drive, reads the era setting and refreshes tani.MAS.
void InitDataPaths();

// The print line layout of lineW32.ini (nine values) and lineW33.ini.
void ReadLineSettings();

// GyoIdo.ini <-> state().RowMoveSetting.
void ReadRowMoveSetting();
void WriteRowMoveSetting();

// state().CurrentDistrict -> NOWKUBU3.INI.
void SaveCurrentDistrict();

// n_code0.ini of the data area -> state().NextBasicCode (7000 when nothing
// can be read and no code is held yet).
void LoadTankaCodeCounter();

// The unit names tani.MAS gets when it holds at most one line.
extern const std::array<std::string_view, 35> kDefaultUnits;

}  // namespace shell
