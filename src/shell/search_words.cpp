#include "shell/search_words.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "shell/file_names.h"
#include "shell/paths.h"

namespace shell {

namespace {

std::string storedWord(const std::string& record) {
    return text::trimBlanks(text::fieldText(record.substr(kSearchWordOffset, kSearchWordWidth)));
}

// A new record: Integer 0, the word, blanks in the last field.
std::string newRecord(const std::string& word) {
    std::string rec(2, '\0');
    rec += text::fitBytes(word, kSearchWordWidth);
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
    word = text::trimBlanks(word);
    if (word.empty()) return;
    // The word as its field will hold it.
    const std::string asStored = text::trimBlanks(text::fitText(word, kSearchWordWidth));
    vb::RecordFile file = OpenSearchWordFile();
    const int32_t n = file.recordCount();
    for (int32_t r = n; r >= 1; --r) {
        if (storedWord(file.get(r)) == asStored) return;
    }
    file.put(n + 1, newRecord(word));
}

}  // namespace shell
