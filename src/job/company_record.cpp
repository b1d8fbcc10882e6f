/*
 * Turns the company record into its fixed byte layout and back, and moves it between the company
 * file and the shared CompanyBuffer. Both directions of the conversion take their offsets from one
 * field table, so they cannot drift apart. LoadCompanyRecord completes the file and selects record
 * 1; reading and writing afterwards go by the CurrentCompanyNo in the shared state. A read blanks
 * the buffer's texts before it replaces them.
 */
#include "job/company_record.h"

#include <bit>

#include "job/file_names.h"
#include "job/state.h"
#include "platform/text/fixed_field.h"
#include "platform/vb/disk_flush.h"
#include "platform/vb/error.h"
#include "platform/vb/record_file.h"
#include "shell/paths.h"

namespace job {

// Each field starts where the one before it ends: 7 * 50 = 350, 350 + 7 * 20 = 490, 490 + 7 * 4 =
// 518, 518 + 7 * 2 = 532, and 532 + 14 = 546 is kLength. A changed width or count moves every
// later offset and the record length.
const std::array<CompanyField, 5> kCompanyFields = {{
    {"CompanyLine", 0, 7, CompanyRecord::kLineWidth},
    {"CompanyLineFont", 350, 7, CompanyRecord::kFontWidth},
    {"CompanyLineSize", 490, 7, 4},
    {"CompanyLineBold", 518, 7, 2},
    {"CompanyLineItalic", 532, 7, 2},
}};

namespace {

// Indexes into kCompanyFields, so the order here must stay the order of its entries.
enum FieldNo { kLine, kFont, kSize, kBold, kItalic };

// Low byte first; the flag -1 is stored as FF FF.
void putInt16(std::string& out, int at, int16_t v) {
    auto u = static_cast<uint16_t>(v);
    out[at] = static_cast<char>(u & 0xFF);
    out[at + 1] = static_cast<char>(u >> 8);
}
int16_t getInt16(std::string_view in, int at) {
    // Each byte passes through uint8_t because a plain char may be signed: a low byte of FF would
    // otherwise widen to -1 and overwrite the high byte.
    return static_cast<int16_t>(static_cast<uint8_t>(in[at]) | (static_cast<uint8_t>(in[at + 1]) << 8));
}
// The float's bit pattern goes out low byte first: 16.0f is 0x41800000 and is stored as 00 00 80
// 41.
void putSingle(std::string& out, int at, float v) {
    auto u = std::bit_cast<uint32_t>(v);
    for (int b = 0; b < 4; ++b) out[at + b] = static_cast<char>((u >> (8 * b)) & 0xFF);
}
float getSingle(std::string_view in, int at) {
    uint32_t u = 0;
    for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + b])) << (8 * b);
    return std::bit_cast<float>(u);
}
int at(FieldNo f, int i) { return kCompanyFields[f].offset + i * kCompanyFields[f].width; }

}  // namespace

std::string CompanyRecord::encode() const {
    std::string out(kLength, '\0');
    for (int i = 0; i < kLines; ++i) {
        // fitBytes has to give exactly the field's width, since a replacement of another length
        // would shift all fields behind it.
        out.replace(at(kLine, i), kLineWidth, text::fitBytes(CompanyLine[i], kLineWidth));
        out.replace(at(kFont, i), kFontWidth, text::fitBytes(CompanyLineFont[i], kFontWidth));
        putSingle(out, at(kSize, i), CompanyLineSize[i]);
        putInt16(out, at(kBold, i), CompanyLineBold[i]);
        putInt16(out, at(kItalic, i), CompanyLineItalic[i]);
    }
    return out;
}

CompanyRecord CompanyRecord::decode(std::string_view bytes) {
    // Bytes of another length are no record of this file (59), as for every
    // other record layout.
    if (bytes.size() != static_cast<std::size_t>(kLength)) vb::raise(vb::err::BadRecordLength);
    const std::string rec(bytes);
    CompanyRecord r;
    for (int i = 0; i < kLines; ++i) {
        r.CompanyLine[i] = text::fieldText(std::string_view(rec).substr(at(kLine, i), kLineWidth));
        r.CompanyLineFont[i] = text::fieldText(std::string_view(rec).substr(at(kFont, i), kFontWidth));
        r.CompanyLineSize[i] = getSingle(rec, at(kSize, i));
        r.CompanyLineBold[i] = getInt16(rec, at(kBold, i));
        r.CompanyLineItalic[i] = getInt16(rec, at(kItalic, i));
    }
    return r;
}

CompanyRecord CompanyRecord::defaults() {
    CompanyRecord r;
    for (int i = 0; i < kLines; ++i) {
        r.CompanyLine[i] = text::fitText("", kLineWidth);
        r.CompanyLineFont[i] = text::fitText("ＭＳ ゴシック", kFontWidth);
        r.CompanyLineSize[i] = i == 0 ? 16.0f : 12.0f;
    }
    return r;
}

void ClearCompanyRecord() {
    CompanyRecord& buf = state().CompanyBuffer;
    for (int i = 0; i < CompanyRecord::kLines; ++i) {
        buf.CompanyLine[i] = text::fitText("", CompanyRecord::kLineWidth);
        buf.CompanyLineFont[i] = text::fitText("", CompanyRecord::kFontWidth);
    }
}

namespace {

// The number of records the file is completed to; files::kCompanies is the file's name.
constexpr int32_t kCompanies = 9;

// `count` default records, as the loader appends them.
std::string defaultRecords(int32_t count) {
    const std::string one = CompanyRecord::defaults().encode();
    std::string all;
    all.reserve(one.size() * static_cast<std::size_t>(count));
    for (int32_t r = 0; r < count; ++r) all += one;
    return all;
}

}  // namespace

void LoadCompanyRecord() {
    State& s = state();
    s.CurrentCompanyNo = 1;
    const std::string path = shell::programFile(files::kCompanies);
    // A missing file is made with its nine records before it has its name:
    // the file beside the program is shared by every login that runs it,
    // and another program starting at the same moment, which may not write
    // a file this one made, must never find it short.
    vb::makeNewFileWhole(path, defaultRecords(kCompanies));
    vb::RecordFile file(path, CompanyRecord::kLength);
    const int32_t n = file.recordCount();
    if (n < kCompanies) {
        // The records missing appended in one write.
        s.CompanyBuffer = CompanyRecord::defaults();
        // Records count from 1, so n + 1 is the first one missing: with 4 found, 5 defaults become
        // records 5 to 9.
        file.putMany(n + 1, defaultRecords(kCompanies - n));
    }
    if (file.recordCount() >= s.CurrentCompanyNo) {
        ClearCompanyRecord();
        s.CompanyBuffer = CompanyRecord::decode(file.get(s.CurrentCompanyNo));
    }
}

void ReadCompanyRecord() {
    State& s = state();
    vb::RecordFile file(shell::programFile(files::kCompanies), CompanyRecord::kLength);
    // Blanked before the number is checked, so a bad number leaves empty texts and fonts in the
    // buffer, with the earlier sizes and flags.
    ClearCompanyRecord();
    if (s.CurrentCompanyNo < 1) vb::raise(vb::err::BadRecordNumber);
    if (s.CurrentCompanyNo > file.recordCount()) vb::raise(vb::err::InputPastEnd);
    s.CompanyBuffer = CompanyRecord::decode(file.get(s.CurrentCompanyNo));
}

void WriteCompanyRecord() {
    State& s = state();
    vb::RecordFile(shell::programFile(files::kCompanies), CompanyRecord::kLength)
        .put(s.CurrentCompanyNo, s.CompanyBuffer.encode());
}

std::optional<std::string> CompanyStyleText(int16_t bold, int16_t italic) {
    // The flags are compared exactly, so a stored 1 gives no text rather than counting as bold.
    if (bold == -1 && italic == -1) return "ﾎﾞｰﾙﾄﾞ ｲﾀﾘｯｸ";
    if (bold == 0 && italic == -1) return "ｲﾀﾘｯｸ";
    if (bold == -1 && italic == 0) return "ﾎﾞｰﾙﾄﾞ";
    if (bold == 0 && italic == 0) return "ﾚｷﾞｭﾗｰ";
    return std::nullopt;
}

}  // namespace job
