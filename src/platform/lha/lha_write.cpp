/*
 * Computes the CRC-16 and writes data through the LH5 encoder and the archive writer. crc16 takes
 * the running value as its start, so data can be summed in pieces by passing each result to the
 * next call. The other two functions feed in their input, then close with finish or commit.
 */
#include "platform/lha/lha.h"

#include "platform/lha/archive_writer.h"
#include "platform/lha/lh5_encoder.h"

#include <array>

namespace lha {

// Eight bytes a step (slicing by 8): table k gives the CRC of a byte
// followed by k zero bytes.
uint16_t crc16(std::string_view data, uint16_t crc) {
    static const auto tables = [] {
        std::array<std::array<uint16_t, 256>, 8> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
            t[0][i] = static_cast<uint16_t>(c);
        }
        // Table k is table k - 1 carried over one more zero byte, so the tables must be filled in
        // rising order.
        for (size_t k = 1; k < 8; ++k)
            for (unsigned i = 0; i < 256; ++i)
                t[k][i] = static_cast<uint16_t>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
        return t;
    }();
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    size_t n = data.size();
    while (n >= 8) {
        // The 16-bit CRC reaches only the first two of the eight bytes; the first byte, with seven
        // after it, then uses table 7.
        const uint32_t one = (p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24) ^ crc;
        const uint32_t two = p[4] | p[5] << 8 | p[6] << 16 | static_cast<uint32_t>(p[7]) << 24;
        crc =
            static_cast<uint16_t>(tables[7][one & 0xFF] ^ tables[6][(one >> 8) & 0xFF] ^ tables[5][(one >> 16) & 0xFF] ^
                                  tables[4][one >> 24] ^ tables[3][two & 0xFF] ^ tables[2][(two >> 8) & 0xFF] ^
                                  tables[1][(two >> 16) & 0xFF] ^ tables[0][two >> 24]);
        p += 8;
        n -= 8;
    }
    while (n--) crc = static_cast<uint16_t>(tables[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8));
    return crc;
}

std::string compressLh5(std::string_view data) {
    std::string out;
    Lh5Encoder encoder([&](std::string_view bytes) { out.append(bytes); });
    encoder.add(data);
    encoder.finish();
    return out;
}

bool writeArchive(const std::filesystem::path& path, const std::vector<NewMember>& members, std::string* error) {
    ArchiveWriter writer(path);
    for (const NewMember& m : members)
        if (writer.addMember(m) != ArchiveWriter::Added::Ok) break;
    // Reached after a failed member too: this result alone decides whether error is filled.
    const bool ok = writer.commit();
    if (!ok && error) *error = writer.error();
    return ok;
}

}  // namespace lha
