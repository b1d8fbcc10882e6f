#pragma once
// The JetSource that reads a Jet (.mdb) file through mdbtools (libmdb).
#include <memory>
#include <string>

#include "platform/db/jet_import.h"

namespace db {

// Opens `path` for import: through the door's read check (anything but a
// plain file there raises its refusal, 75, at once), then by mdbtools, which
// is handed the descriptor opened so that it reads the file looked at. A
// file mdbtools cannot read raises -2147467259.
std::unique_ptr<JetSource> openMdbFile(const std::string& path);

}  // namespace db
