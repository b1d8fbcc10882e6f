/*
 * Holds the one SheetWindows object, created empty on first use.
 */
#include "shell/sheet_windows.h"

namespace shell {

SheetWindows& sheetWindows() {
    static SheetWindows windows;
    return windows;
}

}  // namespace shell
