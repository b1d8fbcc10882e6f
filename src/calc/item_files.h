#pragma once
// The files of one calculation item in the data area: the condition file
// (KL), the table file in either layout (DK), the resource lines (KM) and
// the unit-price codes chosen for them (nKI). Text files are CP932 fields
// read through vb::SettingsReader; nKI is a random file of 4-byte Singles.
//
// The readers return values and raise vb::PlatformError; the loaders
// (ReadItemInput and the ones beside it) refuse the calculation instead when
// the item's condition or table file cannot be read whole: the file-error
// box where the error has one (Retry reads again), then a message naming
// the file, and nothing returned, so that no calculation goes on with half
// a file. The program and its windows stay.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculation.h"
#include "calc/slots_and_tables.h"

namespace calc {

// "KL3_12.MAS" and the like, for group and item as plain decimal numbers.
std::string ConditionFileName(int group, int item);
std::string TableFileName(int group, int item);
std::string ResourceLineFileName(int group, int item);
std::string ResourceCodeFileName(int group, int item);
// What a file name is among the files of the calculation items, compared
// without regard to case: none of them, one of the text files (KL, DK, KM)
// or an nKI file of resource codes.
enum class ItemFileKind { None, Text, ResourceCodes };
ItemFileKind ItemFileKindOf(std::string_view name);
// The full path of a file of the current data area.
std::string ItemFilePath(const std::string& fileName);
// The message of a calculation refused because the item file at `path`
// cannot be read whole: "DK8_10.MAS が読めません。この計算はできません。".
std::string UnreadableItemFileMessage(const std::string& path);

// ---- values -----------------------------------------------------------------

// A condition file: at most 100 conditions, option texts only for
// conditions 0..30, at most 71 each (a file beyond these fails like a
// damaged one, with error 9).
struct Conditions {
    std::string title;
    int16_t count = 0;                         // last condition number
    std::vector<std::string> names;            // 0..count
    std::vector<int16_t> optCounts;            // 0..count
    std::vector<std::vector<std::string>> options;  // 0..count; texts of options 1..n + 1
};
Conditions ReadConditions(const std::string& path);

// A table file in layout 1: two 3-D tables and one list.
struct TablesA {
    Table3 first, second;
    std::vector<float> list;  // 0..k, element 0 unused
};
TablesA ReadTablesA(const std::string& path);

// A table file in layout 2: a title and three headed tables.
struct TablesB {
    std::string title;
    HeadedTables tables;
};
TablesB ReadTablesB(const std::string& path);
// Writes a layout-2 table file anew, one field per line, in the order the
// reader reads it. The file is replaced only when it was written whole; a
// failure raises and leaves the old file as it was. Every value is written
// with as many digits as it needs to read back as the same Single.
void WriteTablesB(const std::string& path, const TablesB& file);

// A resource-line file: its title and line names. What cannot be read is
// left out (an unreadable file gives no title and no lines).
struct ResourceLines {
    bool titleRead = false;
    bool whole = false;  // every field read as a text, to the end of the file
    std::string title;
    std::vector<std::string> names;  // line 1 first
};
ResourceLines ReadResourceLines(const std::string& path);

// The code a stored nKI record holds: a whole number the code column takes
// (-210..99999); nothing for a record that holds none (not a number, an
// infinity, a fraction, out of that range), which is damage.
inline constexpr int kResourceCodeLength = 4;  // bytes of one nKI record
inline constexpr int32_t kLowestResourceCode = -210;
inline constexpr int32_t kHighestResourceCode = 99999;
std::optional<int32_t> ResourceCodeOf(float stored);

// The chosen codes of lines 1..lineCount from an nKI file, which is created
// when missing and padded with 0.0 records up to lineCount first (records
// beyond it are kept); in an area opened for reading only it is read as it
// is, a line past its end having no choice. A record that holds no code is noted as damage (the
// caller shows the notes), left as it is on disk, and its line has none (0).
std::vector<int32_t> PadAndReadResourceCodes(const std::string& path, int lineCount);
// The code chosen for one line (0 when none or past the end of the file). A
// record that holds no code is shown as damage and raises 62, so that no
// price is made without it.
int32_t ReadResourceCode(const std::string& path, int line);
// Stores a code for a line as its Single.
void StoreResourceCode(const std::string& path, int line, int32_t code);

// ---- a calculation's input ------------------------------------------------------

// The texts of a condition file as a calculation holds them: names and
// option counts 0..count, option texts for conditions 0..30 × options 0..70.
ConditionTexts TextsOf(const Conditions& c);

// The input of `item` of `group` on `answers`: its condition file and its
// table file in the layout given (a layout-2 file's title takes the place
// of the condition file's). Nothing when a file cannot be read whole (the
// calculation is refused, said so).
std::optional<CalcInput> ReadItemInput(int group, int item, std::vector<int16_t> answers, bool headedTables);
// The condition file of the input's item into its texts and last condition
// number, as ReadItemInput reads it; false when it is refused.
bool ReadItemConditions(CalcInput& in);

// The table file of `item` of `group` in layout 1, or in layout 2 (title and
// tables); nothing when it cannot be read whole (refused, said so).
std::optional<TablesA> LoadItemTablesA(int group, int item);
std::optional<TablesB> LoadItemTablesB(int group, int item);
// The layout-2 table file of `item` of `group` written anew. A write that
// fails shows the file-error box (Retry writes again) and keeps the old file
// whole; false then.
bool SaveItemTablesB(int group, int item, const TablesB& file);

}  // namespace calc
