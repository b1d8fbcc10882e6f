#pragma once
// Where the three price databases are and the connections the browsers read
// them through. Each location is a path kept in a one-line settings file of
// the shared folder (shell/location_settings.h): dbdata2019.ini for the
// published and construction prices (one file and one connection for both
// browsers), Mdbdata.ini for the rental rates, Gdbdata.ini for the reference
// prices. The published databases are only read.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "pricedb/browser_kind.h"
#include "shell/location_settings.h"

namespace vb {
class PlatformError;
}

namespace pricedb {

// The reference database and its settings file, in the shared folder.
inline constexpr std::string_view kRefDbIni = "Gdbdata.ini";
inline constexpr std::string_view kRefDb = "gdata.mdb";

inline constexpr const char* kProviderPrefix = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=";

struct PriceDbState {
    std::string PriceDbConnString, RentalDbConnString;
    std::string RefDbIniPath, RefDbPath, RefDbConnString;
    db::Connection PriceDbConnection, RentalDbConnection, RefDbConnection;
    // Browser windows holding PriceDbConnection open: it closes with the last.
    int PriceDbUsers = 0;
    void reset() { *this = PriceDbState{}; }
};
PriceDbState& state();

// DbOpenStatus of a browser window.
inline constexpr int16_t kDbOpenNone = 0;
inline constexpr int16_t kDbOpenCancelled = 1;
inline constexpr int16_t kDbOpenGivenUp = 2;    // a failed open, then the dialog cancelled
inline constexpr int16_t kDbOpenRetry = 3;      // a failed open, then another file chosen

// The location of a browser's database (path, settings file, dialog).
shell::LocationSetting LocationOf(Browser b);
// The read step of the location (the connection string follows the path).
int16_t ReadDbLocation(Browser b, const shell::LocationAsk& ask);
// The ask step of the location (the connection string follows the path).
int16_t AskDbLocation(Browser b, const shell::LocationAsk& ask);
// Sets the reference database's settings file and path to their defaults
// (each opening of its browser does).
void ResetRefDbLocation();

const std::string& ConnStringOf(Browser b);
db::Connection& ConnectionOf(Browser b);
// A connection on the browser's connection string, not yet the browser's:
// a build keeps it only once the database proved usable, so that a refused
// file leaves the connection another browser reads through as it was. The
// file is proven as it opens (db::Connection::open): every page sound and
// every row of the class and price tables of each tree readable, so that a
// damaged file is refused when it is chosen rather than kept and failing
// when a class is opened; the first table missing is named.
db::Connection NewDbConnection(Browser b);
// A new connection on the browser's connection string, in place at once.
void OpenDbConnection(Browser b);
// The browser window is unloaded: its connection closes (the shared one
// only when no other browser window uses it).
void ReleaseDbConnection(Browser b);
// A browser window builds on the shared connection from now on.
void UseDbConnection(Browser b);

// True when the path in force names a file that is not there.
bool DbFileMissing(Browser b);
// The message shown before the dialog when it is not: the file's name and
// the folder it was looked for in.
std::string MissingDbMessage(Browser b);

// The message shown before the dialog when the file is there but the build
// refused it: the file and the error, which says what is missing or damaged.
// A file beside it refused by name (a stranger at its journal's name) is
// named alone: the database itself is not what was refused.
std::string RefusedDbMessage(Browser b, const vb::PlatformError& error);

// The repeat rule of a tree build with the recovery of a failed open:
// `build` runs with DbOpenStatus 0 and returns false when the user stopped
// it; any error of the build refuses the file: it runs `onFileError` (the
// window tidies its title and panel), says why in a message box
// (MissingDbMessage, RefusedDbMessage), puts the location back as it was in
// `before` (a refused file is never kept in the settings file), then runs
// the ask step: cancelled sets DbOpenStatus 2, a new file DbOpenStatus 3 and
// the build runs again.
// True when a build ran to its end; false when it was stopped or the
// recovery cancelled (the window is then of no use and closes).
bool RunTreeBuild(Browser b, int16_t& DbOpenStatus, const std::function<bool()>& build,
                  const std::function<void()>& onFileError, const shell::LocationAsk& ask,
                  const shell::LocationSnapshot& before);
// The same with the location as it is now as the one to go back to.
bool RunTreeBuild(Browser b, int16_t& DbOpenStatus, const std::function<bool()>& build,
                  const std::function<void()>& onFileError, const shell::LocationAsk& ask);

// dbset: asks for another database file and builds on it; a refused file
// is asked for again and the location goes back to the file in use before.
// True when the window must unload (the build was stopped or the recovery
// cancelled).
bool RunDbSet(Browser b, int16_t& DbOpenStatus, const std::function<bool()>& build,
              const std::function<void()>& onFileError, const shell::LocationAsk& ask);

}  // namespace pricedb
