#pragma once
// The database path inside a connection string such as
// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\...\adata\DicDb.mdb".
#include <string>
#include <string_view>

namespace db {

// The value of "Data Source" (key without regard to case or surrounding
// blanks; a value in double quotes loses its quotes). A ";" ends the value
// only where a "Key=" pair follows, so a path holding ";" survives the way
// the program joins the string. A text without any "Key=" pair is taken as
// the path itself. Returns "" when the string names no data source.
std::string dataSourceOf(std::string_view connectionString);

}  // namespace db
