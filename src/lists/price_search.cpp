/*
 * Finds prices by words in the master or the job file, lists all job prices, and finds master
 * prices by class. A WordScan remembers how far it has read; each call of next takes the following
 * part of the file, tests the raw bytes of its records and appends the hits. The whole searches
 * run such a scan to its end, in large parts or, when a stop function is given, record by record.
 * In the word searches and the job listing, record numbers and keys are appended in pairs, so
 * equal indexes belong together.
 */
#include "lists/price_search.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "platform/text/narrow.h"
#include "platform/text/qpro.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/class_master.h"
#include "store/file_names.h"
#include "store/job_files.h"
#include "store/record_codec.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace lists {

namespace {

template <class Record>
WordScan::Layout layoutOf() {
    // The values fill Layout by position, so their order must be that of its members; all are int,
    // and a swap would compile unnoticed.
    return {Record::kLength,         Record::offset("Code"), Record::offset("MeisaiMark"),
            Record::offset("Name"),  Record::width("Name"),  Record::offset("Spec"),
            Record::width("Spec"),   Record::offset("Unit"), Record::width("Unit")};
}

std::string masterPath() { return shell::dataFile(store::files::kTankaData); }

// Records read per part of the whole search: large reads, a small buffer.
constexpr int32_t kWholeSearchPart = 2048;

WordSearch wordSearch(WordScan scan, const std::function<bool()>& stop) {
    WordSearch out;
    if (!stop) {
        // The body is empty because next does the work. It returns false along with the last part,
        // whose hits are already in out.rows by then.
        while (scan.next(kWholeSearchPart, out.rows)) {
        }
        return out;
    }
    // The stop is asked before each record, as the record-by-record search
    // asked it: a part of one record at a time.
    while (scan.recordsRead() < scan.recordTotal()) {
        if (stop()) {
            out.stopped = true;
            // The rows found so far are kept; `stopped` tells the caller that the list is
            // incomplete.
            break;
        }
        scan.next(1, out.rows);
    }
    return out;
}

}  // namespace

WordScan::WordScan(std::string path, const Layout& layout, std::string_view searchText, int16_t searchKind)
    : path_(std::move(path)), layout_(layout), searchKind_(searchKind), words_(text::SplitWords(searchText)) {
    // Uses the member path_, as the parameter has already been moved from.
    total_ = vb::OpenRecordFile(path_, layout_.length).recordCount();
}

WordScan WordScan::OverMaster(std::string_view searchText, int16_t searchKind) {
    return WordScan(masterPath(), layoutOf<store::TankaRecordA>(), searchText, searchKind);
}

WordScan WordScan::OverJob(const store::JobFiles& files, std::string_view searchText, int16_t searchKind) {
    return WordScan(files.path(store::files::kJobTankaData), layoutOf<store::TankaRecordB>(), searchText, searchKind);
}

bool WordScan::next(int32_t records, SearchRows& found, std::vector<std::string>* stored) {
    const int32_t first = read_ + 1;
    // The last part is cut to what remains: 5000 records in parts of 2048 are read as 2048, 2048
    // and 904.
    const int32_t count = std::min(records, total_ - read_);
    if (count <= 0) return false;
    {
        // The file object lives only in this block, so it is gone before the records are tested
        // and is not held between two calls.
        const vb::OpenRecordFile file(path_, layout_.length);
        file.getMany(first, count, part_);
    }
    // Advanced before the kind is checked, so a scan with an unknown kind still reaches its end
    // and the calling loops finish.
    read_ += count;
    const auto length = static_cast<std::size_t>(layout_.length);
    // A kind other than 1, 2 or 3 takes no record.
    if (searchKind_ < 1 || searchKind_ > 3) return read_ < total_;
    for (int32_t k = 0; k < count; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * length;
        if (at + length > part_.size()) break;  // cut short meanwhile: the rest reads as blank records
        const char* rec = part_.data() + at;
        const auto code = store::codec::storedNumber<int32_t>(rec + layout_.code);
        if (code == 0) continue;  // a deleted price holds no word
        if (!TakesSearchKind(searchKind_, rec[layout_.mark] == '+')) continue;
        // These views point into part_, which the next read overwrites; what must outlast this
        // call is copied, as `stored` does.
        const std::string_view fields[] = {
            {rec + layout_.name, static_cast<std::size_t>(layout_.nameWidth)},
            {rec + layout_.spec, static_cast<std::size_t>(layout_.specWidth)},
            {rec + layout_.unit, static_cast<std::size_t>(layout_.unitWidth)},
        };
        if (!words_.matches(fields)) continue;
        // Record numbers start at 1 and `first` is that of the part's first record, so k = 0 gives
        // `first` itself.
        found.records.push_back(first + k);
        found.keys.push_back(static_cast<double>(code));
        if (stored) stored->emplace_back(rec, length);
    }
    return read_ < total_;
}

std::string SearchedText(std::string_view name, std::string_view spec, std::string_view unit) {
    return text::Compact(name) + text::Compact(spec) + text::Compact(unit);
}

bool TakesSearchKind(int16_t searchKind, bool composed) {
    // A kind outside 1 to 3 fails all three tests.
    return (searchKind == 1 && !composed) || (searchKind == 2 && composed) || searchKind == 3;
}

WordSearch WordSearchMaster(std::string_view searchText, int16_t searchKind, const std::function<bool()>& stop) {
    return wordSearch(WordScan::OverMaster(searchText, searchKind), stop);
}

WordSearch WordSearchJob(const store::JobFiles& files, std::string_view searchText, int16_t searchKind,
                         const std::function<bool()>& stop) {
    return wordSearch(WordScan::OverJob(files, searchText, searchKind), stop);
}

SearchRows ListAllJobPrices(const store::JobFiles& files) {
    SearchRows rows;
    const std::string path = files.path(store::files::kJobTankaData);
    const store::RecordReader<store::TankaRecordB> prices(path);
    const int32_t last = store::recordCount<store::TankaRecordB>(path);
    for (int32_t i = 1; i <= last; ++i) {
        const int32_t code = prices.read(i).Code;
        // Records with code 0 or below are passed over, but i still counts them, so the numbers
        // listed are true record numbers.
        if (code <= 0) continue;
        rows.records.push_back(i);
        rows.keys.push_back(static_cast<double>(code));
    }
    return rows;
}

SearchRows ClassSearchMaster(const store::ClassCode& code, int16_t displayOrderOff) {
    // Has to come before CollectClassPrices, which reads the class data.
    store::CheckClassFilesBeforeReading();
    // The largest int32 as the limit means that the list is in effect not cut.
    const store::ClassPrices found =
        store::CollectClassPrices(code, displayOrderOff, std::numeric_limits<int32_t>::max());
    return SearchRows{found.records, found.keys};
}

}  // namespace lists
