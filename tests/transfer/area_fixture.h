#pragma once
// Small data areas for the transfer tests: unit prices, detail lines and
// classes written through the store's record codecs.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/bunrui_records.h"
#include "store/mei_line_record.h"
#include "store/tanka_record_a.h"

namespace transfertest {

inline store::TankaRecordA price(int32_t code, uint8_t large = 0, const std::string& code2 = "") {
    store::TankaRecordA p;
    p.Code = code;
    p.Name = "単価" + std::to_string(code);
    p.ClassCode = {large, 1, 1};
    p.Code2 = code2;
    p.Code3 = code2.empty() ? "" : code2 + "X";
    p.Price[1] = code * 10.0;
    return p;
}

inline store::MeiLineRecordA line(int32_t component, int32_t owner) {
    store::MeiLineRecordA l;
    l.ComponentCode = component;
    l.OwnerCode = owner;
    l.Quantity = 1.5;
    return l;
}

inline store::Bunrui1Record large(int16_t no, const std::string& name) {
    store::Bunrui1Record r;
    r.ClassNo = no;
    r.ClassName = name;
    return r;
}
inline store::Bunrui2Record middle(uint8_t l, uint8_t m, const std::string& name) {
    store::Bunrui2Record r;
    r.LargeCode = l;
    r.MiddleCode = m;
    r.ClassName = name;
    return r;
}
inline store::Bunrui3Record small(uint8_t l, uint8_t m, uint8_t s, const std::string& name) {
    store::Bunrui3Record r;
    r.LargeCode = l;
    r.MiddleCode = m;
    r.SmallCode = s;
    r.ClassName = name;
    return r;
}

// Writes the records one after another as the whole file.
template <class R>
void writeFile(const std::filesystem::path& path, const std::vector<R>& records) {
    std::string bytes;
    for (const R& r : records) bytes += r.encode();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes `from`..`from + count - 1` (0-based) of block `block` (1-based).
inline std::string blockBytes(const std::filesystem::path& path, int blockLength, int block, int from, int count) {
    return readBytes(path).substr(static_cast<size_t>((block - 1) * blockLength + from), static_cast<size_t>(count));
}

}  // namespace transfertest

#include <map>

#include "platform/lha/lha.h"
#include "transfer/archive_steps.h"

namespace transfertest {

// A stand-in of one record for each master a release must carry, for the
// releases whose test is about something else (member names, their case, a
// hostile member): name → bytes, its name padded with blanks to its record.
inline std::string recordStandIn(const std::string& text, int length) {
    std::string bytes = text;
    bytes.resize(static_cast<size_t>(length), ' ');
    return bytes;
}
inline std::map<std::string, std::string> releaseMasterStandIns() {
    std::map<std::string, std::string> masters;
    for (const transfer::ReleaseMaster& m : transfer::kReleaseMasters)
        masters[std::string(m.name)] = recordStandIn("master " + std::string(m.name), m.recordLength);
    return masters;
}

// The files of a folder (name → bytes), subfolders left out.
// The area's lock file, which only says who held the area last, is left out.
inline std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().filename() != "VARNEL.LCK")
            out[e.path().filename().string()] = readBytes(e.path());
    return out;
}

// An area in use: masters from 10000, two user prices (1234 composed with a
// stored calculation and two sheet lines, 5 plain), user classes under large
// classes 30 and 5, and a job file.
inline void writeOldArea(const std::filesystem::path& area) {
    std::filesystem::create_directories(area);
    store::TankaRecordA composed = price(1234, 30, "U1234");
    composed.MeisaiMark = "+";
    composed.CalcGroup = 3;
    composed.CalcItem = 5;
    writeFile(area / "nM-DATA.mas",
              std::vector<store::TankaRecordA>{price(10000, 1), price(10001, 1), composed, price(5, 5)});
    std::ofstream(area / "nM-IXO.mas", std::ios::binary) << "100001000101234000050" << std::string(880, '0');
    writeFile(area / "nMEI.mas",
              std::vector<store::MeiLineRecordA>{line(10000, 10001), line(10000, 1234), line(5, 1234)});
    std::vector<store::Bunrui1Record> bun1(32);
    bun1[0] = large(1, "一般");
    bun1[4] = large(5, "ユーザー大5");
    bun1[29] = large(30, "ユーザー大30");
    writeFile(area / "bun1.mas", bun1);
    writeFile(area / "bun2.mas",
              std::vector<store::Bunrui2Record>{middle(1, 1, "一般中"), middle(30, 9, "ユーザー中30"),
                                                middle(5, 9, "ユーザー中5")});
    writeFile(area / "bun3.mas",
              std::vector<store::Bunrui3Record>{small(1, 1, 1, "一般小"), small(30, 9, 1, "ユーザー小")});
    std::ofstream(area / "bunIX2.MAS", std::ios::binary) << std::string("\x01\x1e\x05", 3) << std::string(297, '\0');
    std::ofstream(area / "K0000001.RDM", std::ios::binary) << "a job's prices";
}

// The release: new masters 10000 to 10002 with their indexes and classes,
// packed by our encoder as FOLDER/vxdata.lzh; `morePrices` shipped prices
// from 20000 on (in no index) make its first member as large as wanted.
inline void writeRelease(const std::filesystem::path& folder, int morePrices = 0) {
    std::filesystem::create_directories(folder);
    std::string prices;
    for (int32_t c : {10000, 10001, 10002}) prices += price(c, 1, "N" + std::to_string(c)).encode();
    for (int32_t c = 20000; c < 20000 + morePrices; ++c) prices += price(c, 1).encode();
    std::vector<store::Bunrui1Record> bun1(32);
    bun1[0] = large(1, "新一般");
    std::vector<lha::NewMember> members = {
        {"nM-DATA.mas", prices, 1700000000},
        {"nM-IXO.mas", "100001000110002" + std::string(885, '0'), 1700000000},
        {"nM-IXR.mas", std::string("\x01\x01\x01\x01\x01\x01\x01\x01\x01", 9) + std::string(291, '\0'), 1700000000},
        {"nM-IXO2.mas", std::string(300, '0'), 1700000000},
        {"nM-IXO3.mas", std::string(300, '0'), 1700000000},
        {"nMEI.mas", line(10000, 10002).encode(), 1700000000},
        {"nMEIXo.MAS", "10000" + std::string(895, '0'), 1700000000},
        {"nMEIXm.MAS", "10002" + std::string(895, '0'), 1700000000},
        {"bun1.mas", "", 1700000000},
        {"bun2.mas", middle(1, 1, "新一般中").encode(), 1700000000},
        {"bunIX2.MAS", std::string("\x01", 1) + std::string(299, '\0'), 1700000000},
        {"bun3.mas", small(1, 1, 1, "新一般小").encode(), 1700000000},
        {"bunIX3.MAS", std::string("\x01\x01", 2) + std::string(298, '\0'), 1700000000},
        {"nM-IXO4.mas", std::string(300, '0'), 1700000000},
        {"nM-IXO5.mas", std::string(300, '0'), 1700000000},
    };
    for (const auto& r : bun1) members[8].data += r.encode();
    lha::writeArchive(folder / "vxdata.lzh", members);
}

}  // namespace transfertest
