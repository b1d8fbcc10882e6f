#pragma once
// Test helpers: numbers as the record files store them (little-endian, at a
// byte offset of a record).
#include <cstring>
#include <string>

namespace testsupport {

// The value of type T stored at `offset` of `bytes`.
template <class T>
T at(const std::string& bytes, int offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// The bytes that store v.
template <class T>
std::string le(T v) {
    std::string s(sizeof(T), '\0');
    std::memcpy(s.data(), &v, sizeof(T));
    return s;
}

}  // namespace testsupport
