#include "store/uchi_store.h"

#include <cmath>
#include <optional>

#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "platform/vb/settings_file.h"
#include "shell/paths.h"
#include "store/damage.h"
#include "store/file_names.h"
#include "store/paths.h"
#include "store/record_io.h"
#include "store/sheet_amounts.h"
#include "store/state.h"
#include "store/write_step.h"

namespace store {

namespace {

constexpr int kShokeiRecords = 99;

std::string linesFile(const std::string& jobBase) { return jobPath(jobBase, files::kJobUchi); }
std::string extFile(const std::string& jobBase) { return jobPath(jobBase, files::kJobUchiExt); }
std::string linesFile() { return linesFile(state().JobFileBase); }
std::string extFile() { return extFile(state().JobFileBase); }

// Record numbers of the lines whose Code is not 0; the last line read into
// `last` when there is one.
std::vector<int32_t> listLines(const std::string& jobBase, std::optional<UchiRecord>& last) {
    OpenUchiFiles(jobBase);
    std::vector<int32_t> used;
    vb::RecordFile lines(linesFile(jobBase), UchiRecord::kLength);
    const int32_t count = lines.recordCount();
    for (int32_t i = 1; i <= count; ++i) {
        last = UchiRecord::decode(lines.get(i));
        if (last->Code != 0) used.push_back(i);
    }
    return used;
}
std::string shokeiFile() { return shell::programFile(files::kShokei); }

// A stored amount that is not a number (NaN) reads as 0.
void numberOrZero(double& v) {
    if (!(std::fabs(v) >= 0)) v = 0;
}

}  // namespace

void ClearUchiRecord() {
    state().UchiLineBuffer = UchiRecord{};
    state().UchiExtBuffer = UchiExtRecord{};
}

void OpenUchiFiles() { OpenUchiFiles(state().JobFileBase); }

void OpenUchiFiles(const std::string& jobBase) {
    const std::string linesPath = linesFile(jobBase);
    vb::RecordFile lines(linesPath, UchiRecord::kLength);
    vb::RecordFile ext(extFile(jobBase), UchiExtRecord::kLength);
    const int32_t have = ext.recordCount();
    const int32_t want = lines.recordCount();
    // A line cut short at the end of ".UCH" is a line lost to the totals, and
    // so are extensions past its last line (".UCH" cut or emptied: the two
    // are written together, the line first).
    if (lines.length() % UchiRecord::kLength != 0 || have > want) NoteUnreadableRecord(linesPath, want + 1);
    // The repair writes blank records and leaves the line buffers alone, so
    // that a line about to be written is not lost to it.
    const std::string blank = UchiExtRecord{}.encode();
    for (int32_t i = have + 1; i <= want; ++i) ext.put(i, blank);
}

UchiLine GetUchiLine(int32_t n) { return GetUchiLineOf(state().JobFileBase, n); }

UchiLine GetUchiLineOf(const std::string& jobBase, int32_t n) {
    OpenUchiFiles(jobBase);
    UchiLine u;
    u.line = readRecord<UchiRecord>(linesFile(jobBase), n);
    u.ext = readRecord<UchiExtRecord>(extFile(jobBase), n);
    numberOrZero(u.line.ShobunAmount);
    numberOrZero(u.ext.KanzaiAmount[1]);
    return u;
}

void ReadUchiLine(int32_t n) {
    ClearUchiRecord();
    const UchiLine u = GetUchiLine(n);
    state().UchiLineBuffer = u.line;
    state().UchiExtBuffer = u.ext;
}

void WriteUchiLine(int32_t n, const UchiLine& u) {
    OpenUchiFiles();
    // The line and its extension together or neither (a full disk).
    WriteStep step;
    step.put(linesFile(), UchiRecord::kLength, n, u.line.encode());
    step.put(extFile(), UchiExtRecord::kLength, n, u.ext.encode());
    step.done();
}

void WriteUchiLine(int32_t n) { WriteUchiLine(n, UchiLine{state().UchiLineBuffer, state().UchiExtBuffer}); }

int32_t UchiLineCount() { return recordCount<UchiRecord>(linesFile()); }

std::vector<int32_t> ListUchiLines() {
    std::optional<UchiRecord> last;
    const std::vector<int32_t> used = listLines(state().JobFileBase, last);
    // The listing leaves the last line read in the line buffer, as it did.
    if (last) {
        ClearUchiRecord();
        state().UchiLineBuffer = *last;
    }
    return used;
}

std::vector<int32_t> ListUchiLinesOf(const std::string& jobBase) {
    std::optional<UchiRecord> last;
    return listLines(jobBase, last);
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
    const double x = std::floor(amount / 10000);
    const double y = std::log(x) / std::log(10.0) * 25.4 - 32.2;
    return static_cast<int32_t>(std::floor(y));
}

}  // namespace store
