#include "lists/price_search.h"

#include <limits>
#include <string>

#include "platform/text/narrow.h"
#include "platform/text/qpro.h"
#include "shell/paths.h"
#include "store/class_master.h"
#include "store/file_names.h"
#include "store/paths.h"
#include "store/record_io.h"
#include "store/state.h"
#include "store/tanka_record_a.h"
#include "store/tanka_record_b.h"

namespace lists {

namespace {

template <class Record>
WordSearch wordSearch(const std::string& path, std::string_view searchText, int16_t searchKind,
                      const std::function<bool()>& stop) {
    WordSearch out;
    const std::vector<std::string> words = text::SplitWords(searchText);
    const store::RecordReader<Record> prices(path);
    const int32_t last = store::recordCount<Record>(path);
    for (int32_t i = 1; i <= last; ++i) {
        if (stop && stop()) {
            out.stopped = true;
            break;
        }
        const Record r = prices.read(i);
        if (r.Code == 0) continue;  // a deleted price holds no word
        if (!TakesSearchKind(searchKind, r.MeisaiMark == "+")) continue;
        if (!text::ContainsAllWords(SearchedText(r.Name, r.Spec, r.Unit), words)) continue;
        out.rows.records.push_back(i);
        out.rows.keys.push_back(static_cast<double>(r.Code));
    }
    return out;
}

}  // namespace

std::string SearchedText(std::string_view name, std::string_view spec, std::string_view unit) {
    return text::Compact(name) + text::Compact(spec) + text::Compact(unit);
}

bool TakesSearchKind(int16_t searchKind, bool composed) {
    return (searchKind == 1 && !composed) || (searchKind == 2 && composed) || searchKind == 3;
}

WordSearch WordSearchMaster(std::string_view searchText, int16_t searchKind, const std::function<bool()>& stop) {
    return wordSearch<store::TankaRecordA>(shell::dataFile(store::files::kTankaData), searchText, searchKind, stop);
}

WordSearch WordSearchJob(std::string_view searchText, int16_t searchKind, const std::function<bool()>& stop) {
    return wordSearch<store::TankaRecordB>(store::jobPath(store::state().JobFileBase, store::files::kJobTankaData),
                                           searchText, searchKind, stop);
}

SearchRows ListAllJobPrices() {
    SearchRows rows;
    const std::string path = store::jobPath(store::state().JobFileBase, store::files::kJobTankaData);
    const store::RecordReader<store::TankaRecordB> prices(path);
    const int32_t last = store::recordCount<store::TankaRecordB>(path);
    for (int32_t i = 1; i <= last; ++i) {
        const int32_t code = prices.read(i).Code;
        if (code <= 0) continue;
        rows.records.push_back(i);
        rows.keys.push_back(static_cast<double>(code));
    }
    return rows;
}

SearchRows ClassSearchMaster(const store::ClassCode& code, int16_t displayOrderOff) {
    store::CheckClassFilesBeforeReading();
    const store::ClassPrices found =
        store::CollectClassPrices(code, displayOrderOff, std::numeric_limits<int32_t>::max());
    return SearchRows{found.records, found.keys};
}

}  // namespace lists
