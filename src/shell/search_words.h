#pragma once
// The remembered search words: moji.mas in the shared folder, 40-byte records
// in the layout of the subtotal-name records (Integer, 24-byte word, 14 bytes),
// the newest word last.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/vb/record_file.h"

namespace shell {

inline constexpr int kSearchWordRecordLength = 40;
inline constexpr int kSearchWordOffset = 2;
inline constexpr int kSearchWordWidth = 24;

// Where FillSearchWordList puts the words: the forms' list box Listdic2.
class SearchWordListTarget {
public:
    virtual ~SearchWordListTarget() = default;
    virtual void clear() = 0;
    virtual void addItem(const std::string& word) = 0;
    virtual void show() = 0;
};

// Opens moji.mas for records of 40 bytes, creating the shared folder and the
// file when they are missing.  File errors reach the caller.
vb::RecordFile OpenSearchWordFile();

// Clears the list, adds every non-blank word from the newest to the oldest
// and shows the list.
void FillSearchWordList(SearchWordListTarget& list);

// Trims the caller's word (half-width blanks) and appends it unless it is
// empty or already stored.  A word longer than its 24-byte field is compared
// as it would be stored, so it is not appended again by every search.
void AddSearchWord(std::string& word);

// The list as the search-word editor shows it: the non-blank words newest
// first, and the number of records the file had when it was read.
struct SearchWordList {
    std::vector<std::string> words;
    int32_t records = 0;
};
SearchWordList LoadSearchWords();

// The number of rows the editor's grid has for `words` words: 10 to begin
// with; whenever a word finds no row left the grid grows to that word's row
// plus 10 (11 words give 21 rows, 22 give 32).
int SearchWordRows(int words);

// Writes moji.mas anew from the editor's rows (top = newest): the bottom
// non-blank row becomes record 1, blank rows are dropped, each word cut to
// its 24-byte field without splitting a double-byte character. Words the
// editors appended while the list was open (records after `loadedRecords`)
// that the rows lack are kept as the newest. The file is written under a
// temporary name and renamed over the old one, so no old record stays
// behind and a failure leaves the old file whole. File errors reach the
// caller.
void SaveSearchWords(const std::vector<std::string>& rows, int32_t loadedRecords);

}  // namespace shell
