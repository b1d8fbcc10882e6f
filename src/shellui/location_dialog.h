#pragma once
// The ask step of a location kept in a settings file (shell/location_settings.h):
// the open dialog with the location's title and filter, opening in the folder
// of the path in force. A chosen file is put in force at once and written to
// the settings file; when that write fails the error is shown (the error's
// text, titled "エラー" and its number) and the chosen file stays in force,
// so that the caller does not ask again.
#include <cstdint>

#include "shell/location_settings.h"

namespace shell {

// 0 chosen, 1 cancelled.
int16_t AskLocation(const LocationSetting& setting);

}  // namespace shell
