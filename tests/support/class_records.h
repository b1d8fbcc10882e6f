#pragma once
// Class records of the three levels as tests write them: numbers and a
// name, every other field as a new record has it.
#include <cstdint>
#include <string>

#include "store/bunrui_records.h"

namespace testsupport {

inline store::Bunrui1Record large(int no, const std::string& name) {
    store::Bunrui1Record r;
    r.ClassNo = static_cast<int16_t>(no);
    r.ClassName = name;
    return r;
}
inline store::Bunrui2Record middle(int l, int m, const std::string& name) {
    store::Bunrui2Record r;
    r.LargeCode = static_cast<uint8_t>(l);
    r.MiddleCode = static_cast<uint8_t>(m);
    r.ClassName = name;
    return r;
}
inline store::Bunrui3Record small(int l, int m, int s, const std::string& name) {
    store::Bunrui3Record r;
    r.LargeCode = static_cast<uint8_t>(l);
    r.MiddleCode = static_cast<uint8_t>(m);
    r.SmallCode = static_cast<uint8_t>(s);
    r.ClassName = name;
    return r;
}

}  // namespace testsupport
