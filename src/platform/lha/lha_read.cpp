#include "platform/lha/lha.h"

#include "platform/text/cp932.h"

#include <cstdio>
#include <cstring>

extern "C" {
#include <lhasa.h>
}

namespace lha {

std::optional<std::vector<Member>> readArchive(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  LHAInputStream* stream = lha_input_stream_from_FILE(file);
  if (!stream) {
    std::fclose(file);
    return std::nullopt;
  }
  LHAReader* reader = lha_reader_new(stream);
  std::vector<Member> members;
  bool ok = reader != nullptr;
  while (ok) {
    LHAFileHeader* header = lha_reader_next_file(reader);
    if (!header) break;
    Member m;
    std::string raw;
    if (header->path) raw = header->path;
    if (header->filename) raw += header->filename;
    m.name = text::fromCp932(raw);
    m.method.assign(header->compress_method, ::strnlen(header->compress_method, 5));
    m.size = header->length;
    m.packed = header->compressed_length;
    m.crc = header->crc;
    m.mtime = header->timestamp;
    m.level = header->header_level;
    m.os = static_cast<char>(header->os_type);
    if (m.method == "-lhd-") continue;
    m.data.resize(m.size);
    size_t got = 0;
    while (got < m.size) {
      const size_t n = lha_reader_read(reader, m.data.data() + got, m.size - got);
      if (n == 0) break;
      got += n;
    }
    if (got != m.size || crc16(m.data) != m.crc) ok = false;
    members.push_back(std::move(m));
  }
  if (reader) lha_reader_free(reader);
  lha_input_stream_free(stream);
  std::fclose(file);
  if (!ok) return std::nullopt;
  return members;
}

}  // namespace lha
