#include "store/uchi_store.h"

#include <cmath>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"
#include "store/damage.h"
#include "store/figure_bound.h"
#include "store/file_names.h"
#include "store/record_io.h"
#include "store/sheet_amounts.h"
#include "store/state.h"
#include "store/write_step.h"

namespace store {

namespace {

constexpr int kShokeiRecords = 99;

std::string linesFile(const JobFiles& job) { return job.path(files::kJobUchi); }
std::string extFile(const JobFiles& job) { return job.path(files::kJobUchiExt); }
std::string shokeiFile() { return shell::programFile(files::kShokei); }

// Whether an extension record from..to of the ".UC2" at `path` is other
// than the cleared record (read in one go).
bool extensionsHoldData(const std::string& path, int32_t from, int32_t to) {
    std::string bytes;
    vb::OpenRecordFile(path, UchiExtRecord::kLength).getMany(from, to - from + 1, bytes);
    const std::string blank = UchiExtRecord{}.encode();
    for (std::size_t at = 0; at + blank.size() <= bytes.size(); at += blank.size())
        if (bytes.compare(at, blank.size(), blank) != 0) return true;
    return false;
}

// A stored amount that is not a number (NaN) reads as 0.
void numberOrZero(double& v) {
    if (!(std::fabs(v) >= 0)) v = 0;
}

}  // namespace

void ClearUchiRecord() {
    state().UchiLineBuffer = UchiRecord{};
    state().UchiExtBuffer = UchiExtRecord{};
}

void OpenUchiFiles(const JobFiles& job) {
    const std::string linesPath = linesFile(job);
    vb::RecordFile lines(linesPath, UchiRecord::kLength);
    vb::RecordFile ext(extFile(job), UchiExtRecord::kLength);
    const int32_t have = ext.recordCount();
    const int32_t want = lines.recordCount();
    // A line cut short at the end of ".UCH" is a line lost to the totals, and
    // so is an extension holding data past its last line (".UCH" cut or
    // emptied: the two are written together, the line first). Blank
    // extensions there are no loss: a job copy pads ".UC2" to the source's
    // line count after dropping its deleted lines, here and in every other
    // installation that shares the area.
    if (lines.length() % UchiRecord::kLength != 0 || (have > want && extensionsHoldData(ext.path(), want + 1, have)))
        NoteUnreadableRecord(linesPath, want + 1);
    // The repair writes blank records and leaves the line buffers alone, so
    // that a line about to be written is not lost to it.
    const std::string blank = UchiExtRecord{}.encode();
    for (int32_t i = have + 1; i <= want; ++i) ext.put(i, blank);
}

UchiLine GetUchiLine(const JobFiles& job, int32_t n) {
    OpenUchiFiles(job);
    UchiLine u;
    u.line = readRecord<UchiRecord>(linesFile(job), n);
    u.ext = readRecord<UchiExtRecord>(extFile(job), n);
    numberOrZero(u.line.ShobunAmount);
    numberOrZero(u.ext.KanzaiAmount[1]);
    return u;
}

void ReadUchiLine(const JobFiles& job, int32_t n) {
    ClearUchiRecord();
    const UchiLine u = GetUchiLine(job, n);
    state().UchiLineBuffer = u.line;
    state().UchiExtBuffer = u.ext;
}

void WriteUchiLine(const JobFiles& job, int32_t n, const UchiLine& u) {
    OpenUchiFiles(job);
    // The line and its extension together or neither (a full disk).
    WriteStep step;
    const std::string lines = linesFile(job), ext = extFile(job);
    step.put(lines, UchiRecord::kLength, n, StorableBytes(u.line, lines, n));
    step.put(ext, UchiExtRecord::kLength, n, StorableBytes(u.ext, ext, n));
    step.done();
}

void WriteUchiLine(const JobFiles& job, int32_t n) {
    WriteUchiLine(job, n, UchiLine{state().UchiLineBuffer, state().UchiExtBuffer});
}

int32_t UchiLineCount(const JobFiles& job) { return recordCount<UchiRecord>(linesFile(job)); }

std::vector<int32_t> ListUchiLines(const JobFiles& job) {
    OpenUchiFiles(job);
    std::vector<int32_t> used;
    vb::RecordFile lines(linesFile(job), UchiRecord::kLength);
    const int32_t count = lines.recordCount();
    for (int32_t i = 1; i <= count; ++i)
        if (UchiRecord::decode(lines.get(i)).Code != 0) used.push_back(i);
    return used;
}

void OpenShokeiMas() {
    vb::RecordFile f(shokeiFile(), ShokeiRecord::kLength);
    if (f.recordCount() != 0) return;
    ShokeiRecord b;
    b.Number = 0;
    b.Name = ShokeiRecord{}.Name;
    for (int32_t n = 1; n <= kShokeiRecords; ++n) f.put(n, b.encode());
}

ShokeiRecord GetShokei(int32_t n) { return readRecord<ShokeiRecord>(shokeiFile(), n); }

void WriteShokei(int32_t n, const ShokeiRecord& record) { writeRecord(shokeiFile(), n, record); }

void ReadShokei(int32_t n) { state().ShokeiBuffer = GetShokei(n); }

void WriteShokei(int32_t n) { WriteShokei(n, state().ShokeiBuffer); }

int16_t ReadCalcBasisFlag() {
    try {
        vb::SettingsReader in(shell::dataFile(files::kCalcBasisFlag));
        return in.readInteger();
    } catch (const vb::PlatformError&) {
        return 0;
    }
}

void WriteCalcBasisFlag(int16_t flag) {
    try {
        vb::SettingsWriter out(shell::dataFile(files::kCalcBasisFlag));
        out.writeNumber(flag);
        out.close();
    } catch (const vb::PlatformError&) {
    }
}

double AmountOf(double quantity, double price) { return FloorProduct(quantity, price); }

int32_t DewateringDays(double amount) {
    if (amount == 0) return 0;
    if (amount < 400000) return 8;
    const double x = std::floor(amount / 10000);  // cut: the dewatering days: a whole amount over 10,000
    const double y = std::log(x) / std::log(10.0) * 25.4 - 32.2;
    return static_cast<int32_t>(std::floor(y));  // cut: the dewatering days: their rule's logarithm has no exact form
}

}  // namespace store
