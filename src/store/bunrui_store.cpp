/*
 * Moves class records between the master files and the shared buffers of state(), so a caller
 * fills or reads the buffer around each call. Middle and small classes are written through the Put
 * functions, which also keep the index slot; large classes have no index.
 */
#include "store/bunrui_store.h"

#include <string>

#include "platform/vb/record_file.h"
#include "shell/paths.h"
#include "store/class_master.h"
#include "store/file_names.h"
#include "store/record_io.h"
#include "store/slot_index.h"
#include "store/state.h"

namespace store {

namespace {

std::string file(std::string_view name) { return shell::dataFile(name); }

// Reads record r unless it lies wholly beyond the end of the file; then only
// the name is blanked.
template <class R>
void readClass(std::string_view name, int32_t r, R& buffer) {
    // Done before the file is touched, so a failing open or read does not leave the previous
    // class's name.
    buffer.ClassName = R{}.ClassName;
    const std::string path = file(name);
    vb::RecordFile f(path, R::kLength);
    // Record 3 starts at byte 60: a 60-byte file returns here, a 61-byte one goes on to the read.
    // Numbers below 1 also go on.
    if (r >= 1 && static_cast<int64_t>(r - 1) * R::kLength >= f.length()) return;
    buffer = readRecord<R>(path, r);
}

}  // namespace

void OpenBunrui1() { vb::RecordFile(file(files::kBunrui1), Bunrui1Record::kLength); }

void OpenBunrui2() {
    vb::RecordFile(file(files::kBunrui2), Bunrui2Record::kLength);
    SlotIndex(file(files::kBunrui2Index), kBunrui2Slots);
}

void OpenBunrui3() {
    vb::RecordFile(file(files::kBunrui3), Bunrui3Record::kLength);
    SlotIndex(file(files::kBunrui3Index), kBunrui3Slots);
}

void ReadBunrui1(int32_t n) { readClass(files::kBunrui1, n, state().Bunrui1Buffer); }
void ReadBunrui2(int32_t r) { readClass(files::kBunrui2, r, state().Bunrui2Buffer); }
void ReadBunrui3(int32_t r) { readClass(files::kBunrui3, r, state().Bunrui3Buffer); }

void WriteBunrui1(int32_t n) { writeRecord(file(files::kBunrui1), n, state().Bunrui1Buffer); }

void WriteBunrui2(int32_t r) { PutBunrui2(r, state().Bunrui2Buffer); }
void WriteBunrui3(int32_t r) { PutBunrui3(r, state().Bunrui3Buffer); }

int32_t AppendBunrui2() {
    // A tail shorter than a record is not counted: 65 bytes hold 2 records, so the new one is
    // number 3.
    const int32_t r = recordCount<Bunrui2Record>(file(files::kBunrui2)) + 1;
    WriteBunrui2(r);
    return r;
}

int32_t AppendBunrui3() {
    const int32_t r = recordCount<Bunrui3Record>(file(files::kBunrui3)) + 1;
    WriteBunrui3(r);
    return r;
}

}  // namespace store
