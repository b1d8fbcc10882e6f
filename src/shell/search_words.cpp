/*
 * Keeps the remembered words as fixed-length records in which position stands for age: additions
 * go behind the last record, and the two list readers walk backwards so that the newest word comes
 * first. storedWord and newRecord are the two directions of the record layout, and duplicates are
 * judged on the word as its field holds it. An editor session pairs LoadSearchWords with
 * SaveSearchWords; the record count handed from one to the other tells which records were appended
 * in between.
 */
#include "shell/search_words.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text/fixed_field.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/paths.h"
#include "platform/vb/record_file.h"
#include "shell/file_names.h"
#include "shell/paths.h"

namespace shell {

namespace {

// Takes bytes 2 to 25 of the record; the Integer in front and the 14 bytes behind play no part.
std::string storedWord(const std::string& record) {
    return text::trimBlanks(text::fieldText(record.substr(kSearchWordOffset, kSearchWordWidth)));
}

// A new record: Integer 0, the word, blanks in the last field.
std::string newRecord(const std::string& word) {
    std::string rec(2, '\0');
    rec += text::fitBytes(word, kSearchWordWidth);
    // 40 - 2 - 24 leaves 14 blanks. SaveSearchWords joins records with nothing between them, so a
    // wrong length here would shift every later record.
    rec.append(kSearchWordRecordLength - kSearchWordOffset - kSearchWordWidth, ' ');
    return rec;
}

}  // namespace

vb::RecordFile OpenSearchWordFile() {
    const std::string dir = rootFolder() + std::string(files::kSharedFolder);
    if (!vb::dirExists(dir)) vb::mkDir(dir);
    return vb::RecordFile(sharedFile(files::kSearchWords), kSearchWordRecordLength);
}

void FillSearchWordList(SearchWordListTarget& list) {
    list.clear();
    {
        vb::RecordFile file = OpenSearchWordFile();
        for (int32_t r = file.recordCount(); r >= 1; --r) {
            std::string word = storedWord(file.get(r));
            if (!word.empty()) list.addItem(word);
        }
    }
    list.show();
}

void AddSearchWord(std::string& word) {
    // The caller's own string is trimmed, even when nothing is appended afterwards.
    word = text::trimBlanks(word);
    if (word.empty()) return;
    // The word as its field will hold it.
    const std::string asStored = text::trimBlanks(text::fitText(word, kSearchWordWidth));
    vb::RecordFile file = OpenSearchWordFile();
    const int32_t n = file.recordCount();
    for (int32_t r = n; r >= 1; --r) {
        // A word already stored keeps its old place; searching for it again does not make it the
        // newest.
        if (storedWord(file.get(r)) == asStored) return;
    }
    file.put(n + 1, newRecord(word));
}

SearchWordList LoadSearchWords() {
    SearchWordList list;
    vb::RecordFile file = OpenSearchWordFile();
    // Counts blank records too, so it can exceed words.size(). SaveSearchWords needs this figure,
    // not the number of words, to find where later additions begin.
    list.records = file.recordCount();
    for (int32_t r = list.records; r >= 1; --r) {
        std::string word = storedWord(file.get(r));
        if (!word.empty()) list.words.push_back(std::move(word));
    }
    return list;
}

int SearchWordRows(int words) {
    int rows = 10;
    for (int k = 1; k <= words; ++k)
        if (k > rows) rows = k + 10;
    return rows;
}

void SaveSearchWords(const std::vector<std::string>& rows, int32_t loadedRecords) {
    std::vector<std::string> kept;  // oldest first, as the records go
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        std::string word = text::trimBlanks(*it);
        if (!word.empty()) kept.push_back(std::move(word));
    }
    {
        // Words added by the editors meanwhile are the newest of all.
        vb::RecordFile file = OpenSearchWordFile();
        // With 5 records loaded and 7 now present, records 6 and 7 are looked at, in that order,
        // so the newest still ends up last.
        for (int32_t r = loadedRecords + 1; r <= file.recordCount(); ++r) {
            std::string word = storedWord(file.get(r));
            const std::string asStored = word;
            // The rows may hold words longer than the field, so each is fitted before comparing.
            // As kept grows in this loop, a word appended twice is also taken once.
            const bool listed = std::any_of(kept.begin(), kept.end(), [&](const std::string& k) {
                return text::trimBlanks(text::fitText(k, kSearchWordWidth)) == asStored;
            });
            if (!word.empty() && !listed) kept.push_back(std::move(word));
        }
    }
    std::string bytes;
    for (const std::string& word : kept) bytes += newRecord(word);
    // The file under the name it has on disk, whatever its letter case.
    const std::string path = vb::resolveExisting(sharedFile(files::kSearchWords));
    vb::replaceFileWhole(path, bytes);
}

}  // namespace shell
