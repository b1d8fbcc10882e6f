#pragma once
// Taking the data area the program opens (the start-up, the data-area
// dialog's OK, and its way back to the main menu).
#include <string>

namespace shell {

// Holds the area at `folder` (HoldDataArea) and, when its lock is held,
// finishes or puts back what a writer killed there left
// (maint::FinishInterruptedWork) before anything reads the area. An area
// opened for reading only is read as it is, and its unfinished work is
// dealt with on the first take that holds its lock; a folder that cannot be
// opened holds nothing and nothing is done in it. False when the area is
// refused (another program holds it): nothing is done then. Going back to
// the area the program had (HoldDataAreaAgain), a refusal said already is
// not said again.
enum class AreaOpening { Chosen, GoingBack };
bool OpenDataArea(const std::string& folder, AreaOpening opening = AreaOpening::Chosen);

}  // namespace shell
