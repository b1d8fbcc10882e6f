/*
 * Keeps single numbers in small files, one per option, and moves them between those files and the
 * shared state or a caller's variable. Most options go through readInteger, which turns a failure
 * into a default, and writeQuietly, which drops it. Values whose loss the caller must know about
 * use writeNumber directly. Program-wide options are located with prog, those of one data area
 * with data.
 */
#include "job/job_settings.h"

#include <string>
#include <string_view>

#include "job/file_names.h"
#include "job/state.h"
#include "platform/vb/error.h"
#include "platform/vb/settings_file.h"
#include "platform/vb/skip.h"
#include "shell/paths.h"
#include "shell/state.h"

namespace job {

namespace {

// The target is set on both paths: a failed read replaces its old value with the fallback instead
// of leaving it.
void readInteger(const std::string& path, int16_t& target, int16_t fallback) {
    int16_t value = 0;
    if (vb::trySkip([&] { value = vb::SettingsReader(path).readInteger(); }))
        target = value;
    else
        target = fallback;
}

// File errors pass through to the caller. A double holds every int16_t and int32_t exactly, so job
// numbers lose nothing on the way.
void writeNumber(const std::string& path, double value) {
    vb::SettingsWriter w(path);
    w.writeNumber(value);
    w.close();
}

void writeQuietly(const std::string& path, double value) {
    vb::trySkip([&] { writeNumber(path, value); });
}

std::string prog(std::string_view name) { return shell::programFile(name); }
std::string data(std::string_view name) { return shell::dataFile(name); }

}  // namespace

void ReadKintoSetting() { readInteger(prog(files::kKinto), shell::state().KintoSetting, 1); }
void ReadSekeiNoSetting() { readInteger(prog(files::kSekeiNo), state().SekeiNoSetting, 0); }
void ReadNijiSetting(int16_t& value) { readInteger(prog(files::kNiji), value, 1); }
void ReadShowaSetting() { readInteger(prog(files::kShowa), state().ShowFileAMessage, 1); }
void ReadLastDistrict() { readInteger(prog(files::kLastDistrict), state().LastDistrict, 1); }

void WriteKintoSetting() { writeQuietly(prog(files::kKinto), shell::state().KintoSetting); }
void WriteSekeiNoSetting() { writeQuietly(prog(files::kSekeiNo), state().SekeiNoSetting); }
void WriteNijiSetting(const int16_t& value) { writeQuietly(prog(files::kNiji), value); }
void WriteShowaSetting() { writeQuietly(prog(files::kShowa), state().ShowFileAMessage); }

void WriteLastDistrict() {
    State& s = state();
    // The correction is made in the shared state, so later readers of LastDistrict see 1 as well.
    if (s.LastDistrict == 0) s.LastDistrict = 1;
    writeNumber(prog(files::kLastDistrict), s.LastDistrict);
}

void WriteMarumeSetting() { writeNumber(prog(files::kMarume), shell::state().MarumeSetting); }

// From 0 the value becomes 1 and the result is false; from 1 it becomes 0 and the result is true.
// Any other value is written back unchanged and gives false.
bool ToggleMarumeSetting() {
    int16_t& m = shell::state().MarumeSetting;
    if (m == 0) m = 1;
    else if (m == 1) m = 0;
    WriteMarumeSetting();
    return m == 0;
}

void ReadPrnCodeSetting(int16_t& value) { readInteger(data(files::kPrnCode), value, 0); }
void ReadKoseiSetting(int16_t& value) { readInteger(data(files::kKosei), value, 0); }
void ReadNukipSetting(int16_t& value) { readInteger(data(files::kNukip), value, 0); }
void WritePrnCodeSetting(const int16_t& value) { writeQuietly(data(files::kPrnCode), value); }
void WriteKoseiSetting(const int16_t& value) { writeQuietly(data(files::kKosei), value); }
void WriteNukipSetting(const int16_t& value) { writeQuietly(data(files::kNukip), value); }

// Read as a long because job numbers reach 9999999, beyond the range of int16_t.
int32_t LastJobNumber() {
    int32_t value = 0;
    if (!vb::trySkip([&] { value = vb::SettingsReader(data(files::kLastJobNumber)).readLong(); })) value = 0;
    return value;
}

// Overwrites the number of the job shown; AssignNewJobNumber uses the result as the start of its
// search.
void ReadLastJobNumber() { state().CurrentJobNo = LastJobNumber(); }

// Not quiet: SaveJob runs this inside the store of a new job, where an error must surface for the
// record and slot to be taken back.
void SaveLastJobNumber() { writeNumber(data(files::kLastJobNumber), state().CurrentJobNo); }

void WriteLastJobRecord() { writeNumber(data(files::kLastJobRecord), state().CurrentJobRecord); }

// Does not use readInteger, which would hide the difference between a missing file and a damaged
// one.
int16_t ReadLastJobRecord() {
    int16_t value = 0;
    int err = 0;
    if (vb::trySkip([&] { value = vb::SettingsReader(data(files::kLastJobRecord)).readInteger(); }, &err))
        return value;
    // A missing file means no record number has been saved in this data area; any other error is
    // raised again with its own code.
    if (err == vb::err::FileNotFound) return 0;
    vb::raise(err);
}

}  // namespace job
