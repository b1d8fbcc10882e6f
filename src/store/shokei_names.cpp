/*
 * Reads and writes the subtotal names by record position, each call first running OpenShokeiMas
 * and then opening the file itself. The editor's load and save tie a row to the record of the same
 * number, while the pick list takes whatever records carry a positive number.
 */
#include "store/shokei_names.h"

#include "platform/text/fixed_field.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/file_names.h"
#include "store/shokei_record.h"
#include "store/uchi_store.h"

namespace store {

namespace {

using R = ShokeiRecord;

std::string shokeiPath() { return shell::programFile(files::kShokei); }

}  // namespace

std::vector<std::string> LoadShokeiNames() {
    OpenShokeiMas();
    const vb::OpenRecordFile f(shokeiPath(), R::kLength);
    const int32_t n = f.recordCount();
    std::vector<std::string> rows(kShokeiRows);
    for (int32_t r = 1; r <= n && r <= kShokeiRows; ++r) {
        const R rec = R::decode(f.get(r));
        // Record 5 holding number 7 leaves row 5 empty, though ListShokeiNames still offers its
        // name.
        if (rec.Number == r) rows[static_cast<std::size_t>(r - 1)] = text::rtrimBlanks(rec.Name);
    }
    return rows;
}

void SaveShokeiNames(const std::vector<std::string>& rows) {
    OpenShokeiMas();
    vb::OpenRecordFile f(shokeiPath(), R::kLength);
    // A file shorter than the editor's rows still gets every row: a name
    // typed into a row past its end is appended, not lost.
    const int32_t n = f.recordCount();
    // Ascending order lets a short file grow without gaps: with 40 records, 41 is appended first,
    // then 42, up to 99.
    for (int32_t r = 1; r <= kShokeiRows; ++r) {
        // Decoding the old record first keeps its reserved bytes through the rewrite.
        R rec = r <= n ? R::decode(f.get(r)) : R{};
        const std::string name = static_cast<std::size_t>(r) <= rows.size() ? rows[static_cast<std::size_t>(r - 1)] : "";
        if (text::ltrimBlanks(name).empty()) {
            rec.Number = 0;
            rec.Name = R{}.Name;
        } else {
            rec.Number = static_cast<int16_t>(r);
            rec.Name = name;
        }
        f.put(r, rec.encode());
    }
}

std::vector<std::string> ListShokeiNames() {
    OpenShokeiMas();
    const vb::OpenRecordFile f(shokeiPath(), R::kLength);
    const int32_t n = f.recordCount();
    std::vector<std::string> names;
    for (int32_t r = 1; r <= n; ++r) {
        const R rec = R::decode(f.get(r));
        if (rec.Number > 0) names.push_back(rec.Name);
    }
    return names;
}

}  // namespace store
