// The archive format's CRC-16, computed eight bytes a step, and liblhasa's
// decoders computing theirs through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/lha/lha.h"

namespace lha_crc_test {

// The CRC bit by bit, as the format defines it: reflected, polynomial 0xA001.
uint16_t bitwiseCrc(const std::string& data, uint16_t crc = 0) {
    for (unsigned char c : data) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

TEST(LhaCrc, EightBytesAStepGivesTheFormatsCrc) {
    // The check value of this CRC (CRC-16/ARC) over "123456789".
    EXPECT_EQ(lha::crc16("123456789"), 0xBB3D);
    EXPECT_EQ(lha::crc16(""), 0);
    // Every length around the eight-byte steps, whole and continued from a
    // CRC carried over from an earlier piece.
    std::string data;
    for (int i = 0; i < 40; ++i) data += static_cast<char>((i * 97 + 13) & 0xFF);
    for (std::size_t n = 0; n <= data.size(); ++n) {
        const std::string piece = data.substr(0, n);
        EXPECT_EQ(lha::crc16(piece), bitwiseCrc(piece)) << n << " bytes";
        EXPECT_EQ(lha::crc16(piece, 0x1234), bitwiseCrc(piece, 0x1234)) << n << " bytes after another piece";
    }
}

TEST(LhaCrc, TheLibrarysDecodersComputeTheirCrcWithOurs) {
    EXPECT_TRUE(lha::libraryCrcIsOurs())
        << "liblhasa no longer calls lha_crc16_buf by its exported name: its decoders compute the CRC-16 a byte "
           "at a time again (see docs/platform-lha.md)";
}

}  // namespace lha_crc_test
