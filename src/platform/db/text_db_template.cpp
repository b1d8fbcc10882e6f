#include "platform/db/text_db_template.h"

#include "platform/db/build_file.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"

namespace db {

void buildTextDatabaseTemplate(const std::string& path) {
    // Built beside the target under a name no one can guess, and renamed
    // over it, so a reader never sees half a file; what a build killed on
    // the way left there goes with the next build.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const BuildFile build(folder, path.substr(slash + 1) + ".tmp");
    const std::string& temp = build.path();
    try {
        {
            detail::Database out(temp, false);
            out.execute("PRAGMA user_version = 0");  // writes the header, so the file reads as a database
            // Words compare without regard to ASCII case, as the lookups of a
            // typed word expect; the default journal keeps the database one
            // file that the backups can copy.
            for (const char* table : {"工種", "種別"}) {
                out.execute(std::string("CREATE TABLE \"") + table +
                            "\" (\"文字\" TEXT COLLATE NOCASE, \"読み\" TEXT COLLATE NOCASE)");
                out.execute(std::string("CREATE INDEX \"") + table + "_文字\" ON \"" + table + "\" (\"文字\")");
            }
        }
        vb::renameFileOver(temp, path);
    } catch (...) {
        try {
            vb::removeFileIfThere(temp);
        } catch (const vb::PlatformError&) {
        }
        throw;
    }
}

}  // namespace db
