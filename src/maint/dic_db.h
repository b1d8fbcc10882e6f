#pragma once
// The text database: the words and readings that the name boxes of the
// editors offer.  Two settings (whether it is used at all, and whether a new
// word is added when Enter is pressed) live in DicSet.ini beside the program;
// the database file lives in the shared folder (shell::state().DicDbPath), or
// where DicDb.ini points; a new one is made from the empty template
// DicOrg.mdb of the tool folder.
#include <cstdint>
#include <string>

#include "platform/db/connection.h"

namespace maint {

struct DicState {
    int16_t DicDbEnabled = 0;    // 1 the name boxes use the text database
    int16_t DicAutoAdd = 0;      // 1 a new word is added on Enter
    std::string DicDbConnString; // "Provider=…;Data Source=" & DicDbPath
    void reset();
};

DicState& dicState();

// The connection string of a database file.
std::string DicConnStringFor(const std::string& path);

// DicSet.ini -> the two settings; both 1 when anything fails.
void ReadDicSettings();
// The two settings -> DicSet.ini; failures are not reported.
void WriteDicSettings();
// Checks that the database file exists; when it is missing, asks whether to
// create it.  Returns the declined flag: 1 when the user declined, else 0.
int16_t OpenDicDbFile();
// Copies the template to DicDbPath and tells the user how that went. A
// template that is damaged or no text database is refused, naming it, and
// nothing is copied; the copy is made beside DicDbPath and put in place
// whole.
void CreateDicDb();
// A connection to the text database (DicDbConnString), the file proven as
// db::Connection::open proves one, both word tables read whole: a damaged
// file, one that is no database and another database raise with a message
// naming the file.
db::Connection OpenDicDb();
// Reads DicDb.ini into DicDbPath and builds the connection string.
void OpenDicDbPath();

}  // namespace maint
