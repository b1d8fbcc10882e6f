#include "platform/lha/lha.h"

#include "platform/lha/archive_writer.h"
#include "platform/lha/lh5_encoder.h"

#include <array>

namespace lha {

uint16_t crc16(std::string_view data, uint16_t crc) {
  static const std::array<uint16_t, 256> table = [] {
    std::array<uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      unsigned c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
      t[i] = static_cast<uint16_t>(c);
    }
    return t;
  }();
  for (unsigned char b : data) crc = static_cast<uint16_t>(table[(crc ^ b) & 0xFF] ^ (crc >> 8));
  return crc;
}

std::string compressLh5(std::string_view data) {
  std::string out;
  Lh5Encoder encoder([&](std::string_view bytes) { out.append(bytes); });
  encoder.add(data);
  encoder.finish();
  return out;
}

bool writeArchive(const std::filesystem::path& path, const std::vector<NewMember>& members,
                  std::string* error) {
  ArchiveWriter writer(path);
  for (const NewMember& m : members)
    if (writer.addMember(m) != ArchiveWriter::Added::Ok) break;
  const bool ok = writer.commit();
  if (!ok && error) *error = writer.error();
  return ok;
}

}  // namespace lha
