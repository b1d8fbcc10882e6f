#include "platform/lha/lha.h"

#include "platform/lha/file_bytes.h"
#include "platform/text/cp932.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

extern "C" {
#include <lhasa.h>
}

namespace lha {

namespace {

uint32_t little(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// The methods a member may have: liblhasa decodes them all.
bool knownMethod(std::string_view m) {
  if (m.size() != 5 || m[0] != '-' || m[4] != '-') return false;
  const std::string_view id = m.substr(1, 3);
  if (id == "lhd" || id == "lzs" || id == "lz4" || id == "lz5") return true;
  return id[0] == 'l' && id[1] == 'h' && id[2] >= '0' && id[2] <= '7';
}

// The member whose header begins at `at`: where the next one begins, or 0
// when the header is cut, its check sum or CRC is wrong, its method unknown
// or its data runs past the end.
size_t memberEnd(std::string_view b, size_t at) {
  const size_t size = b.size();
  if (at + 22 > size) return 0;
  if (!knownMethod(b.substr(at + 2, 5))) return 0;
  const uint64_t packed = little(b, at + 7, 4);
  const int level = static_cast<unsigned char>(b[at + 20]);
  if (level == 0 || level == 1) {
    // Header size (bytes after the first two) and an 8-bit sum over them.
    const size_t headerSize = static_cast<unsigned char>(b[at]);
    const size_t header = headerSize + 2;
    if (at + header > size) return 0;
    unsigned sum = 0;
    for (size_t i = at + 2; i < at + header; ++i) sum += static_cast<unsigned char>(b[i]);
    if ((sum & 0xFF) != static_cast<unsigned char>(b[at + 1])) return 0;
    const size_t nameLength = static_cast<unsigned char>(b[at + 21]);
    if (level == 0) {
      if (22 + nameLength > header) return 0;
      if (at + header + packed > size) return 0;
      return at + header + static_cast<size_t>(packed);
    }
    // Level 1: the extended headers follow and count in the packed size.
    if (22 + nameLength + 5 > header) return 0;
    size_t next = little(b, at + header - 2, 2);
    size_t p = at + header;
    uint64_t extended = 0;
    while (next != 0) {
      if (next < 3 || p + next > size) return 0;
      extended += next;
      p += next;
      next = little(b, p - 2, 2);
    }
    if (extended > packed || at + header + packed > size) return 0;
    return at + header + static_cast<size_t>(packed);
  }
  if (level == 2) {
    const size_t header = little(b, at, 2);
    if (header < 26 || at + header > size) return 0;
    // Extended headers: a size (counting itself), a type and the body, up
    // to a size of 0; a padding byte may follow within the header.
    size_t p = at + 24;
    size_t crcAt = 0;
    for (;;) {
      if (p + 2 > at + header) return 0;
      const size_t next = little(b, p, 2);
      if (next == 0) {
        p += 2;
        break;
      }
      if (next < 3 || p + next > at + header) return 0;
      if (b[p + 2] == 0x00 && next >= 5) crcAt = p + 3;
      p += next;
    }
    if (at + header - p > 1) return 0;
    if (crcAt != 0) {
      std::string copy(b.substr(at, header));
      const uint16_t stored = static_cast<uint16_t>(little(b, crcAt, 2));
      copy[crcAt - at] = copy[crcAt - at + 1] = '\0';
      if (crc16(copy) != stored) return 0;
    }
    if (at + header + packed > size) return 0;
    return at + header + static_cast<size_t>(packed);
  }
  return 0;
}

}  // namespace

std::optional<std::string> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

std::optional<size_t> wholeArchiveMembers(std::string_view bytes) {
  size_t at = 0;
  size_t members = 0;
  while (at < bytes.size() && bytes[at] != '\0') {
    const size_t next = memberEnd(bytes, at);
    if (next == 0) return std::nullopt;
    at = next;
    ++members;
  }
  // The end mark, then nothing but the padding some archivers add.
  if (at >= bytes.size() || members == 0) return std::nullopt;
  for (size_t i = at + 1; i < bytes.size(); ++i)
    if (bytes[i] != '\0' && bytes[i] != '\x1A') return std::nullopt;
  return members;
}

std::optional<std::vector<Member>> readArchive(const std::filesystem::path& path) {
  std::optional<std::string> bytes = fileBytes(path);
  if (!bytes) return std::nullopt;
  const std::optional<size_t> expected = wholeArchiveMembers(*bytes);
  if (!expected) return std::nullopt;
  // liblhasa decodes the very bytes checked above.
  std::FILE* file = ::fmemopen(bytes->data(), bytes->size(), "rb");
  if (!file) return std::nullopt;
  LHAInputStream* stream = lha_input_stream_from_FILE(file);
  if (!stream) {
    std::fclose(file);
    return std::nullopt;
  }
  LHAReader* reader = lha_reader_new(stream);
  std::vector<Member> members;
  size_t headers = 0;
  bool ok = reader != nullptr;
  while (ok) {
    LHAFileHeader* header = lha_reader_next_file(reader);
    if (!header) break;
    ++headers;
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
  // Every member the walk found was decoded, none more.
  if (!ok || headers != *expected) return std::nullopt;
  return members;
}

}  // namespace lha
