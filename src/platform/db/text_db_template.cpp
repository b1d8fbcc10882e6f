#include "platform/db/text_db_template.h"

#include <unistd.h>

#include <filesystem>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"

namespace db {

void buildTextDatabaseTemplate(const std::string& path) {
    namespace fs = std::filesystem;
    // Built beside the target and renamed over it, so a reader never sees half a file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    std::error_code ec;
    try {
        fs::remove(temp, ec);
        createDatabase(temp);
        detail::Database out(temp, false);
        // Words compare without regard to ASCII case, as the lookups of a
        // typed word expect; the default journal keeps the database one file
        // that the backups can copy.
        for (const char* table : {"工種", "種別"}) {
            out.execute(std::string("CREATE TABLE \"") + table + "\" (\"文字\" TEXT COLLATE NOCASE, \"読み\" TEXT COLLATE NOCASE)");
            out.execute(std::string("CREATE INDEX \"") + table + "_文字\" ON \"" + table + "\" (\"文字\")");
        }
    } catch (...) {
        fs::remove(temp, ec);
        throw;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        const int failure = ec.value();
        fs::remove(temp, ec);
        vb::raiseErrno(failure);
    }
}

}  // namespace db
