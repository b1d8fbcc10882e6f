// Every window that opens the package database (DBpack and the four table
// editors), opened from the job price dialog on a file the opening refuses:
// one message under the window's title naming the file, and the window
// closed again; no second message from a load that went on over the closed
// connection, no empty window left open, no connection kept, the file as it
// was and the dialog that opened it usable.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "master/forms/meitanb.h"
#include "pack_job_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "pricedb/pack_db.h"
#include "shell/form_names.h"
#include "shell/state.h"
#include "support/table_page_zeroed.h"

namespace pack_windows_refused_test {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A sound database of another kind: no table of the package database.
std::string anotherDatabase(const std::string& folder) {
    const std::string path = folder + "/other.mdb";
    db::createDatabase(path);
    {
        db::Connection c;
        c.open(path);
        c.execute("CREATE TABLE 単価 (コード INTEGER, 名称 TEXT)");
        c.execute("INSERT INTO 単価 VALUES (101, '普通作業員')");
    }
    return bytesOf(path);
}

class PackWindowsRefused : public pricedbtest::PackJobArea {};

TEST_F(PackWindowsRefused, EachSaysTheRefusalOnceAndCloses) {
    const std::string path = shell::state().PackDbPath;
    const std::string sound = bytesOf(path);
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"標準単価's first page zeroed", testsupport::withTablePageZeroed(path, "標準単価")},
        {"cut short", sound.substr(0, sound.size() / 2)},
        {"another database", anotherDatabase(root.path().string())},
        {"no database", "積算資料\r\n"},
    };
    const struct {
        const char* form;
        const char* title;  // of the window, which its message carries
        std::function<void(master::MEITANB&)> open;
    } windows[] = {
        {shell::form::DBpack, "施工パッケージ", [](master::MEITANB& d) { d.Command7.click(); }},
        {shell::form::db_pkKSH, "標準単価　工種", [](master::MEITANB& d) { d.khKOUSHU.click(); }},
        {shell::form::db_pkTNK, "標準単価", [](master::MEITANB& d) { d.khTANKA.click(); }},
        {shell::form::db_pkKJN, "条件区分", [](master::MEITANB& d) { d.khJOKEN.click(); }},
        {shell::form::db_pkTAN, "標準単価構成比", [](master::MEITANB& d) { d.KIHON.click(); }},
    };

    master::MEITANB& d = priceDialog(2100);
    for (const auto& w : windows) {
        SCOPED_TRACE(w.form);
        // The sound file first: the window opens and stays, with no message.
        w.open(d);
        EXPECT_TRUE(ui::forms().isLoaded(w.form));
        EXPECT_TRUE(dialogs.calls().empty()) << dialogs.last().prompt;
        ui::forms().unload(w.form);
        for (const auto& f : files) {
            SCOPED_TRACE(f.name);
            writeBytes(path, f.bytes);
            dialogs.clear();
            dialogs.answer(ui::vbOK);
            w.open(d);
            ASSERT_EQ(dialogs.calls().size(), 1u) << "the messages, last: " << dialogs.last().prompt;
            EXPECT_EQ(dialogs.last().title, w.title);
            EXPECT_NE(dialogs.last().prompt.find("'" + path + "'"), std::string::npos) << dialogs.last().prompt;
            EXPECT_FALSE(ui::forms().isLoaded(w.form)) << "the window stayed open";
            EXPECT_FALSE(pricedb::PackDbConnection().isOpen());
            EXPECT_EQ(bytesOf(path), f.bytes);
            EXPECT_TRUE(ui::forms().isLoaded(shell::form::MEITANB));
            EXPECT_TRUE(d.isEnabled());
            ui::forms().unload(w.form);
        }
        writeBytes(path, sound);
        dialogs.clear();
    }
}

}  // namespace pack_windows_refused_test
