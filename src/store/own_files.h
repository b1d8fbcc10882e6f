#pragma once
// A command that writes several files of an area looks at all of them before
// it writes the first: a link, a folder or a FIFO at one of their names is
// refused by name (75) while nothing has changed yet, so that a refusal
// never leaves the command's work half done.
#include <string>
#include <vector>

#include "store/job_files.h"

namespace store {

// Raises the refusal of the first of `paths` at whose name something other
// than a plain file stands; nothing there is no refusal.
void RequireOwnFiles(const std::vector<std::string>& paths);

// The files of a job's work (its prices, sheets, breakdown and their
// indexes).
std::vector<std::string> JobWorkPaths(const JobFiles& job);
// The basic prices and basic sheets of the area whose folder is `folder`
// (ending in "/"), with their indexes.
std::vector<std::string> BasicPricePaths(const std::string& folder);
// Both: the files a command that writes a job's prices and the area's basic
// ones (at `folder`) looks for first.
std::vector<std::string> JobAndBasicPricePaths(const JobFiles& job, const std::string& folder);

}  // namespace store
