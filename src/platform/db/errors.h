#pragma once
// Error numbers of the database layer. The two that callers test for
// (unspecified failure and missing table or query) live with the other
// runtime numbers in platform/vb; the rest are the data-access numbers for
// misuse of a recordset, raised with their own texts.
#include <string>

#include "platform/vb/error.h"

namespace db::err {

inline constexpr int Unspecified = vb::err::DbUnspecified;      // 0x80004005: missing or unreadable file, engine failure
inline constexpr int NoSuchObject = vb::err::DbInvalidObject;   // 0x80040E37: table or query does not exist
inline constexpr int NoCurrentRecord = -2146825267;             // 0x800A0BCD: at EOF/BOF or on a deleted row
inline constexpr int ItemNotFound = -2146825023;                // 0x800A0CC1: no field of that name
inline constexpr int NotUpdatable = -2146825037;                // 0x800A0CB3: read-only database or query
inline constexpr int RowChanged = -2147217864;                  // 0x80040E38: the row to update or delete is gone
inline constexpr int ObjectClosed = -2146824584;                // 0x800A0E78: recordset or connection not open

}  // namespace db::err

namespace db {

[[noreturn]] void raise(int number, const std::string& text);

// Standard text of the numbers above that platform/vb does not know.
std::string errorText(int number);

}  // namespace db
