#pragma once
// Records of the classification master (30 bytes each): large classes
// (bun1.mas, record n = class n), middle classes (bun2.mas) and small classes
// (bun3.mas). Class numbers 1..50 are stored as single bytes; 0 marks a free
// or deleted class. The colour is a palette index 0..15 (readers take any
// other value as 0).
#include <cstdint>
#include <string>

#include "store/record_codec.h"

namespace store {

struct Bunrui1Record : Record<Bunrui1Record> {
    static constexpr int kLength = 30;
    int16_t ClassNo = 0;           // n when large class n exists; 0 = free
    std::string ClassName;         // (20)
    int16_t ColorIndex = 0;
    std::string Reserved;          // blanks (6)

    Bunrui1Record();
    static const codec::Table<Bunrui1Record>& fields();
    bool operator==(const Bunrui1Record&) const = default;
};

struct Bunrui2Record : Record<Bunrui2Record> {
    static constexpr int kLength = 30;
    uint8_t LargeCode = 0;
    uint8_t MiddleCode = 0;
    std::string ClassName;         // (20)
    int16_t ColorIndex = 0;
    std::string Reserved;          // (6)

    Bunrui2Record();
    static const codec::Table<Bunrui2Record>& fields();
    bool operator==(const Bunrui2Record&) const = default;
};

struct Bunrui3Record : Record<Bunrui3Record> {
    static constexpr int kLength = 30;
    uint8_t LargeCode = 0;
    uint8_t MiddleCode = 0;
    uint8_t SmallCode = 0;
    std::string ClassName;         // (20)
    int16_t ColorIndex = 0;
    std::string Reserved;          // (5)

    Bunrui3Record();
    static const codec::Table<Bunrui3Record>& fields();
    bool operator==(const Bunrui3Record&) const = default;
};

}  // namespace store
