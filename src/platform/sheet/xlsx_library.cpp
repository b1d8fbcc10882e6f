/*
 * Loads libxlsxwriter with dlopen and fills a table of its functions, all or nothing: one missing
 * symbol empties the whole table.
 */
#include "platform/sheet/xlsx_library.h"

#include <dlfcn.h>

namespace sheet {

namespace {

XlsxLibrary load() {
    XlsxLibrary lib;
    // Kept for the rest of the run once loaded.
    void* handle = dlopen(VARNEL_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return lib;
    bool whole = true;
#define VARNEL_XLSX_LOOKUP(name)                                                   \
    lib.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    whole = whole && lib.name != nullptr;
    VARNEL_XLSX_FUNCTIONS(VARNEL_XLSX_LOOKUP)
#undef VARNEL_XLSX_LOOKUP
    if (!whole) lib = XlsxLibrary{};
    return lib;
}

}  // namespace

const XlsxLibrary* xlsxLibrary() {
    static const XlsxLibrary lib = load();
    // One pointer can speak for all, as load() returns a full or an empty table. A failed load is
    // kept too and not retried.
    return lib.workbook_new_opt != nullptr ? &lib : nullptr;
}

}  // namespace sheet
