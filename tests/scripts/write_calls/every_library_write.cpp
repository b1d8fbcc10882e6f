// Every function of the libraries the program uses that writes a file by its
// name, once each.
#include <sqlite3.h>

extern "C" {
struct lxw_workbook;
struct lxw_workbook_options;
lxw_workbook* workbook_new(const char* filename);
lxw_workbook* workbook_new_opt(const char* filename, lxw_workbook_options* options);
struct MdbHandle;
MdbHandle* mdb_open(const char* filename, int flags);
}

int writeEveryWay(const char* a, const void* a16) {
    sqlite3* db = nullptr;
    int n = sqlite3_open(a, &db) + sqlite3_open16(a16, &db) + sqlite3_open_v2(a, &db, SQLITE_OPEN_READWRITE, nullptr);
    n += workbook_new(a) != nullptr;
    n += workbook_new_opt(a, nullptr) != nullptr;
    n += mdb_open(a, 0) != nullptr;
    return n;
}
