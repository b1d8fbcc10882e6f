#include "platform/db/integrity.h"

#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/sql_text.h"

namespace db {

void CheckReadable(const Connection& c, const std::vector<std::string>& sources) {
    if (!c.isOpen()) raise(err::ObjectClosed, errorText(err::ObjectClosed));
    const detail::Database& database = *c.database();
    {
        // One row "ok" for a sound file; otherwise one row per fault found.
        detail::Statement check(database, "PRAGMA quick_check");
        const bool sound = check.step() && check.column(0).text() == "ok" && !check.step();
        if (!sound)
            raise(err::Unspecified,
                  vb::errorText(err::Unspecified) + " (データベース '" + database.source() + "' が壊れています。)");
    }
    for (const std::string& source : sources) {
        detail::Statement read(database, "SELECT * FROM " + quoteName(source));
        const int columns = read.columnCount();
        while (read.step())
            for (int i = 0; i < columns; ++i) read.column(i);
    }
}

}  // namespace db
