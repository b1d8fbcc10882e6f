#pragma once
// Small data areas for the transfer tests: unit prices, detail lines and
// classes written through the store's record codecs.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/bunrui_records.h"
#include "store/mei_line_record.h"
#include "store/record_io.h"
#include "store/tanka_record_a.h"
#include "support/class_records.h"

namespace transfertest {

using testsupport::large;
using testsupport::middle;
using testsupport::small;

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

// The codes of the prices of a master price file, in record order.
inline std::vector<int32_t> priceCodes(const std::filesystem::path& file) {
    std::vector<int32_t> codes;
    const std::string path = file.string();
    for (int32_t r = 1; r <= store::recordCount<store::TankaRecordA>(path); ++r)
        codes.push_back(store::readRecord<store::TankaRecordA>(path, r).Code);
    return codes;
}

}  // namespace transfertest

#include <cstdio>
#include <map>

#include "job/koshu_record.h"
#include "platform/lha/lha.h"
#include "transfer/archive_steps.h"

namespace transfertest {

// An index file as the stores write it, made here from the slots' texts:
// slot r (record r) at its place in whole blocks of `blockLength` bytes, each
// text padded with `fill` to its slot, the rest of the blocks `fill`.
inline std::string indexFile(const std::vector<std::string>& slots, int blockLength, int slotWidth, char fill) {
    const auto perBlock = static_cast<size_t>(blockLength / slotWidth);
    const size_t blocks = (slots.size() + perBlock - 1) / perBlock;
    std::string bytes(blocks * static_cast<size_t>(blockLength), fill);
    for (size_t r = 0; r < slots.size(); ++r)
        bytes.replace(r / perBlock * static_cast<size_t>(blockLength) + r % perBlock * static_cast<size_t>(slotWidth),
                      slots[r].size(), slots[r]);
    return bytes;
}
// A code's slot: its five digits.
inline std::string digits5(int32_t code) {
    char text[8];
    std::snprintf(text, sizeof text, "%05d", code);
    return text;
}
// A text field's slot: its (ASCII) text padded with blanks to its width.
inline std::string blankPadded(const std::string& text, size_t width) {
    std::string slot = text;
    slot.resize(width, ' ');
    return slot;
}

// The six indexes of the unit prices, as their stores write them.
inline std::map<std::string, std::string> priceIndexes(const std::vector<store::TankaRecordA>& prices) {
    std::vector<std::string> code, cls, code2, code3, code12, codeB;
    for (const store::TankaRecordA& p : prices) {
        code.push_back(digits5(p.Code));
        cls.push_back(std::string(p.ClassCode.begin(), p.ClassCode.end()));
        code2.push_back(blankPadded(p.Code2, 10));
        code3.push_back(blankPadded(p.Code3, 10));
        code12.push_back(blankPadded(p.Code12, 12));
        codeB.push_back(blankPadded(p.CodeB, 10));
    }
    return {{"nM-IXO.mas", indexFile(code, 900, 5, '0')},     {"nM-IXR.mas", indexFile(cls, 300, 3, '\0')},
            {"nM-IXO2.mas", indexFile(code2, 300, 10, '0')},  {"nM-IXO3.mas", indexFile(code3, 300, 10, '0')},
            {"nM-IXO4.mas", indexFile(code12, 300, 15, '0')}, {"nM-IXO5.mas", indexFile(codeB, 300, 10, '0')}};
}

// The release: new masters 10000 to 10002 with their indexes and classes;
// `morePrices` shipped prices from 20000 on make its first member as large
// as wanted. Every index mirrors its records, as a release made from an
// area holds them. In the order of the archive, nM-DATA.mas first.
inline std::vector<lha::NewMember> releaseMembers(int morePrices = 0) {
    std::vector<store::TankaRecordA> prices;
    for (int32_t c : {10000, 10001, 10002}) prices.push_back(price(c, 1, "N" + std::to_string(c)));
    for (int32_t c = 20000; c < 20000 + morePrices; ++c) prices.push_back(price(c, 1));
    std::string priceBytes;
    for (const auto& p : prices) priceBytes += p.encode();
    std::map<std::string, std::string> indexes = priceIndexes(prices);
    std::vector<store::Bunrui1Record> bun1(32);
    bun1[0] = large(1, "新一般");
    std::string bun1Bytes;
    for (const auto& r : bun1) bun1Bytes += r.encode();
    std::vector<lha::NewMember> members = {
        {"nM-DATA.mas", priceBytes, 1700000000},
        {"nM-IXO.mas", indexes["nM-IXO.mas"], 1700000000},
        {"nM-IXR.mas", indexes["nM-IXR.mas"], 1700000000},
        {"nM-IXO2.mas", indexes["nM-IXO2.mas"], 1700000000},
        {"nM-IXO3.mas", indexes["nM-IXO3.mas"], 1700000000},
        {"nMEI.mas", line(10000, 10002).encode(), 1700000000},
        {"nMEIXo.MAS", "10000" + std::string(895, '0'), 1700000000},
        {"nMEIXm.MAS", "10002" + std::string(895, '0'), 1700000000},
        {"bun1.mas", bun1Bytes, 1700000000},
        {"bun2.mas", middle(1, 1, "新一般中").encode(), 1700000000},
        {"bunIX2.MAS", std::string("\x01", 1) + std::string(299, '\0'), 1700000000},
        {"bun3.mas", small(1, 1, 1, "新一般小").encode(), 1700000000},
        {"bunIX3.MAS", std::string("\x01\x01", 2) + std::string(298, '\0'), 1700000000},
        {"nM-IXO4.mas", indexes["nM-IXO4.mas"], 1700000000},
        {"nM-IXO5.mas", indexes["nM-IXO5.mas"], 1700000000},
    };
    return members;
}

// The release packed by our encoder as FOLDER/vxdata.lzh.
inline void writeRelease(const std::filesystem::path& folder, int morePrices = 0) {
    std::filesystem::create_directories(folder);
    lha::writeArchive(folder / "vxdata.lzh", releaseMembers(morePrices));
}

// The masters of that release (name → bytes), for the releases whose test is
// about something else (member names, their case, a hostile member).
inline std::map<std::string, std::string> releaseMasterStandIns() {
    std::map<std::string, std::string> masters;
    for (const lha::NewMember& m : releaseMembers()) masters[m.name] = m.data;
    return masters;
}

// The masters of a data area a release may bring besides those it must
// carry, whole: the 25 work types (named `name`), the 28 district names and
// the 41 rate-line names.
inline std::string koshuMaster(const std::string& name) {
    std::string bytes;
    for (int n = 1; n <= job::kKoshuCount; ++n) {
        job::KoshuRecord k;
        k.Name = name + std::to_string(n);
        k.KyotuHigh = 100;
        k.KyotuLowRate = 10;
        bytes += k.encode();
    }
    return bytes;
}
inline std::string namesMaster(const std::string& name, int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) bytes += blankPadded(name + std::to_string(n), 30);
    return bytes;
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

}  // namespace transfertest
