#pragma once
// The searches of the unit-price search windows: the word search over the
// basic master or the open job's prices, and the class search over the
// basic master. The windows fill their grids from the records returned.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/stored_words.h"
#include "store/class_master.h"
#include "store/job_files.h"
#include "store/tanka_record_a.h"

namespace lists {

// Records found, in list order, with each record's code (the word searches)
// or class order key (the class search).
struct SearchRows {
    std::vector<int32_t> records;
    std::vector<double> keys;
    int32_t count() const { return static_cast<int32_t>(records.size()); }
};

// What a price is searched in: its name, specification and unit, each with
// its blanks compacted, joined without a separator.
std::string SearchedText(std::string_view name, std::string_view spec, std::string_view unit);

// Search kind 1 takes plain prices, 2 composed prices, 3 both; any other none.
bool TakesSearchKind(int16_t searchKind, bool composed);

// The word search over a price file, read a part at a time so that a window
// can show what each part found and let events through in between. Each
// record is judged on its stored bytes (code, sheet mark and the three
// searched fields, text::StoredWordMatch); nothing is decoded or kept for
// the records that do not match. Every live price whose searched text holds
// all words of the search text (split at half- and full-width blanks,
// matched through the half-width forms) is found, in record order. The
// number of records is taken when the scan starts; records the file no
// longer holds when their part is read count as blank.
class WordScan {
public:
    static WordScan OverMaster(std::string_view searchText, int16_t searchKind);
    static WordScan OverJob(const store::JobFiles& files, std::string_view searchText, int16_t searchKind);

    // Reads up to `records` more records and appends the prices found to
    // `found`, with the stored bytes of each to `stored` when given; false
    // once the last record has been read.
    bool next(int32_t records, SearchRows& found, std::vector<std::string>* stored = nullptr);
    int32_t recordsRead() const { return read_; }
    int32_t recordTotal() const { return total_; }

    // Where the fields a search reads lie in a price record.
    struct Layout {
        int length, code, mark, name, nameWidth, spec, specWidth, unit, unitWidth;
    };

private:
    WordScan(std::string path, const Layout& layout, std::string_view searchText, int16_t searchKind);
    std::string path_;
    Layout layout_;
    int16_t searchKind_;
    text::StoredWordMatch words_;
    int32_t total_ = 0;
    int32_t read_ = 0;
    std::string part_;
};

// The whole word search at once. `stop` is asked before each record; true
// ends the search and `stopped` is set.
struct WordSearch {
    SearchRows rows;
    bool stopped = false;
};
WordSearch WordSearchMaster(std::string_view searchText, int16_t searchKind, const std::function<bool()>& stop);
// The same over the .RDM of the job of `files`.
WordSearch WordSearchJob(const store::JobFiles& files, std::string_view searchText, int16_t searchKind,
                         const std::function<bool()>& stop);

// Every live price of the .RDM of the job of `files` (code above 0), in
// record order.
SearchRows ListAllJobPrices(const store::JobFiles& files);

// Every live price filed under the class, however many, sorted by
// store::ClassPriceKey (display order, or the code when it is switched off).
SearchRows ClassSearchMaster(const store::ClassCode& code, int16_t displayOrderOff);

}  // namespace lists
