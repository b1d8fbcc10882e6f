#pragma once
// Proves a database whole before a window relies on it. The engine reads a
// page only when a statement reaches it, so a file whose class table reads
// could still hold a damaged price table that fails only when the user
// opens a class; this reads everything the window will read, at once.
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace db {

// Runs the engine's check of every page of the file behind `c`, then reads
// every row and column of each of `sources` (tables or saved queries, in
// order). A damaged file raises -2147467259 with a message naming the file;
// a missing source raises as a statement on it does (its name, -2147217865).
void CheckReadable(const Connection& c, const std::vector<std::string>& sources);

}  // namespace db
