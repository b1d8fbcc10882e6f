#include "pricedb/price_db_locations.h"

#include <filesystem>
#include <vector>

#include "platform/db/errors.h"
#include "platform/vb/door.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/paths.h"
#include "platform/vb/reset_registry.h"
#include "pricedb/class_tree.h"
#include "pricedb/price_lists.h"
#include "shell/file_names.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace pricedb {

PriceDbState& state() {
    static PriceDbState s;
    return s;
}

// No location read and no connection open, as before any browser opened.
const vb::ResetRegistration resetPriceDbState{[] { state().reset(); }};

namespace {

// The dialog filter of a database: one pair, the file name in parentheses
// and the file name as the pattern.
std::string filterOf(std::string_view file) {
    return "(" + std::string(file) + ")|" + std::string(file) + "|";
}

std::string& connStringRef(Browser b) {
    PriceDbState& s = state();
    switch (b) {
    case Browser::Published:
    case Browser::Construction: return s.PriceDbConnString;
    case Browser::Rental: return s.RentalDbConnString;
    case Browser::Reference: break;
    }
    return s.RefDbConnString;
}

void followPath(Browser b) { connStringRef(b) = kProviderPrefix + *LocationOf(b).path; }

}  // namespace

shell::LocationSetting LocationOf(Browser b) {
    shell::State& sh = shell::state();
    switch (b) {
    case Browser::Published:
    case Browser::Construction:
        return {sh.PriceDbIniPath, &sh.PriceDbPath, "積算資料/建設物価データベースを開く", filterOf(shell::files::kPriceDb)};
    case Browser::Rental:
        return {sh.RentalDbIniPath, &sh.RentalDbPath, "機械損料データベースを開く", filterOf(shell::files::kRentalDb)};
    case Browser::Reference: break;
    }
    return {state().RefDbIniPath, &state().RefDbPath, "参考単価データベースを開く", filterOf(kRefDb)};
}

int16_t ReadDbLocation(Browser b, const shell::LocationAsk& ask) {
    const int16_t status = shell::ReadLocation(LocationOf(b), ask);
    followPath(b);
    return status;
}

int16_t AskDbLocation(Browser b, const shell::LocationAsk& ask) {
    const int16_t status = ask(LocationOf(b));
    followPath(b);
    return status;
}

void ResetRefDbLocation() {
    state().RefDbIniPath = shell::sharedFile(kRefDbIni);
    state().RefDbPath = shell::sharedFile(kRefDb);
}

const std::string& ConnStringOf(Browser b) { return connStringRef(b); }

db::Connection& ConnectionOf(Browser b) {
    PriceDbState& s = state();
    switch (b) {
    case Browser::Published:
    case Browser::Construction: return s.PriceDbConnection;
    case Browser::Rental: return s.RentalDbConnection;
    case Browser::Reference: break;
    }
    return s.RefDbConnection;
}

db::Connection NewDbConnection(Browser b) {
    // The class and price tables of each tree are read whole as the file is
    // proven, so that a damaged row is refused when the file is chosen
    // rather than when a class is opened. A published database is only
    // read, never written nor played back into.
    std::vector<std::string> sources;
    for (int t = 0; t < TreeCount(b); ++t) {
        sources.push_back(ClassTableOf(b, t));
        sources.push_back(PriceSourceOf(b, t));
    }
    db::Connection fresh;
    fresh.open(ConnStringOf(b), sources, db::Access::Read);
    return fresh;
}

void OpenDbConnection(Browser b) { ConnectionOf(b) = NewDbConnection(b); }

void UseDbConnection(Browser b) {
    if (b == Browser::Published || b == Browser::Construction) ++state().PriceDbUsers;
}

void ReleaseDbConnection(Browser b) {
    if (b == Browser::Published || b == Browser::Construction) {
        if (state().PriceDbUsers > 0) --state().PriceDbUsers;
        if (state().PriceDbUsers > 0) return;
    }
    ConnectionOf(b).close();
}

std::string MissingDbMessage(Browser b) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(vb::hostPath(*LocationOf(b).path), ec);
    return "データベースのファイルがありません。\n\nファイル: " + p.filename().string() + "\n探した場所: " +
           p.parent_path().string() + "/\n\n次の画面でデータベースのファイルを選んでください。";
}

bool DbFileMissing(Browser b) {
    const std::string& path = *LocationOf(b).path;
    if (path.empty()) return false;  // no file named: the dialog asks at once
    // Only nothing at the name is missing: a folder or a FIFO there is
    // refused by name as what it is.
    struct stat st {};
    return !vb::door::lookAsRead(vb::resolveExisting(vb::hostPath(path)), st);
}

std::string RefusedDbMessage(Browser b, const vb::PlatformError& error) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(vb::hostPath(*LocationOf(b).path), ec);
    const std::string next = "\n\n次の画面でデータベースのファイルを選んでください。";
    if (vb::refusedByName(error) && error.text().find(" の " + p.filename().string() + " は") == std::string::npos)
        return error.text() + next;
    return "このファイルはデータベースとして使えません。\n\nファイル: " + p.string() + "\n" + error.text() + next;
}

bool RunTreeBuild(Browser b, int16_t& DbOpenStatus, const std::function<bool()>& build,
                  const std::function<void()>& onFileError, const shell::LocationAsk& ask,
                  const shell::LocationSnapshot& before) {
    do {
        DbOpenStatus = kDbOpenNone;
        try {
            if (!build()) return false;
        } catch (const vb::PlatformError& e) {
            // The check of the file stopped by the user: the window closes as
            // after any stopped build, the location as it was before.
            if (vb::stoppedByUser(e)) {
                shell::RestoreLocation(LocationOf(b), before);
                followPath(b);
                if (onFileError) onFileError();
                return false;
            }
            // Whatever the chosen file made the build fail on (a missing
            // table, a damaged page, a value out of range), the file is
            // refused and the program goes on. Why is said before the dialog
            // asks for another: a database that is not there is named with the place
            // looked in; one that is there with the error that refused it.
            // The location is put back first, so that the window's title and
            // the settings file no longer name a refused file meanwhile.
            const std::string message = DbFileMissing(b) ? MissingDbMessage(b) : RefusedDbMessage(b, e);
            shell::RestoreLocation(LocationOf(b), before);
            followPath(b);
            if (onFileError) onFileError();
            vb::MsgBox(message, vb::vbExclamation, LocationOf(b).dialogTitle);
            DbOpenStatus = AskDbLocation(b, ask) == kDbOpenCancelled ? kDbOpenGivenUp : kDbOpenRetry;
        }
    } while (DbOpenStatus == kDbOpenRetry);
    return DbOpenStatus == kDbOpenNone;
}

bool RunTreeBuild(Browser b, int16_t& DbOpenStatus, const std::function<bool()>& build,
                  const std::function<void()>& onFileError, const shell::LocationAsk& ask) {
    return RunTreeBuild(b, DbOpenStatus, build, onFileError, ask, shell::SnapshotLocation(LocationOf(b)));
}

bool RunDbSet(Browser b, int16_t& DbOpenStatus, const std::function<bool()>& build,
              const std::function<void()>& onFileError, const shell::LocationAsk& ask) {
    const shell::LocationSnapshot before = shell::SnapshotLocation(LocationOf(b));
    DbOpenStatus = AskDbLocation(b, ask);
    if (DbOpenStatus == kDbOpenCancelled) return false;
    return !RunTreeBuild(b, DbOpenStatus, build, onFileError, ask, before);
}

}  // namespace pricedb
