#pragma once
// The JetSource that reads a Jet (.mdb) file through mdbtools (libmdb).
#include <memory>
#include <string>

#include "platform/db/jet_import.h"

namespace db {

// Opens `path` for import; a file mdbtools cannot read raises -2147467259.
std::unique_ptr<JetSource> openMdbFile(const std::string& path);

}  // namespace db
