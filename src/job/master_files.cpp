/*
 * Keeps two lists of names, orderers and routes, in files of one shared layout, with MasterKind
 * choosing the file. Each operation opens the file, works on its records and closes it, so no list
 * is cached here. The reading functions all go through masterRecords, which hides the difference
 * between writable and read-only areas. A record's position is its code, so entries are blanked in
 * place and never moved.
 */
#include "job/master_files.h"

#include "job/file_names.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/door.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"

namespace job {

namespace c = store::codec;
using R = HachuRosenRecord;

// The three fields fill the record: 2 bytes of code, 40 of name and 18 reserved make 60.
const c::Table<R>& HachuRosenRecord::fields() {
    static const c::Table<R> table{
        c::number<&R::MasterCode>("MasterCode", 0),
        c::text<&R::MasterName>("MasterName", 2, 40),
        c::raw<&R::MasterReserved>("MasterReserved", 42),
    };
    return table;
}

HachuRosenRecord::HachuRosenRecord() { c::blankTexts(fields(), *this); }

namespace {

std::string masterPath(MasterKind kind) {
    return shell::dataFile(kind == MasterKind::Orderer ? files::kOrderers : files::kRoutes);
}

}  // namespace

int32_t OpenMasterFile(MasterKind kind) {
    vb::RecordFile f(masterPath(kind), R::kLength);
    // A file with even one whole record is not extended, so callers must use the returned count
    // and not assume 99.
    if (f.recordCount() == 0) {
        const std::string empty = HachuRosenRecord().encode();
        for (int32_t r = 1; r <= R::kEmptyRecords; ++r) f.put(r, empty);
    }
    return f.recordCount();
}

void OpenHachuFile() { OpenMasterFile(MasterKind::Orderer); }
void OpenRosenFile() { OpenMasterFile(MasterKind::Route); }

namespace {

// The records of the file as OpenMasterFile leaves it. In an area opened for
// reading only the file is read as it is, and a missing one, or one without
// a whole record, reads as the empty records it would be given.
std::vector<R> masterRecords(MasterKind kind) {
    const std::string path = masterPath(kind);
    const bool readOnly = vb::door::inReadOnlyArea(path);
    std::vector<R> records;
    if (!readOnly) OpenMasterFile(kind);
    // In a writable area the file has just been opened and filled, so its existence is in question
    // only when the area is read-only.
    if (!readOnly || vb::fileExists(path)) {
        vb::RecordFile f(path, R::kLength);
        const int32_t n = f.recordCount();
        records.reserve(static_cast<std::size_t>(n));
        for (int32_t r = 1; r <= n; ++r) records.push_back(R::decode(f.get(r)));
    }
    if (records.empty()) records.assign(R::kEmptyRecords, R());
    return records;
}

}  // namespace

std::vector<std::string> LoadMasterNames(MasterKind kind) {
    const std::vector<R> records = masterRecords(kind);
    std::vector<std::string> names;
    names.reserve(records.size());
    for (std::size_t at = 0; at < records.size(); ++at) {
        const R& rec = records[at];
        // An unused entry still adds an empty string, which keeps index = code - 1 for those after
        // it. Record 5 holding code 7 reads as "".
        names.push_back(rec.MasterCode == static_cast<int32_t>(at + 1) ? text::rtrimBlanks(rec.MasterName) : std::string());
    }
    return names;
}

void SaveMasterNames(MasterKind kind, const std::vector<std::string>& names) {
    const int32_t n = OpenMasterFile(kind);
    vb::RecordFile f(masterPath(kind), R::kLength);
    for (int32_t r = 1; r <= n; ++r) {
        // Starting from a fresh record gives a freed entry code 0, a blank name and zero reserved
        // bytes, with nothing left of the old one.
        R rec;
        const std::string name = static_cast<std::size_t>(r) <= names.size() ? names[r - 1] : std::string();
        // Blanks are trimmed for this test only; the name is stored with its leading blanks.
        if (!text::trimBlanks(name).empty()) {
            rec.MasterCode = static_cast<int16_t>(r);
            rec.MasterName = name;
        }
        f.put(r, rec.encode());
    }
}

std::optional<std::string> LookupMasterName(MasterKind kind, int32_t code) {
    const std::vector<R> records = masterRecords(kind);
    // Tested after the file is read, so even code 0 lets file errors reach the caller and an empty
    // writable file get its records.
    if (code <= 0) return std::nullopt;
    // A code past the end reads as an empty record, as it always has.
    const R rec = static_cast<std::size_t>(code) <= records.size() ? records[static_cast<std::size_t>(code - 1)] : R();
    if (rec.MasterCode > 0) return rec.MasterName;
    return std::nullopt;
}

MasterPickList LoadMasterPickList(MasterKind kind) {
    const std::vector<R> records = masterRecords(kind);
    MasterPickList list;
    // The cap of 99 keeps r inside PosOfCode, whose 100 elements are indexed by code with element
    // 0 unused.
    for (int32_t r = 1; r <= static_cast<int32_t>(records.size()) && r <= 99; ++r) {
        const R& rec = records[static_cast<std::size_t>(r - 1)];
        if (rec.MasterCode <= 0) continue;
        list.Names.push_back(rec.MasterName);
        list.CodeAtPos.push_back(static_cast<int16_t>(r));
        // Set after the push, so the size is the 1-based position. With records 2 and 5 in use,
        // CodeAtPos is {2, 5}, PosOfCode[2] is 1 and PosOfCode[5] is 2.
        list.PosOfCode[static_cast<std::size_t>(r)] = static_cast<int16_t>(list.Names.size());
    }
    return list;
}

// Leading zeros are accepted, so "5" and "05" both mean code 5, but a blank in the text gives no
// selection. Following on from records 2 and 5 in use, "5" is at position 2 and returns list index
// 1.
std::optional<int> MasterPickList::preselect(std::string_view codeText) const {
    if (codeText.empty() || codeText.size() > 2) return std::nullopt;
    int code = 0;
    for (char c : codeText) {
        if (c < '0' || c > '9') return std::nullopt;
        code = code * 10 + (c - '0');
    }
    if (code < 1 || code > 99 || PosOfCode[static_cast<std::size_t>(code)] == 0) return std::nullopt;
    return PosOfCode[static_cast<std::size_t>(code)] - 1;
}

}  // namespace job
