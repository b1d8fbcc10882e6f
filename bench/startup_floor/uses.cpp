// One call into each library the program links besides Qt, never run for
// its result: it keeps them among the floor program's needed libraries.
#include <QPrinterInfo>
#include <cstdlib>
#include <chm_lib.h>
#include <lhasa.h>
#include <mdbtools.h>
#include <sqlite3.h>

void startupFloorUsesTheProgramsLibraries() {
    if (std::getenv("VARNEL_FLOOR_NEVER") == nullptr) return;
    (void)sqlite3_libversion();
    (void)mdb_open(nullptr, MDB_NOFLAGS);
    (void)lha_input_stream_new(nullptr, nullptr);
    (void)chm_open(nullptr);
    (void)QPrinterInfo::defaultPrinterName();
}
