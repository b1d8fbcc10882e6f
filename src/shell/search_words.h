#pragma once
// The remembered search words: moji.mas in the shared folder, 40-byte records
// in the layout of the subtotal-name records (Integer, 24-byte word, 14 bytes),
// the newest word last.
#include <string>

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

}  // namespace shell
